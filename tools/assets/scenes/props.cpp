/*
 * Paints the props around the players onto a Canvas. Corner flags and the tunnel are placed in
 * pitch coordinates and projected through a PitchCamera, so their pixel sizes follow ScaleAt at
 * their position. The cup, turf spray, rain, confetti and lettering take screen positions and
 * pixel sizes directly. Each random prop draws from a PaintRng seeded by the caller, so the same
 * seed repeats the same scatter. The tunnel calls DrawLettering for its canopy sign, which
 * rasterises text to a separate image and blends it in as coverage.
 */
#include "tools/assets/scenes/props.h"

#include <algorithm>
#include <cmath>

#include "tools/assets/paint/filter.h"
#include "tools/assets/paint/rng.h"
#include "tools/assets/type.h"

// The pole stands 1.6 units tall, and ScaleAt at its top turns world sizes into pixels; with s =
// 100 the flag spans about 45 by 32 pixels.
void DrawCornerFlag(Canvas& canvas, const PitchCamera& camera, float x, float y, const Climate& climate) {
    Point3 foot{x, y, 0.0f}, top{x, y, 1.6f};
    float s = ScaleAt(camera, top);
    Vec2 a = Project(camera, foot), b = Project(camera, top);
    // Radii are floored at 0.6 pixels so a distant pole still shows instead of vanishing.
    FillCapsule(canvas, a, b, std::max(0.02f * s, 0.6f), std::max(0.018f * s, 0.6f), LitShader(Rgb255(240, 240, 240), climate.light));
    // A flag lifting in the wind.
    float w = 0.45f * s, hgt = 0.32f * s;
    // The outline runs from the pole top out to a raised free edge and back to the pole hgt lower,
    // since screen y grows downward.
    Contour flag = {b, {b.x + w * 0.5f, b.y - hgt * 0.1f}, {b.x + w, b.y + hgt * 0.05f}, {b.x + w * 0.95f, b.y + hgt * 0.55f},
                    {b.x + w * 0.5f, b.y + hgt * 0.6f}, {b.x, b.y + hgt}};
    FillPolygon(canvas, flag, [&](const ShadePoint& p) {
        // t is 0 at the pole and 1 at the free edge, and the sine scales the yellow by 0.55 to
        // 1.05 to make ripples.
        float t = (p.x - b.x) / w;
        return Rgb255(245, 200, 30) * (0.8f + 0.25f * std::sin(t * 6.0f));
    });
}

// The tunnel face sits at y = -5.8, 2.2 units either side of x and 2.7 high; quad skips any face
// that projects to fewer than three points.
void DrawTunnel(Canvas& canvas, const PitchCamera& camera, float x, const Climate& climate) {
    const float half = 2.2f, high = 2.7f, front = -5.8f;
    auto quad = [&](Point3 a, Point3 b, Point3 c, Point3 d, Colour colour) {
        Contour contour = ProjectPolygon(camera, {a, b, c, d});
        if (contour.size() >= 3) FillPolygon(canvas, contour, Solid(colour));
    };
    // The dark mouth and its painted surround.
    quad({x - half - 0.5f, front, 0}, {x + half + 0.5f, front, 0}, {x + half + 0.5f, front, high + 0.6f},
         {x - half - 0.5f, front, high + 0.6f}, Rgb255(230, 232, 240));
    // The mouth is offset 0.01 toward the pitch from the surround and drawn after it, so it covers
    // the surround.
    quad({x - half, front + 0.01f, 0}, {x + half, front + 0.01f, 0}, {x + half, front + 0.01f, high},
         {x - half, front + 0.01f, high}, Rgb255(10, 10, 14));
    // A short blue canopy reaching onto the grass.
    Colour blue = Rgb255(24, 60, 190) * (climate.weather == WEATHER_NIGHT ? 0.7f : 1.0f);
    // The canopy underside reaches 3 units out from the face, sloping from high + 0.3 down to high
    // + 0.1, at 0.7 of the blue; at night that is 0.49 of the base blue.
    quad({x - half - 0.3f, front + 0.02f, high + 0.3f}, {x + half + 0.3f, front + 0.02f, high + 0.3f},
         {x + half + 0.3f, front + 3.0f, high + 0.1f}, {x - half - 0.3f, front + 3.0f, high + 0.1f}, blue * 0.7f);
    // This is a vertical fascia, 0.4 deep at full blue, at the canopy's outer edge; the lettering
    // is centred on it.
    quad({x - half - 0.3f, front + 3.0f, high + 0.1f}, {x + half + 0.3f, front + 3.0f, high + 0.1f},
         {x + half + 0.3f, front + 3.0f, high - 0.3f}, {x - half - 0.3f, front + 3.0f, high - 0.3f}, blue);
    for (float side : {-1.0f, 1.0f}) {
        Point3 foot{x + side * (half + 0.3f), front + 3.0f, 0.0f}, top{x + side * (half + 0.3f), front + 3.0f, high + 0.1f};
        // Each post's scale is taken at its foot, so the capsule has one radius along its whole
        // length.
        float s = ScaleAt(camera, foot);
        FillCapsule(canvas, Project(camera, foot), Project(camera, top), 0.06f * s, 0.06f * s, Solid(Rgb255(200, 200, 205)));
    }
    // The canopy's lettering.
    Vec2 c = Project(camera, Point3{x, front + 3.0f, high - 0.1f});
    DrawLettering(canvas, c, 0.22f * ScaleAt(camera, Point3{x, front + 3.0f, 0.0f}), "KELVARROW FC", Colour{0.97f, 0.97f, 0.97f}, true);
}

// The light is copied and given more shine and gloss, so only the cup looks polished and the
// caller's light is left unchanged; w is 0.42 of size, so size 200 gives w = 84.
void DrawCup(Canvas& canvas, Vec2 base, float size, const Light& light) {
    Light metal = light;
    metal.shine = 0.9f;
    metal.gloss = 14.0f;
    Colour silver = Rgb255(205, 210, 220);
    float w = size * 0.42f;
    // Body: a bowl on a stem on a plinth, lit as a turned solid.
    auto turned = [&](Vec2 centre, float half) {
        // The shader swaps the surface normal for a cylinder's. v is the horizontal offset over
        // the half-width, and the normal (v, -0.2, sqrt(1 - v²)) faces the viewer at the centre
        // and turns sideways at the edges.
        return [=](const ShadePoint& p) {
            ShadePoint q = p;
            float v = std::clamp((p.x - centre.x) / half, -1.0f, 1.0f);
            q.nx = v;
            q.ny = -0.2f;
            q.nz = std::sqrt(std::max(0.0f, 1.0f - v * v));
            Colour c = Lit(silver, q, metal);
            // Reflections of the sky and the ground in the metal.
            float band = std::sin(v * 5.0f + 1.0f) * 0.12f;
            // band shifts brightness between 0.88 and 1.12 across the width.
            return c * (1.0f + band);
        };
    };
    Contour plinth = {{base.x - w * 0.45f, base.y}, {base.x + w * 0.45f, base.y}, {base.x + w * 0.38f, base.y - size * 0.14f},
                      {base.x - w * 0.38f, base.y - size * 0.14f}};
    FillPolygon(canvas, plinth, [&](const ShadePoint& p) {
        float v = std::clamp((p.x - base.x) / (w * 0.45f), -1.0f, 1.0f);
        // The wood is 1.2 times brighter at the plinth's centre and 0.8 at its edges.
        return Rgb255(50, 30, 20) * (0.8f + 0.4f * (1.0f - v * v));
    });
    Vec2 stemTop{base.x, base.y - size * 0.42f};
    Contour stem = {{base.x - w * 0.28f, base.y - size * 0.14f}, {base.x + w * 0.28f, base.y - size * 0.14f},
                    {base.x + w * 0.08f, base.y - size * 0.3f}, {base.x + w * 0.1f, stemTop.y}, {base.x - w * 0.1f, stemTop.y},
                    {base.x - w * 0.08f, base.y - size * 0.3f}};
    FillPolygon(canvas, stem, turned(base, w * 0.3f));
    Contour bowl;
    // Two 16-step curves, one rising on the left from the stem top to the rim and one falling on
    // the right, close the bowl outline.
    AppendBezier(bowl, {base.x - w * 0.12f, stemTop.y}, {base.x - w * 0.55f, stemTop.y - size * 0.05f},
                 {base.x - w * 0.55f, base.y - size * 0.85f}, {base.x - w * 0.5f, base.y - size}, 16);
    AppendBezier(bowl, {base.x + w * 0.5f, base.y - size}, {base.x + w * 0.55f, base.y - size * 0.85f},
                 {base.x + w * 0.55f, stemTop.y - size * 0.05f}, {base.x + w * 0.12f, stemTop.y}, 16);
    FillPolygon(canvas, bowl, turned(base, w * 0.55f));
    Shader handle = LitShader(silver, metal);
    for (float side : {-1.0f, 1.0f})
        StrokeBezier(canvas, {base.x + side * w * 0.48f, base.y - size * 0.9f}, {base.x + side * w * 0.95f, base.y - size * 0.95f},
                     {base.x + side * w * 0.95f, base.y - size * 0.6f}, {base.x + side * w * 0.45f, base.y - size * 0.6f},
                     size * 0.05f, size * 0.04f, handle);
    // A darker ellipse at the rim shows the opening of the bowl.
    FillEllipse(canvas, {base.x, base.y - size}, w * 0.5f, size * 0.04f, 0.0f, Solid(silver * 0.55f));
    // Blue and white ribbons on the handles.
    StrokeBezier(canvas, {base.x - w * 0.9f, base.y - size * 0.8f}, {base.x - w * 1.0f, base.y - size * 0.6f},
                 {base.x - w * 0.85f, base.y - size * 0.45f}, {base.x - w * 0.95f, base.y - size * 0.3f}, size * 0.05f,
                 size * 0.04f, Solid(Rgb255(30, 60, 200)));
    // This mirrors the blue ribbon on the left handle with a white one on the right.
    StrokeBezier(canvas, {base.x + w * 0.9f, base.y - size * 0.8f}, {base.x + w * 1.0f, base.y - size * 0.6f},
                 {base.x + w * 0.85f, base.y - size * 0.45f}, {base.x + w * 0.95f, base.y - size * 0.3f}, size * 0.05f,
                 size * 0.04f, Solid(Rgb255(245, 245, 245)));
}

// Sixty blobs are scattered along toward, which is an offset, so its length sets the reach. As t
// goes from 0 to 1, scatter grows from 0.3 to 1.3 times size while the radius shrinks: at most
// 0.144·size near from and 0.024·size at the far end.
void DrawSpray(Canvas& canvas, Vec2 from, Vec2 toward, float size, uint32_t seed) {
    PaintRng rng = SeedRng(seed);
    for (int i = 0; i < 60; ++i) {
        float t = NextUnit(rng);
        Vec2 p = from + toward * t + Vec2{NextRange(rng, -1.0f, 1.0f), NextRange(rng, -1.0f, 0.5f)} * (size * (0.3f + t));
        float r = size * NextRange(rng, 0.03f, 0.12f) * (1.2f - t);
        // About 60% of the clods are green turf and the rest brown earth.
        Colour c = NextUnit(rng) < 0.6f ? Rgb255(60, 110, 40) : Rgb255(90, 70, 45);
        FillEllipse(canvas, p, r, r * 0.8f, NextRange(rng, 0.0f, 3.0f), Solid(c), 0.9f);
    }
}

void AddRain(Canvas& canvas, int32_t drops, uint32_t seed) {
    PaintRng rng = SeedRng(seed);
    // Streaks go on their own layer, which is composited at 0.8; each slants right by a quarter of
    // its 10 to 28 pixel length.
    Canvas layer = MakeLayer(canvas.width, canvas.height);
    for (int32_t i = 0; i < drops; ++i) {
        Vec2 p{NextRange(rng, 0.0f, static_cast<float>(canvas.width)), NextRange(rng, 0.0f, static_cast<float>(canvas.height))};
        float len = NextRange(rng, 10.0f, 28.0f);
        FillCapsule(layer, p, p + Vec2{len * 0.25f, len}, 0.5f, 0.5f, Solid(Colour{0.85f, 0.88f, 0.95f}), NextRange(rng, 0.2f, 0.5f));
    }
    Composite(canvas, layer, 0, 0, 0.8f);
}

void AddConfetti(Canvas& canvas, int32_t pieces, uint32_t seed) {
    PaintRng rng = SeedRng(seed);
    for (int32_t i = 0; i < pieces; ++i) {
        // Pieces land only in the top three quarters of the canvas. Flattening them to 0.25 to 0.6
        // of their width and shading them 0.8 to 1.05 makes them look like tumbling paper.
        Vec2 p{NextRange(rng, 0.0f, static_cast<float>(canvas.width)), NextRange(rng, 0.0f, canvas.height * 0.75f)};
        float r = NextRange(rng, 2.0f, 6.0f);
        Colour c = NextUnit(rng) < 0.5f ? Rgb255(30, 70, 220) : Rgb255(250, 250, 250);
        FillEllipse(canvas, p, r, r * NextRange(rng, 0.25f, 0.6f), NextRange(rng, 0.0f, 3.14f), Solid(c * NextRange(rng, 0.8f, 1.05f)));
    }
}

void DrawLettering(Canvas& canvas, Vec2 centre, float size, const std::string& text, Colour colour, bool bold) {
    TextStyle style;
    style.family = "Liberation Sans";
    style.bold = bold;
    // The font's pixel height is 1.4 times size, at least 6, so that the cap height comes out near
    // size.
    style.pixelHeight = std::max(6, static_cast<int32_t>(std::lround(size * 1.4f)));
    int32_t width = TextWidth(style, text) + 4, ascent = TextAscent(style), descent = TextDescent(style);
    // White on black gives the coverage of every pixel.
    RgbImage ink = MakeImage(width, ascent + descent + 4);
    DrawText(ink, 2, ascent + 2, style, text);
    int32_t x0 = static_cast<int32_t>(std::lround(centre.x - width / 2.0f));
    // This centres the box over ascent + 4 rather than the full height, so the capitals sit on
    // centre.y. With ascent 20, y0 is centre.y - 12, and the caps fill y0 + 2 to y0 + 22.
    int32_t y0 = static_cast<int32_t>(std::lround(centre.y - (ascent + 4) / 2.0f));
    for (int32_t y = 0; y < ink.height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // The ink is white on black, so the red channel alone gives coverage; InCanvas drops
            // pixels that fall off the canvas.
            float a = ink.rgb[(static_cast<size_t>(y) * width + x) * 3] / 255.0f;
            if (a > 0.0f && InCanvas(canvas, x0 + x, y0 + y)) BlendAt(canvas, x0 + x, y0 + y, colour, a);
        }
}
