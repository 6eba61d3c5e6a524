// Pictures on the frame at one scale across and down, centred in their boxes.
#include "draw/picture.h"

#include <algorithm>
#include <cstring>

#include "core/saver_state.h"
#include "draw/frame.h"

PictureWatcher WatchPictures = nullptr;

namespace {

// a x b / c rounded toward minus infinity (boxes may start left of or above the canvas).
int64_t FloorShare(int64_t a, int64_t b, int64_t c) {
    // Rounds toward minus infinity for c > 0; a = -1, b = 600, c = 800 gives p = -600 and -((600 +
    // 799) / 800) = -1 rather than the 0 plain division would give.
    const int64_t p = a * b;
    return p >= 0 ? p / c : -((-p + c - 1) / c);
}

// Both axes divide by LOGICAL_WIDTH, so a step across and a step down cover the same number of
// physical pixels.
int64_t Scaled(int64_t v, int32_t scale) { return FloorShare(v, scale, LOGICAL_WIDTH); }

// Where the grid starts so that [Scaled(from), Scaled(from + size)) sits in the middle of the
// stretched span [from x frame / logical, (from + size) x frame / logical).
int32_t CentredOffset(int32_t from, int32_t size, int32_t frame, int32_t logical, int32_t scale) {
    // spanStart and span are the box's start and length on the stretched canvas, and picture is
    // its length on the uniform grid; with from 0, size 800, frame 1280, logical 800 and scale 960
    // this returns 0 + (1280 - 960) / 2 - 0 = 160.
    const int64_t spanStart = FloorShare(from, frame, logical);
    const int64_t span = FloorShare(int64_t{from} + size, frame, logical) - spanStart;
    const int64_t picture = Scaled(int64_t{from} + size, scale) - Scaled(from, scale);
    // Subtracting Scaled(from) makes left + Scaled(from) land at the centred start; when the
    // picture is longer than the span the difference is negative and the picture overhangs both
    // ends.
    return static_cast<int32_t>(spanStart + (span - picture) / 2 - Scaled(from, scale));
}

}  // namespace

PicturePlace PlacePicture(int32_t x, int32_t y, int32_t w, int32_t h) {
    const SaverStateRecord& s = SaverState;
    // The scale is stored in the place, so every later call for this place uses this grid.
    const int32_t scale = TypeWidth(s.FrameWidth, s.FrameHeight);
    return {x,
            y,
            w,
            h,
            CentredOffset(x, w, s.FrameWidth, LOGICAL_WIDTH, scale),
            CentredOffset(y, h, s.FrameHeight, LOGICAL_HEIGHT, scale),
            scale};
}

PictureArea PictureAreaOf(const PicturePlace& p) {
    // Each edge is the offset plus Scaled of the box edge, the same sums PutPictureRow and
    // FillPictureRun use, so the area matches what they cover before clipping.
    return {static_cast<int32_t>(p.left + Scaled(p.x, p.scale)), static_cast<int32_t>(p.top + Scaled(p.y, p.scale)),
            static_cast<int32_t>(p.left + Scaled(int64_t{p.x} + p.w, p.scale)),
            static_cast<int32_t>(p.top + Scaled(int64_t{p.y} + p.h, p.scale))};
}

void TellPictureDrawn(const PicturePlace& place) {
    if (WatchPictures) WatchPictures(place.w, place.h, PictureAreaOf(place));
}

void PutPictureRow(const PicturePlace& p, int32_t c, int32_t r, const uint8_t* source, int32_t count, int32_t step,
                   int32_t key) {
    const SaverStateRecord& s = SaverState;
    if (!s.FrameBuffer || !source || r < 0 || r >= p.h || count <= 0) return;
    // Picture row r covers rows Scaled(y + r) to Scaled(y + r + 1) past top, clipped to the frame;
    // a row the scale gives no height returns below.
    const int64_t top = std::max<int64_t>(p.top + Scaled(int64_t{p.y} + r, p.scale), 0);
    const int64_t bottom = std::min<int64_t>(p.top + Scaled(int64_t{p.y} + r + 1, p.scale), s.FrameHeight);
    // A negative c skips the source pixels that fall left of the picture, and last stops at the
    // picture's right edge.
    const int64_t first = std::max<int64_t>(0, -int64_t{c});
    const int64_t last = std::min<int64_t>(count, int64_t{p.w} - c);
    if (top >= bottom || first >= last) return;
    const auto pitch = static_cast<size_t>(s.FrameWidth);
    // Keyed rows are drawn into every physical row; an opaque one is drawn once and copied.
    const int64_t drawnRows = key >= 0 ? bottom - top : 1;
    int64_t spanLeft = -1;
    int64_t spanRight = -1;
    for (int64_t j = 0; j < drawnRows; ++j) {
        uint8_t* row = s.FrameBuffer + static_cast<size_t>(top + j) * pitch;
        const uint8_t* in = source + first * step;
        int64_t x0 = p.left + Scaled(int64_t{p.x} + c + first, p.scale);
        for (int64_t i = first; i < last; ++i, in += step) {
            // Each pixel ends where the next one begins, so neighbouring pixels share edges with
            // neither gaps nor overlaps.
            const int64_t x1 = p.left + Scaled(int64_t{p.x} + c + i + 1, p.scale);
            const uint8_t colour = *in;
            const int64_t from = std::max<int64_t>(x0, 0);
            const int64_t to = std::min<int64_t>(x1, s.FrameWidth);
            if (from < to) {
                if (spanLeft < 0) spanLeft = from;
                spanRight = to;
                // A colour is 0..255, so key -1 never matches and every pixel is drawn.
                if (colour != key) std::memset(row + from, colour, static_cast<size_t>(to - from));
            }
            x0 = x1;
        }
    }
    // Keyed rows were each drawn in the loop; when nothing fell inside the frame there is nothing
    // to copy.
    if (key >= 0 || spanLeft < 0) return;
    uint8_t* firstRow = s.FrameBuffer + static_cast<size_t>(top) * pitch;
    for (int64_t j = 1; j < bottom - top; ++j) {
        std::memcpy(firstRow + j * pitch + spanLeft, firstRow + spanLeft, static_cast<size_t>(spanRight - spanLeft));
    }
}

void FillPictureRun(const PicturePlace& p, int32_t c, int32_t r, int32_t count, uint8_t colour) {
    const SaverStateRecord& s = SaverState;
    if (!s.FrameBuffer || r < 0 || r >= p.h || count <= 0) return;
    // Columns are clipped to the picture first and then turned into physical columns clipped to
    // the frame.
    const int64_t first = std::max<int64_t>(c, 0);
    const int64_t last = std::min<int64_t>(int64_t{c} + count, p.w);
    const int64_t top = std::max<int64_t>(p.top + Scaled(int64_t{p.y} + r, p.scale), 0);
    const int64_t bottom = std::min<int64_t>(p.top + Scaled(int64_t{p.y} + r + 1, p.scale), s.FrameHeight);
    const int64_t left = std::max<int64_t>(p.left + Scaled(int64_t{p.x} + first, p.scale), 0);
    const int64_t right = std::min<int64_t>(p.left + Scaled(int64_t{p.x} + last, p.scale), s.FrameWidth);
    if (first >= last || top >= bottom || left >= right) return;
    for (int64_t y = top; y < bottom; ++y) {
        std::memset(s.FrameBuffer + static_cast<size_t>(y) * s.FrameWidth + left, colour, static_cast<size_t>(right - left));
    }
}
