// What a page scene put on the window, seen through the frame's canvas tables and colour
// table: pictures compared logical pixel by logical pixel, and the band under a page.
#pragma once

#include <cstdint>
#include <vector>

#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/sprites.h"
#include "media/flic.h"
#include "platform/headless/headless.h"

struct LogicalRect {
    int32_t x, y, w, h;
};

// The window colour (0x00BBGGRR) of a frame palette index.
inline uint32_t FrameColour(uint8_t index) {
    const uint8_t* entry = SaverState.FrameDib.ColourTable + 4 * index;  // blue, green, red, 0
    return uint32_t{entry[0]} << 16 | uint32_t{entry[1]} << 8 | entry[2];
}

// Logical pixels of r that have physical pixels, every step-th in each direction, as calls of
// visit(column, row, physical x, physical y).
template <typename Visit>
void ForEachShownPixel(LogicalRect r, int32_t step, Visit visit) {
    for (int32_t row = 0; row < r.h; row += step) {
        const int32_t y = r.y + row;
        if (y < 0 || y >= LOGICAL_HEIGHT || RowHeight[y] == 0) continue;
        for (int32_t column = 0; column < r.w; column += step) {
            const int32_t x = r.x + column;
            if (x < 0 || x >= LOGICAL_WIDTH || ColWidth[x] == 0) continue;
            visit(column, row, ColStart[x], RowStart[y]);
        }
    }
}

// Window pixels that differ from a r.w x r.h picture placed at r (key-colour pixels skipped
// when keyed), looked at every step-th logical pixel.
inline int32_t PictureMismatches(HostWindow window, const uint8_t* picture, LogicalRect r, int32_t keyed,
                                 int32_t step = 3) {
    const SaverStateRecord& s = SaverState;
    int32_t mismatches = 0;
    ForEachShownPixel(r, step, [&](int32_t column, int32_t row, int32_t px, int32_t py) {
        const uint8_t index = picture[row * r.w + column];
        if (keyed && index == KEY_COLOUR) return;
        if (HeadlessWindowPixel(window, s.FrameX + px, s.FrameY + py) != FrameColour(index)) ++mismatches;
    });
    return mismatches;
}

// The logical picture in r of the frame buffer.
inline std::vector<uint8_t> FramePicture(LogicalRect r) {
    const SaverStateRecord& s = SaverState;
    std::vector<uint8_t> picture(static_cast<size_t>(r.w) * r.h, 0);
    ForEachShownPixel(r, 1, [&](int32_t column, int32_t row, int32_t px, int32_t py) {
        picture[static_cast<size_t>(row) * r.w + column] = s.FrameBuffer[static_cast<size_t>(py) * s.FrameWidth + px];
    });
    return picture;
}

// Every frame of an animation as the player draws it at r's corner: frame k - 1 is picture k.
inline std::vector<std::vector<uint8_t>> AnimationPictures(const char* name, LogicalRect r) {
    SaverStateRecord& s = SaverState;
    s.FlicOriginX = r.x;
    s.FlicOriginY = r.y;
    std::vector<std::vector<uint8_t>> pictures;
    if (!OpenFlic(s.ModuleInstance, name)) return pictures;
    const int32_t frames = s.FlicData[6] | s.FlicData[7] << 8;
    s.FlicOffset = FLIC_HEADER_SIZE;
    s.FlicFrameCount = 0;
    s.FlicOffset += PlayFlicFrame(s.FlicOffset);  // the prefix entry
    while (s.FlicFrameCount < frames) {
        const uint32_t size = PlayFlicFrame(s.FlicOffset);
        if (size == 0) break;
        s.FlicOffset += size;
        pictures.push_back(FramePicture(r));
    }
    return pictures;
}

// Which of the pictures the window shows at r: its number from 1, 0 for none. A coarse look
// picks the candidate, a close one confirms it.
inline int32_t PictureShown(HostWindow window, const std::vector<std::vector<uint8_t>>& pictures, LogicalRect r) {
    for (size_t k = 0; k < pictures.size(); ++k) {
        if (PictureMismatches(window, pictures[k].data(), r, 0, 17) != 0) continue;
        if (PictureMismatches(window, pictures[k].data(), r, 0) == 0) return static_cast<int32_t>(k + 1);
    }
    return 0;
}

// The window's rows below trunc(0.82 x H) of the frame: the prompt and the menu bar.
inline std::vector<uint32_t> WindowFoot(HostWindow window) {
    const SaverStateRecord& s = SaverState;
    std::vector<uint32_t> pixels;
    for (int32_t y = static_cast<int32_t>(s.FrameHeight * 0.82) + 1; y < s.FrameHeight; ++y) {
        for (int32_t x = 0; x < s.FrameWidth; ++x) pixels.push_back(HeadlessWindowPixel(window, s.FrameX + x, s.FrameY + y));
    }
    return pixels;
}
