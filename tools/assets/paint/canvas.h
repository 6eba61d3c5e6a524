// The painters' working surface: floating-point RGB with an optional coverage channel, so
// that shading, blurs and layering keep their precision until the picture is finished.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assets/image.h"

struct Colour {
    float r = 0.0f, g = 0.0f, b = 0.0f;
};

inline Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Colour operator-(Colour a, Colour b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Colour operator*(Colour a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Colour operator*(Colour a, Colour b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Colour Mix(Colour a, Colour b, float t) { return a + (b - a) * t; }
// 0..255 components, the way colours are picked by eye.
inline Colour Rgb255(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }
inline float Luma(Colour c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

struct Canvas {
    int32_t width = 0, height = 0;
    std::vector<Colour> px;
    // Empty for an opaque picture; a layer keeps how much of each pixel has been painted.
    std::vector<float> alpha;
};

Canvas MakeCanvas(int32_t width, int32_t height, Colour fill);
// A transparent layer of the given size, for painting that is blurred or faded as a whole.
Canvas MakeLayer(int32_t width, int32_t height);

inline bool InCanvas(const Canvas& canvas, int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < canvas.width && y < canvas.height;
}
inline Colour& At(Canvas& canvas, int32_t x, int32_t y) {
    return canvas.px[static_cast<size_t>(y) * canvas.width + x];
}
inline const Colour& At(const Canvas& canvas, int32_t x, int32_t y) {
    return canvas.px[static_cast<size_t>(y) * canvas.width + x];
}

// Mixes colour into the pixel by coverage a (0..1); the caller keeps x, y inside.
inline void BlendAt(Canvas& canvas, int32_t x, int32_t y, Colour colour, float a) {
    size_t i = static_cast<size_t>(y) * canvas.width + x;
    Colour& p = canvas.px[i];
    p = p + (colour - p) * a;
    if (!canvas.alpha.empty()) canvas.alpha[i] += (1.0f - canvas.alpha[i]) * a;
}

// Lays a layer over the picture with its top-left corner at (dx, dy).
void Composite(Canvas& dst, const Canvas& layer, int32_t dx, int32_t dy, float opacity);
// A copy of the rectangle (clipped to the source) as an opaque canvas.
Canvas Crop(const Canvas& src, int32_t x, int32_t y, int32_t width, int32_t height);
// Bilinear resampling to a new size.
Canvas Resize(const Canvas& src, int32_t width, int32_t height);
// Rounds to 8 bits per channel, clamped.
RgbImage ToRgbImage(const Canvas& canvas, bool photographic);
