// The classic panelled football, a truncated icosahedron of 12 black pentagons and 20 white
// hexagons, ray-cast on a sphere, lit from the top left, turning once over the 20 frames.
#include <array>
#include <algorithm>
#include <cmath>

#include "tools/assets/art/art.h"

namespace {

struct V3 {
    double x, y, z;
};
V3 Normalise(V3 v) {
    double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr int FRAMES = 20, SIZE = 80;
constexpr double RADIUS = 38.4, PI = 3.14159265358979;
// Distances of the pentagon and hexagon face planes from the centre (edge length 1): a point
// of the sphere belongs to the face whose plane its ray meets first.
constexpr double PENTAGON_PLANE = 2.32743, HEXAGON_PLANE = 2.26728;

struct Faces {
    std::array<V3, 32> normal;
    std::array<double, 32> plane;
    std::array<bool, 32> black;
};

Faces MakeFaces() {
    const double phi = (1 + std::sqrt(5.0)) / 2, inv = 1 / phi;
    Faces f{};
    int n = 0;
    // Pentagons sit on the icosahedron's vertices, hexagons on its faces (the dodecahedron's
    // vertices).
    for (int a : {-1, 1})
        for (int b : {-1, 1}) {
            for (V3 v : {V3{0, double(a), b * phi}, V3{double(a), b * phi, 0}, V3{a * phi, 0, double(b)}}) {
                f.normal[n] = Normalise(v);
                f.plane[n] = PENTAGON_PLANE;
                f.black[n++] = true;
            }
        }
    for (int a : {-1, 1})
        for (int b : {-1, 1}) {
            for (int c : {-1, 1}) {
                f.normal[n] = Normalise({double(a), double(b), double(c)});
                f.plane[n] = HEXAGON_PLANE;
                f.black[n++] = false;
            }
            for (V3 v : {V3{0, a * phi, b * inv}, V3{a * inv, 0, b * phi}, V3{a * phi, b * inv, 0}}) {
                f.normal[n] = Normalise(v);
                f.plane[n] = HEXAGON_PLANE;
                f.black[n++] = false;
            }
        }
    return f;
}

// Rotation about a unit axis (Rodrigues), applied to a vector.
V3 Rotate(V3 v, V3 axis, double angle) {
    double c = std::cos(angle), s = std::sin(angle), d = Dot(axis, v);
    V3 cross{axis.y * v.z - axis.z * v.y, axis.z * v.x - axis.x * v.z, axis.x * v.y - axis.y * v.x};
    return {v.x * c + cross.x * s + axis.x * d * (1 - c), v.y * c + cross.y * s + axis.y * d * (1 - c),
            v.z * c + cross.z * s + axis.z * d * (1 - c)};
}

// Colour of the sphere at view-space normal n for the ball turned by angle (0..1 per channel).
V3 Shade(const Faces& faces, V3 n, double angle) {
    // The spin axis leans toward the viewer, so the ball turns clockwise on screen as it rolls
    // and panels also come round over the top.
    static const V3 axis = Normalise({0.28, -0.42, 0.86});
    V3 body = Rotate(n, axis, -angle);
    double best = -1, second = -1;
    int face = 0;
    for (int i = 0; i < 32; ++i) {
        double t = Dot(body, faces.normal[i]) / faces.plane[i];
        if (t > best) {
            second = best;
            best = t;
            face = i;
        } else if (t > second) {
            second = t;
        }
    }
    double base = faces.black[face] ? 0.07 : 1.0;
    // Stitched seams: a dark groove where two panels meet.
    double seam = std::clamp((best - second) / 0.022, 0.0, 1.0);
    base *= 0.35 + 0.65 * seam;
    const V3 light = Normalise({-0.55, -0.7, 0.55});
    double diffuse = std::max(0.0, Dot(n, light));
    V3 half = Normalise({light.x, light.y, light.z + 1});
    double spec = std::pow(std::max(0.0, Dot(n, half)), 28) * (faces.black[face] ? 0.45 : 0.3);
    double value = base * (0.36 + 0.82 * diffuse) * (0.82 + 0.18 * n.z) + spec * seam;
    // A cool fill from below-right keeps the shadow side from going dead.
    double fill = std::max(0.0, Dot(n, Normalise({0.6, 0.7, 0.3}))) * 0.08 * base;
    return {value + fill * 0.8, value + fill * 0.9, value + fill * 1.2};
}

}  // namespace

RgbImage RenderBallAnim() {
    const Faces faces = MakeFaces();
    RgbImage image = MakeImage(FRAMES * SIZE, SIZE, KEY_RGB);
    constexpr int SUB = 4;
    for (int frame = 0; frame < FRAMES; ++frame) {
        double angle = 2 * PI * frame / FRAMES;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                double r = 0, g = 0, b = 0;
                int inside = 0;
                for (int sy = 0; sy < SUB; ++sy)
                    for (int sx = 0; sx < SUB; ++sx) {
                        double px = (x + (sx + 0.5) / SUB - SIZE / 2.0) / RADIUS;
                        double py = (y + (sy + 0.5) / SUB - SIZE / 2.0) / RADIUS;
                        double rr = px * px + py * py;
                        if (rr >= 1) continue;
                        V3 c = Shade(faces, {px, py, std::sqrt(1 - rr)}, angle);
                        r += c.x;
                        g += c.y;
                        b += c.z;
                        ++inside;
                    }
                if (inside * 2 < SUB * SUB) continue;  // stays key colour
                // Edge pixels darken with their coverage, as against a dark matte.
                double k = 1.0 / (SUB * SUB);
                auto byte = [](double v) {
                    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
                };
                SetPixel(image, frame * SIZE + x, y, {byte(r * k), byte(g * k), byte(b * k)});
            }
    }
    return image;
}
