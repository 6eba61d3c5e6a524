// The club shop under the Main Stand: brick wall, the blue fascia with gold lettering, a striped
// awning, the window display and the door. Above the stand's roof the picture is key colour, so
// the page's blue panel shows through as the sky.
#include <cmath>

#include "tools/assets/art/art.h"
#include "tools/assets/art/finish.h"
#include "tools/assets/art/merchandise.h"
#include "tools/assets/paint/filter.h"
#include "tools/assets/paint/noise.h"
#include "tools/assets/type.h"

namespace {

constexpr int32_t W = 700, H = 416;
// The roof's top at the middle, the wall's top edge and the pavement's start, in pixels down the
// picture.
constexpr float ROOF_TOP = 22, WALL_TOP = 64, PAVEMENT = 368;

// The stand's roof: a shallow slope of corrugated sheeting behind the wall's coping.
float RoofLine(float x) { return ROOF_TOP + 18 * std::abs(x - 350) / 350; }

Colour Brick(int32_t x, int32_t y) {
    const int32_t course = 12, length = 30;
    // Courses are 12 pixels tall and bricks 30 long, with odd courses shifted half a brick. The
    // first 2 rows of each course and the first 2 columns of each brick are mortar: x 20, y 13
    // falls in course 1, shifts to 35, lies 5 into a brick and 1 into the course, so it is mortar.
    int32_t row = y / course, offset = (row % 2) * (length / 2);
    int32_t bx = (x + offset) / length, inRow = y % course, inBrick = (x + offset) % length;
    if (inRow < 2 || inBrick < 2) return Rgb255(176, 168, 156) * (0.9f + 0.1f * ValueNoise(x * 0.3f, y * 0.3f, 3));
    // Noise sampled at the brick's own indices gives each brick a single tone; the finer per-pixel
    // noise then varies it within the brick.
    float tone = ValueNoise(bx * 1.7f, row * 2.3f, 11);
    Colour base = Mix(Rgb255(150, 62, 44), Rgb255(186, 96, 66), tone);
    return base * (0.92f + 0.12f * ValueNoise(x * 0.5f, y * 0.5f, 5));
}

void PaintWindowDisplay(Canvas& canvas) {
    // Warm light inside the shop.
    ShadeRect(canvas, 52, 186, 456, 346, [](int32_t x, int32_t y) {
        // Darkens toward the bottom and, through u squared, toward both sides of x 254, the middle
        // of the pane.
        float v = (y - 186) / 160.0f, u = (x - 254) / 202.0f;
        return Mix(Rgb255(250, 236, 200), Rgb255(150, 120, 90), 0.35f * v + 0.3f * u * u);
    });
    // Shelves and a rail.
    FillRect(canvas, 52, 306, 456, 312, Solid(Rgb255(120, 84, 50)));
    FillCapsule(canvas, {60, 196}, {448, 196}, 2.5f, 2.5f, Solid(Rgb255(170, 170, 176)));
    DrawShirt(canvas, 112, 252, 0.85f, ShirtKit::Home);
    DrawShirt(canvas, 218, 252, 0.85f, ShirtKit::Away);
    DrawScarf(canvas, 314, 252, 0.72f);
    DrawShirt(canvas, 404, 252, 0.85f, ShirtKit::Home);
    DrawBobbleHat(canvas, 110, 320, 0.36f);
    DrawBookCover(canvas, 170, 322, 0.3f);
    DrawProgramme(canvas, 214, 322, 0.3f);
    FillEllipse(canvas, {270, 326}, 14, 14, 0, [](const ShadePoint& p) {
        // Shading follows the surface normal with light from the upper left and front; brightness
        // never falls below 0.35 of white.
        float l = std::max(0.0f, -0.5f * p.nx - 0.6f * p.ny + 0.6f * p.nz);
        return Rgb255(250, 250, 250) * (0.35f + 0.7f * l);
    });
    DrawVideoCase(canvas, 330, 324, 0.3f);
    DrawSocks(canvas, 396, 322, 0.3f);
}

void PaintGlass(Canvas& canvas, float x0, float y0, float x1, float y1) {
    // Reflections: two pale diagonal streaks.
    for (float start : {x0 + 40.0f, x0 + 150.0f}) {
        Contour streak = {{start, y0}, {start + 60, y0}, {start - 40, y1}, {start - 100, y1}};
        // Each streak leans left going down; clamping x keeps it inside the pane and off the
        // frame.
        for (Vec2& p : streak) p.x = std::clamp(p.x, x0, x1);
        FillPolygon(canvas, streak, Solid(Rgb255(255, 255, 255)), 0.14f);
    }
}

}  // namespace

RgbImage RenderShopPic() {
    Canvas canvas = MakeCanvas(W, H, Rgb255(30, 30, 40));
    Mask silhouette = MakeMask(W, H);
    // Roof sheeting and its fascia.
    Contour roof;
    // Twenty-nine points trace RoofLine from x 0 to 700, then the outline runs down to the wall
    // top and back up to close.
    for (int i = 0; i <= 28; ++i) roof.push_back({W * i / 28.0f, RoofLine(W * i / 28.0f)});
    roof.push_back({W, WALL_TOP});
    roof.push_back({0, WALL_TOP});
    roof.push_back({0, RoofLine(0)});
    MaskPolygon(silhouette, roof);
    // The wall rectangle starts one row above WALL_TOP so it meets the roof with no gap. Anything
    // above the roof outline stays out of the silhouette.
    MaskPolygon(silhouette, {{0, WALL_TOP - 1}, {W, WALL_TOP - 1}, {W, H}, {0, H}});
    FillPolygon(canvas, roof, [](const ShadePoint& p) {
        // A sine of x with a period of about 10.5 pixels makes the corrugations; dividing by 42
        // spans ROOF_TOP to WALL_TOP.
        float ridge = 0.86f + 0.14f * std::sin(p.x * 0.6f);
        return Mix(Rgb255(150, 160, 180), Rgb255(96, 104, 124), (p.y - ROOF_TOP) / 42) * ridge;
    });
    // The coping is an 8-pixel royal band with a lighter 1.5-pixel top edge.
    FillRect(canvas, 0, WALL_TOP - 8, W, WALL_TOP, Solid(ToColour(ROYAL)));
    FillRect(canvas, 0, WALL_TOP - 8, W, WALL_TOP - 6.5f, Solid(Rgb255(120, 150, 230)));
    ShadeRect(canvas, 0, static_cast<int32_t>(WALL_TOP), W, static_cast<int32_t>(PAVEMENT), Brick);
    // Under the coping the wall lies in shadow.
    Mask eaves = MakeMask(W, H);
    // A blurred 10-pixel band just under the coping darkens the top of the brickwork.
    MaskPolygon(eaves, {{0, WALL_TOP}, {W, WALL_TOP}, {W, WALL_TOP + 10}, {0, WALL_TOP + 10}});
    BlurMask(eaves, 5);
    ApplyShadow(canvas, eaves, Rgb255(40, 30, 40), 0.6f);

    // The fascia board.
    Contour board = RoundedRect(36, 76, 664, 134, 4);
    DropShadow(canvas, board, 3, 4, 4, 0.6f);
    FillPolygon(canvas, board, Solid(ToColour(GOLD)));
    FillPolygon(canvas, RoundedRect(40, 80, 660, 130, 3), [](const ShadePoint& p) {
        return Mix(Rgb255(40, 78, 200), Rgb255(12, 30, 116), (p.y - 80) / 50);
    });

    // Window and door frames.
    Contour window = {{44, 178}, {464, 178}, {464, 354}, {44, 354}};
    DropShadow(canvas, window, 2, 3, 3, 0.5f);
    FillPolygon(canvas, window, Solid(ToColour(NAVY)));
    PaintWindowDisplay(canvas);
    PaintGlass(canvas, 52, 186, 456, 346);
    // The glazing bar goes on after the glass, so the streaks do not cross it at the pane's
    // middle.
    FillRect(canvas, 252, 186, 256, 346, Solid(ToColour(NAVY)));
    // Sill.
    FillRect(canvas, 38, 354, 470, 362, Solid(Rgb255(200, 196, 188)));
    FillRect(canvas, 38, 360, 470, 362, Solid(Rgb255(140, 136, 130)));

    Contour door = {{500, 172}, {640, 172}, {640, PAVEMENT}, {500, PAVEMENT}};
    DropShadow(canvas, door, 2, 3, 3, 0.5f);
    FillPolygon(canvas, door, Solid(ToColour(NAVY)));
    FillRect(canvas, 506, 178, 634, PAVEMENT, [](const ShadePoint& p) {
        return Mix(Rgb255(36, 72, 190), Rgb255(18, 40, 130), (p.x - 506) / 128);
    });
    FillRect(canvas, 520, 192, 620, 292, [](const ShadePoint& p) {
        return Mix(Rgb255(236, 220, 180), Rgb255(150, 124, 96), (p.y - 192) / 100);
    });
    PaintGlass(canvas, 520, 192, 620, 292);
    FillRect(canvas, 520, 306, 620, 354, Solid(Rgb255(26, 58, 170)));
    FillRect(canvas, 522, 308, 618, 352, Solid(Rgb255(32, 68, 184)));
    FillCapsule(canvas, {612, 300}, {612, 320}, 3, 3, Solid(ToColour(GOLD)));
    // The OPEN sign hanging in the door.
    FillCapsule(canvas, {554, 192}, {570, 208}, 0.8f, 0.8f, Solid(Rgb255(60, 60, 60)));
    FillCapsule(canvas, {586, 192}, {570, 208}, 0.8f, 0.8f, Solid(Rgb255(60, 60, 60)));
    FillPolygon(canvas, RoundedRect(540, 208, 600, 232, 3), Solid(Rgb255(255, 255, 255)));

    // The striped awning over the window, scalloped at its edge.
    for (int s = 0; s < 14; ++s) {
        // Fourteen 30-pixel stripes span x 40 to 460. Each runs down from y 140, flares one pixel
        // at its bottom corners, and ends in a half-circle scallop 30 wide that dips 7 pixels
        // below y 172.
        float x0 = 40 + s * 30, x1 = x0 + 30;
        Contour stripe = {{x0, 140}, {x1, 140}, {x1 + 1, 172}};
        for (int i = 0; i <= 8; ++i) {
            float t = 3.14159265f * i / 8;
            stripe.push_back({x1 - 15 + 15 * std::cos(t), 172 + 7 * std::sin(t)});
        }
        stripe.push_back({x0 - 1, 172});
        Colour c = s % 2 ? Rgb255(250, 250, 255) : ToColour(ROYAL);
        FillPolygon(canvas, stripe, [c](const ShadePoint& p) { return c * (1.05f - 0.25f * (p.y - 140) / 40); });
    }
    Mask awning = MakeMask(W, H);
    MaskPolygon(awning, {{40, 176}, {460, 176}, {460, 188}, {40, 188}});
    BlurMask(awning, 4);
    ApplyShadow(canvas, awning, Rgb255(20, 16, 30), 0.55f);

    // Pavement slabs in perspective.
    ShadeRect(canvas, 0, static_cast<int32_t>(PAVEMENT), W, H, [](int32_t x, int32_t y) {
        float v = (y - PAVEMENT) / (H - PAVEMENT);
        // Dividing the offset from x 350 by 0.6 + v spreads the lengthwise joints from 42 pixels
        // apart at the wall to about 112 at the bottom edge. This is what makes them fan out.
        float across = (x - 350) / (0.6f + v);
        // A joint is the 2 pixels after every 70 of across, plus the last row of every 18.
        bool joint = std::fmod(std::abs(across) + 2, 70.0f) < 2 || (y - static_cast<int32_t>(PAVEMENT)) % 18 == 17;
        Colour c = Mix(Rgb255(150, 150, 156), Rgb255(186, 184, 184), v) * (0.95f + 0.08f * ValueNoise(x * 0.2f, y * 0.5f, 9));
        return joint ? c * 0.8f : c;
    });
    Mask step = MakeMask(W, H);
    MaskPolygon(step, {{0, PAVEMENT}, {W, PAVEMENT}, {W, PAVEMENT + 8}, {0, PAVEMENT + 8}});
    BlurMask(step, 3);
    ApplyShadow(canvas, step, Rgb255(30, 30, 40), 0.5f);

    // Lettering and badges go on the RGB image, and the silhouette is applied last, after all of
    // them.
    RgbImage image = ToRgbImage(canvas, true);
    TextStyle fascia{"Liberation Serif", 40, true};
    SetColour(fascia, {255, 212, 84});
    // Centred on x 350 by its measured width; baseline 119 lies in the blue panel between y 80 and
    // 130.
    DrawTextShadowed(image, 350 - TextWidth(fascia, "THE VARROW SHOP") / 2, 119, fascia, "THE VARROW SHOP",
                     {0, 0, 20}, 2, 2, 2);
    TextStyle open{"Liberation Sans", 15, true};
    SetColour(open, {200, 30, 30});
    DrawTextCentred(image, 570, 226, open, "OPEN");
    // The 58-pixel badges sit 8 pixels in from each edge of the picture: 634 + 58 = 692.
    PasteKeyed(image, ShrinkKeyed(RenderBadge(), 58, 58), 8, 78);
    PasteKeyed(image, ShrinkKeyed(RenderBadge(), 58, 58), 634, 78);
    ApplyKey(image, silhouette);
    return image;
}
