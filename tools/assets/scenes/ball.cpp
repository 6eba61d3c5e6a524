/*
 * Paints a leather ball with dark patches and, when it moves fast, a motion streak. PaintBall
 * fills a lit disc, then turns a unit icosahedron by the spin and a fixed forward tip. It places a
 * patch around each of its vertices and clips each patch to the visible half of the sphere.
 * DrawBall paints straight onto the canvas, or for travel of 1.5 px or more paints onto a padded
 * layer, blurs it along the streak and composites it back.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/assets/paint/filter.h"
#include "tools/assets/scenes/stage.h"

namespace {

struct V3 {
    float x, y, z;
};

V3 Norm(V3 v) {
    float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Returns the twelve vertices scaled onto the unit sphere; each one becomes the centre of a patch.
std::array<V3, 12> IcosahedronVertices() {
    const float p = 1.618034f;
    std::array<V3, 12> v = {V3{0, 1, p}, {0, -1, p}, {0, 1, -p}, {0, -1, -p}, {1, p, 0}, {-1, p, 0},
                            {1, -p, 0}, {-1, -p, 0}, {p, 0, 1}, {-p, 0, 1}, {p, 0, -1}, {-p, 0, -1}};
    for (V3& q : v) q = Norm(q);
    return v;
}

V3 Spin(V3 v, float a, float b) {
    // About the vertical axis, then tipped toward the viewer.
    V3 r{v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a)};
    return {r.x, r.y * std::cos(b) - r.z * std::sin(b), r.y * std::sin(b) + r.z * std::cos(b)};
}

// Patches are dark grey on leather with luma above 0.7 and dark blue otherwise. The sphere lambda
// turns a base colour into a shader that rebuilds a unit-sphere normal from the pixel's offset
// from c, clamping nz to 0 outside the disc.
void PaintBall(Canvas& canvas, Vec2 c, float radius, float spin, const Light& light, Colour leather) {
    Colour patch = Luma(leather) > 0.7f ? Rgb255(25, 25, 30) : Rgb255(30, 30, 90);
    Light shiny = light;
    shiny.shine = 0.45f;
    shiny.gloss = 24.0f;
    auto sphere = [c, radius, shiny](Colour base) {
        return [c, radius, shiny, base](const ShadePoint& p) {
            ShadePoint q = p;
            q.nx = (p.x - c.x) / radius;
            q.ny = (p.y - c.y) / radius;
            q.nz = std::sqrt(std::max(0.0f, 1.0f - q.nx * q.nx - q.ny * q.ny));
            return Lit(base, q, shiny);
        };
    };
    FillEllipse(canvas, c, radius, radius, 0.0f, sphere(leather));
    std::array<V3, 12> verts = IcosahedronVertices();
    for (size_t i = 0; i < verts.size(); ++i) {
        V3 v = Spin(verts[i], spin, 0.45f);
        // Centres more than 0.35 behind the equator are skipped; patches centred a little behind
        // it can still reach the front.
        if (v.z < -0.35f) continue;
        // Edges of the pentagon face the neighbouring pentagons.
        V3 toward = Spin(verts[i == 0 ? 1 : 0], spin, 0.45f);
        // t1 and t2 span the tangent plane at v; the second vertex fixes how the pentagon is
        // turned.
        V3 t1 = Norm(Cross(v, toward)), t2 = Cross(v, t1);
        std::vector<V3> ring;
        const float cone = 0.34f;
        // Builds fifteen points: five corners cone radians from v, each edge split into three and
        // pushed back onto the sphere.
        for (int k = 0; k < 5; ++k)
            for (int s = 0; s < 3; ++s) {
                float a0 = 0.6283f + k * 1.2566f, a1 = a0 + 1.2566f;
                V3 p0{v.x * std::cos(cone) + (t1.x * std::cos(a0) + t2.x * std::sin(a0)) * std::sin(cone),
                      v.y * std::cos(cone) + (t1.y * std::cos(a0) + t2.y * std::sin(a0)) * std::sin(cone),
                      v.z * std::cos(cone) + (t1.z * std::cos(a0) + t2.z * std::sin(a0)) * std::sin(cone)};
                V3 p1{v.x * std::cos(cone) + (t1.x * std::cos(a1) + t2.x * std::sin(a1)) * std::sin(cone),
                      v.y * std::cos(cone) + (t1.y * std::cos(a1) + t2.y * std::sin(a1)) * std::sin(cone),
                      v.z * std::cos(cone) + (t1.z * std::cos(a1) + t2.z * std::sin(a1)) * std::sin(cone)};
                float t = s / 3.0f;
                ring.push_back(Norm({p0.x + (p1.x - p0.x) * t, p0.y + (p1.y - p0.y) * t, p0.z + (p1.z - p0.z) * t}));
            }
        // Keep the part on the near half of the ball.
        Contour contour;
        // Keeps the front points, with screen y flipped, and adds the point where an edge crosses
        // z = 0, pushed out to the rim.
        for (size_t k = 0; k < ring.size(); ++k) {
            V3 a = ring[k], b = ring[(k + 1) % ring.size()];
            if (a.z >= 0.0f) contour.push_back({c.x + a.x * radius, c.y - a.y * radius});
            if ((a.z >= 0.0f) != (b.z >= 0.0f)) {
                float t = a.z / (a.z - b.z);
                V3 m = Norm({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0.0f});
                contour.push_back({c.x + m.x * radius, c.y - m.y * radius});
            }
        }
        // A patch with fewer than three visible points is not drawn.
        if (contour.size() >= 3) FillPolygon(canvas, contour, sphere(patch));
    }
}

}  // namespace

void DrawBall(Canvas& canvas, Vec2 centre, float radius, float spin, const Light& light, Vec2 streak, Colour leather) {
    float travel = Length(streak);
    if (travel < 1.5f) {
        PaintBall(canvas, centre, radius, spin, light, leather);
        return;
    }
    // Paint it on a small layer, smear it along its flight, then lay it down.
    int32_t pad = static_cast<int32_t>(radius + travel) + 3;
    Canvas layer = MakeLayer(2 * pad, 2 * pad);
    PaintBall(layer, Vec2{static_cast<float>(pad), static_cast<float>(pad)}, radius, spin, light, leather);
    MotionBlur(layer, streak.x, streak.y);
    Composite(canvas, layer, static_cast<int32_t>(std::floor(centre.x)) - pad, static_cast<int32_t>(std::floor(centre.y)) - pad,
              1.0f);
}
