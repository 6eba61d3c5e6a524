/*
 * Paints the grass and its markings below the horizon by mapping each pixel back to a ground point
 * in metres. MarkingLists rebuilds the white lines as straight segments and clipped circles on
 * each call. The per-pixel shader measures how many metres one pixel spans, using neighbouring
 * pixels. It uses that span to soften the mown-stripe edges and the line edges to about one pixel,
 * to fade the fine texture and to skip distant lines. Wear, haze and floodlight pools are then
 * blended in that order.
 */
#include <algorithm>
#include <cmath>

#include "tools/assets/paint/noise.h"
#include "tools/assets/scenes/stage.h"

namespace {

struct Segment {
    float x0, y0, x1, y1;
};

// A radius of 0 marks a spot, drawn as a 0.15 m disc. The value ±1e9 in minX or maxX means that
// side is not clipped.
struct Circle {
    float x, y, r;
    float minX, maxX;  // only the part of the ring between these
};

// Lines are 0.12 m wide; every distance below is measured from this half-width edge.
constexpr float LINE_HALF = 0.06f;

void MarkingLists(std::vector<Segment>& segments, std::vector<Circle>& circles) {
    const float L = PITCH_LENGTH, W = PITCH_WIDTH, mid = W / 2;
    // Touchlines, goal lines and the halfway line. Each end adds six more segments, giving 17 in
    // all.
    segments = {{0, 0, L, 0}, {0, W, L, W}, {0, 0, 0, W}, {L, 0, L, W}, {L / 2, 0, L / 2, W}};
    for (int end = 0; end < 2; ++end) {
        float gx = end == 0 ? 0.0f : L, s = end == 0 ? 1.0f : -1.0f;
        float box = gx + s * 16.5f, six = gx + s * 5.5f;
        segments.push_back({box, mid - 20.16f, box, mid + 20.16f});
        segments.push_back({gx, mid - 20.16f, box, mid - 20.16f});
        segments.push_back({gx, mid + 20.16f, box, mid + 20.16f});
        segments.push_back({six, mid - 9.16f, six, mid + 9.16f});
        segments.push_back({gx, mid - 9.16f, six, mid - 9.16f});
        segments.push_back({gx, mid + 9.16f, six, mid + 9.16f});
        float spot = gx + s * 11.0f;
        circles.push_back({spot, mid, 0.0f, -1e9f, 1e9f});
        // The penalty arc keeps only the part outside the box: x > box at the x = 0 end and x <
        // box at the other end.
        if (end == 0) circles.push_back({spot, mid, 9.15f, box, 1e9f});
        else circles.push_back({spot, mid, 9.15f, -1e9f, box});
    }
    circles.push_back({L / 2, mid, 9.15f, -1e9f, 1e9f});
    circles.push_back({L / 2, mid, 0.0f, -1e9f, 1e9f});
}

}  // namespace

void PaintPitch(Canvas& canvas, const PitchCamera& camera, const Climate& climate, uint32_t seed) {
    std::vector<Segment> segments;
    std::vector<Circle> circles;
    MarkingLists(segments, circles);
    bool snow = climate.weather == WEATHER_SNOW;
    Colour lineColour = snow ? Rgb255(70, 90, 170) : Colour{0.93f, 0.94f, 0.92f};
    // Starts one row below the horizon, clamped to row 0 when the horizon is above the canvas.
    int32_t startRow = std::max(0, static_cast<int32_t>(std::floor(camera.horizon)) + 1);
    ShadeRect(canvas, 0, startRow, canvas.width, canvas.height, [&](int32_t sx, int32_t sy) {
        float fx = sx + 0.5f, fy = sy + 0.5f;
        float x, y, depth, x1, y1, d1, x2, y2, d2;
        // A pixel whose ray does not meet the ground takes the haze colour.
        if (!GroundAt(camera, fx, fy, x, y, depth)) return climate.haze;
        GroundAt(camera, fx + 1.0f, fy, x1, y1, d1);
        GroundAt(camera, fx, fy + 1.0f, x2, y2, d2);
        // Ground metres per screen pixel, for anti-aliasing the stripes and lines.
        float jxx = x1 - x, jyx = y1 - y, jxy = x2 - x, jyy = y2 - y;
        // The Frobenius norm of the screen-to-ground Jacobian, taken from the one-pixel steps
        // right and down.
        float footprint = std::sqrt(jxx * jxx + jyx * jyx + jxy * jxy + jyy * jyy);
        // Mown bands across the pitch, their edges softened over one pixel.
        float band = x / 5.25f;
        // This is the distance to the nearest band boundary in pixels. band minus its rounding is
        // in band units, times 5.25 gives metres, and dividing by the footprint gives pixels.
        float edge = std::fabs(band - std::round(band)) * 5.25f / std::max(footprint, 1e-4f);
        float light = (static_cast<int32_t>(std::floor(band)) & 1) ? 0.84f : 1.0f;
        // Within one pixel of a boundary, both shades lean toward 0.92. For example, 0.5 px from
        // the edge of a light band gives 0.96.
        light = 0.92f + (light - 0.92f) * std::clamp(edge, 0.0f, 1.0f);
        // Cuts the stripe contrast to a quarter, so a dark band becomes 0.96.
        if (snow) light = 1.0f - (1.0f - light) * 0.25f;
        float n = FractalNoise(x * 0.35f, y * 0.35f, seed, 3);
        float fine = ValueNoise(x * 6.0f, y * 6.0f, seed + 9);
        float blend = std::clamp(footprint * 2.0f, 0.0f, 1.0f);  // fine texture fades with distance
        Colour c = climate.grass * (light * (0.88f + 0.22f * n) * (1.0f + (fine - 0.5f) * 0.12f * (1.0f - blend)));
        // Worn goalmouths.
        for (float gx : {5.0f, PITCH_LENGTH - 5.0f}) {
            float dx = (x - gx) / 7.0f, dy = (y - PITCH_WIDTH / 2) / 6.0f;
            float wear = std::exp(-(dx * dx + dy * dy)) * (0.6f + 0.4f * n);
            c = Mix(c, snow ? Rgb255(200, 200, 195) : Rgb255(120, 110, 70), wear * 0.5f);
        }
        // White lines.
        float cover = 0.0f;
        for (const Segment& s : segments) {
            float vx = s.x1 - s.x0, vy = s.y1 - s.y0;
            float len = std::sqrt(vx * vx + vy * vy);
            float ux = vx / len, uy = vy / len;
            float along = (x - s.x0) * ux + (y - s.y0) * uy;
            // How far the ground point lies beyond either end of the segment; 0 alongside it.
            float ext = std::max({-along, along - len, 0.0f});
            float across = std::fabs(-(x - s.x0) * uy + (y - s.y0) * ux);
            // Lines more than a couple of pixels away cannot touch this pixel.
            if (across - LINE_HALF > 2.0f * footprint || ext - LINE_HALF > 2.0f * footprint) continue;
            // The distance from the line's outer edge in metres, negative inside the paint.
            float d = std::sqrt(across * across + ext * ext) - LINE_HALF;
            float nx = -uy, ny = ux;
            // The change in the across-line distance per screen pixel. Dividing d by it turns
            // metres into pixels, so 0.5 - d/grad ramps from full cover to none over one pixel,
            // and is 0.5 exactly on the edge.
            float gx = nx * jxx + ny * jyx, gy = nx * jxy + ny * jyy;
            float grad = std::sqrt(gx * gx + gy * gy);
            // The maximum, not the sum, so crossing lines do not paint brighter where they meet.
            cover = std::max(cover, std::clamp(0.5f - d / std::max(grad, 1e-4f), 0.0f, 1.0f));
        }
        for (const Circle& ci : circles) {
            if (x < ci.minX || x > ci.maxX) continue;
            float dx = x - ci.x, dy = y - ci.y;
            float r = std::sqrt(dx * dx + dy * dy);
            float d = ci.r == 0.0f ? r - 0.15f : std::fabs(r - ci.r) - LINE_HALF;
            if (d > 2.0f * footprint) continue;
            // At the exact centre of a circle any normal will do, so the x axis is used.
            float nx = r > 1e-4f ? dx / r : 1.0f, ny = r > 1e-4f ? dy / r : 0.0f;
            float gx = nx * jxx + ny * jyx, gy = nx * jxy + ny * jyy;
            float grad = std::sqrt(gx * gx + gy * gy);
            cover = std::max(cover, std::clamp(0.5f - d / std::max(grad, 1e-4f), 0.0f, 1.0f));
        }
        // Paint is applied only within half a metre of the pitch boundary.
        bool onPitch = x > -0.5f && x < PITCH_LENGTH + 0.5f && y > -0.5f && y < PITCH_WIDTH + 0.5f;
        if (onPitch) c = Mix(c, lineColour * (0.85f + 0.15f * n), cover * 0.92f);
        // Distance haze.
        float haze = 1.0f - std::exp(-depth / 420.0f);
        c = Mix(c, climate.haze, haze);
        if (climate.floodlights && !snow) {
            // Pools of floodlight toward the corners.
            float pool = 0.0f;
            for (float cx : {-10.0f, PITCH_LENGTH + 10.0f})
                for (float cy : {-10.0f, PITCH_WIDTH + 10.0f}) {
                    // Four light pools centred 10 m outside each corner, each falling off over 70
                    // m. Far from all of them the grass is scaled by 0.75; at a corner it is
                    // scaled by about 1.04.
                    float ddx = (x - cx) / 70.0f, ddy = (y - cy) / 70.0f;
                    pool += std::exp(-(ddx * ddx + ddy * ddy));
                }
            c = c * (0.75f + 0.3f * pool);
        }
        return c;
    });
}
