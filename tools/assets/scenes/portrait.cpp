// Head-and-shoulders portraits: each face built from its own features, dressed in the club's
// kit or the staff's clothes, against a stadium far out of focus.
#include <algorithm>
#include <cmath>

#include "tools/assets/paint/filter.h"
#include "tools/assets/paint/noise.h"
#include "tools/assets/paint/rng.h"
#include "tools/assets/scenes/cast.h"
#include "tools/assets/scenes/portrait.h"
#include "tools/assets/scenes/scenes.h"
#include "tools/assets/scenes/shot.h"

namespace {

// Float copies of the portrait size, so that centring arithmetic stays in floats.
constexpr float PW = PORTRAIT_WIDTH, PH = PORTRAIT_HEIGHT;

}  // namespace

// Renders a stadium shot from a camera that shifts with the variant, then blurs it heavily to make
// a backdrop. Each step lowers the horizon by 15 px and moves the camera 22 m along x, odd
// variants turn the heading to 1.3, and variant 3 is sunny. Variant 2, for example, gives horizon
// 280, x 64 and heading 1.85. The seed 6000 + variant makes each variant repeat exactly.
Canvas PortraitBackdrop(int32_t variant) {
    PitchCamera cam;
    cam.centreX = PW / 2;
    cam.focal = 520.0f;
    cam.height = 1.6f;
    cam.horizon = 250.0f + variant * 15.0f;
    cam.x = 20.0f + variant * 22.0f;
    cam.y = 30.0f;
    cam.heading = variant % 2 ? 1.3f : 1.85f;
    StandStyle style;
    style.homeShare = 0.8f;
    Shot shot = BeginShot(PORTRAIT_WIDTH, PORTRAIT_HEIGHT, cam, variant == 3 ? WEATHER_SUNNY : WEATHER_DAY, &style, 6000 + variant);
    BlurCanvas(shot.canvas, 9.0f);
    return shot.canvas;
}

namespace {

Shader LitSkin(Colour skin, const Light& light, Vec2 centre, float rx, float ry) {
    // One ellipsoid for the whole head, so cranium and jaw shade as one surface.
    return [=](const ShadePoint& p) {
        ShadePoint q = p;
        float u = (p.x - centre.x) / rx, v = (p.y - centre.y) / ry;
        float k = std::min(u * u + v * v, 0.98f);
        q.nx = u;
        q.ny = v;
        q.nz = std::sqrt(1.0f - k);
        Colour c = Lit(skin, q, light);
        // Warmth in the cheeks.
        for (float side : {-1.0f, 1.0f}) {
            float du = u - side * 0.5f, dv = v - 0.2f;
            c = c + Colour{0.05f, -0.01f, -0.01f} * std::exp(-(du * du + dv * dv) * 14.0f);
        }
        return c;
    };
}

// What shows at the neck of a tracksuit, a blazer or a coat.
template <class ClothFn>
void DrawCollarWear(Canvas& canvas, Outfit outfit, float cx, float top, ClothFn cloth) {
    // The cloth shader comes from DrawShoulders, so the collar pieces share the torso's folds and
    // light. Every outfit other than the tracksuit takes the shirt-and-tie path below.
    Colour white = Rgb255(240, 240, 242);
    if (outfit == OUTFIT_TRACKSUIT) {
        // High zipped collar with white piping down the shoulders.
        Contour collar;
        // The outer edge is traced left to right and the inner edge right to left, so the two
        // curves close into one band around the neck.
        AppendBezier(collar, {cx - 62, top - 14}, {cx - 50, top + 20}, {cx + 50, top + 20}, {cx + 62, top - 14}, 16);
        AppendBezier(collar, {cx + 46, top - 22}, {cx + 30, top - 4}, {cx - 30, top - 4}, {cx - 46, top - 22}, 16);
        FillPolygon(canvas, collar, cloth(Rgb255(22, 56, 190) * 0.9f));
        // The zip runs 5 px past the bottom of the portrait, so it leaves the picture instead of
        // ending visibly.
        FillCapsule(canvas, {cx, top + 6}, {cx, PORTRAIT_HEIGHT + 5.0f}, 2.0f, 2.0f, Solid(Rgb255(200, 200, 205)));
        for (float side : {-1.0f, 1.0f})
            StrokeBezier(canvas, {cx + side * 70, top + 2}, {cx + side * 110, top + 10}, {cx + side * 135, top + 40},
                         {cx + side * 145, PORTRAIT_HEIGHT + 5.0f}, 6.0f, 7.0f, Solid(white));
        return;
    }
    // Shirt and tie in the open neck of a blazer or a coat.
    Contour shirt = {{cx - 40, top - 8}, {cx + 40, top - 8}, {cx + 22, top + 90}, {cx - 22, top + 90}};
    // The blazer gets a white shirt and a royal tie; any other outfit gets a grey-blue shirt and a
    // dark red tie.
    FillPolygon(canvas, shirt, cloth(outfit == OUTFIT_BLAZER ? white : Rgb255(200, 205, 215)));
    Contour tie = {{cx - 8, top + 6}, {cx + 8, top + 6}, {cx + 13, top + 70}, {cx, top + 95}, {cx - 13, top + 70}};
    FillPolygon(canvas, tie, cloth(outfit == OUTFIT_BLAZER ? Rgb255(22, 56, 190) : Rgb255(120, 30, 40)));
    // The knot: a small trapezoid at the top of the tie, drawn after the tie so it sits over it.
    FillPolygon(canvas, {{cx - 9, top - 4}, {cx + 9, top - 4}, {cx + 7, top + 10}, {cx - 7, top + 10}},
                cloth(outfit == OUTFIT_BLAZER ? Rgb255(22, 56, 190) : Rgb255(120, 30, 40)));
    Colour lapel = outfit == OUTFIT_BLAZER ? Rgb255(30, 38, 82) : Rgb255(95, 78, 60);
    for (float side : {-1.0f, 1.0f}) {
        Contour l = {{cx + side * 40, top - 10}, {cx + side * 26, top + 100}, {cx + side * 60, top + 40}, {cx + side * 62, top - 4}};
        FillPolygon(canvas, l, cloth(lapel * 1.1f));
    }
    if (outfit == OUTFIT_BLAZER) {
        // The club crest on the breast pocket.
        Vec2 b{cx + 80, top + 62};
        // Two shields, the second inset by 3 px, leave a gold rim round a royal centre.
        FillPolygon(canvas, {{b.x - 11, b.y - 12}, {b.x + 11, b.y - 12}, {b.x + 11, b.y + 2}, {b.x, b.y + 13}, {b.x - 11, b.y + 2}},
                    Solid(Rgb255(235, 190, 60)));
        FillPolygon(canvas, {{b.x - 8, b.y - 9}, {b.x + 8, b.y - 9}, {b.x + 8, b.y + 1}, {b.x, b.y + 9}, {b.x - 8, b.y + 1}},
                    Solid(Rgb255(22, 56, 190)));
    }
}

// Paints the torso, then either hands off to DrawCollarWear or adds kit sleeves or shoulder bands,
// a collar and a chest badge. The torso's shoulder half-width is 150 px times f.shoulders; for
// example, 1.1 gives 165.
void DrawShoulders(Canvas& canvas, const Face& f, Outfit outfit, const Light& light, uint32_t seed) {
    Colour royal = Rgb255(22, 56, 190), white = Rgb255(240, 240, 242);
    // The keeper wears the green jersey of the match photographs.
    const Kit keeper = HomeKeeperKit();
    Colour body = outfit == OUTFIT_BLAZER ? Rgb255(25, 32, 70)
                  : outfit == OUTFIT_COAT ? Rgb255(85, 70, 55)
                  : outfit == OUTFIT_KEEPER_JERSEY ? keeper.shirt
                                                   : royal;
    float cx = PW / 2, top = 300.0f, half = 150.0f * f.shoulders;
    Contour torso;
    // One curve rises from below the bottom edge to the left of the neck, and the other descends
    // on the right. The polygon closes along the bottom, off the canvas.
    AppendBezier(torso, {cx - half - 10, PH + 5}, {cx - half - 6, top + 40}, {cx - half + 10, top + 4}, {cx - 60, top - 8}, 12);
    AppendBezier(torso, {cx + 60, top - 8}, {cx + half - 10, top + 4}, {cx + half + 6, top + 40}, {cx + half + 10, PH + 5}, 12);
    // A cylinder-like shade: nx follows the horizontal position within the torso, ny is fixed at
    // -0.35, and nz stays at least 0.6 because |v| is clamped to 1.
    auto cloth = [=](Colour base) {
        return [=](const ShadePoint& p) {
            float v = std::clamp((p.x - cx) / (half + 10), -1.0f, 1.0f);
            ShadePoint q = p;
            q.nx = v * 0.8f;
            q.ny = -0.35f;
            q.nz = std::sqrt(std::max(0.1f, 1.0f - v * v * 0.64f));
            float fold = FractalNoise(p.x * 0.03f, p.y * 0.05f, seed, 3);
            return Lit(base, q, light) * (0.86f + 0.26f * fold);
        };
    };
    FillPolygon(canvas, torso, cloth(body));
    // Only the home shirt and keeper jersey reach the sleeves, collar and badge below.
    if (outfit != OUTFIT_HOME_SHIRT && outfit != OUTFIT_KEEPER_JERSEY) {
        DrawCollarWear(canvas, outfit, cx, top, cloth);
        return;
    }
    const bool home = outfit == OUTFIT_HOME_SHIRT;
    // The home shirt's white sleeves; the keeper's jersey has a dark band over each shoulder.
    for (float side : {-1.0f, 1.0f}) {
        if (home) {
            Contour sleeve;
            // The sleeve begins 38 px in from the shoulder edge and follows the arm down. The
            // extra point closes it along the bottom, 6 px outside its start.
            float x0 = cx + side * (half - 38);
            AppendBezier(sleeve, {x0, top + 10}, {x0 + side * 30, top + 12}, {cx + side * (half + 6), top + 40},
                         {cx + side * (half + 10), PH + 5}, 10);
            sleeve.push_back({x0 + side * 6, PH + 5});
            FillPolygon(canvas, sleeve, cloth(white));
        } else {
            // The keeper's band is a stroke from the neck over the shoulder, thickening from 13 to
            // 15 px.
            StrokeBezier(canvas, {cx + side * 62, top - 4}, {cx + side * (half - 40), top + 2}, {cx + side * (half - 6), top + 22},
                         {cx + side * (half + 8), top + 70}, 13.0f, 15.0f, cloth(keeper.trim));
        }
    }
    // The collar: a band round the neck with a short placket, white or the keeper's trim.
    const Colour band = home ? white : keeper.trim;
    Contour collar;
    // The collar is built the same way as the tracksuit collar: outer curve out, inner curve back.
    AppendBezier(collar, {cx - 58, top - 8}, {cx - 40, top + 18}, {cx + 40, top + 18}, {cx + 58, top - 8}, 16);
    AppendBezier(collar, {cx + 44, top - 10}, {cx + 30, top + 4}, {cx - 30, top + 4}, {cx - 44, top - 10}, 16);
    FillPolygon(canvas, collar, cloth(band));
    // A solid placket 15% darker than the band, without the cloth shading.
    FillPolygon(canvas, {{cx - 5, top + 12}, {cx + 5, top + 12}, {cx + 4, top + 48}, {cx - 4, top + 48}}, Solid(band * 0.85f));
    // The badge on the chest: a small shield.
    Vec2 b{cx + 62, top + 52};
    // The same five-point shield as the blazer crest, 2 px larger. A white bar, oval and arch sit
    // on its inset centre.
    Contour shield = {{b.x - 13, b.y - 15}, {b.x + 13, b.y - 15}, {b.x + 13, b.y + 2}, {b.x, b.y + 16}, {b.x - 13, b.y + 2}};
    FillPolygon(canvas, shield, Solid(Rgb255(235, 190, 60)));
    Contour inner = {{b.x - 10, b.y - 12}, {b.x + 10, b.y - 12}, {b.x + 10, b.y + 1}, {b.x, b.y + 12}, {b.x - 10, b.y + 1}};
    FillPolygon(canvas, inner, Solid(Rgb255(18, 45, 160)));
    FillCapsule(canvas, {b.x - 7, b.y - 1}, {b.x + 7, b.y - 1}, 1.5f, 1.5f, Solid(white));
    FillEllipse(canvas, {b.x, b.y - 1}, 6.0f, 4.0f, 0.0f, Solid(white), 0.0f);
    StrokeBezier(canvas, {b.x - 7, b.y + 2}, {b.x - 4, b.y - 7}, {b.x + 4, b.y - 7}, {b.x + 7, b.y + 2}, 1.6f, 1.6f, Solid(white));
}

// PaintPortrait calls this twice. With behind set, it runs before the neck and head and lays down
// only long or mullet hair hanging behind. Without it, it runs after the features and paints the
// hair over the crown, so the back hair is hidden where the head covers it.
void DrawHair(Canvas& canvas, const Face& f, Vec2 head, float rx, float ry, const Light& light, bool behind) {
    // A copy with low shine and gloss, so hair reads as matt beside the skin.
    Light dull = light;
    dull.shine = 0.18f;
    dull.gloss = 8.0f;
    Colour hair = f.hair;
    // strand sets the horizontal noise frequency while the vertical frequency stays at 0.12. A
    // higher value gives narrower vertical streaks, so 2.0 for a shaved head looks like stubble.
    // The normal comes from an ellipse 10% larger than the head, with nz floored at about 0.22.
    auto hairShader = [=](float strand) {
        return [=](const ShadePoint& p) {
            ShadePoint q = p;
            float u = (p.x - head.x) / (rx * 1.1f), v = (p.y - head.y) / (ry * 1.1f);
            q.nx = u;
            q.ny = v;
            q.nz = std::sqrt(std::max(0.05f, 1.0f - u * u - v * v));
            float n = ValueNoise(p.x * strand, p.y * 0.12f, 31);
            return Lit(hair, q, dull) * (0.8f + 0.35f * n);
        };
    };
    if (behind) {
        if (f.style == P_LONG) {
            FillEllipse(canvas, head + Vec2{0, 10}, rx * 1.22f, ry * 1.1f, 0.0f, hairShader(0.5f));
            // Two tapering locks hang down both sides, from 20 px below the head centre to 1.45
            // ry.
            FillCapsule(canvas, head + Vec2{-rx * 0.85f, 20}, head + Vec2{-rx * 0.95f, ry * 1.45f}, rx * 0.35f, rx * 0.3f, hairShader(0.5f));
            FillCapsule(canvas, head + Vec2{rx * 0.85f, 20}, head + Vec2{rx * 0.95f, ry * 1.45f}, rx * 0.35f, rx * 0.3f, hairShader(0.5f));
        }
        if (f.style == P_MULLET) FillCapsule(canvas, head + Vec2{0, 0}, head + Vec2{0, ry * 1.35f}, rx * 1.0f, rx * 0.75f, hairShader(0.5f));
        return;
    }
    if (f.style == P_BALD) {
        // A little left at the sides.
        for (float side : {-1.0f, 1.0f})
            FillEllipse(canvas, head + Vec2{side * rx * 0.95f, -ry * 0.02f}, rx * 0.08f, ry * 0.22f, 0.0f, hairShader(0.6f), 0.35f);
        return;
    }
    // A receding hairline sits higher, and higher still at the temples.
    float hairline = (f.style == P_FRINGE ? -ry * 0.3f : f.style == P_FLATTOP ? -ry * 0.5f : -ry * 0.52f) - f.recede * ry * 0.14f;
    float temple = -ry * (0.2f + 0.32f * f.recede);
    // How far the hair stands off the skull: a shaved head's hair lies on it.
    float lift = f.style == P_FLATTOP ? ry * 0.2f : f.style == P_CURLY ? ry * 0.14f : f.style == P_SHAVED ? -ry * 0.07f : ry * 0.07f;
    float spread = f.style == P_SHAVED ? 1.0f : 1.06f;
    Contour shape;
    // Over the top of the skull, from one temple to the other.
    for (int k = 0; k <= 24; ++k) {
        // Angles run from π to 2π, where sine is negative, so the arc covers the top half, from
        // the left temple (k = 0) to the right.
        float a = 3.14159f * (1.0f + k / 24.0f);
        float x = head.x + std::cos(a) * rx * spread, y = head.y - ry * 0.16f + std::sin(a) * (ry * 0.86f + lift);
        // Cuts the arc off at 1.08 ry above the centre, giving the flattop its level top.
        if (f.style == P_FLATTOP) y = std::max(y, head.y - ry * 1.08f);
        shape.push_back({x, y});
    }
    // Sideburns, then the hairline across the forehead.
    shape.push_back({head.x + rx * 1.02f, head.y + ry * 0.05f});
    shape.push_back({head.x + rx * 0.9f, head.y + ry * 0.05f});
    AppendBezier(shape, {head.x + rx * 0.86f, head.y + temple}, {head.x + rx * 0.6f, head.y + hairline},
                 {head.x - rx * 0.6f, head.y + hairline + (f.style == P_FRINGE ? ry * 0.06f : 0.0f)}, {head.x - rx * 0.86f, head.y + temple}, 16);
    shape.push_back({head.x - rx * 0.9f, head.y + ry * 0.05f});
    shape.push_back({head.x - rx * 1.02f, head.y + ry * 0.05f});
    float opacity = f.style == P_SHAVED ? 0.75f : 1.0f;
    // On a layer softened by a pixel, so the hair does not end in a hard cut-out edge.
    Canvas layer = MakeLayer(canvas.width, canvas.height);
    FillPolygon(layer, shape, hairShader(f.style == P_SHAVED ? 2.0f : 0.45f));
    if (f.style == P_CURLY) {
        // A fixed seed, so every curly head gets the same arrangement of curls whatever the
        // portrait seed.
        PaintRng rng = SeedRng(77);
        for (int k = 0; k < 60; ++k) {
            float a = 3.14159f * (1.0f + NextUnit(rng));
            float r = NextRange(rng, 0.85f, 1.02f);
            // 60 round curls scattered along the same top arc, at 85% to 102% of its radius.
            Vec2 p{head.x + std::cos(a) * rx * 1.04f * r, head.y - ry * 0.16f + std::sin(a) * (ry * 0.86f + lift) * r};
            FillEllipse(layer, p, rx * 0.13f, rx * 0.13f, 0.0f, hairShader(0.8f));
        }
    }
    BlurCanvas(layer, 1.2f);
    Composite(canvas, layer, 0, 0, opacity);
}

// Draws the eyes, brows, nose, mouth and facial hair. Positions and sizes are fractions of rx and
// ry, so they follow the head's shape, plus a few fixed pixel nudges.
void DrawFeatures(Canvas& canvas, const Face& f, Vec2 head, float rx, float ry) {
    Colour skin = f.skin;
    Colour lineColour = skin * 0.45f;
    // Bald and shaved faces have no hair colour to borrow at full strength, so their brows lean
    // 20% toward the skin.
    Colour browColour = f.style == P_BALD || f.style == P_SHAVED ? Mix(f.hair, skin, 0.2f) : f.hair * 0.9f;
    float eyeY = head.y + ry * 0.08f, gap = rx * 0.4f * f.eyeGap;
    for (float side : {-1.0f, 1.0f}) {
        Vec2 eye{head.x + side * gap, eyeY};
        // Socket shadow, white, iris, pupil, catch-light, lid.
        FillEllipse(canvas, eye + Vec2{0, -2}, rx * 0.25f, ry * 0.1f, 0.0f, Solid(skin * 0.8f), 0.5f);
        FillEllipse(canvas, eye, rx * 0.16f, ry * 0.055f, 0.0f, Solid(Rgb255(240, 236, 230)));
        // side * -1 moves each iris 1 px toward the nose.
        FillEllipse(canvas, eye + Vec2{side * -1.0f, 0}, ry * 0.05f, ry * 0.05f, 0.0f, Solid(f.iris));
        FillEllipse(canvas, eye + Vec2{side * -1.0f, 0}, ry * 0.022f, ry * 0.022f, 0.0f, Solid(Rgb255(15, 12, 12)));
        // The catch-light sits up and to the left, toward the light.
        FillEllipse(canvas, eye + Vec2{side * -1.0f - 1.5f, -1.5f}, 1.2f, 1.2f, 0.0f, Solid(Colour{1, 1, 1}), 0.9f);
        StrokeBezier(canvas, eye + Vec2{-rx * 0.17f, 1}, eye + Vec2{-rx * 0.08f, -ry * 0.075f}, eye + Vec2{rx * 0.08f, -ry * 0.075f},
                     eye + Vec2{rx * 0.17f, 1}, 2.2f, 1.6f, Solid(lineColour));
        StrokeBezier(canvas, eye + Vec2{-rx * 0.13f, ry * 0.04f}, eye + Vec2{-rx * 0.05f, ry * 0.065f}, eye + Vec2{rx * 0.05f, ry * 0.065f},
                     eye + Vec2{rx * 0.13f, ry * 0.04f}, 1.0f, 1.0f, Solid(skin * 0.7f), 0.6f);
        // Eyebrow.
        float inner = -side * rx * 0.1f, outer = side * rx * 0.24f;
        float by = eyeY - ry * 0.17f;
        StrokeBezier(canvas, {eye.x + inner, by + f.browTilt * 10}, {eye.x + inner * 0.2f + side * 4, by - 5},
                     {eye.x + outer * 0.7f, by - 5}, {eye.x + outer, by + 3 - f.browTilt * 6}, 5.0f * f.browWeight, 2.5f * f.browWeight,
                     Solid(browColour));
    }
    // Nose: a lit bridge, its shadowed side (the light is on the left), the tip, the nostrils
    // and the shadow it throws on the lip.
    float noseY = head.y + ry * 0.36f, nw = rx * 0.15f * f.noseWidth;
    // The shadow runs down the right of the bridge, on the side away from the light, widening
    // toward the tip.
    StrokeBezier(canvas, {head.x + nw * 0.35f, eyeY + 6}, {head.x + nw * 0.55f, eyeY + ry * 0.15f}, {head.x + nw * 0.9f, noseY - ry * 0.12f},
                 {head.x + nw * 1.05f, noseY - 2}, 4.0f, 6.0f, Solid(skin * 0.72f), 0.4f);
    // A faint highlight down the left of the bridge.
    FillCapsule(canvas, {head.x - 2, eyeY + 10}, {head.x - 1, noseY - 9}, 2.2f, 3.0f, Solid(skin * 1.12f), 0.45f);
    FillEllipse(canvas, {head.x + 2, noseY + 8}, nw * 1.1f, 3.5f, 0.0f, Solid(skin * 0.65f), 0.35f);
    for (float side : {-1.0f, 1.0f})
        FillEllipse(canvas, {head.x + side * nw * 0.85f, noseY}, nw * 0.42f, ry * 0.034f, 0.0f, Solid(skin * (side > 0 ? 0.82f : 0.95f)), 0.85f);
    FillEllipse(canvas, {head.x, noseY - 2}, nw * 0.55f, ry * 0.045f, 0.0f, Solid(skin * 1.04f), 0.8f);
    for (float side : {-1.0f, 1.0f})
        FillEllipse(canvas, {head.x + side * nw * 0.45f, noseY + 4}, nw * 0.22f, ry * 0.016f, side * 0.3f, Solid(skin * 0.35f));
    // Mouth.
    float mouthY = head.y + ry * 0.58f, mw = rx * 0.34f * f.mouthWidth, smile = f.smile * 5.0f;
    Colour lip = Mix(skin, Rgb255(170, 70, 70), 0.35f) * 0.9f;
    FillEllipse(canvas, {head.x, mouthY + 5}, mw * 0.7f, ry * 0.045f, 0.0f, Solid(lip * 1.05f));
    StrokeBezier(canvas, {head.x - mw, mouthY - smile}, {head.x - mw * 0.4f, mouthY + 3}, {head.x + mw * 0.4f, mouthY + 3},
                 {head.x + mw, mouthY - smile}, 2.6f, 2.6f, Solid(skin * 0.4f));
    if (f.smile > 0.6f) {
        // A broad smile shows the teeth.
        Contour teeth;
        AppendBezier(teeth, {head.x - mw * 0.8f, mouthY - smile * 0.6f}, {head.x - mw * 0.3f, mouthY + 2}, {head.x + mw * 0.3f, mouthY + 2},
                     {head.x + mw * 0.8f, mouthY - smile * 0.6f}, 8);
        AppendBezier(teeth, {head.x + mw * 0.7f, mouthY - smile * 0.5f}, {head.x + mw * 0.3f, mouthY + 7}, {head.x - mw * 0.3f, mouthY + 7},
                     {head.x - mw * 0.7f, mouthY - smile * 0.5f}, 8);
        FillPolygon(canvas, teeth, Solid(Rgb255(235, 230, 220)));
    }
    // Facial hair: a beard or a shadow of stubble over the jaw, with the lips kept clear.
    Colour beard = f.hair * 0.95f;
    if (f.facial == FACE_STUBBLE || f.facial == FACE_BEARD) {
        // The lower half of the jaw ellipse, with the same centre and radii as the jaw filled in
        // PaintPortrait, so the beard follows the chin.
        Vec2 jaw = head + Vec2{0, ry * 0.3f};
        float jx = rx * 0.8f * f.jaw, jy = ry * 0.66f;
        Contour shape;
        for (int k = 0; k <= 24; ++k) {
            float a = 3.14159f * k / 24.0f;
            // Angles from 0 to π trace the lower edge from right to left. The two curves then run
            // back from the left ear to under the nose and on to the right ear, closing the shape.
            shape.push_back({jaw.x + std::cos(a) * jx, jaw.y + std::sin(a) * jy});
        }
        // The top edge runs from the ears down the cheeks to under the nose.
        AppendBezier(shape, {jaw.x - jx, head.y + ry * 0.2f}, {jaw.x - jx * 0.75f, noseY + ry * 0.02f}, {jaw.x - jx * 0.4f, noseY + ry * 0.1f},
                     {jaw.x, noseY + ry * 0.08f}, 8);
        AppendBezier(shape, {jaw.x, noseY + ry * 0.08f}, {jaw.x + jx * 0.4f, noseY + ry * 0.1f}, {jaw.x + jx * 0.75f, noseY + ry * 0.02f},
                     {jaw.x + jx, head.y + ry * 0.2f}, 8);
        bool full = f.facial == FACE_BEARD;
        // Painted on its own layer and softened, so the edge fades into the skin.
        Canvas layer = MakeLayer(canvas.width, canvas.height);
        FillPolygon(layer, shape, [=](const ShadePoint& p) {
            float n = ValueNoise(p.x * 0.9f, p.y * 0.9f, 3);
            return full ? beard * (0.8f + 0.35f * n) : Mix(skin * 0.7f, beard, 0.5f + 0.3f * n);
        });
        // Stubble is blurred more and composited at 28% so that it reads as a shadow; a beard
        // keeps a firmer edge at 95%.
        BlurCanvas(layer, full ? 2.5f : 5.0f);
        Composite(canvas, layer, 0, 0, full ? 0.95f : 0.28f);
        // Repeats the lip and mouth line, because the blurred layer has just been composited over
        // them.
        FillEllipse(canvas, {head.x, mouthY + 5}, mw * 0.7f, ry * 0.045f, 0.0f, Solid(lip * 1.05f));
        StrokeBezier(canvas, {head.x - mw, mouthY - smile}, {head.x - mw * 0.4f, mouthY + 3}, {head.x + mw * 0.4f, mouthY + 3},
                     {head.x + mw, mouthY - smile}, 2.6f, 2.6f, Solid(skin * 0.4f));
    }
    // A moustache arches up to 14 px above the mouth line, and a beard has one too.
    if (f.facial == FACE_MOUSTACHE || f.facial == FACE_BEARD)
        StrokeBezier(canvas, {head.x - mw * 1.05f, mouthY + 2}, {head.x - mw * 0.4f, mouthY - 14}, {head.x + mw * 0.4f, mouthY - 14},
                     {head.x + mw * 1.05f, mouthY + 2}, 7.0f, 7.0f, Solid(beard));
}

// A tweed flat cap, its peak over the brow.
void DrawCap(Canvas& canvas, Vec2 head, float rx, float ry, const Light& light) {
    Colour tweed = Rgb255(110, 95, 75);
    // This lights the cloth with the point's own normal, not a head-shaped one. Noise varies the
    // weave by about ±15%.
    Shader cloth = [=](const ShadePoint& p) {
        float n = ValueNoise(p.x * 0.6f, p.y * 0.6f, 41);
        return Lit(tweed, p, light) * (0.85f + 0.3f * n);
    };
    FillEllipse(canvas, head + Vec2{0, -ry * 0.58f}, rx * 1.12f, ry * 0.42f, 0.0f, cloth);
    // The peak is a flatter, 20% darker ellipse lower on the brow, drawn over the crown.
    FillEllipse(canvas, head + Vec2{0, -ry * 0.42f}, rx * 1.05f, ry * 0.16f, 0.0f, [=](const ShadePoint& p) { return cloth(p) * 0.8f; });
}

}  // namespace

// Paints onto a copy of the backdrop, back to front: hair behind, neck, shoulders, ears, head,
// features, hair in front, then the cap. Vignette and grain are applied last.
Canvas PaintPortrait(const Face& f, Outfit outfit, const Canvas& backdrop, uint32_t seed) {
    Canvas canvas = backdrop;
    Light light = MakeLight(-0.55f, -0.6f, 0.65f, Colour{0.85f, 0.82f, 0.78f}, Colour{0.4f, 0.4f, 0.47f}, 0.08f);
    light.gloss = 12.0f;
    // seed % 3 - 1 shifts the head by -1, 0 or +1 px.
    Vec2 head{PW / 2 + seed % 3 - 1.0f, 176.0f};
    float rx = 71.0f * f.width, ry = 92.0f * f.length;
    DrawHair(canvas, f, head, rx, ry, light, true);
    // Neck, its shadow under the jaw.
    FillCapsule(canvas, head + Vec2{0, ry * 0.5f}, {PW / 2, 300}, rx * 0.58f * f.neck, rx * 0.66f * f.neck, LitSkin(f.skin * 0.88f, light, {PW / 2, 260}, rx * 0.7f, 90));
    FillEllipse(canvas, head + Vec2{0, ry * 0.86f}, rx * 0.55f, ry * 0.16f, 0.0f, Solid(f.skin * 0.6f), 0.35f);
    DrawShoulders(canvas, f, outfit, light, seed);
    // Ears, then the head as cranium and jaw.
    Shader skin = LitSkin(f.skin, light, head + Vec2{0, 8}, rx * 1.05f, ry * 1.08f);
    for (float side : {-1.0f, 1.0f}) {
        FillEllipse(canvas, head + Vec2{side * rx * 0.97f, ry * 0.12f}, rx * 0.15f, ry * 0.22f, side * 0.15f, skin);
        FillEllipse(canvas, head + Vec2{side * rx * 0.98f, ry * 0.13f}, rx * 0.07f, ry * 0.13f, side * 0.15f, Solid(f.skin * 0.7f), 0.6f);
    }
    // The cranium and the jaw are both rotated by f.tilt, so they stay aligned with each other.
    FillEllipse(canvas, head + Vec2{0, -ry * 0.08f}, rx, ry * 0.86f, f.tilt, skin);
    FillEllipse(canvas, head + Vec2{0, ry * 0.3f}, rx * 0.8f * f.jaw, ry * 0.66f, f.tilt, skin);
    DrawFeatures(canvas, f, head, rx, ry);
    DrawHair(canvas, f, head, rx, ry, light, false);
    if (f.cap) DrawCap(canvas, head, rx, ry, light);
    Vignette(canvas, 0.25f);
    // The grain seed is offset from the cloth-fold seed, so its pattern does not repeat the folds.
    AddGrain(canvas, 0.03f, seed + 1000);
    return canvas;
}
