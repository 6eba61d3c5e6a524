// A 24-bit picture as the asset tool paints it, before it is reduced to the master palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct RgbImage {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes per pixel, top row first
    bool photographic = false;  // dithered when quantised
    // Nonzero where lettering covers the pixel: type is quantised plainly, never dithered, so
    // that letters set on a photograph come out clean. Empty while there is no lettering.
    std::vector<uint8_t> type;
};

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

// Areas that must let the background through are exactly this colour.
inline constexpr Rgb KEY_RGB{0, 255, 0};

inline RgbImage MakeImage(int32_t width, int32_t height, Rgb fill = {}) {
    RgbImage image;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < image.rgb.size(); i += 3) {
        image.rgb[i] = fill.r;
        image.rgb[i + 1] = fill.g;
        image.rgb[i + 2] = fill.b;
    }
    return image;
}

inline bool InImage(const RgbImage& image, int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

inline Rgb GetPixel(const RgbImage& image, int32_t x, int32_t y) {
    const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    return {p[0], p[1], p[2]};
}

// Writes are clipped, so painters may draw past the edges.
inline void SetPixel(RgbImage& image, int32_t x, int32_t y, Rgb colour) {
    if (!InImage(image, x, y)) return;
    uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
}

// Marks the pixel as lettering (clipped).
inline void MarkType(RgbImage& image, int32_t x, int32_t y) {
    if (!InImage(image, x, y)) return;
    if (image.type.empty()) image.type.resize(static_cast<size_t>(image.width) * image.height, 0);
    image.type[static_cast<size_t>(y) * image.width + x] = 1;
}

// Mixes colour over the pixel with coverage alpha in 0..1 (clipped).
inline void BlendPixel(RgbImage& image, int32_t x, int32_t y, Rgb colour, float alpha) {
    if (!InImage(image, x, y) || alpha <= 0.0f) return;
    if (alpha > 1.0f) alpha = 1.0f;
    uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    p[0] = static_cast<uint8_t>(p[0] + (colour.r - p[0]) * alpha + 0.5f);
    p[1] = static_cast<uint8_t>(p[1] + (colour.g - p[1]) * alpha + 0.5f);
    p[2] = static_cast<uint8_t>(p[2] + (colour.b - p[2]) * alpha + 0.5f);
}
