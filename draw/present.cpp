// Getting the frame onto the window: through the memory DC's device bitmap with the paced
// dissolve, or straight from the frame buffer.
#include <algorithm>
#include <array>
#include <cstring>

#include "core/pacing.h"
#include "draw/frame.h"

namespace {

// DIB rows are padded to 4 bytes while frame rows are exactly FrameWidth apart; a frame of
// another width is presented through this copy, made once per present and kept for the next.
std::vector<uint8_t> PaddedCopy;
// A rectangle of such a frame, with its own header and colour table; kept for the next one.
std::vector<uint8_t> RectPixels;
std::array<uint8_t, FRAME_INFO_HEADER_BYTES + FRAME_COLOUR_TABLE_BYTES> RectInfo;

}  // namespace

const uint8_t* PresentablePixels() {
    const SaverStateRecord& s = SaverState;
    if (!s.FrameBuffer || s.FrameWidth <= 0 || s.FrameHeight <= 0) return nullptr;
    if (s.FrameWidth % 4 == 0) return s.FrameBuffer;
    const size_t width = static_cast<size_t>(s.FrameWidth);
    const size_t stride = (width + 3) / 4 * 4;
    PaddedCopy.resize(stride * static_cast<size_t>(s.FrameHeight));
    for (int32_t r = 0; r < s.FrameHeight; ++r) {
        std::memcpy(PaddedCopy.data() + r * stride, s.FrameBuffer + r * width, width);
    }
    return PaddedCopy.data();
}

void RefreshFrameBitmap() {
    SaverStateRecord& s = SaverState;
    const uint8_t* pixels = PresentablePixels();
    if (!pixels || !s.MemoryDC) return;
    HostSelectObject(s.MemoryDC, s.SavedMemoryBitmap);
    if (s.FrameBitmap) HostDeleteObject(s.FrameBitmap);
    s.FrameBitmap = HostCreateDIBitmap(s.WindowDC, s.FrameDib.BitmapInfo, pixels);
    s.SavedMemoryBitmap = HostSelectObject(s.MemoryDC, s.FrameBitmap);
}

void PresentFrame(int32_t firstRow, int32_t lastRow, int32_t x, int32_t width, int32_t refresh) {
    SaverStateRecord& s = SaverState;
    if (refresh) RefreshFrameBitmap();
    const size_t rows = std::min(DissolveOrder.size(), static_cast<size_t>(std::max(s.FrameHeight, 0)));
    // Three rows a group up to the design height; a taller frame shares its rows out over the
    // design height's groups, so a page turns in the same time on every screen.
    const bool tall = rows > size_t{LOGICAL_HEIGHT};
    const size_t groups = tall ? DISSOLVE_GROUPS : (rows + PRESENT_GROUP_ROWS - 1) / PRESENT_GROUP_ROWS;
    size_t first = 0;
    for (size_t group = 1; group <= groups; ++group) {
        const size_t end = tall ? group * rows / DISSOLVE_GROUPS : std::min(group * PRESENT_GROUP_ROWS, rows);
        const uint32_t start = HostTimeGetTime();
        for (size_t i = first; i < end; ++i) {
            const int32_t row = DissolveOrder[i];
            if (row < firstRow || row > lastRow) continue;
            HostBitBlt(s.WindowDC, x + s.FrameX, s.FrameY + row, width, 1, s.MemoryDC, x, row);
        }
        first = end;
        WaitSince(start, PRESENT_GROUP_MS);
    }
}

void PresentFrameDirect() {
    const SaverStateRecord& s = SaverState;
    const uint8_t* pixels = PresentablePixels();
    if (!pixels) return;
    HostSetDIBitsToDevice(s.WindowDC, s.FrameX, s.FrameY, s.FrameWidth, s.FrameHeight, 0, s.FrameHeight, s.FrameHeight,
                          s.FrameHeight, pixels, s.FrameDib.BitmapInfo);
}

void PresentFrameRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    const SaverStateRecord& s = SaverState;
    const int32_t left = std::max(x, 0);
    const int32_t top = std::max(y, 0);
    const int32_t right = static_cast<int32_t>(std::min<int64_t>(int64_t{x} + width, s.FrameWidth));
    const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{y} + height, s.FrameHeight));
    if (left >= right || top >= bottom || !s.FrameBuffer || !s.FrameDib.BitmapInfo) return;
    if (s.FrameWidth % 4 == 0) {
        // DIB source rows count from the image's bottom edge.
        HostSetDIBitsToDevice(s.WindowDC, s.FrameX + left, s.FrameY + top, right - left, bottom - top, left,
                              s.FrameHeight - bottom, 0, s.FrameHeight, s.FrameBuffer, s.FrameDib.BitmapInfo);
        return;
    }
    // Frame rows are not DIB rows: the rectangle goes as a little DIB of its own, at the cost of
    // its own size rather than the frame's.
    const int32_t columns = right - left;
    const int32_t rows = bottom - top;
    const size_t stride = (static_cast<size_t>(columns) + 3) / 4 * 4;
    RectPixels.resize(std::max(RectPixels.size(), stride * static_cast<size_t>(rows)));
    for (int32_t r = 0; r < rows; ++r) {
        std::memcpy(RectPixels.data() + static_cast<size_t>(r) * stride,
                    s.FrameBuffer + static_cast<size_t>(top + r) * static_cast<size_t>(s.FrameWidth) + left,
                    static_cast<size_t>(columns));
    }
    std::memcpy(RectInfo.data(), s.FrameDib.BitmapInfo, RectInfo.size());
    const int32_t topDownRows = -rows;
    std::memcpy(RectInfo.data() + 4, &columns, sizeof columns);
    std::memcpy(RectInfo.data() + 8, &topDownRows, sizeof topDownRows);
    HostSetDIBitsToDevice(s.WindowDC, s.FrameX + left, s.FrameY + top, columns, rows, 0, 0, 0, rows, RectPixels.data(),
                          RectInfo.data());
}
