// Bitmap resources: a 40-byte info header whose first word is its own size, a 256-entry colour
// table, then the pixels bottom row first, rows exactly the picture's width apart. Nothing is
// read past the resource's size.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/saver_state.h"
#include "media/bitmaps.h"

namespace {

constexpr char FIND_FAILED[] = "\nFindResource failed.";

// A locked bitmap resource and where its pixels start; pixelsAt is past the end when the
// resource is too short to hold even the headers.
struct BitmapBytes {
    HostGlobal global = nullptr;
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    uint64_t tableAt = 0;
    uint64_t pixelsAt = 0;
};

enum class Opened { Missing, Failed, Ready };

Opened OpenBitmap(HostModule module, const char* name, BitmapBytes* bitmap) {
    const HostResource resource = name ? HostFindResource(module, name, HOST_RT_BITMAP) : nullptr;
    if (!resource) {
        HostDebugOutput(FIND_FAILED);
        return Opened::Missing;
    }
    bitmap->global = HostLoadResource(module, resource);
    if (!bitmap->global) return Opened::Failed;
    bitmap->data = HostLockResource(bitmap->global);
    if (!bitmap->data) {
        HostFreeResource(bitmap->global);
        return Opened::Failed;
    }
    bitmap->size = HostSizeofResource(module, resource);
    uint32_t headerSize = 0;
    if (bitmap->size >= sizeof headerSize) std::memcpy(&headerSize, bitmap->data, sizeof headerSize);
    bitmap->tableAt = bitmap->size >= sizeof headerSize ? headerSize : bitmap->size + 1;
    bitmap->pixelsAt = bitmap->tableAt + BITMAP_COLOUR_TABLE_BYTES;
    return Opened::Ready;
}

// The stored row k (counted from the picture's bottom) of a picture `width` bytes wide, or
// nullptr when the resource ends before it does.
const uint8_t* StoredRow(const BitmapBytes& bitmap, uint64_t k, uint64_t width) {
    const uint64_t at = bitmap.pixelsAt + k * width;
    return at + width <= bitmap.size ? bitmap.data + at : nullptr;
}

// Source column of each destination column of the backdrop, kept for the next call.
std::vector<int32_t> BackdropColumns;

}  // namespace

int32_t LoadBitmapResource(HostModule module, uint8_t* dest, int32_t w, int32_t h, const char* name,
                           int32_t withPalette) {
    BitmapBytes bitmap;
    const Opened opened = OpenBitmap(module, name, &bitmap);
    if (opened != Opened::Ready) return opened == Opened::Missing ? 1 : 0;

    bool complete = true;
    if (withPalette) {
        if (bitmap.tableAt + BITMAP_COLOUR_TABLE_BYTES <= bitmap.size) {
            const uint8_t* table = bitmap.data + bitmap.tableAt;
            for (int i = 0; i < 256; ++i) {
                SaverState.MasterPalette[i][0] = table[4 * i + 2];
                SaverState.MasterPalette[i][1] = table[4 * i + 1];
                SaverState.MasterPalette[i][2] = table[4 * i];
            }
        } else {
            complete = false;
        }
    }
    if (dest && w > 0 && h > 0) {
        const auto width = static_cast<uint64_t>(w);
        for (int64_t k = 0; k < h; ++k) {
            const uint8_t* row = StoredRow(bitmap, static_cast<uint64_t>(k), width);
            if (!row) {
                complete = false;
                break;
            }
            std::memcpy(dest + static_cast<size_t>(h - 1 - k) * width, row, static_cast<size_t>(width));
        }
    } else if (w < 0 || h < 0) {
        complete = false;
    }
    HostFreeResource(bitmap.global);
    return complete ? 1 : 0;
}

int32_t LoadBackdrop(HostModule module, uint8_t* dest, int32_t w, int32_t h, const char* name, int32_t startRow,
                     int32_t interlaced) {
    BitmapBytes bitmap;
    const Opened opened = OpenBitmap(module, name, &bitmap);
    if (opened != Opened::Ready) return opened == Opened::Missing ? 1 : 0;
    if (!dest || w <= 0 || h <= 0) {
        HostFreeResource(bitmap.global);
        return w < 0 || h < 0 ? 0 : 1;
    }

    // Source row and column by exact arithmetic, c x 800 / w truncated: dividing first and
    // then multiplying lands just below whole numbers, which at 800 x 600 would drop some
    // source columns and rows and double their neighbours instead of copying one to one.
    const auto width = static_cast<size_t>(w);
    BackdropColumns.resize(width);
    for (size_t c = 0; c < width; ++c) BackdropColumns[c] = static_cast<int32_t>(c * PHOTO_WIDTH / width);
    const int64_t step = interlaced ? BACKDROP_SLICE_STEP : 1;
    int64_t r = interlaced ? startRow : 0;
    if (r < 0) r += (-r + step - 1) / step * step;  // the first row of the slice on the buffer
    bool complete = true;
    int32_t previousSource = -1;
    for (; r < h; r += step) {
        const auto sy = static_cast<int32_t>(r * PHOTO_HEIGHT / h);
        uint8_t* out = dest + static_cast<size_t>(h - 1 - r) * width;
        const uint8_t* source = StoredRow(bitmap, static_cast<uint64_t>(sy), PHOTO_WIDTH);
        if (!source) {
            complete = false;
            continue;
        }
        if (sy == previousSource && step == 1) {
            std::memcpy(out, out + width, width);  // the row below came from the same source row
            continue;
        }
        for (size_t c = 0; c < width; ++c) out[c] = source[BackdropColumns[c]];
        previousSource = sy;
    }
    HostFreeResource(bitmap.global);
    return complete ? 1 : 0;
}
