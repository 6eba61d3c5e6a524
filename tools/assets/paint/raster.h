// Anti-aliased shapes: polygons by exact horizontal coverage on sub-scanlines, round shapes
// (ellipses, tapered capsules) by their distance fields, which also hand the shader a surface
// normal so that limbs light like cylinders and heads like spheres.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/assets/paint/canvas.h"

struct Vec2 {
    float x = 0.0f, y = 0.0f;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
float Length(Vec2 v);

// What a shader learns about the pixel it colours.
struct ShadePoint {
    float x = 0.0f, y = 0.0f;                // pixel centre
    float nx = 0.0f, ny = 0.0f, nz = 1.0f;   // surface normal (flat shapes face the viewer)
    float u = 0.0f, v = 0.0f;                // capsule: along 0..1, across -1..1; ellipse: local -1..1
};
using Shader = std::function<Colour(const ShadePoint&)>;
Shader Solid(Colour colour);

// Coverage only, for shadows and cut-outs.
struct Mask {
    int32_t width = 0, height = 0;
    std::vector<float> a;
};
Mask MakeMask(int32_t width, int32_t height);

using Contour = std::vector<Vec2>;

// Non-zero winding over all contours together.
void FillPath(Canvas& canvas, const std::vector<Contour>& contours, const Shader& shader,
              float opacity = 1.0f);
void FillPolygon(Canvas& canvas, const Contour& contour, const Shader& shader, float opacity = 1.0f);
void FillRect(Canvas& canvas, float x0, float y0, float x1, float y1, const Shader& shader,
              float opacity = 1.0f);
// Ellipse with radii rx, ry turned by angle (radians, clockwise on screen).
void FillEllipse(Canvas& canvas, Vec2 centre, float rx, float ry, float angle, const Shader& shader,
                 float opacity = 1.0f);
// A segment from a to b thickened to radius ra at a and rb at b, round at both ends.
void FillCapsule(Canvas& canvas, Vec2 a, Vec2 b, float ra, float rb, const Shader& shader,
                 float opacity = 1.0f);
// A cubic bezier stroke whose width runs from w0 to w1, with round ends.
void StrokeBezier(Canvas& canvas, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float w0, float w1,
                  const Shader& shader, float opacity = 1.0f);
// The outline of a cubic bezier curve, for building closed shapes out of curves.
void AppendBezier(Contour& contour, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps);

// The same shapes into a mask (coverage is combined by maximum).
void MaskPolygon(Mask& mask, const Contour& contour);
void MaskEllipse(Mask& mask, Vec2 centre, float rx, float ry, float angle);
void MaskCapsule(Mask& mask, Vec2 a, Vec2 b, float ra, float rb);

// Overwrites every pixel of the rectangle [x0, x1) x [y0, y1) with fn(x, y) (clipped).
void ShadeRect(Canvas& canvas, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
               const std::function<Colour(int32_t, int32_t)>& fn);
// Adds light that falls off smoothly from the centre to the radius.
void AddGlow(Canvas& canvas, Vec2 centre, float radius, Colour colour);
