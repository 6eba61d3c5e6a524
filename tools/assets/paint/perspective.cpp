/*
 * Maps pitch coordinates to screen pixels and back for a level pinhole camera. ToCamera rotates a
 * point into right, up and depth along the heading, and ToScreen divides by depth. Project and
 * ScaleAt clamp depth at NEAR_DEPTH, GroundAt inverts the mapping for points on the grass, and
 * ProjectPolygon clips at that depth first.
 */
#include "tools/assets/paint/perspective.h"

#include <cmath>

namespace {

constexpr float NEAR_DEPTH = 0.3f;

struct CameraSpace {
    float right, up, depth;
};

CameraSpace ToCamera(const PitchCamera& c, Point3 p) {
    float fx = std::cos(c.heading), fy = std::sin(c.heading);
    float dx = p.x - c.x, dy = p.y - c.y;
    // With the default camera and heading 0, the point (10, 2, 0) is right -2, up -6, depth 10;
    // ToScreen scales by 700 / 10 = 70 to give column 260, row 620.
    return {dx * fy - dy * fx, p.h - c.height, dx * fx + dy * fy};
}

Vec2 ToScreen(const PitchCamera& c, CameraSpace q) {
    float s = c.focal / q.depth;
    return {c.centreX + q.right * s, c.horizon - q.up * s};
}

}  // namespace

float DepthOf(const PitchCamera& camera, Point3 p) { return ToCamera(camera, p).depth; }

Vec2 Project(const PitchCamera& camera, Point3 p) {
    CameraSpace q = ToCamera(camera, p);
    if (q.depth < NEAR_DEPTH) q.depth = NEAR_DEPTH;
    return ToScreen(camera, q);
}

float ScaleAt(const PitchCamera& camera, Point3 p) {
    float d = ToCamera(camera, p).depth;
    return camera.focal / (d < NEAR_DEPTH ? NEAR_DEPTH : d);
}

bool GroundAt(const PitchCamera& camera, float sx, float sy, float& x, float& y, float& depth) {
    float below = sy - camera.horizon;
    if (below <= 0.0f) return false;
    // Row 620 lies 420 below the horizon, so depth = 700 * 6 / 420 = 10, and column 260 gives
    // right -2: the point (10, 2) is recovered.
    depth = camera.focal * camera.height / below;
    float right = (sx - camera.centreX) * depth / camera.focal;
    float fx = std::cos(camera.heading), fy = std::sin(camera.heading);
    x = camera.x + fx * depth + fy * right;
    y = camera.y + fy * depth - fx * right;
    return true;
}

Contour ProjectPolygon(const PitchCamera& camera, const std::vector<Point3>& points) {
    Contour out;
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        CameraSpace a = ToCamera(camera, points[i]);
        CameraSpace b = ToCamera(camera, points[(i + 1) % n]);
        // Each edge keeps its start if in front and adds its crossing of the near plane if it
        // passes through; a polygon wholly behind gives an empty contour.
        bool aIn = a.depth >= NEAR_DEPTH, bIn = b.depth >= NEAR_DEPTH;
        if (aIn) out.push_back(ToScreen(camera, a));
        if (aIn != bIn) {
            float t = (NEAR_DEPTH - a.depth) / (b.depth - a.depth);
            CameraSpace m{a.right + (b.right - a.right) * t, a.up + (b.up - a.up) * t, NEAR_DEPTH};
            out.push_back(ToScreen(camera, m));
        }
    }
    return out;
}
