/*
 * Renders Latin-1 strings into RGB images through FreeType, with font files located by fontconfig
 * and faces cached per family, weight and slant. Each drawing call takes TypeLock and fetches a
 * face set to the requested size. It walks the glyphs once to measure the advance and again to
 * rasterise coverage into a padded Mask, then alpha-blends that mask into the image. Shadowed and
 * outlined text composite a blurred or dilated copy of the mask under the letters. Any font that
 * cannot be found or opened ends the process.
 */
#include "tools/assets/type.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace {

// FreeType faces are not safe to share between threads, and painters may run in parallel.
std::mutex TypeLock;
// Shared by every caller and touched only under TypeLock; faces are opened once and stay open for
// the life of the process.
FT_Library Library = nullptr;
// Pixel size is not part of the key, so one cached face serves every size and is resized on each
// lookup.
std::map<std::tuple<std::string, bool, bool>, FT_Face> Faces;

// A build tool: a missing font is a broken build machine, not something to paper over.
[[noreturn]] void FontFailure(const std::string& what) {
    std::fprintf(stderr, "kelvarrow-assets: %s\n", what.c_str());
    std::exit(1);
}

// The matched family is compared with the requested one because fontconfig falls back to another
// family instead of failing. Without that check a missing font would quietly render in a different
// face. Weight and slant of the match are not compared.
std::string FindFontFile(const TextStyle& style) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(style.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file, family;
    FcChar8* value = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
        file = reinterpret_cast<const char*>(value);
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
        family = reinterpret_cast<const char*>(value);
    if (match) FcPatternDestroy(match);
    // Also catches a failed match or a match without a file, since file then stays empty.
    if (file.empty() || family != style.family)
        FontFailure("font \"" + style.family + "\" not installed (fonts-liberation)");
    return file;
}

FT_Face FaceFor(const TextStyle& style) {
    // Lazy start on first use; callers hold TypeLock, so this runs once.
    if (!Library) {
        if (FT_Init_FreeType(&Library) != 0) FontFailure("FreeType does not start");
        if (!FcInit()) FontFailure("fontconfig does not start");
    }
    auto key = std::make_tuple(style.family, style.bold, style.italic);
    auto found = Faces.find(key);
    FT_Face face;
    if (found != Faces.end()) {
        face = found->second;
    } else {
        std::string file = FindFontFile(style);
        if (FT_New_Face(Library, file.c_str(), 0, &face) != 0) FontFailure("cannot open " + file);
        Faces[key] = face;
    }
    // Needed on every call, cache hit or not, because another size may have been set last; a
    // pixelHeight below 1 is clamped to 1.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1, style.pixelHeight)));
    return face;
}

// Coverage of a line of text; the pen starts at (originX, baseline) of the mask.
struct Mask {
    int32_t width = 0, height = 0, originX = 0, baseline = 0;
    std::vector<float> cover;
    // Reads outside the mask return zero, so the outline dilation can sample past the edges
    // without bounds checks.
    float At(int32_t x, int32_t y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return cover[static_cast<size_t>(y) * width + x];
    }
};

// Calls glyph(bitmap, penX + left, top) for each character and returns the advance; the caller
// holds TypeLock.
template <typename Glyph>
int32_t WalkGlyphs(FT_Face face, const std::string& latin1, Glyph glyph) {
    // (pen + 32) >> 6 rounds to the nearest pixel: pen 200 (3.125 px) gives 232 >> 6 = 3.
    int64_t pen = 0;  // 26.6 fixed point
    FT_UInt previous = 0;
    bool kerning = FT_HAS_KERNING(face);
    for (unsigned char ch : latin1) {
        FT_UInt index = FT_Get_Char_Index(face, ch);  // Latin-1 equals the first Unicode block
        // Kerning is skipped when either glyph index is 0, the code for a character the face
        // lacks.
        if (kerning && previous && index) {
            FT_Vector delta;
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &delta);
            pen += delta.x;
        }
        // A glyph that fails to load neither draws nor moves the pen, but it still becomes the
        // previous glyph for kerning.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
            FT_GlyphSlot slot = face->glyph;
            glyph(slot->bitmap, static_cast<int32_t>((pen + 32) >> 6) + slot->bitmap_left,
                  slot->bitmap_top);
            pen += slot->advance.x;
        }
        previous = index;
    }
    return static_cast<int32_t>((pen + 32) >> 6);
}

Mask RenderMask(const TextStyle& style, const std::string& latin1, int32_t pad) {
    std::lock_guard<std::mutex> hold(TypeLock);
    FT_Face face = FaceFor(style);
    // Two spare pixels above and below the face metrics catch glyphs that reach past them.
    int32_t ascent = static_cast<int32_t>(face->size->metrics.ascender >> 6) + 2;
    int32_t descent = static_cast<int32_t>(-face->size->metrics.descender >> 6) + 2;
    // A first, measuring-only walk, so the mask can be sized before any glyph is drawn into it.
    int32_t advance = WalkGlyphs(face, latin1, [](const FT_Bitmap&, int32_t, int32_t) {});
    Mask mask;
    // With pad 0 and pixelHeight 20, originX is 10 and the mask is the advance plus 20 pixels
    // wide.
    mask.originX = pad + style.pixelHeight / 2;  // room for italic overhang and side bearings
    mask.baseline = pad + ascent;
    mask.width = advance + 2 * mask.originX;
    mask.height = ascent + descent + 2 * pad;
    mask.cover.assign(static_cast<size_t>(mask.width) * mask.height, 0.0f);
    WalkGlyphs(face, latin1, [&](const FT_Bitmap& bitmap, int32_t left, int32_t top) {
        for (uint32_t row = 0; row < bitmap.rows; ++row) {
            for (uint32_t col = 0; col < bitmap.width; ++col) {
                int32_t x = mask.originX + left + static_cast<int32_t>(col);
                int32_t y = mask.baseline - top + static_cast<int32_t>(row);
                if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) continue;
                float a = bitmap.buffer[row * bitmap.pitch + col] / 255.0f;
                float& c = mask.cover[static_cast<size_t>(y) * mask.width + x];
                // Glyphs that overlap, as kerned pairs can, add their coverage, clamped at 1.
                c = std::min(1.0f, c + a);
            }
        }
    });
    return mask;
}

// Letters mark the pixels they cover as type; a soft shadow stays part of the picture.
void Composite(RgbImage& image, const Mask& mask, int32_t x, int32_t baselineY, Rgb colour, bool letters = true) {
    // Places the mask so its pen origin lands on (x, baselineY); pixels outside the picture are
    // left to BlendPixel's clipping.
    int32_t left = x - mask.originX, top = baselineY - mask.baseline;
    for (int32_t y = 0; y < mask.height; ++y)
        for (int32_t c = 0; c < mask.width; ++c) {
            float a = mask.cover[static_cast<size_t>(y) * mask.width + c];
            if (a <= 0.0f) continue;
            BlendPixel(image, left + c, top + y, colour, a);
            if (letters) MarkType(image, left + c, top + y);
        }
}

// Separable box blur, three passes approximate a gaussian.
void BlurMask(Mask& mask, int32_t radius) {
    // Each pass is a running-sum window of 2 * radius + 1 pixels. Pixels past the edge count as
    // zero, which is why the shadow's mask is padded.
    if (radius <= 0) return;
    std::vector<float> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int axis = 0; axis < 2; ++axis) {
            int32_t length = axis == 0 ? mask.width : mask.height;
            int32_t lines = axis == 0 ? mask.height : mask.width;
            line.resize(length);
            for (int32_t l = 0; l < lines; ++l) {
                auto at = [&](int32_t i) -> float& {
                    return axis == 0 ? mask.cover[static_cast<size_t>(l) * mask.width + i]
                                     : mask.cover[static_cast<size_t>(i) * mask.width + l];
                };
                // The line is copied first because the sums must read the values from before this
                // pass while results are written in place.
                for (int32_t i = 0; i < length; ++i) line[i] = at(i);
                float sum = 0.0f;
                for (int32_t i = -radius; i <= radius; ++i)
                    if (i >= 0 && i < length) sum += line[i];
                for (int32_t i = 0; i < length; ++i) {
                    at(i) = sum / (2 * radius + 1);
                    int32_t out = i - radius, in = i + radius + 1;
                    if (out >= 0) sum -= line[out];
                    if (in < length) sum += line[in];
                }
            }
        }
    }
}


// Greedy word wrap; the caller holds no lock.
std::vector<std::string> WrapLines(int32_t width, const TextStyle& style, const std::string& text) {
    // The loop runs while start <= size, so a trailing "\n" yields a final empty line and empty
    // text yields one empty line.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        std::string current;
        size_t pos = 0;
        bool any = false;
        while (pos < paragraph.size()) {
            size_t space = paragraph.find(' ', pos);
            if (space == std::string::npos) space = paragraph.size();
            std::string word = paragraph.substr(pos, space - pos);
            pos = space + 1;
            // Repeated spaces produce empty words, which are dropped.
            if (word.empty()) continue;
            std::string candidate = current.empty() ? word : current + " " + word;
            // The first word on a line is always taken, so a word wider than the width stands
            // alone and overflows rather than being broken.
            if (!current.empty() && TextWidth(style, candidate) > width) {
                lines.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
            any = true;
        }
        // A paragraph of only spaces still counts as one blank line.
        lines.push_back(any ? current : std::string());
        start = end + 1;
    }
    return lines;
}

}  // namespace

int32_t TextWidth(const TextStyle& style, const std::string& latin1) {
    std::lock_guard<std::mutex> hold(TypeLock);
    return WalkGlyphs(FaceFor(style), latin1, [](const FT_Bitmap&, int32_t, int32_t) {});
}

int32_t TextAscent(const TextStyle& style) {
    std::lock_guard<std::mutex> hold(TypeLock);
    FT_Face face = FaceFor(style);
    // Cap height from the outline of "H", which is what a designer lines type up by.
    if (FT_Load_Char(face, 'H', FT_LOAD_DEFAULT) == 0)
        return static_cast<int32_t>((face->glyph->metrics.horiBearingY + 32) >> 6);
    return static_cast<int32_t>(face->size->metrics.ascender >> 6);
}

int32_t TextDescent(const TextStyle& style) {
    std::lock_guard<std::mutex> hold(TypeLock);
    return static_cast<int32_t>(-FaceFor(style)->size->metrics.descender >> 6);
}

int32_t DrawText(RgbImage& image, int32_t x, int32_t baselineY, const TextStyle& style,
                 const std::string& latin1) {
    Mask mask = RenderMask(style, latin1, 0);
    Composite(image, mask, x, baselineY, {style.r, style.g, style.b});
    // The mask width minus both margins is exactly the advance WalkGlyphs returned.
    return mask.width - 2 * mask.originX;
}

void DrawTextCentred(RgbImage& image, int32_t centreX, int32_t baselineY, const TextStyle& style,
                     const std::string& latin1) {
    // Integer halving: an odd width sits half a pixel left of centre.
    DrawText(image, centreX - TextWidth(style, latin1) / 2, baselineY, style, latin1);
}

void DrawTextShadowed(RgbImage& image, int32_t x, int32_t baselineY, const TextStyle& style,
                      const std::string& latin1, Rgb shadow, int32_t dx, int32_t dy, int32_t blur) {
    // Three box passes of radius blur spread the shadow by up to 3 * blur pixels, so padding by
    // that much keeps it from being cut at the mask edge.
    Mask mask = RenderMask(style, latin1, blur * 3);
    Mask soft = mask;
    BlurMask(soft, blur);
    // letters is false, so the shadow blends in without marking pixels as type; the sharp letters
    // then go on top.
    Composite(image, soft, x + dx, baselineY + dy, shadow, false);
    Composite(image, mask, x, baselineY, {style.r, style.g, style.b});
}

void DrawTextOutlined(RgbImage& image, int32_t x, int32_t baselineY, const TextStyle& style,
                      const std::string& latin1, Rgb outline, int32_t thickness) {
    // Padding by thickness + 1 gives the dilated ring room to grow past the glyphs.
    Mask mask = RenderMask(style, latin1, thickness + 1);
    Mask ring = mask;
    // Dilate by a disc: each pixel takes the strongest coverage within the radius.
    for (int32_t y = 0; y < mask.height; ++y)
        for (int32_t x0 = 0; x0 < mask.width; ++x0) {
            float best = 0.0f;
            for (int32_t oy = -thickness; oy <= thickness; ++oy)
                for (int32_t ox = -thickness; ox <= thickness; ++ox) {
                    float d = std::sqrt(static_cast<float>(ox * ox + oy * oy));
                    // Full weight out to thickness - 0.5 and zero at thickness + 0.5. With
                    // thickness 2, offset (2, 1) lies at d ≈ 2.236 and weighs about 0.264.
                    float weight = std::clamp(thickness + 0.5f - d, 0.0f, 1.0f);
                    // Samples come from the untouched mask, not ring, so the dilation never feeds
                    // on its own output.
                    best = std::max(best, mask.At(x0 + ox, y + oy) * weight);
                }
            ring.cover[static_cast<size_t>(y) * mask.width + x0] = best;
        }
    // The ring also covers the letter shapes; the letters composited next paint over that
    // interior.
    Composite(image, ring, x, baselineY, outline);
    Composite(image, mask, x, baselineY, {style.r, style.g, style.b});
}

int32_t DrawParagraph(RgbImage& image, int32_t x, int32_t top, int32_t width,
                      const TextStyle& style, const std::string& text, int32_t lineHeight) {
    int32_t ascent = TextAscent(style);
    std::vector<std::string> lines = WrapLines(width, style, text);
    int32_t y = top;
    for (const std::string& line : lines) {
        // Empty lines draw nothing but still take a line of height.
        if (!line.empty()) DrawText(image, x, y + ascent, style, line);
        y += lineHeight;
    }
    // Always the line count times lineHeight, the same figure ParagraphHeight gives for the same
    // text.
    return y - top;
}

int32_t ParagraphHeight(int32_t width, const TextStyle& style, const std::string& text,
                        int32_t lineHeight) {
    // WrapLines measures through TextWidth, which takes TypeLock itself, so this must be called
    // with the lock not held.
    return static_cast<int32_t>(WrapLines(width, style, text).size()) * lineHeight;
}
