/*
 * Turns a Figure into joint positions and paints it from filled capsules, ellipses and polygons.
 * Build computes a skeleton with the hip at the origin and a Frame that rolls it and sets its
 * lowest point on the ground less the lift. Every drawing helper maps its local points through
 * that same frame. DrawFigure paints the parts back to front in an order set by the view, so later
 * parts cover earlier ones. PoseSkeleton returns the placed joints, which MaskFigureShadow
 * projects onto the ground.
 */
#include "tools/assets/scenes/figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assets/paint/noise.h"

namespace {

// Body proportions, as fractions of the standing height.
constexpr float TORSO = 0.29f, THIGH = 0.245f, SHIN = 0.235f, FOOT = 0.075f;
constexpr float UPPER_ARM = 0.165f, FOREARM = 0.15f;

Vec2 Rotate(Vec2 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Everything is built with the hip at the origin, then turned by the roll and set down.
struct Frame {
    // Radians about the hip, applied before the offset.
    float roll = 0.0f;
    Vec2 offset;
    Vec2 operator()(Vec2 local) const { return Rotate(local, roll) + offset; }
};

// Shared by all drawing helpers: bones stay in hip-local coordinates and must go through frame,
// and f is the facing as a float used to mirror x.
struct Built {
    Skeleton bones;  // local, unrolled
    Frame frame;
    float h = 0.0f, f = 1.0f, lean = 0.0f;
};

// Limb direction: angle 0 points straight down the screen, and positive angles swing toward the
// side whose x sign is f.
Vec2 Dir(float angle, float f) { return {f * std::sin(angle), std::cos(angle)}; }

// Joints chain from the hip: neck along the lean, head along lean plus head, then on each side hip
// joint, knee, ankle and toe, and shoulder, elbow and wrist. Side views pinch shoulders and hips
// together and keep full-length feet. Front and back views spread them by build, shorten feet to
// 35% and apply tuck; a tuck of 1 shortens the thigh by 30% and the shin by 75%.
Skeleton LocalSkeleton(const Figure& fig, float& lowest) {
    float h = fig.height, f = static_cast<float>(fig.facing);
    const Pose& p = fig.pose;
    Skeleton s;
    s.hip = {0.0f, 0.0f};
    Vec2 up = {f * std::sin(p.lean), -std::cos(p.lean)};
    s.neck = up * (TORSO * h);
    Vec2 headUp = {f * std::sin(p.lean + p.head), -std::cos(p.lean + p.head)};
    s.head = s.neck + headUp * (0.085f * h);
    Vec2 across = {-up.y, up.x};
    bool side = fig.view == VIEW_SIDE;
    float shoulderSpread = side ? 0.012f : 0.1f * fig.look.build;
    float hipSpread = side ? 0.01f : 0.058f * fig.look.build;
    Vec2 shoulderBase = s.neck - up * (0.035f * h);
    for (int i = 0; i < 2; ++i) {
        float side01 = i == 0 ? 1.0f : -1.0f;
        s.shoulder[i] = shoulderBase + across * (side01 * shoulderSpread * h * (side ? f : 1.0f));
        s.hipJoint[i] = Vec2{side01 * hipSpread * h * (side ? f : 1.0f), 0.0f};
        float tuck = side ? 0.0f : p.tuck[i];
        s.knee[i] = s.hipJoint[i] + Dir(p.thigh[i], f) * (THIGH * h * (1.0f - 0.3f * tuck));
        s.ankle[i] = s.knee[i] + Dir(p.shin[i], f) * (SHIN * h * (1.0f - 0.75f * tuck));
        float footLength = side ? FOOT : FOOT * 0.35f;
        s.toe[i] = s.ankle[i] + Dir(p.foot[i], f) * (footLength * h);
        s.elbow[i] = s.shoulder[i] + Dir(p.upper[i], f) * (UPPER_ARM * h);
        s.wrist[i] = s.elbow[i] + Dir(p.fore[i], f) * (FOREARM * h);
    }
    // lowest is the largest rolled y among ankles, toes, head, wrists and knees, so a rolled
    // figure rests on whichever of these hangs lowest; hips, elbows and shoulders are not
    // considered.
    lowest = -1e30f;
    Vec2 pts[] = {s.ankle[0], s.ankle[1], s.toe[0], s.toe[1], s.head, s.wrist[0], s.wrist[1], s.knee[0], s.knee[1]};
    for (Vec2 q : pts) lowest = std::max(lowest, Rotate(q, fig.roll).y);
    lowest += 0.022f * h;  // the boot's sole
    return s;
}

Built Build(const Figure& fig) {
    Built b;
    float lowest = 0.0f;
    b.bones = LocalSkeleton(fig, lowest);
    b.h = fig.height;
    b.f = static_cast<float>(fig.facing);
    b.lean = fig.pose.lean;
    b.frame.roll = fig.roll;
    // Example: if the ankles are lowest at y = 48 for h = 100, the sole makes lowest 50.2, so the
    // hip lands at ground.y − lift − 50.2 and the boots touch ground.y − lift.
    b.frame.offset = {fig.ground.x, fig.ground.y - fig.lift - lowest};
    return b;
}

Colour Darker(Colour c, float k) { return c * k; }

// Cloth: lit like a cylinder across its width, with soft creases.
Shader Cloth(Colour base, const Light& light, float creaseScale, uint32_t seed) {
    // Fractal noise squashed to 0.6 in y lengthens the creases vertically, and the lit colour is
    // scaled by 0.9 + 0.2 × noise. Callers pass creaseScale as a constant over h so creases keep
    // their size relative to the figure.
    return [=](const ShadePoint& p) {
        float crease = FractalNoise(p.x * creaseScale, p.y * creaseScale * 0.6f, seed, 2);
        Colour c = Lit(base, p, light);
        return c * (0.9f + 0.2f * crease);
    };
}

// Skin keeps half the light's shine with a broad gloss of 10.
Shader Skin(Colour base, const Light& light) {
    Light soft = light;
    soft.shine = light.shine * 0.5f;
    soft.gloss = 10.0f;
    return LitShader(base, soft);
}

// Dull fixed shine, with value noise stretched 2.5 times in y to give streaks, scaled by 0.85 +
// 0.3 × noise.
Shader Hair(Colour base, const Light& light, float scale) {
    Light dull = light;
    dull.shine = 0.12f;
    dull.gloss = 6.0f;
    return [=](const ShadePoint& p) {
        float n = ValueNoise(p.x * scale, p.y * scale * 2.5f, 77);
        return Lit(base, p, dull) * (0.85f + 0.3f * n);
    };
}

// The torso as a polygon, lit across the body's axis.
void DrawTorso(Canvas& canvas, const Figure& fig, const Built& b, const Light& light, float shade) {
    // Outline points are fractions of h, running up from the hip to near the neck. x is widened by
    // build and mirrored by f, and y is stretched by TORSO / 0.29 so the outline follows the torso
    // length. The whole shape turns by f × lean to follow the spine.
    float h = b.h, f = b.f, build = fig.look.build;
    std::vector<Vec2> local;
    if (fig.view == VIEW_SIDE) {
        local = {{-0.045f, -0.285f}, {0.035f, -0.29f}, {0.07f, -0.25f}, {0.078f, -0.2f}, {0.066f, -0.1f},
                 {0.062f, 0.02f}, {-0.064f, 0.02f}, {-0.06f, -0.1f}, {-0.066f, -0.2f}, {-0.065f, -0.255f}};
        for (Vec2& q : local) q.x *= build;
    } else {
        local = {{-0.045f, -0.29f}, {0.045f, -0.29f}, {0.112f, -0.272f}, {0.122f, -0.245f}, {0.106f, -0.2f},
                 {0.09f, -0.1f}, {0.094f, 0.025f}, {-0.094f, 0.025f}, {-0.09f, -0.1f}, {-0.106f, -0.2f},
                 {-0.122f, -0.245f}, {-0.112f, -0.272f}};
        for (Vec2& q : local) q.x *= build;
    }
    Contour contour;
    float turn = f * b.lean;
    float scale = TORSO / 0.29f;
    for (Vec2 q : local) contour.push_back(b.frame(Rotate(Vec2{q.x * f * h, q.y * h * scale}, turn)));
    Vec2 axisTop = b.frame(b.bones.neck), axisBottom = b.frame(b.bones.hip);
    Vec2 axis = axisBottom - axisTop;
    float len = Length(axis);
    // A zero-length spine falls back to the x axis.
    Vec2 across = len > 0 ? Vec2{-axis.y / len, axis.x / len} : Vec2{1.0f, 0.0f};
    float half = (fig.view == VIEW_SIDE ? 0.072f : 0.11f) * build * h;
    Shader cloth = Cloth(Darker(fig.kit.shirt, shade), light, 6.0f / h, 11);
    // Fakes a cylinder: v is the pixel's signed distance from the spine over half the width,
    // clamped to ±1, and becomes the normal's across part with a slight upward tilt. At the edge v
    // = 1 and nz = √0.05 ≈ 0.22, so the sides darken without going flat.
    FillPolygon(canvas, contour, [=](const ShadePoint& p) {
        ShadePoint q = p;
        Vec2 rel = Vec2{p.x, p.y} - axisTop;
        float v = std::clamp((rel.x * across.x + rel.y * across.y) / half, -1.0f, 1.0f);
        q.nx = across.x * v;
        q.ny = across.y * v - 0.15f;
        q.nz = std::sqrt(std::max(0.05f, 1.0f - v * v));
        return cloth(q);
    });
    // Collar.
    Vec2 collar = b.frame(b.bones.neck + Rotate(Vec2{0.0f, 0.012f * h}, turn));
    float cw = (fig.view == VIEW_SIDE ? 0.035f : 0.045f) * h;
    FillEllipse(canvas, collar, cw, 0.018f * h, b.frame.roll + turn, LitShader(Darker(fig.kit.trim, shade), light));
}

void DrawDigitStroke(Canvas& canvas, Vec2 a, Vec2 b, float r, const Shader& s) { FillCapsule(canvas, a, b, r, r, s); }

// A squared, rounded numeral for the back of a shirt.
void DrawNumeral(Canvas& canvas, const Built& b, int32_t number, const Light& light) {
    // Each SEGMENTS byte is a bit mask over the strokes: bit k draws the stroke between the two
    // corners listed in ends[k].
    static const uint8_t SEGMENTS[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    std::vector<int32_t> digits;
    // Digits come out most significant first, so 23 gives {2, 3}; DrawFigure only calls this with
    // a number above 0.
    for (int32_t n = number; n > 0; n /= 10) digits.insert(digits.begin(), n % 10);
    float h = b.h, dh = 0.075f * h, dw = 0.042f * h, r = 0.009f * h;
    Shader white = LitShader(Colour{0.95f, 0.95f, 0.95f}, light);
    // Digits of width dw sit 0.025h apart and are centred on the spine 0.2h above the hip. x is
    // not mirrored by f, so numerals never read backwards.
    float total = digits.size() * dw + (digits.size() - 1) * 0.025f * h;
    float turn = b.f * b.lean;
    for (size_t i = 0; i < digits.size(); ++i) {
        float x0 = -total / 2 + i * (dw + 0.025f * h);
        float y0 = -0.2f * h;
        // Corners in order: top-left, top-right, middle-right, bottom-right, bottom-left,
        // middle-left.
        Vec2 c[6] = {{x0, y0}, {x0 + dw, y0}, {x0 + dw, y0 + dh / 2}, {x0 + dw, y0 + dh}, {x0, y0 + dh}, {x0, y0 + dh / 2}};
        for (Vec2& q : c) q = b.frame(Rotate(q, turn));
        uint8_t s = SEGMENTS[digits[i]];
        const int ends[7][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {5, 2}};
        for (int k = 0; k < 7; ++k)
            if (s & (1 << k)) DrawDigitStroke(canvas, c[ends[k][0]], c[ends[k][1]], r, white);
    }
}

// The small shield on the chest, on the wearer's left.
void DrawCrest(Canvas& canvas, const Figure& fig, const Built& b) {
    // The centre mirrors with f and turns with the torso. The gold shield is drawn first, then a
    // 0.72-scale copy in darkened shirt colour that leaves a gold border.
    float h = b.h, turn = b.f * b.lean;
    Vec2 c = b.frame(Rotate(Vec2{-0.045f * h * b.f, -0.215f * h}, turn));
    float w = 0.018f * h;
    Contour shield = {{c.x - w, c.y - w}, {c.x + w, c.y - w}, {c.x + w, c.y + w * 0.2f}, {c.x, c.y + w * 1.2f}, {c.x - w, c.y + w * 0.2f}};
    FillPolygon(canvas, shield, Solid(Rgb255(235, 190, 60)));
    float k = 0.72f;
    Contour inner = {{c.x - w * k, c.y - w * k}, {c.x + w * k, c.y - w * k}, {c.x + w * k, c.y + w * 0.15f}, {c.x, c.y + w * 0.95f},
                     {c.x - w * k, c.y + w * 0.15f}};
    FillPolygon(canvas, inner, Solid(fig.kit.shirt * 0.8f));
}

// Paints in this order so later parts cover earlier ones: skin thigh and shin, then the sock below
// the shin's top fifth and an optional calf. Then the sock's top band mixed 35% toward the trim, a
// glossy boot from ankle to toe, and last the shorts over the upper half of the thigh.
void DrawLeg(Canvas& canvas, const Figure& fig, const Built& b, int i, const Light& light, float shade) {
    const Skeleton& s = b.bones;
    float h = b.h;
    Vec2 hip = b.frame(s.hipJoint[i]), knee = b.frame(s.knee[i]), ankle = b.frame(s.ankle[i]), toe = b.frame(s.toe[i]);
    const Kit& k = fig.kit;
    FillCapsule(canvas, hip, knee, 0.05f * h * fig.look.build, 0.036f * h, Skin(Darker(fig.look.skin, shade), light));
    FillCapsule(canvas, knee, ankle, 0.037f * h, 0.022f * h, Skin(Darker(fig.look.skin, shade), light));
    Vec2 sockTop = Lerp(knee, ankle, 0.2f);
    Shader sock = Cloth(Darker(k.socks, shade), light, 9.0f / h, 5);
    FillCapsule(canvas, sockTop, ankle, 0.037f * h, 0.022f * h, sock);
    if (fig.view == VIEW_SIDE) {
        // The calf swells behind the shin, away from the toe.
        Vec2 d = ankle - knee;
        float len = Length(d);
        if (len > 1e-3f) {
            Vec2 n{-d.y / len, d.x / len};
            Vec2 forward = toe - ankle;
            // The normal is flipped when it points toward the toe, so the calf bulges behind the
            // shin.
            if (n.x * forward.x + n.y * forward.y > 0.0f) n = n * -1.0f;
            FillEllipse(canvas, Lerp(knee, ankle, 0.36f) + n * (0.012f * h), 0.3f * len, 0.034f * h, std::atan2(d.y, d.x), sock);
        }
    }
    FillCapsule(canvas, sockTop, Lerp(knee, ankle, 0.23f), 0.037f * h, 0.036f * h, LitShader(Darker(Mix(k.socks, k.trim, 0.35f), shade), light));
    Light shiny = light;
    shiny.shine = 0.5f;
    shiny.gloss = 30.0f;
    FillCapsule(canvas, ankle, toe, 0.026f * h, 0.018f * h, LitShader(Darker(k.boots, shade), shiny));
    FillCapsule(canvas, hip, Lerp(hip, knee, 0.5f), 0.058f * h * fig.look.build, 0.05f * h,
                Cloth(Darker(k.shorts, shade), light, 7.0f / h, 9));
}

void DrawArm(Canvas& canvas, const Figure& fig, const Built& b, int i, const Light& light, float shade) {
    const Skeleton& s = b.bones;
    float h = b.h;
    Vec2 sh = b.frame(s.shoulder[i]), el = b.frame(s.elbow[i]), wr = b.frame(s.wrist[i]);
    const Kit& k = fig.kit;
    Colour skin = Darker(fig.look.skin, shade);
    // Long sleeves cover the whole arm; otherwise bare skin is painted and a short sleeve over the
    // top 60% of the upper arm is laid on it.
    if (k.longSleeves) {
        Shader sleeve = Cloth(Darker(k.sleeves, shade), light, 8.0f / h, 13);
        FillCapsule(canvas, sh, el, 0.04f * h, 0.032f * h, sleeve);
        FillCapsule(canvas, el, wr, 0.032f * h, 0.026f * h, sleeve);
    } else {
        FillCapsule(canvas, sh, el, 0.036f * h, 0.029f * h, Skin(skin, light));
        FillCapsule(canvas, el, wr, 0.028f * h, 0.019f * h, Skin(skin, light));
        FillCapsule(canvas, sh, Lerp(sh, el, 0.6f), 0.038f * h, 0.034f * h, Cloth(Darker(k.sleeves, shade), light, 8.0f / h, 13));
    }
    // The hand lies along the forearm.
    Vec2 fore = wr - el;
    // The hand is centred 28% of the forearm's length past the wrist; gloves make it larger.
    Vec2 hand = wr + fore * 0.28f;
    float along = std::atan2(fore.y, fore.x);
    if (k.gloves) FillEllipse(canvas, hand, 0.04f * h, 0.03f * h, along, LitShader(Darker(k.glove, shade), light));
    else FillEllipse(canvas, hand, 0.03f * h, 0.021f * h, along, Skin(skin, light));
}

void DrawHead(Canvas& canvas, const Figure& fig, const Built& b, const Light& light) {
    const Skeleton& s = b.bones;
    float h = b.h, f = b.f;
    // tilt adds the roll to the head's own turn so the ellipses line up with the rolled frame.
    float tilt = b.frame.roll + f * (fig.pose.lean + fig.pose.head);
    // Maps an offset in fractions of h, with x mirrored by f, to canvas: turned with the head,
    // added to the head joint and passed through the frame.
    auto at = [&](float dx, float dy) { return b.frame(s.head + Rotate(Vec2{dx * f * h, dy * h}, f * (fig.pose.lean + fig.pose.head))); };
    Colour skin = fig.look.skin, hair = fig.look.hair;
    HairStyle style = fig.look.hairStyle;
    // Bald and shaved heads reuse the hair shapes, coloured from the skin.
    if (style == HAIR_BALD) hair = skin * 0.92f;
    if (style == HAIR_SHAVED) hair = Mix(skin, hair, 0.55f);
    Shader skinS = Skin(skin, light), hairS = Hair(hair, light, 40.0f / h);
    // Neck.
    FillCapsule(canvas, b.frame(s.neck + Vec2{0.0f, 0.01f * h}), at(0.0f, 0.03f), 0.03f * h, 0.03f * h, Skin(skin * 0.9f, light));
    // Curly hair enlarges the hair ellipse by 10%.
    float big = style == HAIR_CURLY ? 1.1f : 1.0f;
    if (fig.view == VIEW_SIDE) {
        if (style == HAIR_LONG) FillCapsule(canvas, at(-0.03f, -0.01f), at(-0.045f, 0.06f), 0.04f * h, 0.03f * h, hairS);
        FillEllipse(canvas, at(-0.006f, -0.006f), 0.061f * h * big, 0.066f * h * big, tilt, hairS);
        // A fringe lowers the top of the face, leaving more hair over the brow.
        float faceTop = style == HAIR_FRINGE ? 0.02f : 0.012f;
        FillEllipse(canvas, at(0.014f, faceTop), 0.05f * h, 0.058f * h, tilt, skinS);
        FillEllipse(canvas, at(0.058f, 0.012f), 0.012f * h, 0.013f * h, tilt, skinS);  // nose
        FillEllipse(canvas, at(-0.006f, 0.012f), 0.012f * h, 0.017f * h, tilt, Skin(skin * 0.88f, light));  // ear
        // Eye, brow and mouth details appear only above h = 60 here and h = 50 in the front view.
        if (h > 60.0f) {
            FillEllipse(canvas, at(0.035f, 0.0f), 0.006f * h, 0.005f * h, tilt, Solid(Colour{0.12f, 0.09f, 0.08f}));
            FillCapsule(canvas, at(0.028f, -0.014f), at(0.046f, -0.012f), 0.003f * h, 0.003f * h, Solid(hair * 0.6f));
            FillCapsule(canvas, at(0.03f, 0.04f), at(0.045f, 0.038f), 0.0025f * h, 0.0025f * h, Solid(skin * 0.55f));
        }
    } else if (fig.view == VIEW_FRONT) {
        if (style == HAIR_LONG) FillEllipse(canvas, at(0.0f, 0.015f), 0.07f * h, 0.07f * h, tilt, hairS);
        FillEllipse(canvas, at(-0.06f, 0.01f), 0.012f * h, 0.017f * h, tilt, Skin(skin * 0.88f, light));
        FillEllipse(canvas, at(0.06f, 0.01f), 0.012f * h, 0.017f * h, tilt, Skin(skin * 0.88f, light));
        FillEllipse(canvas, at(0.0f, -0.01f), 0.06f * h * big, 0.066f * h * big, tilt, hairS);
        float faceTop = style == HAIR_FRINGE ? 0.018f : 0.01f;
        FillEllipse(canvas, at(0.0f, faceTop), 0.053f * h, 0.06f * h, tilt, skinS);
        if (h > 50.0f) {
            Shader dark = Solid(Colour{0.1f, 0.08f, 0.07f});
            FillEllipse(canvas, at(-0.021f, 0.002f), 0.007f * h, 0.005f * h, tilt, dark);
            FillEllipse(canvas, at(0.021f, 0.002f), 0.007f * h, 0.005f * h, tilt, dark);
            FillCapsule(canvas, at(-0.03f, -0.012f), at(-0.012f, -0.014f), 0.003f * h, 0.003f * h, Solid(hair * 0.6f));
            FillCapsule(canvas, at(0.012f, -0.014f), at(0.03f, -0.012f), 0.003f * h, 0.003f * h, Solid(hair * 0.6f));
            FillEllipse(canvas, at(0.0f, 0.022f), 0.008f * h, 0.01f * h, tilt, Skin(skin * 0.9f, light));
            FillEllipse(canvas, at(0.0f, 0.041f), 0.016f * h, 0.005f * h, tilt, Solid(skin * 0.5f));
        }
    } else {
        // Any other view shows ears, then the hair ellipse over the whole head, with no face.
        FillEllipse(canvas, at(-0.06f, 0.012f), 0.012f * h, 0.017f * h, tilt, Skin(skin * 0.85f, light));
        FillEllipse(canvas, at(0.06f, 0.012f), 0.012f * h, 0.017f * h, tilt, Skin(skin * 0.85f, light));
        FillEllipse(canvas, at(0.0f, 0.0f), 0.06f * h * big, 0.066f * h * big, tilt, hairS);
        if (style == HAIR_LONG) FillCapsule(canvas, at(0.0f, 0.0f), at(0.0f, 0.07f), 0.055f * h, 0.045f * h, hairS);
    }
}

}  // namespace

// Returns every joint in canvas coordinates by passing each through the same frame DrawFigure
// uses.
Skeleton PoseSkeleton(const Figure& figure) {
    Built b = Build(figure);
    Skeleton s = b.bones;
    Vec2* all[] = {&s.hip, &s.neck, &s.head};
    for (Vec2* p : all) *p = b.frame(*p);
    for (int i = 0; i < 2; ++i) {
        Vec2* limb[] = {&s.hipJoint[i], &s.knee[i], &s.ankle[i], &s.toe[i], &s.shoulder[i], &s.elbow[i], &s.wrist[i]};
        for (Vec2* p : limb) *p = b.frame(*p);
    }
    return s;
}

void DrawFigure(Canvas& canvas, const Figure& fig, const Light& light) {
    Built b = Build(fig);
    // Far-side limbs in side view are darkened to 78%.
    const float far = 0.78f;
    // Side view paints far arm, far leg, torso, near leg, head, then near arm, so the near limbs
    // overlap the body.
    if (fig.view == VIEW_SIDE) {
        DrawArm(canvas, fig, b, 1, light, far);
        DrawLeg(canvas, fig, b, 1, light, far);
        DrawTorso(canvas, fig, b, light, 1.0f);
        DrawLeg(canvas, fig, b, 0, light, 1.0f);
        DrawHead(canvas, fig, b, light);
        DrawArm(canvas, fig, b, 0, light, 1.0f);
        return;
    }
    // Front and back views paint both legs at 95%, then the torso, the numeral or crest, both
    // arms, and the head last.
    DrawLeg(canvas, fig, b, 0, light, 0.95f);
    DrawLeg(canvas, fig, b, 1, light, 0.95f);
    DrawTorso(canvas, fig, b, light, 1.0f);
    if (fig.view == VIEW_BACK && fig.kit.number > 0) DrawNumeral(canvas, b, fig.kit.number, light);
    // The crest only appears on front views of figures taller than 120.
    if (fig.view == VIEW_FRONT && fig.height > 120.0f) DrawCrest(canvas, fig, b);
    DrawArm(canvas, fig, b, 0, light, 1.0f);
    DrawArm(canvas, fig, b, 1, light, 1.0f);
    DrawHead(canvas, fig, b, light);
}

void MaskFigureShadow(Mask& mask, const Figure& fig, float sx, float sy) {
    Skeleton s = PoseSkeleton(fig);
    float groundY = fig.ground.y, h = fig.height;
    auto cast = [&](Vec2 p) {
        float up = groundY - p.y;
        return Vec2{p.x + up * sx, groundY + up * sy};
    };
    // The torso width shrinks with |sy| but keeps 0.02h, and the head's short axis keeps at least
    // 0.3 of its radius.
    MaskCapsule(mask, cast(s.hip), cast(s.neck), 0.08f * h * std::fabs(sy) + 0.02f * h, 0.07f * h * std::fabs(sy) + 0.02f * h);
    MaskEllipse(mask, cast(s.head), 0.05f * h, 0.05f * h * std::max(std::fabs(sy), 0.3f), 0.0f);
    for (int i = 0; i < 2; ++i) {
        MaskCapsule(mask, cast(s.hipJoint[i]), cast(s.knee[i]), 0.03f * h, 0.022f * h);
        MaskCapsule(mask, cast(s.knee[i]), cast(s.ankle[i]), 0.022f * h, 0.016f * h);
        MaskCapsule(mask, cast(s.ankle[i]), cast(s.toe[i]), 0.016f * h, 0.012f * h);
        MaskCapsule(mask, cast(s.shoulder[i]), cast(s.elbow[i]), 0.018f * h, 0.015f * h);
        MaskCapsule(mask, cast(s.elbow[i]), cast(s.wrist[i]), 0.015f * h, 0.012f * h);
    }
}

// Linear blend of every field: t = 0 gives a and t = 1 gives b. t is not clamped. For example,
// lean 0.18 and −0.1 at t = 0.5 give 0.04.
Pose MixPose(const Pose& a, const Pose& b, float t) {
    Pose p;
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    p.lean = mix(a.lean, b.lean);
    p.head = mix(a.head, b.head);
    for (int i = 0; i < 2; ++i) {
        p.thigh[i] = mix(a.thigh[i], b.thigh[i]);
        p.shin[i] = mix(a.shin[i], b.shin[i]);
        p.foot[i] = mix(a.foot[i], b.foot[i]);
        p.upper[i] = mix(a.upper[i], b.upper[i]);
        p.fore[i] = mix(a.fore[i], b.fore[i]);
        p.tuck[i] = mix(a.tuck[i], b.tuck[i]);
    }
    return p;
}
