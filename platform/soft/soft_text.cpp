// Fonts and text: the face found by fontconfig, glyphs rendered anti-aliased by FreeType, GDI's
// height rule (a positive height is the cell height, ascent plus descent), extents from the
// rounded advances, and text blended onto the surface at the cell's top-left corner.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/soft/soft_gdi.h"

struct SoftFontFace {
    FT_Face face = nullptr;
    std::shared_ptr<const std::vector<uint8_t>> file;  // FreeType reads the face from it
    ~SoftFontFace();
};

namespace {

constexpr int32_t DEFAULT_CELL_HEIGHT = 16;
constexpr char DEFAULT_FACE[] = "sans-serif";
constexpr int32_t MAX_CELL_HEIGHT = 4096;

struct FontFile {
    std::string path;
    int index = 0;
};

// FreeType's library object and fontconfig are used by one thread at a time.
struct FontSystem {
    std::mutex lock;
    FT_Library library = nullptr;
    bool fontconfigReady = false;
    std::map<std::string, FontFile> matches;                                   // by face name
    std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> files;  // by path
};

// Never destroyed: a face may be let go while the process ends.
FontSystem& Fonts() {
    static FontSystem* fonts = new FontSystem;
    return *fonts;
}

// The font system lock must be held. Only successful matches are cached, under the requested name,
// so a failing name asks fontconfig again next time. FC_SCALABLE keeps bitmap-only fonts out, and
// both substitute calls fill in the defaults that FcFontMatch expects.
bool FindFontFile(FontSystem& fonts, const std::string& name, FontFile* found) {
    auto known = fonts.matches.find(name);
    if (known != fonts.matches.end()) {
        *found = known->second;
        return true;
    }
    if (!fonts.fontconfigReady && !FcInit()) return false;
    fonts.fontconfigReady = true;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* path = nullptr;
    int index = 0;
    // path points into match, so it is copied into found before match is destroyed.
    const bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
    if (ok) {
        // When the match has no index, index stays 0, the first face in the file.
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        *found = FontFile{reinterpret_cast<const char*>(path), index};
        fonts.matches[name] = *found;
    }
    FcPatternDestroy(match);
    return ok;
}

// Each file is read once and its bytes kept for the life of the process, shared by every face made
// from it; empty or unreadable files are not cached.
std::shared_ptr<const std::vector<uint8_t>> ReadFontFile(FontSystem& fonts, const std::string& path) {
    auto known = fonts.files.find(path);
    if (known != fonts.files.end()) return known->second;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
    if (bytes->empty()) return nullptr;
    fonts.files[path] = bytes;
    return bytes;
}

// A positive height is the cell height, a negative one the em size in pixels, and 0 means 16.
// Example with units_per_EM 2048, usWinAscent 1854, usWinDescent 434: height 16 gives emPixels 16
// x 2048 / 2288 ≈ 14.32, ascent lround(12.96) = 13 and cellHeight 16. Height -12 gives emPixels
// 12, ascent 11, descent lround(2.54) = 3 and cellHeight 14.
std::shared_ptr<SoftFont> LoadFont(int32_t height, const char* faceName) {
    if (height > MAX_CELL_HEIGHT || height < -MAX_CELL_HEIGHT) return nullptr;
    if (height == 0) height = DEFAULT_CELL_HEIGHT;
    FontSystem& fonts = Fonts();
    std::lock_guard<std::mutex> lock(fonts.lock);
    if (!fonts.library && FT_Init_FreeType(&fonts.library) != 0) return nullptr;
    FontFile file;
    if (!FindFontFile(fonts, faceName && *faceName ? faceName : DEFAULT_FACE, &file)) return nullptr;
    auto face = std::make_shared<SoftFontFace>();
    face->file = ReadFontFile(fonts, file.path);
    if (!face->file || FT_New_Memory_Face(fonts.library, face->file->data(), static_cast<FT_Long>(face->file->size()),
                                          file.index, &face->face) != 0) {
        return nullptr;
    }
    FT_Face ft = face->face;
    if (!FT_IS_SCALABLE(ft) || ft->units_per_EM == 0) return nullptr;

    // GDI sizes TrueType faces by the Windows ascent and descent of the OS/2 table.
    double ascender = ft->ascender;
    // FreeType's descender is negative, so it is negated and both values are heights.
    double descender = -ft->descender;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
        os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        ascender = os2->usWinAscent;
        descender = os2->usWinDescent;
    }
    if (ascender + descender <= 0) return nullptr;
    const double emPixels = height > 0 ? height * ft->units_per_EM / (ascender + descender) : -height;
    // At 72 dpi a point is a pixel, so the 26.6 size is emPixels x 64: 14.32 becomes 917.
    if (FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(std::lround(emPixels * 64)), 72, 72) != 0) return nullptr;

    auto font = std::make_shared<SoftFont>();
    font->face = std::move(face);
    const double scale = emPixels / ft->units_per_EM;
    font->ascent = static_cast<int32_t>(std::lround(ascender * scale));
    font->cellHeight = height > 0 ? height : font->ascent + static_cast<int32_t>(std::lround(descender * scale));
    return font;
}

// The system font of a fresh DC, made when text first needs it.
std::shared_ptr<SoftFont> DefaultFont() {
    // Loaded once; if that load fails, nullptr is kept and is not retried. The pointer is never
    // freed, for the same reason as Fonts.
    static std::shared_ptr<SoftFont>* font = new std::shared_ptr<SoftFont>(LoadFont(DEFAULT_CELL_HEIGHT, DEFAULT_FACE));
    return *font;
}

// The font lock must be held.
const SoftGlyph& GlyphOf(SoftFont& font, uint8_t byte) {
    SoftGlyph& glyph = font.glyphs[byte];
    if (glyph.loaded) return glyph;
    // The glyph is marked before loading, so one that fails is not tried again; it keeps advance 0
    // and no pixels.
    glyph.loaded = true;
    FT_Face ft = font.face->face;
    if (FT_Load_Char(ft, SoftCp1252ToUnicode(byte), FT_LOAD_RENDER) != 0) return glyph;
    const FT_GlyphSlot slot = ft->glyph;
    // The 26.6 advance is rounded to whole pixels: 583 (9.11 px) gives (583 + 32) >> 6 = 9.
    glyph.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bitmap = slot->bitmap;
    // Only 8-bit grey bitmaps are copied; any other mode leaves a glyph that advances but draws
    // nothing.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.num_grays != 256) return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int32_t>(bitmap.width);
    glyph.rows = static_cast<int32_t>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    // Rows are copied one at a time because FreeType's pitch need not equal the width.
    for (int32_t r = 0; r < glyph.rows; ++r) {
        const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
        std::copy_n(row, glyph.width, glyph.coverage.data() + static_cast<size_t>(r) * glyph.width);
    }
    return glyph;
}

struct TextTarget {
    std::shared_ptr<SoftFont> font;
    std::shared_ptr<SoftSurface> surface;
    uint32_t colour = 0;
};

// What the DC holds is copied under the registry lock, and the lock is then released. The
// shared_ptrs keep the font and surface alive even if the DC or its objects are deleted while text
// is drawn. The stock font has no SoftFont, so the default one stands in.
bool TargetOf(HostDC handle, TextTarget* target) {
    {
        std::lock_guard<std::mutex> lock(SoftRegistryLock());
        const SoftDC* dc = SoftFindDC(handle);
        if (!dc) return false;
        target->font = dc->font->font;
        target->surface = dc->window ? dc->surface : dc->bitmap->surface;
        target->colour = dc->textColour;
    }
    if (!target->font) target->font = DefaultFont();
    return target->font != nullptr;
}

// A rounded blend for one channel: coverage 255 gives to and 0 gives from. With from 0, to 255 and
// coverage 128 it gives (32640 + 127) / 255 = 128.
uint8_t Mix(uint32_t from, uint32_t to, uint32_t coverage) {
    return static_cast<uint8_t>((to * coverage + from * (255 - coverage) + 127) / 255);
}

}  // namespace

// FT_Done_Face uses the library, so it takes the font system lock like every other FreeType call.
SoftFontFace::~SoftFontFace() {
    if (!face) return;
    std::lock_guard<std::mutex> lock(Fonts().lock);
    FT_Done_Face(face);
}

// The font is loaded before the registry lock is taken; that lock is held only to register it.
HostObject HostCreateFont(int32_t height, const char* face) {
    std::shared_ptr<SoftFont> font = LoadFont(height, face);
    if (!font) return nullptr;
    auto object = SoftNewObject(SoftKind::Font);
    object->font = std::move(font);
    std::lock_guard<std::mutex> lock(SoftRegistryLock());
    return SoftAddObject(std::move(object));
}

// The width is the sum of the rounded advances, so an empty string is 0 wide, and the height is
// always the cell height. The font lock guards the glyph cache.
int HostGetTextExtent(HostDC dc, const char* text, int32_t length, int32_t* width, int32_t* height) {
    TextTarget target;
    if (length < 0 || (length > 0 && !text) || !TargetOf(dc, &target)) return 0;
    std::lock_guard<std::mutex> lock(target.font->lock);
    int32_t total = 0;
    for (int32_t i = 0; i < length; ++i) total += GlyphOf(*target.font, static_cast<uint8_t>(text[i])).advance;
    *width = total;
    *height = target.font->cellHeight;
    return 1;
}

int HostTextOut(HostDC dc, int32_t x, int32_t y, const char* text, int32_t length) {
    TextTarget target;
    if (length < 0 || (length > 0 && !text) || !TargetOf(dc, &target)) return 0;
    // The text colour is 0x00BBGGRR while the surface holds 0x00RRGGBB, so the channels are split
    // here and put back swapped in the blend.
    const uint32_t red = target.colour & 0xFF;
    const uint32_t green = target.colour >> 8 & 0xFF;
    const uint32_t blue = target.colour >> 16 & 0xFF;

    // The font is locked before the surface; the loop below uses both the glyph cache and the
    // pixels.
    std::lock_guard<std::mutex> fontLock(target.font->lock);
    SoftSurface& surface = *target.surface;
    std::lock_guard<std::mutex> surfaceLock(surface.lock);
    // A pending frame is settled first, or the blend would read pixels that the pending frame then
    // replaces.
    SoftSettle(surface);
    // y is the top of the cell, and the baseline lies ascent below it. Positions are 64-bit so the
    // pen cannot overflow on long strings far off the surface.
    const int64_t baseline = int64_t{y} + target.font->ascent;
    int64_t pen = x;
    for (int32_t i = 0; i < length; ++i) {
        const SoftGlyph& glyph = GlyphOf(*target.font, static_cast<uint8_t>(text[i]));
        const int64_t left = pen + glyph.left;
        const int64_t top = baseline - glyph.top;
        for (int32_t r = 0; r < glyph.rows; ++r) {
            const int64_t py = top + r;
            if (py < 0 || py >= surface.height) continue;
            for (int32_t c = 0; c < glyph.width; ++c) {
                const int64_t px = left + c;
                const uint32_t coverage = glyph.coverage[static_cast<size_t>(r) * glyph.width + c];
                // Pixels off the surface are skipped one by one, so text may start or run past any
                // edge.
                if (coverage == 0 || px < 0 || px >= surface.width) continue;
                uint32_t& pixel = surface.pixels[static_cast<size_t>(py * surface.width + px)];
                pixel = uint32_t{Mix(pixel >> 16 & 0xFF, red, coverage)} << 16 |
                        uint32_t{Mix(pixel >> 8 & 0xFF, green, coverage)} << 8 | Mix(pixel & 0xFF, blue, coverage);
            }
        }
        // Each drawn glyph's box is marked, while glyphs with no rows only move the pen. The box
        // is clamped to int32 range, and SoftMarkDirty then clips it to the surface.
        if (glyph.rows > 0) {
            const auto clamp = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
            SoftMarkDirty(surface, clamp(left), clamp(top), clamp(left + glyph.width), clamp(top + glyph.rows));
        }
        pen += glyph.advance;
    }
    return 1;
}

uint32_t SoftCp1252ToUnicode(uint8_t byte) {
    // 0x80..0x9F carry typographic marks; the five unassigned bytes map to themselves.
    static constexpr uint16_t HIGH_CONTROLS[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (byte >= 0x80 && byte <= 0x9F) return HIGH_CONTROLS[byte - 0x80];
    // Every other byte has the same value as its Unicode code point.
    return byte;
}
