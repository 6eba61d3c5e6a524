// Bitmap resources: a 40-byte info header whose first word is its own size, a 256-entry colour
// table, then the pixels bottom row first, rows exactly the picture's width apart. Nothing is
// read past the resource's size.
#include <cstring>

#include "core/saver_state.h"
#include "media/bitmap_bytes.h"
#include "media/bitmaps.h"

namespace {

constexpr char FIND_FAILED[] = "\nFindResource failed.";

}  // namespace

// Sets tableAt from the header's first word, its own size, and pixelsAt 1024 bytes after it; a
// Missing result has already written the message, a Failed one has nothing left locked.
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
    // A resource under four bytes gets tableAt of size + 1, so pixelsAt lies past the end and
    // every StoredRow gives nullptr: size 3 makes pixelsAt 1028.
    bitmap->tableAt = bitmap->size >= sizeof headerSize ? headerSize : bitmap->size + 1;
    bitmap->pixelsAt = bitmap->tableAt + BITMAP_COLOUR_TABLE_BYTES;
    return Opened::Ready;
}

const uint8_t* StoredRow(const BitmapBytes& bitmap, uint64_t k, uint64_t width) {
    // With pixelsAt 1064, width 800 and size 2664, rows 0 and 1 fit (row 1 ends at exactly 2664)
    // and row 2 gives nullptr.
    const uint64_t at = bitmap.pixelsAt + k * width;
    return at + width <= bitmap.size ? bitmap.data + at : nullptr;
}

int32_t LoadBitmapResource(HostModule module, uint8_t* dest, int32_t w, int32_t h, const char* name,
                           int32_t withPalette) {
    BitmapBytes bitmap;
    const Opened opened = OpenBitmap(module, name, &bitmap);
    if (opened != Opened::Ready) return opened == Opened::Missing ? 1 : 0;

    bool complete = true;
    if (withPalette) {
        // The palette is taken only when the whole table fits; each entry is stored blue, green,
        // red, spare, hence the reversed bytes.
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
        // Stored row k goes to dest row h - 1 - k; the first short row stops the copy, leaving the
        // rows before it in place.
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
