/*
 * Paints the stands around the pitch for a PitchCamera, and a close-up crowd band. PaintStadium
 * puts floodlight pylons at the four corners. It then sorts the four sides farthest first and
 * hands each visible side to DrawSide. DrawSide paints the terrace walls, then the spectator rows
 * from back to front, then the roof, and last the hoardings. Later painting covers earlier, so
 * that order is the depth order. Spectator looks come from two random streams so a widened view
 * adds margin crowd without changing the rest. PaintCloseCrowd works in canvas pixels alone and
 * shares only CrowdColour, SkinTone and DrawSpectator.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assets/paint/filter.h"
#include "tools/assets/paint/noise.h"
#include "tools/assets/paint/rng.h"
#include "tools/assets/scenes/props.h"
#include "tools/assets/scenes/stage.h"

namespace {

// Distances are measured out from the pitch edge. With 24 rows the terrace's back lies 6 + 24 ×
// 0.8 = 25.2 out and 1 + 24 × 0.42 = 11.08 up.
constexpr float HOARDING_OFF = 3.5f, STAND_OFF = 6.0f, ROW_DEPTH = 0.8f, ROW_RISE = 0.42f;
constexpr int ROWS = 24;
// The roof slopes from 16.5 high at the back down to 14.5 at its front edge.
constexpr float ROOF_HIGH = 16.5f, ROOF_FRONT = 14.5f;

// One side of the ground: a line parallel to the pitch edge and the way out from the pitch.
struct Side {
    float ax, ay, bx, by;  // the pitch edge from a to b
    // At adds the normal unscaled, so it must be of unit length; all four sides built in
    // PaintStadium have one.
    float nx, ny;          // outward
};

// Walks along from a toward b, then out along the normal, and lifts the point to height h. A side
// with a equal to b would divide by zero.
Point3 At(const Side& s, float along, float out, float h) {
    float len = std::hypot(s.bx - s.ax, s.by - s.ay);
    float ux = (s.bx - s.ax) / len, uy = (s.by - s.ay) / len;
    return {s.ax + ux * along + s.nx * out, s.ay + uy * along + s.ny * out, h};
}

float SideLength(const Side& s) { return std::hypot(s.bx - s.ax, s.by - s.ay); }

void Quad(Canvas& canvas, const PitchCamera& cam, Point3 a, Point3 b, Point3 c, Point3 d, const Shader& shader) {
    Contour contour = ProjectPolygon(cam, {a, b, c, d});
    // A polygon whose projection comes back with fewer than three points is skipped.
    if (contour.size() >= 3) FillPolygon(canvas, contour, shader);
}

// With probability homeShare a fan wears home colours: 60% blue, 20% white, 20% navy. The rest
// wear one of eight other colours. Each branch draws a different number of values from rng, so
// later draws depend on this choice.
Colour CrowdColour(PaintRng& rng, float homeShare) {
    static const Colour OTHERS[] = {Rgb255(40, 40, 45), Rgb255(90, 70, 50), Rgb255(60, 62, 70), Rgb255(120, 30, 30),
                                    Rgb255(30, 50, 40), Rgb255(150, 140, 120), Rgb255(35, 40, 80), Rgb255(200, 190, 170)};
    if (NextUnit(rng) < homeShare) {
        float r = NextUnit(rng);
        if (r < 0.6f) return Rgb255(25, 60, 200) * NextRange(rng, 0.6f, 1.05f);
        if (r < 0.8f) return Rgb255(225, 225, 230) * NextRange(rng, 0.7f, 0.95f);
        return Rgb255(20, 30, 110) * NextRange(rng, 0.7f, 1.1f);
    }
    return OTHERS[NextInt(rng, 8)] * NextRange(rng, 0.8f, 1.15f);
}

Colour SkinTone(PaintRng& rng) {
    static const Colour TONES[] = {Rgb255(235, 190, 160), Rgb255(220, 170, 135), Rgb255(190, 140, 100),
                                   Rgb255(140, 95, 65), Rgb255(95, 62, 45), Rgb255(240, 200, 175)};
    return TONES[NextInt(rng, 6)];
}

// One spectator: body and head as seen from the pitch, sometimes with arms up.
void DrawSpectator(Canvas& canvas, Vec2 base, float scale, Colour body, Colour skin, float light, bool armsUp,
                   const Light& lamp, PaintRng& rng) {
    // bw is the half-width, about 0.2 of scale and jittered by ±15%. The body stands 0.55 × scale
    // tall above base, and up is negative y.
    float bw = 0.2f * scale * NextRange(rng, 0.85f, 1.15f), bh = 0.55f * scale;
    Vec2 top = base + Vec2{0.0f, -bh};
    // Small figures are flat dabs; near ones are lit like the players.
    bool detailed = scale > 10.0f;
    // A detailed figure is shaded by the lamp; a small one gets a flat colour at 85% of its light.
    auto shade = [&](Colour c) { return detailed ? LitShader(c * light, lamp) : Solid(c * (light * 0.85f)); };
    // Below a scale of 4 the body is a single capsule; from 4 up it is a trapezoid torso under a
    // shoulder capsule.
    if (scale < 4.0f) {
        FillCapsule(canvas, base, top, bw, bw, shade(body));
    } else {
        // Square shoulders over a body that narrows a little: a person, not a skittle.
        Contour torso = {{top.x - bw * 1.15f, top.y + bw * 0.35f}, {top.x + bw * 1.15f, top.y + bw * 0.35f},
                         {base.x + bw * 1.0f, base.y}, {base.x - bw * 1.0f, base.y}};
        Colour lit = body * light;
        // v runs −1 to 1 across the torso. Brightness is 1.05 at the centre, 0.85 at the left edge
        // and 0.65 at the right, so the left side reads as lit.
        FillPolygon(canvas, torso, [=](const ShadePoint& p) {
            float v = std::clamp((p.x - top.x) / (bw * 1.2f), -1.0f, 1.0f);
            return lit * (0.75f + 0.3f * (1.0f - v * v) - 0.1f * v);
        });
        FillCapsule(canvas, top + Vec2{-bw * 0.75f, bw * 0.45f}, top + Vec2{bw * 0.75f, bw * 0.45f}, bw * 0.45f, bw * 0.45f, shade(body));
    }
    if (armsUp) {
        Shader arm = shade(body * 0.9f);
        // The hands reach 0.5 × scale above the shoulders and spread between 0.8 and 1.6
        // half-widths out.
        float lean = NextRange(rng, 0.8f, 1.6f);
        FillCapsule(canvas, top + Vec2{-bw * 0.8f, 0.0f}, top + Vec2{-bw * lean, -0.5f * scale}, bw * 0.38f, bw * 0.3f, arm);
        FillCapsule(canvas, top + Vec2{bw * 0.8f, 0.0f}, top + Vec2{bw * lean, -0.5f * scale}, bw * 0.38f, bw * 0.3f, arm);
        if (detailed) {
            Vec2 left = top + Vec2{-bw * lean, -0.52f * scale}, right = top + Vec2{bw * lean, -0.52f * scale};
            FillEllipse(canvas, left, bw * 0.3f, bw * 0.3f, 0.0f, shade(skin));
            FillEllipse(canvas, right, bw * 0.3f, bw * 0.3f, 0.0f, shade(skin));
            if (NextUnit(rng) < 0.5f) {
                // A scarf held up between the hands, in blue and white bars.
                const int bars = 7;
                for (int k = 0; k < bars; ++k) {
                    float t0 = static_cast<float>(k) / bars, t1 = static_cast<float>(k + 1) / bars;
                    // The bars sag in a sine arc, dropping up to half a body width below the line
                    // between the hands at its middle.
                    Vec2 a = Lerp(left, right, t0) + Vec2{0, std::sin(t0 * 3.14159f) * bw * 0.5f};
                    Vec2 b = Lerp(left, right, t1) + Vec2{0, std::sin(t1 * 3.14159f) * bw * 0.5f};
                    FillCapsule(canvas, a, b, bw * 0.22f, bw * 0.22f, shade(k % 2 ? Rgb255(240, 240, 245) : Rgb255(25, 60, 200)));
                }
            }
        }
    }
    Vec2 head = top + Vec2{NextRange(rng, -0.03f, 0.03f) * scale, -0.1f * scale};
    float hr = 0.1f * scale;
    // Only detailed figures can wear a neck scarf, with a 35% chance.
    if (detailed && NextUnit(rng) < 0.35f) {
        // A scarf in the club's colours.
        Colour band = NextUnit(rng) < 0.5f ? Rgb255(30, 60, 200) : Rgb255(235, 235, 240);
        FillCapsule(canvas, top + Vec2{-bw * 0.55f, 0.04f * scale}, top + Vec2{bw * 0.55f, 0.04f * scale}, 0.05f * scale, 0.05f * scale, shade(band));
    }
    FillEllipse(canvas, head, hr, hr * 1.18f, 0.0f, shade(skin));
    static const Colour HAIR[] = {Rgb255(40, 30, 22), Rgb255(90, 60, 35), Rgb255(150, 110, 60), Rgb255(110, 105, 100), Rgb255(20, 18, 18)};
    // A detailed figure gets a hat below 0.2 and hair below 0.9. A small figure below 0.2 skips
    // the hat test and gets hair. Above 0.9 the head stays bare.
    float style = NextUnit(rng);
    if (detailed && style < 0.2f) {
        // A bobble hat.
        Colour hat = NextUnit(rng) < 0.6f ? Rgb255(30, 60, 200) : Rgb255(235, 235, 240);
        FillEllipse(canvas, head + Vec2{0.0f, -0.05f * scale}, hr * 1.05f, hr * 0.75f, 0.0f, shade(hat));
        FillEllipse(canvas, head + Vec2{0.0f, -0.14f * scale}, hr * 0.35f, hr * 0.35f, 0.0f, shade(Rgb255(235, 235, 240)));
    } else if (style < 0.9f) {
        FillEllipse(canvas, head + Vec2{0.0f, -0.055f * scale}, hr * 1.02f, hr * 0.7f, 0.0f, shade(HAIR[NextInt(rng, 5)]));
    }
    // Faces are drawn only above a scale of 40. The mouth opens wider when the arms are up.
    if (scale > 40.0f) {
        Shader dark = Solid(Rgb255(30, 22, 20) * light);
        FillEllipse(canvas, head + Vec2{-0.035f * scale, 0.0f}, 0.012f * scale, 0.01f * scale, 0.0f, dark);
        FillEllipse(canvas, head + Vec2{0.035f * scale, 0.0f}, 0.012f * scale, 0.01f * scale, 0.0f, dark);
        float open = armsUp ? 0.025f : 0.008f;
        FillEllipse(canvas, head + Vec2{0.0f, 0.055f * scale}, 0.025f * scale, open * scale, 0.0f, Solid(Rgb255(90, 30, 30) * light));
    }
}

void DrawPylon(Canvas& canvas, const PitchCamera& cam, float x, float y, const Climate& climate) {
    Point3 foot{x, y, 0.0f}, top{x, y, 38.0f};
    // A pylon whose foot is closer than 2 in depth, or behind the camera, is not drawn.
    if (DepthOf(cam, foot) < 2.0f) return;
    float s = ScaleAt(cam, top);
    Vec2 a = Project(cam, foot), b = Project(cam, top);
    Colour steel = climate.floodlights ? Rgb255(40, 42, 48) : Rgb255(120, 124, 130);
    FillCapsule(canvas, a, b, 0.9f * s, 0.45f * s, Solid(steel));
    // The lamp bank, turned toward the pitch.
    float cx = PITCH_LENGTH / 2 - x, cy = PITCH_WIDTH / 2 - y;
    float len = std::hypot(cx, cy);
    float px = -cy / len, py = cx / len;
    Point3 c0{x - px * 3.5f, y - py * 3.5f, 36.0f}, c1{x + px * 3.5f, y + py * 3.5f, 36.0f};
    Point3 c2{c1.x, c1.y, 42.0f}, c3{c0.x, c0.y, 42.0f};
    Quad(canvas, cam, c0, c1, c2, c3, Solid(steel * 0.8f));
    // The lamps form 4 rows by 6 columns, 1.4 apart in height starting at 36.8.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col) {
            float t = (col + 0.5f) / 6.0f;
            Point3 lamp{c0.x + (c1.x - c0.x) * t, c0.y + (c1.y - c0.y) * t, 36.8f + row * 1.4f};
            Vec2 p = Project(cam, lamp);
            float r = 0.45f * ScaleAt(cam, lamp);
            if (climate.floodlights) FillEllipse(canvas, p, r, r, 0.0f, Solid(Colour{1.0f, 1.0f, 0.95f}));
            else FillEllipse(canvas, p, r, r, 0.0f, Solid(Rgb255(170, 175, 180)));
        }
    if (climate.floodlights) {
        Vec2 centre = Project(cam, Point3{x, y, 39.0f});
        float r = 14.0f * ScaleAt(cam, Point3{x, y, 39.0f});
        // The minimum radii keep a glow visible on a distant pylon even when its projected size is
        // tiny.
        AddGlow(canvas, centre, std::max(r * 2.5f, 30.0f), Rgb255(150, 150, 140));
        AddGlow(canvas, centre, std::max(r, 12.0f), Rgb255(200, 200, 190));
    }
}

// Spectators seen within the picture proper take their looks from rng, those seen only in a
// widened view's margins from marginRng, so widening leaves the picture proper as it was.
void DrawSide(Canvas& canvas, const PitchCamera& cam, const Side& side, const Climate& climate,
              const StandStyle& style, PaintRng& rng, PaintRng& marginRng) {
    float len = SideLength(side);
    // The stands run 8 past each end of the pitch edge so corners are not left empty.
    float from = -8.0f, to = len + 8.0f;
    bool night = climate.floodlights;
    float ambient = climate.weather == WEATHER_NIGHT ? 0.38f
                    : climate.weather == WEATHER_OVERCAST || climate.weather == WEATHER_SNOW || climate.weather == WEATHER_DUSK ? 0.62f
                                                                                                                           : 0.72f;
    float backOut = STAND_OFF + ROWS * ROW_DEPTH, backH = 1.0f + ROWS * ROW_RISE;
    // Terrace and its back wall.
    Colour concrete = Rgb255(105, 105, 110) * ambient;
    Quad(canvas, cam, At(side, from, STAND_OFF, 0.0f), At(side, to, STAND_OFF, 0.0f), At(side, to, STAND_OFF, 1.0f),
         At(side, from, STAND_OFF, 1.0f), Solid(concrete * 0.8f));
    Quad(canvas, cam, At(side, from, STAND_OFF, 1.0f), At(side, to, STAND_OFF, 1.0f), At(side, to, backOut, backH),
         At(side, from, backOut, backH), Solid(concrete * 0.7f));
    // An open terrace has only a low wall at its back.
    float wallTop = style.roof ? ROOF_HIGH : backH + 1.2f;
    Quad(canvas, cam, At(side, from, backOut, backH), At(side, to, backOut, backH), At(side, to, backOut, wallTop),
         At(side, from, backOut, wallTop), Solid(concrete * 0.45f));
    // The crowd, back rows first so the front rows stand before them.
    for (int row = ROWS - 1; row >= 0; --row) {
        float out = STAND_OFF + (row + 0.5f) * ROW_DEPTH, h = 1.0f + row * ROW_RISE;
        // under is 0 at the front and near 1 at the back of a roofed stand. For the back row it is
        // (24.8 − 6) / 19.2 ≈ 0.98, giving about 0.56 of ambient. Under floodlights a further
        // ×0.71 brings that to about 0.39.
        float under = style.roof ? std::clamp((out - STAND_OFF) / (backOut - STAND_OFF), 0.0f, 1.0f) : 0.0f;
        float rowLight = ambient * (1.0f - 0.45f * under) * (night ? 1.0f - 0.3f * under : 1.0f);
        // The main rng always draws the start, each step and the density test, whatever a seat's
        // later visibility. Seats fall 0.5 to 0.68 apart.
        for (float along = from + NextRange(rng, 0.0f, 0.5f); along < to; along += NextRange(rng, 0.5f, 0.68f)) {
            // density is the chance each seat is filled.
            if (NextUnit(rng) > style.density) continue;
            Point3 seat = At(side, along, out, h);
            if (DepthOf(cam, seat) < 3.0f) continue;
            Vec2 base = Project(cam, seat);
            // Seats more than 20 pixels off-canvas are skipped. Below, 40 pixels are allowed
            // because a figure is drawn upward from its base.
            if (base.x < -20 || base.x > canvas.width + 20 || base.y < -20 || base.y > canvas.height + 40) continue;
            // The picture proper lies between the margins, widened by 20 pixels.
            const bool proper = base.x >= cam.margin - 20 && base.x <= canvas.width - cam.margin + 20;
            PaintRng& looks = proper ? rng : marginRng;
            float scale = ScaleAt(cam, seat);
            Colour body = CrowdColour(looks, style.homeShare);
            Colour skin = SkinTone(looks);
            bool armsUp = NextUnit(looks) < 0.06f;
            DrawSpectator(canvas, base, scale, body, skin, rowLight * NextRange(looks, 0.8f, 1.1f), armsUp, climate.light, looks);
        }
    }
    if (style.roof) {
        Colour roof = Rgb255(70, 72, 80) * ambient;
        // The roof runs from the back wall to 0.5 in front of the terrace.
        Quad(canvas, cam, At(side, from, backOut, ROOF_HIGH), At(side, to, backOut, ROOF_HIGH),
             At(side, to, STAND_OFF + 0.5f, ROOF_FRONT), At(side, from, STAND_OFF + 0.5f, ROOF_FRONT), Solid(roof * 0.6f));
        // The fascia in the club's blue, with a white rule.
        Quad(canvas, cam, At(side, from, STAND_OFF + 0.5f, ROOF_FRONT), At(side, to, STAND_OFF + 0.5f, ROOF_FRONT),
             At(side, to, STAND_OFF + 0.5f, ROOF_FRONT + 1.6f), At(side, from, STAND_OFF + 0.5f, ROOF_FRONT + 1.6f),
             Solid(Rgb255(20, 50, 160) * (night ? 0.7f : 1.0f)));
        // The white rule sits at 0.49 out, just in front of the fascia at 0.5, so it lies over the
        // blue.
        Quad(canvas, cam, At(side, from, STAND_OFF + 0.49f, ROOF_FRONT + 0.65f), At(side, to, STAND_OFF + 0.49f, ROOF_FRONT + 0.65f),
             At(side, to, STAND_OFF + 0.49f, ROOF_FRONT + 0.9f), At(side, from, STAND_OFF + 0.49f, ROOF_FRONT + 0.9f),
             Solid(Rgb255(230, 230, 235) * (night ? 0.8f : 1.0f)));
        // Roof pillars, as in the old stands.
        for (float along = from + 13.0f; along < to; along += 18.0f) {
            Point3 foot = At(side, along, STAND_OFF + 0.6f, 1.0f), top = At(side, along, STAND_OFF + 0.6f, ROOF_FRONT);
            if (DepthOf(cam, foot) < 2.0f) continue;
            FillCapsule(canvas, Project(cam, foot), Project(cam, top), 0.18f * ScaleAt(cam, foot), 0.18f * ScaleAt(cam, top),
                        Solid(Rgb255(60, 62, 70) * ambient));
        }
        if (night) {
            // A row of lamps under the roof edge.
            for (float along = from + 2.0f; along < to; along += 6.0f) {
                Point3 lamp = At(side, along, STAND_OFF + 1.5f, ROOF_FRONT - 0.2f);
                if (DepthOf(cam, lamp) < 2.0f) continue;
                Vec2 p = Project(cam, lamp);
                float s = ScaleAt(cam, lamp);
                FillEllipse(canvas, p, 0.5f * s, 0.2f * s, 0.0f, Solid(Colour{1.0f, 0.97f, 0.85f}));
                AddGlow(canvas, p, 2.5f * s + 4.0f, Rgb255(60, 58, 45));
            }
        }
    }
    // Advertising hoardings.
    static const Colour BOARDS[] = {Rgb255(200, 30, 30), Rgb255(20, 40, 140), Rgb255(240, 200, 30), Rgb255(30, 120, 60),
                                    Rgb255(240, 240, 240), Rgb255(230, 110, 20), Rgb255(20, 20, 30)};
    int k = 0;
    // Boards are 8 apart and 7.9 long, leaving a 0.1 gap. The last board is cut at len + 3.5. k
    // counts boards along the side.
    for (float along = -HOARDING_OFF; along < len + HOARDING_OFF; along += 8.0f, ++k) {
        float end = std::min(along + 7.9f, len + HOARDING_OFF);
        // The side's normal gives an offset of 2, 12, 5 or 9. Since 3 and 7 share no factor, k × 3
        // steps through all seven colours before repeating. At night boards take a fixed 0.7
        // instead of ambient.
        Colour board = BOARDS[(k * 3 + static_cast<int>(side.nx * 2 + side.ny * 5 + 7)) % 7] * (night ? 0.7f : ambient * 0.85f);
        Colour ink = Luma(board) > 0.5f ? Rgb255(30, 30, 120) : Rgb255(245, 245, 240);
        Quad(canvas, cam, At(side, along, HOARDING_OFF, 0.0f), At(side, end, HOARDING_OFF, 0.0f),
             At(side, end, HOARDING_OFF, 0.95f), At(side, along, HOARDING_OFF, 0.95f), Solid(board));
        // Boards seen large and nearly square-on carry their advertiser's name; the rest a
        // block of lettering too small to read.
        Point3 left = At(side, along, HOARDING_OFF - 0.01f, 0.47f), right = At(side, end, HOARDING_OFF - 0.01f, 0.47f);
        Vec2 pl = Project(cam, left), pr = Project(cam, right);
        float span = Length(pr - pl);
        // A name is written only on a board that spans more than 90 pixels and slopes by less than
        // 0.12 of its span.
        bool readable = DepthOf(cam, left) > 3.0f && DepthOf(cam, right) > 3.0f && span > 90.0f &&
                        std::fabs(pr.y - pl.y) < 0.12f * span;
        if (readable) {
            static const char* const ADVERTISERS[] = {"BELLHOUSE BUILDERS", "KELVARROW ALES", "KELL MILLS", "THE BRIDGE INN",
                                                      "KELLSIDE MOTORS", "THE VARROW SHOP", "RIVERSIDE TAXIS"};
            std::string name = ADVERTISERS[(k + static_cast<int>(side.nx * 3 + side.ny * 5 + 7)) % 7];
            Point3 middle = At(side, (along + end) / 2, HOARDING_OFF - 0.01f, 0.47f);
            // Text height is the smaller of 0.36 × scale and what fits 85% of the span. Example:
            // span 200 and a 14-letter name give 200 × 0.85 / 13.3 ≈ 12.8.
            float size = std::min(0.36f * ScaleAt(cam, middle), span * 0.85f / (name.size() * 0.95f));
            DrawLettering(canvas, Project(cam, middle), size, name, ink, true);
        } else {
            // The dummy lettering ends 1.5, 3 or 4.5 short of the board's end, varying with k.
            float a0 = along + 1.5f, a1 = end - 1.5f - 1.5f * ((k * 7) % 3);
            Quad(canvas, cam, At(side, a0, HOARDING_OFF - 0.01f, 0.36f), At(side, a1, HOARDING_OFF - 0.01f, 0.36f),
                 At(side, a1, HOARDING_OFF - 0.01f, 0.58f), At(side, a0, HOARDING_OFF - 0.01f, 0.58f), Solid(Mix(board, ink, 0.55f)));
        }
    }
}

}  // namespace

void PaintStadium(Canvas& canvas, const PitchCamera& camera, const Climate& climate, const StandStyle& style,
                  uint32_t seed) {
    PaintRng rng = SeedRng(seed);
    // The margin stream is seeded apart from the main one, so margin spectators never take draws
    // from the main rng.
    PaintRng marginRng = SeedRng(seed + 1000);
    const float L = PITCH_LENGTH, W = PITCH_WIDTH;
    // The pylons stand 14 beyond each corner of the pitch.
    if (style.pylons)
        for (float x : {-14.0f, L + 14.0f})
            for (float y : {-14.0f, W + 14.0f}) DrawPylon(canvas, camera, x, y, climate);
    // The sides are the y = 0 edge, the y = W edge, the x = 0 edge and the x = L edge, each with
    // its outward unit normal.
    std::vector<Side> sides = {{0, 0, L, 0, 0, -1}, {L, W, 0, W, 0, 1}, {0, W, 0, 0, -1, 0}, {L, 0, L, W, 1, 0}};
    // Farthest first.
    std::sort(sides.begin(), sides.end(), [&](const Side& a, const Side& b) {
        Point3 ma{(a.ax + a.bx) / 2 + a.nx * 10, (a.ay + a.by) / 2 + a.ny * 10, 0};
        Point3 mb{(b.ax + b.bx) / 2 + b.nx * 10, (b.ay + b.by) / 2 + b.ny * 10, 0};
        return std::hypot(ma.x - camera.x, ma.y - camera.y) > std::hypot(mb.x - camera.x, mb.y - camera.y);
    });
    for (const Side& side : sides) {
        // A side whose whole stand lies behind the camera is skipped.
        Point3 a = At(side, 0, STAND_OFF, 0), b = At(side, SideLength(side), STAND_OFF, 0);
        if (DepthOf(camera, a) < 0.5f && DepthOf(camera, b) < 0.5f) continue;
        // The camera's own side, seen from within, would fill the view: leave it out.
        float outside = (camera.x - side.ax) * side.nx + (camera.y - side.ay) * side.ny;
        if (outside > 0.0f) continue;
        DrawSide(canvas, camera, side, climate, style, rng, marginRng);
    }
}

void PaintCloseCrowd(Canvas& canvas, float top, float bottom, float size, const Climate& climate, float homeShare,
                     uint32_t seed) {
    PaintRng rng = SeedRng(seed);
    float ambient = climate.weather == WEATHER_NIGHT ? 0.7f : 0.9f;
    // Rows from the back (small, high) to the front (large, low).
    int rows = 0;
    // This first pass only counts the rows, so the blur can fall at the middle row and light can
    // ramp to the last. Each row steps down 0.42 of its size and grows by 4%.
    for (float y = top, s = size * 0.45f; y < bottom + size; y += s * 0.42f, s *= 1.04f) ++rows;
    float y = top, s = size * 0.45f;
    for (int row = 0; row < rows; ++row, y += s * 0.42f, s *= 1.04f) {
        // The back half of the terrace is out of focus behind the front rows.
        if (row == rows / 2) BlurCanvas(canvas, 2.5f);
        // Light rises from 0.65 of ambient on the back row to the full ambient at the front.
        float light = ambient * (0.65f + 0.35f * row / std::max(rows - 1, 1));
        for (float x = NextRange(rng, -s, 0.0f); x < canvas.width + s; x += s * NextRange(rng, 0.42f, 0.55f)) {
            Colour body = CrowdColour(rng, homeShare);
            Colour skin = SkinTone(rng);
            bool armsUp = NextUnit(rng) < 0.25f;
            // Each base sits 0.6 × s below its row line, so figures overlap the row in front.
            DrawSpectator(canvas, Vec2{x, y + s * 0.6f}, s, body, skin, light * NextRange(rng, 0.85f, 1.1f), armsUp, climate.light, rng);
        }
    }
}
