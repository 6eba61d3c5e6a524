// The four chunk decoders. Every read is checked against the chunk's end; every pixel lands
// inside the animation's width x height, drawn at the animation's place (FlicPlace).
#include <algorithm>
#include <cstring>

#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/picture.h"
#include "media/bitmaps.h"
#include "media/flic.h"

namespace {

// The top two bits of each delta line word choose its meaning: 11 skips lines, 10 sets the line's
// last pixel, and 00 makes the word the line's packet count.
constexpr uint16_t OPCODE_MASK = 0xC000;
constexpr uint16_t OPCODE_SKIP_LINES = 0xC000;
constexpr uint16_t OPCODE_LAST_PIXEL = 0x8000;
constexpr uint16_t OPCODE_PACKETS = 0x0000;

// The unread part of a chunk's data.
struct FlicCursor {
    // Offsets into FlicData: at is the next unread byte and end is one past the chunk's data.
    uint32_t at;
    uint32_t end;
};

// The next n bytes, or nullptr when fewer are left (the cursor then stays where it was).
const uint8_t* Take(FlicCursor* cursor, uint32_t n) {
    // Testing at > end first keeps end - at from wrapping around as unsigned.
    if (cursor->at > cursor->end || cursor->end - cursor->at < n) return nullptr;
    const uint8_t* bytes = SaverState.FlicData + cursor->at;
    cursor->at += n;
    return bytes;
}

bool TakeByte(FlicCursor* cursor, uint8_t* value) {
    const uint8_t* bytes = Take(cursor, 1);
    if (bytes) *value = bytes[0];
    return bytes != nullptr;
}

bool TakeWord(FlicCursor* cursor, uint16_t* value) {
    const uint8_t* bytes = Take(cursor, 2);
    // Little-endian, low byte first.
    if (bytes) *value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    return bytes != nullptr;
}

// Animation pixels (x + i, y) for i in [0, n) from source, or all one colour when source is
// nullptr; what lies outside the animation's rectangle or the frame is dropped.
void PutAnimationRun(const PicturePlace& place, int64_t x, int64_t y, const uint8_t* source, int64_t n,
                     uint8_t colour) {
    if (y < 0 || y >= place.h) return;
    // Clipping to the rectangle: at x = -3 with n = 5 and width 10, first is 3 and last is 5, so
    // two pixels are drawn from source + 3 starting at column 0.
    const int64_t first = std::max<int64_t>(0, -x);
    const int64_t last = std::min<int64_t>(n, place.w - x);
    if (first >= last) return;
    const auto c = static_cast<int32_t>(x + first);
    const auto count = static_cast<int32_t>(last - first);
    if (source) {
        PutPictureRow(place, c, static_cast<int32_t>(y), source + first, count, 1, -1);
    } else {
        FillPictureRun(place, c, static_cast<int32_t>(y), count, colour);
    }
}

}  // namespace

void DecodeFlicColour(uint32_t dataOffset, uint32_t dataEnd) {
    SaverStateRecord& s = SaverState;
    FlicCursor cursor{dataOffset, dataEnd};
    uint16_t packets = 0;
    uint32_t index = 0;
    // whole turns false at the first short read and stops the outer loop; the packets read before
    // it stay applied.
    bool whole = TakeWord(&cursor, &packets);
    for (uint32_t p = 0; whole && p < packets; ++p) {
        uint8_t skip = 0, count = 0;
        if (!TakeByte(&cursor, &skip) || !TakeByte(&cursor, &count)) break;
        // The skip is relative to the last colour set, so the indexes only grow across packets.
        index += skip;
        // A count byte of 0 means all 256 colours.
        const uint32_t entries = count == 0 ? 256 : count;
        for (uint32_t e = 0; e < entries; ++e, ++index) {
            const uint8_t* rgb = Take(&cursor, 3);
            if (!rgb) {
                whole = false;
                break;
            }
            // Colours past 255 are still read, so the cursor stays in step, but are not stored.
            if (index < 256 && s.FrameDib.ColourTable) {
                uint8_t* colour = s.FrameDib.ColourTable + 4 * index;
                // The chunk stores red, green, blue; the colour table holds blue, green, red, so
                // the order is reversed.
                colour[0] = rgb[2];
                colour[1] = rgb[1];
                colour[2] = rgb[0];
            }
        }
    }
    // Runs even after a short chunk, so the colours set so far reach the screen.
    RealizeFramePalette();
}

void DecodeFlicByteRun(uint32_t dataOffset, uint32_t dataEnd) {
    HostDebugOutput("Byte Run\n\n");
    const PicturePlace place = FlicPlace();
    const int64_t width = place.w;
    const int64_t height = place.h;
    FlicCursor cursor{dataOffset, dataEnd};
    for (int64_t y = 0; y < height; ++y) {
        if (!Take(&cursor, 1)) return;  // the old packet count, not used
        for (int64_t x = 0; x < width;) {
            uint8_t countByte = 0;
            if (!TakeByte(&cursor, &countByte)) return;
            // Signed count: negative gives that many literal bytes, and zero or positive gives one
            // colour byte repeated; a zero count consumes its colour byte but draws nothing and
            // leaves x where it is.
            const auto count = static_cast<int8_t>(countByte);
            if (count < 0) {
                const uint8_t* literal = Take(&cursor, static_cast<uint32_t>(-count));
                if (!literal) return;
                PutAnimationRun(place, x, y, literal, -count, 0);
                x += -count;
            } else {
                uint8_t colour = 0;
                if (!TakeByte(&cursor, &colour)) return;
                PutAnimationRun(place, x, y, nullptr, count, colour);
                x += count;
            }
        }
    }
}

void DecodeFlicCopy(uint32_t dataOffset, uint32_t dataEnd) {
    HostDebugOutput("Fli Copy\n\n");
    const PicturePlace place = FlicPlace();
    const int64_t width = place.w;
    const int64_t height = place.h;
    FlicCursor cursor{dataOffset, dataEnd};
    for (int64_t y = 0; y < height; ++y) {
        // dataOffset never passes dataEnd, because DecodeFlicChunk only passes a size of at least
        // the 6-byte head, so this difference does not wrap.
        const uint32_t left = cursor.end - cursor.at;
        const auto n = static_cast<uint32_t>(std::min<int64_t>(width, left));
        PutAnimationRun(place, 0, y, Take(&cursor, n), n, 0);
        // A short row is drawn as far as the data goes, then the chunk ends.
        if (n < width) return;
    }
}

void DecodeFlicDelta(uint32_t dataOffset, uint32_t dataEnd) {
    HostDebugOutput("Delta Flc\n\n");
    const PicturePlace place = FlicPlace();
    const int64_t width = place.w;
    FlicCursor cursor{dataOffset, dataEnd};
    uint16_t lines = 0;
    // Only lines that reach a packet count use up this count; skip and last-pixel words do not.
    if (!TakeWord(&cursor, &lines)) return;
    int64_t y = 0;
    for (uint32_t line = 0; line < lines; ++line, ++y) {
        int32_t lastPixel = -1;
        uint16_t word = 0;
        for (;;) {
            // Reads line words until a packet count comes; words of type 01 match no branch and
            // are passed over.
            if (!TakeWord(&cursor, &word)) return;
            const uint16_t opcode = word & OPCODE_MASK;
            if (opcode == OPCODE_PACKETS) break;
            if (opcode == OPCODE_SKIP_LINES) {
                // The skip is stored as a negative 16-bit number: 0xFFFD gives 65536 - 65533 = 3
                // lines.
                y += 65536 - word;
            } else if (opcode == OPCODE_LAST_PIXEL) {
                lastPixel = word & 0xFF;
            }
        }
        int64_t x = 0;
        // word still holds the packet-count word that ended the loop above.
        for (uint16_t packet = 0; packet < word; ++packet) {
            uint8_t skip = 0, countByte = 0;
            if (!TakeByte(&cursor, &skip) || !TakeByte(&cursor, &countByte)) return;
            x += skip;
            const auto count = static_cast<int8_t>(countByte);
            if (count > 0) {
                // A positive count means that many pairs of pixels, 2 * count bytes.
                const uint8_t* pixels = Take(&cursor, 2u * static_cast<uint32_t>(count));
                if (!pixels) return;
                PutAnimationRun(place, x, y, pixels, 2 * count, 0);
                x += 2 * count;
            } else if (count < 0) {
                const uint8_t* pair = Take(&cursor, 2);
                if (!pair) return;
                // One pair repeated -count times; a count of 0 draws nothing and moves nowhere.
                for (int32_t n = 0; n < -count; ++n, x += 2) PutAnimationRun(place, x, y, pair, 2, 0);
            }
        }
        if (lastPixel >= 0) {
            // The last-pixel word's low byte is drawn at the line's last column after its packets,
            // so it wins over them.
            PutAnimationRun(place, width - 1, y, nullptr, 1, static_cast<uint8_t>(lastPixel));
        }
    }
}
