// Inside the software device contexts: surfaces, the objects behind the handles, and the one
// table that says which handles are alive. Not for the saver; the bindings use soft.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/host.h"
#include "platform/soft/soft.h"

// A 32-bit RGB picture (0x00RRGGBB per pixel, rows top first, no padding). Every read and write
// of its pixels holds its lock, so two threads may draw on one surface.
struct SoftSurface {
    std::mutex lock;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    // The areas written since the driver last took them, kept apart while they are far from
    // each other, so a few small changes are shown without the screen between them.
    HostRect dirty[SOFT_DIRTY_AREAS] = {};
    int32_t dirtyCount = 0;
    // Called (with the lock held) when a clean surface is first written; may be empty.
    void (*onDirty)(void* context) = nullptr;
    void* onDirtyContext = nullptr;
    // An 8-bit picture that covered the whole surface and is not yet in `pixels`: a full frame
    // shown many times a second is turned into 32 bits once, where the binding takes it, instead
    // of twice. SoftSettle puts it into `pixels` before anything else reads or writes them.
    bool pending = false;
    std::vector<uint8_t> pendingIndices;  // width x height, rows top first
    std::array<uint32_t, 256> pendingColours{};
};

// Puts a pending 8-bit picture into the pixels; the surface's lock must be held.
void SoftSettle(SoftSurface& surface);
// count 8-bit indices to 32-bit pixels through a 256-entry colour table. Whole frames go through
// here many times a second: plain pointers keep the table out of the way of the stores.
void SoftIndicesToPixels(const uint8_t* __restrict in, uint32_t* __restrict out, size_t count,
                         const uint32_t* colours);

// Marks an area as written; the surface's lock must be held.
void SoftMarkDirty(SoftSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom);
std::shared_ptr<SoftSurface> SoftNewSurface(int32_t width, int32_t height);

struct SoftGlyph {
    int32_t advance = 0;  // pixels
    int32_t left = 0;     // from the pen to the first column
    int32_t top = 0;      // from the baseline up to the first row
    int32_t width = 0;
    int32_t rows = 0;
    std::vector<uint8_t> coverage;  // width x rows, 0..255
    bool loaded = false;
};

struct SoftFontFace;  // FreeType's face, known only to the text code

struct SoftFont {
    std::mutex lock;  // FreeType faces are not to be used by two threads at once
    std::shared_ptr<SoftFontFace> face;
    int32_t cellHeight = 0;
    int32_t ascent = 0;
    std::array<SoftGlyph, 256> glyphs;  // by code page 1252 byte, filled on first use
};

enum class SoftKind { Bitmap, Font, Palette };

struct SoftObject {
    SoftKind kind;
    bool stock = false;
    // Bitmap: its pixels, and the memory DC it is selected into (one at most, as in GDI).
    std::shared_ptr<SoftSurface> surface;
    HostDC selectedInto = nullptr;
    // Font
    std::shared_ptr<SoftFont> font;
    // Palette: (red, green, blue, flags) entries
    std::vector<std::array<uint8_t, 4>> entries;
    int32_t selections = 0;  // fonts and palettes: how many DCs hold it
};

inline std::shared_ptr<SoftObject> SoftNewObject(SoftKind kind, std::shared_ptr<SoftSurface> surface = nullptr) {
    auto object = std::make_shared<SoftObject>();
    object->kind = kind;
    object->surface = std::move(surface);
    return object;
}

struct SoftDC {
    bool window = false;                     // a window's own DC: its surface never changes
    std::shared_ptr<SoftSurface> surface;    // window DCs only
    std::shared_ptr<SoftObject> bitmap;      // memory DCs only
    std::shared_ptr<SoftObject> font;
    std::shared_ptr<SoftObject> palette;
    uint32_t textColour = 0;                 // 0x00BBGGRR
};

// The registry lock guards every SoftDC and SoftObject field apart from pixels and glyphs.
std::mutex& SoftRegistryLock();
// Looks a handle up; nullptr when it is not alive. The registry lock must be held.
SoftDC* SoftFindDC(HostDC dc);
std::shared_ptr<SoftObject> SoftFindObject(HostObject object);
HostObject SoftAddObject(std::shared_ptr<SoftObject> object);
// The surface a DC draws on now; nullptr for a bad handle. Takes the registry lock itself.
std::shared_ptr<SoftSurface> SoftTargetOf(HostDC dc);

// Converts an 8-bit DIB colour table entry index to a pixel; indices past the table are black.
struct SoftDibInfo {
    int32_t width = 0;
    int32_t height = 0;  // rows, always positive
    bool topDown = false;
    int32_t stride = 0;  // bytes per row, padded to 4
    std::array<uint32_t, 256> colours{};
};
// Reads a BITMAPINFOHEADER and its colour table; 0 for anything but an uncompressed 8-bit DIB.
int SoftReadDibInfo(const void* bitmapInfo, SoftDibInfo* info);

// Code page 1252 byte to Unicode.
uint32_t SoftCp1252ToUnicode(uint8_t byte);
