/*
 * Builds and combines Canvas surfaces. MakeCanvas and MakeLayer allocate opaque and transparent
 * surfaces, and Composite lays a coverage-weighted layer over another through BlendAt. Crop and
 * Resize derive new opaque canvases, and ToRgbImage rounds the floats to the 8-bit RgbImage that
 * quantising takes.
 */
#include "tools/assets/paint/canvas.h"

#include <algorithm>
#include <cmath>

Canvas MakeCanvas(int32_t width, int32_t height, Colour fill) {
    Canvas canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.px.assign(static_cast<size_t>(width) * height, fill);
    return canvas;
}

Canvas MakeLayer(int32_t width, int32_t height) {
    // The layer starts black at coverage 0. BlendAt then builds colour and coverage together,
    // which keeps px weighted by alpha.
    Canvas canvas = MakeCanvas(width, height, Colour{});
    canvas.alpha.assign(canvas.px.size(), 0.0f);
    return canvas;
}

void Composite(Canvas& dst, const Canvas& layer, int32_t dx, int32_t dy, float opacity) {
    for (int32_t y = 0; y < layer.height; ++y) {
        int32_t ty = y + dy;
        if (ty < 0 || ty >= dst.height) continue;
        for (int32_t x = 0; x < layer.width; ++x) {
            int32_t tx = x + dx;
            if (tx < 0 || tx >= dst.width) continue;
            size_t i = static_cast<size_t>(y) * layer.width + x;
            // A layer with no alpha channel counts as fully covered everywhere.
            float a = (layer.alpha.empty() ? 1.0f : layer.alpha[i]) * opacity;
            if (a <= 0.0f) continue;
            // Layers hold colour already weighted by coverage, so the blend is "over".
            Colour c = layer.alpha.empty() ? layer.px[i] : layer.px[i] * (1.0f / std::max(layer.alpha[i], 1e-6f));
            // An opacity above 1 could push a past full coverage, so it is capped at 1.
            BlendAt(dst, tx, ty, c, std::min(a, 1.0f));
        }
    }
}

Canvas Crop(const Canvas& src, int32_t x, int32_t y, int32_t width, int32_t height) {
    Canvas out = MakeCanvas(width, height, Colour{});
    for (int32_t r = 0; r < height; ++r)
        for (int32_t c = 0; c < width; ++c)
            if (InCanvas(src, x + c, y + r)) At(out, c, r) = At(src, x + c, y + r);
    return out;
}

Canvas Resize(const Canvas& src, int32_t width, int32_t height) {
    Canvas out = MakeCanvas(width, height, Colour{});
    float sx = static_cast<float>(src.width) / width, sy = static_cast<float>(src.height) / height;
    for (int32_t y = 0; y < height; ++y) {
        // Pixel centres map onto source centres. When halving 4 rows to 2, y=0 maps to 0.5 and
        // mixes rows 0 and 1 evenly. The clamp keeps edge samples inside when enlarging.
        float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, src.height - 1.0f);
        // At the last row, y1 equals y0, so the blend repeats the edge instead of reading past it.
        int32_t y0 = static_cast<int32_t>(fy), y1 = std::min(y0 + 1, src.height - 1);
        float ty = fy - y0;
        for (int32_t x = 0; x < width; ++x) {
            float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, src.width - 1.0f);
            int32_t x0 = static_cast<int32_t>(fx), x1 = std::min(x0 + 1, src.width - 1);
            float tx = fx - x0;
            Colour top = Mix(At(src, x0, y0), At(src, x1, y0), tx);
            Colour bottom = Mix(At(src, x0, y1), At(src, x1, y1), tx);
            At(out, x, y) = Mix(top, bottom, ty);
        }
    }
    return out;
}

static uint8_t ToByte(float v) {
    // Values outside 0..1 are clamped before rounding: 0.5 gives 127.5, which rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

RgbImage ToRgbImage(const Canvas& canvas, bool photographic) {
    // Coverage is dropped and no type mask is set, so the image is opaque with no lettering.
    RgbImage image = MakeImage(canvas.width, canvas.height);
    image.photographic = photographic;
    for (size_t i = 0; i < canvas.px.size(); ++i) {
        image.rgb[i * 3] = ToByte(canvas.px[i].r);
        image.rgb[i * 3 + 1] = ToByte(canvas.px[i].g);
        image.rgb[i * 3 + 2] = ToByte(canvas.px[i].b);
    }
    return image;
}
