// The logical 800 x 600 canvas on the physical frame: each logical pixel is the block of
// physical pixels that the row and column tables give it (none, one or several).
#include <algorithm>
#include <cstring>

#include "draw/frame.h"
#include "draw/sprites.h"

int32_t RowStart[LOGICAL_HEIGHT + 1];
int32_t ColStart[LOGICAL_WIDTH + 1];
int32_t RowHeight[LOGICAL_HEIGHT];
int32_t ColWidth[LOGICAL_WIDTH];
std::vector<int32_t> DissolveOrder;

namespace {

constexpr int32_t DISSOLVE_STRIDE = 7;

// The frame size the tables were built for; drawing into a frame of another size would
// address pixels it does not have, so it draws nothing.
int32_t TableWidth = 0;
int32_t TableHeight = 0;

bool CanvasReady() {
    const SaverStateRecord& s = SaverState;
    return s.FrameBuffer && s.FrameWidth == TableWidth && s.FrameHeight == TableHeight && TableWidth > 0 &&
           TableHeight > 0;
}

// Every row once, seven rows apart. When the height is a multiple of 7 the plain stride would
// come back to row 0 after a seventh of the rows, so each pass starts one row further down.
void BuildDissolveOrder(int32_t height) {
    DissolveOrder.resize(static_cast<size_t>(std::max(height, 0)));
    const int64_t passLength = height / DISSOLVE_STRIDE;
    const bool multiple = height % DISSOLVE_STRIDE == 0;
    for (int64_t i = 0; i < height; ++i) {
        DissolveOrder[static_cast<size_t>(i)] =
            multiple ? static_cast<int32_t>(DISSOLVE_STRIDE * (i % passLength) + i / passLength)
                     : static_cast<int32_t>(DISSOLVE_STRIDE * i % height);
    }
}

}  // namespace

void BuildCanvasTables() {
    const SaverStateRecord& s = SaverState;
    // Exact integer shares: the floating-point product x * 0.00125 * W falls just short of whole
    // numbers (29 * 0.00125 * 800 is 28.999...), which at 800 wide left eleven logical columns
    // without a physical one and doubled their neighbours.
    for (int32_t y = 0; y <= LOGICAL_HEIGHT; ++y) {
        RowStart[y] = static_cast<int32_t>(int64_t{y} * s.FrameHeight / LOGICAL_HEIGHT);
    }
    for (int32_t x = 0; x <= LOGICAL_WIDTH; ++x) {
        ColStart[x] = static_cast<int32_t>(int64_t{x} * s.FrameWidth / LOGICAL_WIDTH);
    }
    for (int32_t y = 0; y < LOGICAL_HEIGHT; ++y) RowHeight[y] = RowStart[y + 1] - RowStart[y];
    for (int32_t x = 0; x < LOGICAL_WIDTH; ++x) ColWidth[x] = ColStart[x + 1] - ColStart[x];
    BuildDissolveOrder(s.FrameHeight);
    TableWidth = s.FrameWidth;
    TableHeight = s.FrameHeight;
}

void PutLogicalPixel(int32_t x, int32_t y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= LOGICAL_WIDTH || y >= LOGICAL_HEIGHT || !CanvasReady()) return;
    const size_t pitch = static_cast<size_t>(TableWidth);
    uint8_t* at = SaverState.FrameBuffer + static_cast<size_t>(RowStart[y]) * pitch + ColStart[x];
    for (int32_t j = 0; j < RowHeight[y]; ++j, at += pitch) std::memset(at, colour, static_cast<size_t>(ColWidth[x]));
}

void PutLogicalRow(int32_t x, int32_t y, const uint8_t* source, int32_t count, int32_t step, int32_t keyed) {
    if (!source || y < 0 || y >= LOGICAL_HEIGHT || count <= 0 || RowHeight[y] <= 0 || !CanvasReady()) return;
    const int64_t first = std::max<int64_t>(0, -int64_t{x});
    const int64_t last = std::min<int64_t>(count, int64_t{LOGICAL_WIDTH} - x);
    if (first >= last) return;
    const size_t pitch = static_cast<size_t>(TableWidth);
    uint8_t* top = SaverState.FrameBuffer + static_cast<size_t>(RowStart[y]) * pitch;
    const int32_t rows = keyed ? RowHeight[y] : 1;
    for (int32_t j = 0; j < rows; ++j) {
        uint8_t* row = top + j * pitch;
        const uint8_t* in = source + first * step;
        for (int64_t i = first; i < last; ++i, in += step) {
            const int32_t lx = static_cast<int32_t>(x + i);
            const uint8_t p = *in;
            if (keyed && p == KEY_COLOUR) continue;
            uint8_t* out = row + ColStart[lx];
            for (int32_t k = 0; k < ColWidth[lx]; ++k) out[k] = p;
        }
    }
    if (keyed) return;
    // An opaque row is the same in every physical row of the logical row.
    const int32_t left = ColStart[x + first];
    const size_t span = static_cast<size_t>(ColStart[x + last] - left);
    for (int32_t j = 1; j < RowHeight[y]; ++j) std::memcpy(top + j * pitch + left, top + left, span);
}

void FillLogicalRun(int32_t x, int32_t y, int32_t count, uint8_t colour) {
    if (y < 0 || y >= LOGICAL_HEIGHT || count <= 0 || RowHeight[y] <= 0 || !CanvasReady()) return;
    const int64_t first = std::max<int64_t>(x, 0);
    const int64_t last = std::min<int64_t>(int64_t{x} + count, LOGICAL_WIDTH);
    if (first >= last) return;
    const size_t pitch = static_cast<size_t>(TableWidth);
    const int32_t left = ColStart[first];
    const size_t span = static_cast<size_t>(ColStart[last] - left);
    uint8_t* at = SaverState.FrameBuffer + static_cast<size_t>(RowStart[y]) * pitch + left;
    for (int32_t j = 0; j < RowHeight[y]; ++j, at += pitch) std::memset(at, colour, span);
}
