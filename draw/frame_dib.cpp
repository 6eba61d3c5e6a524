// The frame block: a bitmap file image (file header, info header, colour table, pixels) that
// the DIB calls take as it is.
#include <cstdlib>
#include <cstring>

#include "draw/frame.h"

namespace {

constexpr uint16_t BITMAP_FILE_TYPE = 0x4D42;  // "BM"

void Put16(uint8_t* at, uint16_t value) { std::memcpy(at, &value, sizeof value); }
void Put32(uint8_t* at, uint32_t value) { std::memcpy(at, &value, sizeof value); }

}  // namespace

// One calloc block holds both headers, the colour table and the unpadded pixels, so unwritten
// fields such as compression stay zero. It returns 0 for a null record, an empty size or a failed
// allocation, and then touches neither the record nor FrameBuffer.
int32_t CreateFrameDib(FrameDibRecord* dib) {
    SaverStateRecord& s = SaverState;
    if (!dib || s.FrameWidth <= 0 || s.FrameHeight <= 0) return 0;
    const size_t pixels = static_cast<size_t>(s.FrameWidth) * static_cast<size_t>(s.FrameHeight);
    auto* block = static_cast<uint8_t*>(std::calloc(1, FRAME_PIXELS_OFFSET + pixels));
    if (!block) return 0;

    dib->Block = block;
    dib->FileHeader = block;
    dib->InfoHeader = block + FRAME_FILE_HEADER_BYTES;
    dib->BitmapInfo = dib->InfoHeader;
    dib->ColourTable = dib->InfoHeader + FRAME_INFO_HEADER_BYTES;
    dib->Pixels = block + FRAME_PIXELS_OFFSET;

    Put16(block + 0, BITMAP_FILE_TYPE);
    // The whole file size, followed by the offset of the pixels from the block start.
    Put32(block + 2, static_cast<uint32_t>(FRAME_PIXELS_OFFSET + pixels));
    Put32(block + 10, static_cast<uint32_t>(FRAME_PIXELS_OFFSET));
    uint8_t* info = dib->InfoHeader;
    Put32(info + 0, static_cast<uint32_t>(FRAME_INFO_HEADER_BYTES));
    Put32(info + 4, static_cast<uint32_t>(s.FrameWidth));
    // Width, then the negated height, then 1 plane and 8 bits per pixel.
    Put32(info + 8, static_cast<uint32_t>(-s.FrameHeight));  // negative: top row first
    Put16(info + 12, 1);
    Put16(info + 14, 8);

    if (s.LogPalette) {
        for (int i = 0; i < 256; ++i) {
            // The palette's four header bytes are skipped, and red and blue swap places. Without a
            // palette the table stays zeroed.
            const uint8_t* entry = s.LogPalette + 4 + 4 * i;  // red, green, blue, flags
            uint8_t* colour = dib->ColourTable + 4 * i;       // blue, green, red, 0
            colour[0] = entry[2];
            colour[1] = entry[1];
            colour[2] = entry[0];
        }
    }
    s.FrameBuffer = dib->Pixels;
    return 1;
}

void FreeFrameDib(FrameDibRecord* dib) {
    if (!dib) return;
    // FrameBuffer is cleared only when it points into this block; the record is reset, so a second
    // call frees nothing.
    if (dib->Pixels && SaverState.FrameBuffer == dib->Pixels) SaverState.FrameBuffer = nullptr;
    std::free(dib->Block);
    *dib = FrameDibRecord{};
}
