/*
 * Rasterises shapes with anti-aliased coverage and hands each covered pixel to a sink. RasterPath
 * scans polygons on five sub-scanlines per row under non-zero winding; RasterEllipse and
 * RasterCapsule evaluate a distance per pixel and also build a ShadePoint with a normal. The Fill
 * and Mask functions wrap these, blending shader colour into a Canvas or keeping the maximum
 * coverage in a Mask, and StrokeBezier builds a ribbon and round caps for FillPath.
 */
#include "tools/assets/paint/raster.h"

#include <algorithm>
#include <cmath>

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Shader Solid(Colour colour) {
    return [colour](const ShadePoint&) { return colour; };
}

Mask MakeMask(int32_t width, int32_t height) {
    Mask mask;
    mask.width = width;
    mask.height = height;
    // Zero coverage everywhere, width * height values in row-major order.
    mask.a.assign(static_cast<size_t>(width) * height, 0.0f);
    return mask;
}

namespace {

constexpr int SUBSCANLINES = 5;

struct Edge {
    Vec2 a, b;
    // a always holds the upper end; dir is +1 when the contour ran downward along the edge and -1
    // when upward.
    int dir;
};

// Calls sink(x, y, coverage) for every pixel the path touches, inside [0, w) x [0, h).
template <class Sink>
void RasterPath(const std::vector<Contour>& contours, int32_t w, int32_t h, Sink sink) {
    std::vector<Edge> edges;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Contour& c : contours) {
        for (size_t i = 0; i < c.size(); ++i) {
            Vec2 a = c[i], b = c[(i + 1) % c.size()];
            minX = std::min(minX, a.x);
            maxX = std::max(maxX, a.x);
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, a.y);
            // Horizontal edges add no crossings but still widen the bounds.
            if (a.y == b.y) continue;
            edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
        }
    }
    if (edges.empty()) return;
    // Bounds are clipped to the target; x1 and y1 are inclusive pixel indices.
    int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(minX)));
    int32_t x1 = std::min(w - 1, static_cast<int32_t>(std::floor(maxX)));
    int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(minY)));
    int32_t y1 = std::min(h - 1, static_cast<int32_t>(std::floor(maxY)));
    if (x0 > x1 || y0 > y1) return;
    int32_t span = x1 - x0 + 1;
    // Coverage per column of the current row, indexed from x0.
    std::vector<float> acc(static_cast<size_t>(span) + 2);
    std::vector<std::pair<float, int>> hits;
    std::vector<const Edge*> live;
    const float weight = 1.0f / SUBSCANLINES;
    auto addSpan = [&](float xa, float xb) {
        // Span ends are shifted to x0 and clipped to the row: with x0 = 0, a span from 2.25 to 4.5
        // adds 0.75, 1 and 0.5 of a sub-scanline weight to columns 2, 3 and 4.
        xa = std::max(xa - x0, 0.0f);
        xb = std::min(xb - x0, static_cast<float>(span));
        if (xb <= xa) return;
        int32_t ia = static_cast<int32_t>(xa), ib = static_cast<int32_t>(xb);
        if (ia == ib) {
            acc[ia] += (xb - xa) * weight;
            return;
        }
        acc[ia] += (ia + 1 - xa) * weight;
        for (int32_t i = ia + 1; i < ib; ++i) acc[i] += weight;
        if (ib < span) acc[ib] += (xb - ib) * weight;
    };
    for (int32_t y = y0; y <= y1; ++y) {
        live.clear();
        for (const Edge& e : edges)
            if (e.a.y < y + 1 && e.b.y > y) live.push_back(&e);
        if (live.empty()) continue;
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (int k = 0; k < SUBSCANLINES; ++k) {
            // Samples sit at y + 0.1, 0.3, 0.5, 0.7 and 0.9.
            float sy = y + (k + 0.5f) * weight;
            hits.clear();
            // The half-open test counts a shared vertex once where one edge ends and the next
            // begins.
            for (const Edge* e : live)
                if (sy >= e->a.y && sy < e->b.y)
                    hits.push_back({e->a.x + (sy - e->a.y) * (e->b.x - e->a.x) / (e->b.y - e->a.y), e->dir});
            std::sort(hits.begin(), hits.end());
            int winding = 0;
            float start = 0.0f;
            // After sorting by x, a span opens where winding leaves zero and closes where it
            // returns, so overlapping contours of one sense fill once, while a contour of the
            // opposite sense cuts a hole.
            for (const auto& [x, dir] : hits) {
                int before = winding;
                winding += dir;
                if (before == 0 && winding != 0) start = x;
                else if (before != 0 && winding == 0) addSpan(start, x);
            }
        }
        // Coverage is capped at 1; columns with none never reach the sink.
        for (int32_t i = 0; i < span; ++i)
            if (acc[i] > 0.0f) sink(x0 + i, y, std::min(acc[i], 1.0f));
    }
}

struct Bounds {
    int32_t x0, y0, x1, y1;
};

// One pixel of padding each way before clipping.
Bounds ClipBounds(float minX, float minY, float maxX, float maxY, int32_t w, int32_t h) {
    return {std::max(0, static_cast<int32_t>(std::floor(minX - 1))),
            std::max(0, static_cast<int32_t>(std::floor(minY - 1))),
            std::min(w - 1, static_cast<int32_t>(std::ceil(maxX + 1))),
            std::min(h - 1, static_cast<int32_t>(std::ceil(maxY + 1)))};
}

// Distance-field ellipse: sink(x, y, coverage, point with normal).
template <class Sink>
void RasterEllipse(Vec2 c, float rx, float ry, float angle, int32_t w, int32_t h, Sink sink) {
    if (rx <= 0.0f || ry <= 0.0f) return;
    // A square of the larger radius holds the ellipse at any angle.
    float r = std::max(rx, ry);
    Bounds b = ClipBounds(c.x - r, c.y - r, c.x + r, c.y + r, w, h);
    float cs = std::cos(angle), sn = std::sin(angle);
    for (int32_t y = b.y0; y <= b.y1; ++y)
        for (int32_t x = b.x0; x <= b.x1; ++x) {
            float px = x + 0.5f - c.x, py = y + 0.5f - c.y;
            // Rotate the pixel centre into the ellipse's own frame; ux and uy are measured in
            // radii, so k is 1 on the rim.
            float qx = px * cs + py * sn, qy = -px * sn + py * cs;
            float ux = qx / rx, uy = qy / ry;
            float k = std::sqrt(ux * ux + uy * uy);
            float gx = qx / (rx * rx), gy = qy / (ry * ry);
            float g = std::sqrt(gx * gx + gy * gy);
            // (k^2 - 1) / 2 has gradient (gx, gy), so dividing by its length estimates the signed
            // distance to the rim in pixels; at the centre the gradient vanishes and the pixel
            // counts as deep inside.
            float dist = g > 1e-6f ? (k * k - 1.0f) / (2.0f * g) : -r;
            // Coverage ramps over one pixel: full half a pixel inside the rim, none half a pixel
            // outside.
            float cov = std::clamp(0.5f - dist, 0.0f, 1.0f);
            if (cov <= 0.0f) continue;
            ShadePoint p;
            p.x = x + 0.5f;
            p.y = y + 0.5f;
            float kk = std::min(k, 1.0f);
            float lx = k > 1e-6f ? ux / k * kk : 0.0f, ly = k > 1e-6f ? uy / k * kk : 0.0f;
            // The local normal, clamped to unit length, is rotated back to screen, and nz lifts it
            // onto a sphere: 1 at the centre, 0 at the rim and beyond.
            p.nx = lx * cs - ly * sn;
            p.ny = lx * sn + ly * cs;
            p.nz = std::sqrt(std::max(0.0f, 1.0f - kk * kk));
            // u and v pass beyond -1..1 in the anti-aliased fringe.
            p.u = ux;
            p.v = uy;
            sink(x, y, cov, p);
        }
}

template <class Sink>
void RasterCapsule(Vec2 a, Vec2 b, float ra, float rb, int32_t w, int32_t h, Sink sink) {
    float r = std::max(ra, rb);
    if (r <= 0.0f) return;
    Bounds bb = ClipBounds(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
                           std::max(a.y, b.y) + r, w, h);
    Vec2 d = b - a;
    float len2 = d.x * d.x + d.y * d.y;
    float len = std::sqrt(len2);
    // When a equals b the shape is a circle of radius ra about a.
    Vec2 dir = len > 1e-6f ? d * (1.0f / len) : Vec2{0.0f, 1.0f};
    for (int32_t y = bb.y0; y <= bb.y1; ++y)
        for (int32_t x = bb.x0; x <= bb.x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            Vec2 ap = p - a;
            float along = ap.x * dir.x + ap.y * dir.y;
            // The nearest point on the segment and the radius interpolated at the same t; the
            // distance is the offset from there minus that radius.
            float t = len > 1e-6f ? std::clamp(along / len, 0.0f, 1.0f) : 0.0f;
            Vec2 q = a + d * t;
            float rad = ra + (rb - ra) * t;
            Vec2 off = p - q;
            float dl = Length(off);
            float dist = dl - rad;
            float cov = std::clamp(0.5f - dist, 0.0f, 1.0f);
            if (cov <= 0.0f) continue;
            ShadePoint sp;
            sp.x = p.x;
            sp.y = p.y;
            // k runs from 0 on the axis to 1 on the surface, giving a cylinder-like normal across
            // the limb.
            float k = std::min(dl / std::max(rad, 1e-3f), 1.0f);
            Vec2 n = dl > 1e-6f ? off * (k / dl) : Vec2{};
            sp.nx = n.x;
            sp.ny = n.y;
            sp.nz = std::sqrt(std::max(0.0f, 1.0f - k * k));
            sp.u = t;
            // Signed distance from the axis line, measured in radii.
            float across = ap.x * -dir.y + ap.y * dir.x;
            sp.v = std::clamp(across / std::max(rad, 1e-3f), -1.0f, 1.0f);
            sink(x, y, cov, sp);
        }
}

}  // namespace

void FillPath(Canvas& canvas, const std::vector<Contour>& contours, const Shader& shader, float opacity) {
    RasterPath(contours, canvas.width, canvas.height, [&](int32_t x, int32_t y, float cov) {
        ShadePoint p;
        p.x = x + 0.5f;
        p.y = y + 0.5f;
        // Shaders see the pixel centre and the default flat, viewer-facing normal.
        BlendAt(canvas, x, y, shader(p), cov * opacity);
    });
}

void FillPolygon(Canvas& canvas, const Contour& contour, const Shader& shader, float opacity) {
    FillPath(canvas, {contour}, shader, opacity);
}

void FillRect(Canvas& canvas, float x0, float y0, float x1, float y1, const Shader& shader, float opacity) {
    // Under non-zero winding the rectangle fills whichever way its corners turn.
    FillPolygon(canvas, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, shader, opacity);
}

void FillEllipse(Canvas& canvas, Vec2 centre, float rx, float ry, float angle, const Shader& shader,
                 float opacity) {
    RasterEllipse(centre, rx, ry, angle, canvas.width, canvas.height,
                  [&](int32_t x, int32_t y, float cov, const ShadePoint& p) {
                      BlendAt(canvas, x, y, shader(p), cov * opacity);
                  });
}

void FillCapsule(Canvas& canvas, Vec2 a, Vec2 b, float ra, float rb, const Shader& shader, float opacity) {
    RasterCapsule(a, b, ra, rb, canvas.width, canvas.height,
                  [&](int32_t x, int32_t y, float cov, const ShadePoint& p) {
                      BlendAt(canvas, x, y, shader(p), cov * opacity);
                  });
}

static Vec2 BezierPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    float s = 1.0f - t;
    // Cubic Bernstein form: t = 0 gives p0, t = 1 gives p3.
    return p0 * (s * s * s) + p1 * (3 * s * s * t) + p2 * (3 * s * t * t) + p3 * (t * t * t);
}

void AppendBezier(Contour& contour, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps) {
    // Appends steps + 1 points, both ends included, so chaining curves repeats each joint point.
    for (int i = 0; i <= steps; ++i) contour.push_back(BezierPoint(p0, p1, p2, p3, static_cast<float>(i) / steps));
}

void StrokeBezier(Canvas& canvas, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float w0, float w1,
                  const Shader& shader, float opacity) {
    float approx = Length(p1 - p0) + Length(p2 - p1) + Length(p3 - p2);
    // About one sample per 3 pixels of control-polygon length, held between 4 and 64: a length of
    // 90 gives 30 steps.
    int steps = std::clamp(static_cast<int>(approx / 3.0f), 4, 64);
    std::vector<Vec2> pts;
    AppendBezier(pts, p0, p1, p2, p3, steps);
    Contour left, right;
    for (int i = 0; i <= steps; ++i) {
        // Central differences give the tangent, one-sided at the two ends; it is turned a quarter
        // and made unit for the normal, which is zero where neighbours coincide.
        Vec2 d = pts[std::min(i + 1, steps)] - pts[std::max(i - 1, 0)];
        float l = Length(d);
        Vec2 n = l > 1e-6f ? Vec2{-d.y / l, d.x / l} : Vec2{0.0f, 0.0f};
        float half = 0.5f * (w0 + (w1 - w0) * static_cast<float>(i) / steps);
        left.push_back(pts[i] + n * half);
        right.push_back(pts[i] - n * half);
    }
    Contour outline = left;
    // The left side forward, then the right side backward, closes the ribbon.
    outline.insert(outline.end(), right.rbegin(), right.rend());
    // The round ends join the same fill so their edges are not blended twice.
    std::vector<Contour> path{outline};
    for (int end = 0; end < 2; ++end) {
        Vec2 c = end == 0 ? pts.front() : pts.back();
        float r = 0.5f * (end == 0 ? w0 : w1);
        Contour cap;
        for (int i = 0; i < 16; ++i) {
            // Each cap is a 16-sided polygon about the end point, its radius half that end's
            // width.
            float a = 6.2831853f * i / 16;
            cap.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        // Same turning sense as the outline, so the winding adds up instead of cancelling.
        float area = 0.0f;
        for (size_t i = 0; i < outline.size(); ++i) {
            Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            // Shoelace sum: its sign gives the outline's turning sense, and the caps are built
            // with the angle increasing, which sums positive.
            area += a.x * b.y - b.x * a.y;
        }
        if (area < 0.0f) std::reverse(cap.begin(), cap.end());
        path.push_back(cap);
    }
    FillPath(canvas, path, shader, opacity);
}

static void MaskSink(Mask& mask, int32_t x, int32_t y, float cov) {
    float& m = mask.a[static_cast<size_t>(y) * mask.width + x];
    // Maximum, not sum, so overlapping shapes never go past full coverage.
    m = std::max(m, cov);
}

void MaskPolygon(Mask& mask, const Contour& contour) {
    RasterPath({contour}, mask.width, mask.height, [&](int32_t x, int32_t y, float cov) { MaskSink(mask, x, y, cov); });
}

void MaskEllipse(Mask& mask, Vec2 centre, float rx, float ry, float angle) {
    RasterEllipse(centre, rx, ry, angle, mask.width, mask.height,
                  [&](int32_t x, int32_t y, float cov, const ShadePoint&) { MaskSink(mask, x, y, cov); });
}

void MaskCapsule(Mask& mask, Vec2 a, Vec2 b, float ra, float rb) {
    RasterCapsule(a, b, ra, rb, mask.width, mask.height,
                  [&](int32_t x, int32_t y, float cov, const ShadePoint&) { MaskSink(mask, x, y, cov); });
}

void ShadeRect(Canvas& canvas, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
               const std::function<Colour(int32_t, int32_t)>& fn) {
    // Clipped to the canvas, with x1 and y1 still exclusive.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, canvas.width);
    y1 = std::min(y1, canvas.height);
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) At(canvas, x, y) = fn(x, y);
}

void AddGlow(Canvas& canvas, Vec2 centre, float radius, Colour colour) {
    Bounds b = ClipBounds(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
                          canvas.width, canvas.height);
    for (int32_t y = b.y0; y <= b.y1; ++y)
        for (int32_t x = b.x0; x <= b.x1; ++x) {
            float d = Length(Vec2{x + 0.5f, y + 0.5f} - centre) / radius;
            if (d >= 1.0f) continue;
            // Quadratic falloff: halfway to the radius adds a quarter of the colour; the light is
            // added, so overlapping glows accumulate.
            float f = (1.0f - d) * (1.0f - d);
            Colour& p = At(canvas, x, y);
            p = p + colour * f;
        }
}
