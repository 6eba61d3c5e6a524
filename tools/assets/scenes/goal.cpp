/*
 * Draws one goal in pitch metres: a mesh net built as a surface that a dent can push outward, then
 * side nets, then the lit posts and crossbar. The mesh goes into its own layer, which is blurred
 * and faded when the goal is close to the camera, and is composited before the posts so that the
 * frame sits over the netting.
 */
#include <algorithm>
#include <cmath>

#include "tools/assets/paint/filter.h"
#include "tools/assets/scenes/stage.h"

namespace {

// These are in metres. HALF_WIDTH is half the gap between the posts along y, BAR is the crossbar
// height, and NET_BACK and NET_TOP_BACK are how far behind the goal line the net meets the ground
// and its upper back edge.
constexpr float HALF_WIDTH = 3.66f, BAR = 2.44f, NET_BACK = 2.0f, NET_TOP_BACK = 1.4f;

void Line3(Canvas& canvas, const PitchCamera& cam, Point3 a, Point3 b, float radius, const Shader& shader,
           float opacity) {
    // The whole stroke is dropped if either end is under half a metre deep, so no point at or
    // behind the lens is projected.
    if (DepthOf(cam, a) < 0.5f || DepthOf(cam, b) < 0.5f) return;
    // The radius in metres times pixels per metre at each end, floored at 0.4 px so that distant
    // strands stay visible.
    float ra = std::max(radius * ScaleAt(cam, a), 0.4f), rb = std::max(radius * ScaleAt(cam, b), 0.4f);
    FillCapsule(canvas, Project(cam, a), Project(cam, b), ra, rb, shader, opacity);
}

}  // namespace

void DrawGoal(Canvas& canvas, const PitchCamera& camera, float goalX, const Climate& climate, const NetDent& dent) {
    float out = goalX < PITCH_LENGTH / 2 ? -1.0f : 1.0f;
    float mid = PITCH_WIDTH / 2;
    // The net as a surface: u across the goal (-1..1), v from the ground at the back over the
    // roof to the crossbar (0..1).
    auto surface = [&](float u, float v) {
        float y = mid + u * HALF_WIDTH;
        Point3 p;
        // Both branches meet at v = 0.6: there x is 1.4 m behind the line and h is 2.318 m, so the
        // surface has no seam between back wall and roof.
        if (v < 0.6f) {
            float t = v / 0.6f;
            p = {goalX + out * (NET_BACK + (NET_TOP_BACK - NET_BACK) * t), y, BAR * 0.95f * t};
        } else {
            float t = (v - 0.6f) / 0.4f;
            p = {goalX + out * NET_TOP_BACK * (1.0f - t), y, BAR * (0.95f + 0.05f * t)};
        }
        // A Gaussian dent: the full depth at its centre, falling to depth/e at 1.1 m across or 0.9
        // m up or down from it.
        float dy = (y - dent.y) / 1.1f, dh = (p.h - dent.h) / 0.9f;
        float push = dent.depth * std::exp(-(dy * dy + dh * dh));
        p.x += out * push;
        return p;
    };
    Colour netColour = climate.weather == WEATHER_NIGHT ? Rgb255(230, 232, 240) : Rgb255(245, 245, 245);
    Shader net = Solid(netColour);
    // The net goes on its own layer: close to the lens it is out of focus.
    Canvas layer = MakeLayer(canvas.width, canvas.height);
    float nearest = std::min(DepthOf(camera, Point3{goalX + out, mid, 1.0f}), DepthOf(camera, Point3{goalX, mid, 1.0f}));
    const float mesh = 0.14f;
    // 7.32 / 0.14 truncates to 52 columns, and there are 36 rows from the ground to the bar.
    int across = static_cast<int>(2 * HALF_WIDTH / mesh), down = 36;
    for (int i = 0; i <= across; ++i) {
        float u = -1.0f + 2.0f * i / across;
        for (int j = 0; j < down; ++j)
            Line3(layer, camera, surface(u, static_cast<float>(j) / down), surface(u, static_cast<float>(j + 1) / down), 0.004f,
                  net, 0.55f);
    }
    for (int j = 0; j <= down; j += 1) {
        float v = static_cast<float>(j) / down;
        for (int i = 0; i < across; ++i)
            Line3(layer, camera, surface(-1.0f + 2.0f * i / across, v), surface(-1.0f + 2.0f * (i + 1) / across, v), 0.004f,
                  net, 0.55f);
    }
    // Side nets: vertical mesh lines from the posts back to the net's back edge.
    for (float side : {-1.0f, 1.0f}) {
        for (int k = 0; k <= 12; ++k) {
            float t = static_cast<float>(k) / 12;
            Point3 top{goalX + out * NET_TOP_BACK * t, mid + side * HALF_WIDTH, BAR * (1.0f - 0.05f * t)};
            Point3 ground{goalX + out * NET_BACK * t, mid + side * HALF_WIDTH, 0.0f};
            Line3(layer, camera, ground, top, 0.004f, net, 0.55f);
        }
        for (int k = 0; k <= 16; ++k) {
            float h = BAR * k / 16.0f;
            float back = NET_BACK + (NET_TOP_BACK - NET_BACK) * (h / BAR);
            Line3(layer, camera, Point3{goalX, mid + side * HALF_WIDTH, h}, Point3{goalX + out * back, mid + side * HALF_WIDTH, h},
                  0.004f, net, 0.55f);
        }
    }
    float netOpacity = 1.0f;
    // Only a net nearer than 9 m is softened. At 3 m the blur is 3 and the opacity is about 0.57.
    // The depth is floored at 1 for the blur, so the blur is never more than 9.
    if (nearest < 9.0f) {
        BlurCanvas(layer, 9.0f / std::max(nearest, 1.0f));
        netOpacity = 0.35f + 0.65f * nearest / 9.0f;  // the near mesh is thin against the light
    }
    Composite(canvas, layer, 0, 0, netOpacity);
    // Posts and bar.
    Light light = climate.light;
    // This is set on a copy, so the climate's light is unchanged.
    light.shine = 0.5f;
    Shader white = LitShader(Colour{0.97f, 0.97f, 0.97f}, light);
    Point3 l0{goalX, mid - HALF_WIDTH, 0}, l1{goalX, mid - HALF_WIDTH, BAR}, r0{goalX, mid + HALF_WIDTH, 0},
        r1{goalX, mid + HALF_WIDTH, BAR};
    Line3(canvas, camera, l1, r1, 0.065f, white, 1.0f);
    Line3(canvas, camera, l0, l1, 0.065f, white, 1.0f);
    Line3(canvas, camera, r0, r1, 0.065f, white, 1.0f);
}
