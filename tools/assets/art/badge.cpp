// The club badge: a royal-blue heater shield with a white border and a thin gold edge, the Old
// Bridge in white over the River Kell, the founding year beneath it, and KELVARROW on a white
// ribbon across the top. Bold shapes, so that it still reads at a third of its size.
#include <cmath>

#include "tools/assets/art/art.h"
#include "tools/assets/art/finish.h"
#include "tools/assets/paint/filter.h"
#include "tools/assets/type.h"

namespace {

constexpr float PI = 3.14159265f;

// The shield's outline pulled in by d pixels.
Contour Shield(float d) {
    Contour c;
    const float left = 34 + d, right = 222 - d, top = 58 + d, shoulder = 140;
    const float tip = 250 - d * 1.45f;
    c.push_back({left, top});
    c.push_back({right, top});
    AppendBezier(c, {right, shoulder}, {right, 196 - d * 0.3f}, {174 + d * 0.2f, 228 - d * 0.8f},
                 {128, tip}, 24);
    AppendBezier(c, {128, tip}, {82 - d * 0.2f, 228 - d * 0.8f}, {left, 196 - d * 0.3f},
                 {left, shoulder}, 24);
    return c;
}

// Royal blue, lit from the top left.
Colour Field(float x, float y) {
    float t = std::clamp(((x - 40) * 0.45f + (y - 60)) / 260.0f, 0.0f, 1.0f);
    return Mix(Rgb255(40, 84, 206), Rgb255(14, 38, 134), t);
}

Colour Gold(float x, float y) {
    float t = 0.5f + 0.5f * std::sin((x * 0.7f + y) * 0.045f);
    return Mix(Rgb255(250, 214, 96), Rgb255(176, 124, 28), t);
}

// The white bridge: a humped deck on three arches, the middle one widest.
void PaintBridge(Canvas& canvas) {
    const Colour stone = Rgb255(255, 255, 255), shade = Rgb255(206, 214, 236);
    auto deckTop = [](float x) {
        float t = (x - 128) / 78.0f;
        return 118 - 12 * (1 - t * t);
    };
    Contour bridge;
    for (int i = 0; i <= 40; ++i) {
        float x = 50 + 156 * i / 40.0f;
        bridge.push_back({x, deckTop(x)});
    }
    bridge.push_back({206, 170});
    bridge.push_back({50, 170});
    FillPolygon(canvas, bridge, [&](const ShadePoint& p) {
        return Mix(stone, shade, std::clamp((p.y - 110) / 70.0f, 0.0f, 1.0f));
    });
    // Parapet line and the string course under it, in the field's blue.
    Contour course;
    for (int i = 0; i <= 40; ++i) {
        float x = 52 + 152 * i / 40.0f;
        course.push_back({x, deckTop(x) + 7});
    }
    for (int i = 40; i >= 0; --i) {
        float x = 52 + 152 * i / 40.0f;
        course.push_back({x, deckTop(x) + 9.5f});
    }
    FillPolygon(canvas, course, [](const ShadePoint& p) { return Field(p.x, p.y); });
    // Arches cut out of the stone, showing the field behind; a ring of voussoirs round each.
    struct Arch {
        float centre, span, spring;
    };
    const Arch arches[] = {{80, 17, 150}, {128, 25, 146}, {176, 17, 150}};
    for (const Arch& a : arches) {
        Contour ring, hole;
        for (int i = 0; i <= 32; ++i) {
            float t = PI * i / 32;
            ring.push_back({a.centre - std::cos(t) * (a.span + 4), a.spring - std::sin(t) * (a.span * 0.9f + 4)});
        }
        ring.push_back({a.centre + a.span + 4, 171});
        ring.push_back({a.centre - a.span - 4, 171});
        FillPolygon(canvas, ring, Solid(Rgb255(226, 232, 246)));
        for (int i = 0; i <= 32; ++i) {
            float t = PI * i / 32;
            hole.push_back({a.centre - std::cos(t) * a.span, a.spring - std::sin(t) * a.span * 0.9f});
        }
        hole.push_back({a.centre + a.span, 171});
        hole.push_back({a.centre - a.span, 171});
        FillPolygon(canvas, hole, [](const ShadePoint& p) { return Field(p.x, p.y); });
    }
    // Cutwaters: pointed piers facing the stream.
    for (float x : {104.0f, 152.0f}) {
        FillPolygon(canvas, {{x - 6, 150}, {x + 6, 150}, {x + 6, 171}, {x, 176}, {x - 6, 171}},
                    Solid(stone));
    }
}

// Three rows of ripples under the bridge.
void PaintWater(Canvas& canvas) {
    for (int row = 0; row < 3; ++row) {
        float y = 181 + row * 8, half = 60 - row * 13;
        for (float x = 128 - half; x < 128 + half; x += 18) {
            StrokeBezier(canvas, {x, y}, {x + 4.5f, y - 4}, {x + 9, y - 4}, {x + 13.5f, y}, 2.6f, 2.6f,
                         Solid(Rgb255(255, 255, 255)));
        }
    }
}

// The ribbon band as a contour: a gentle arch from x0 to x1.
Contour RibbonBand(float x0, float x1, float top, float height, float lift) {
    Contour c;
    for (int i = 0; i <= 32; ++i) {
        float x = x0 + (x1 - x0) * i / 32, t = (x - 128) / (x1 - x0) * 2;
        c.push_back({x, top - lift * (1 - t * t)});
    }
    for (int i = 32; i >= 0; --i) {
        float x = x0 + (x1 - x0) * i / 32, t = (x - 128) / (x1 - x0) * 2;
        c.push_back({x, top + height - lift * (1 - t * t)});
    }
    return c;
}

void PaintRibbon(Canvas& canvas, Mask& silhouette) {
    const Colour white = Rgb255(252, 252, 255), fold = Rgb255(170, 180, 206);
    // Tails behind the band, with a swallow-tail notch.
    for (int side : {-1, 1}) {
        float inner = 128 + side * 98, outer = 128 + side * 126;
        Contour tail = {{inner, 20}, {outer, 28}, {outer - side * 9, 40}, {outer, 52}, {inner, 50}};
        Contour edge = tail;
        for (Vec2& p : edge) p = p + Vec2{side * 1.5f, 0};
        FillPolygon(canvas, edge, Solid(ToColour(NAVY)));
        FillPolygon(canvas, tail, Solid(Mix(fold, white, 0.35f)));
        MaskPolygon(silhouette, edge);
        // The fold where the band turns under.
        FillPolygon(canvas, {{inner, 24}, {inner + side * 12, 26}, {inner + side * 12, 48}, {inner, 50}},
                    Solid(fold));
    }
    Contour outline = RibbonBand(16, 240, 10, 40, 6);
    Contour band = RibbonBand(18, 238, 12, 36, 6);
    FillPolygon(canvas, outline, Solid(ToColour(NAVY)));
    MaskPolygon(silhouette, outline);
    FillPolygon(canvas, band, [&](const ShadePoint& p) {
        float t = (p.y - 6) / 40;
        return Mix(white, Rgb255(214, 222, 240), std::clamp(t * t, 0.0f, 1.0f));
    });
    // Gold rules along the band.
    for (float y : {15.5f, 44.5f}) {
        Contour rule = RibbonBand(22, 234, y, 1.6f, 6);
        FillPolygon(canvas, rule, [](const ShadePoint& p) { return Gold(p.x, p.y); });
    }
}

}  // namespace

RgbImage RenderBadge() {
    Canvas canvas = MakeCanvas(256, 256, ToColour(NAVY));
    Mask silhouette = MakeMask(256, 256);
    // Soft shadow of the shield on nothing: only the dark rim inside the silhouette shows it.
    Contour outer = Shield(-2.5f);
    MaskPolygon(silhouette, outer);
    FillPolygon(canvas, outer, Solid(ToColour(NAVY)));
    FillPolygon(canvas, Shield(0), [](const ShadePoint& p) { return Gold(p.x, p.y); });
    FillPolygon(canvas, Shield(3), Solid(Rgb255(250, 250, 255)));
    FillPolygon(canvas, Shield(12), [](const ShadePoint& p) { return Field(p.x, p.y); });
    // A faint sheen across the upper left of the field.
    AddGlow(canvas, {86, 96}, 90, Rgb255(22, 30, 52));
    PaintBridge(canvas);
    PaintWater(canvas);
    PaintRibbon(canvas, silhouette);

    RgbImage image = ToRgbImage(canvas, false);
    TextStyle name{"Liberation Sans", 27, true};
    name.r = NAVY.r;
    name.g = NAVY.g;
    name.b = NAVY.b;
    const std::string club = "KELVARROW";
    // Letters tracked apart and each set on the ribbon's arch.
    int32_t width = 0, tracking = 2;
    for (char ch : club) width += TextWidth(name, std::string(1, ch)) + tracking;
    int32_t x = 128 - (width - tracking) / 2;
    for (char ch : club) {
        std::string letter(1, ch);
        int32_t w = TextWidth(name, letter);
        float t = (x + w / 2.0f - 128) / 110.0f;
        int32_t baseline = static_cast<int32_t>(std::lround(40 - 6 * (1 - t * t)));
        DrawText(image, x, baseline, name, letter);
        x += w + tracking;
    }
    TextStyle year{"Liberation Serif", 31, true};
    DrawTextShadowed(image, 128 - TextWidth(year, "1883") / 2, 228, year, "1883", NAVY, 0, 2, 1);
    ApplyKey(image, silhouette);
    return image;
}
