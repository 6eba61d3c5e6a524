// Text for the pictures: FreeType outlines of the Liberation faces, found through fontconfig.
// Strings are Latin-1, one byte per character (so "\xA3" is the pound sign).
#pragma once

#include <cstdint>
#include <string>

#include "tools/assets/image.h"

struct TextStyle {
    std::string family;  // "Liberation Sans", "Liberation Serif", "Liberation Sans Narrow"
    int32_t pixelHeight = 16;  // em size in pixels
    bool bold = false, italic = false;
    uint8_t r = 255, g = 255, b = 255;
};

// Advance width of the string in pixels, kerning included.
int32_t TextWidth(const TextStyle& style, const std::string& latin1);
// Distance from the baseline up to the top of capitals, and down to the lowest descender.
int32_t TextAscent(const TextStyle& style);
int32_t TextDescent(const TextStyle& style);

// Anti-aliased, alpha-blended into the picture; clipped at its edges. Returns the advance.
int32_t DrawText(RgbImage& image, int32_t x, int32_t baselineY, const TextStyle& style,
                 const std::string& latin1);
// Centred on centreX.
void DrawTextCentred(RgbImage& image, int32_t centreX, int32_t baselineY, const TextStyle& style,
                     const std::string& latin1);
// The text with a soft dark shadow offset by (dx, dy) and blurred by blur pixels.
void DrawTextShadowed(RgbImage& image, int32_t x, int32_t baselineY, const TextStyle& style,
                      const std::string& latin1, Rgb shadow, int32_t dx, int32_t dy, int32_t blur);
// The text ringed by an outline of the given thickness in pixels.
void DrawTextOutlined(RgbImage& image, int32_t x, int32_t baselineY, const TextStyle& style,
                      const std::string& latin1, Rgb outline, int32_t thickness);

// Word-wrapped into width pixels from top (the first line's baseline is top + ascent). "\n"
// breaks a line, an empty line leaves a gap. Returns the height used.
int32_t DrawParagraph(RgbImage& image, int32_t x, int32_t top, int32_t width,
                      const TextStyle& style, const std::string& text, int32_t lineHeight);
// The same layout, measured only.
int32_t ParagraphHeight(int32_t width, const TextStyle& style, const std::string& text,
                        int32_t lineHeight);
