// Sprites and picture blits on the logical canvas.
#include <algorithm>

#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/sprites.h"

namespace {

// Frames outside 0..19 wrap round rather than read past the ball animation.
const uint8_t* BallFrame(int32_t frame) {
    const int32_t n = (frame % BALL_FRAME_COUNT + BALL_FRAME_COUNT) % BALL_FRAME_COUNT;
    return SaverState.BallAnimImage + BALL_FRAME_SIZE * n;
}

}  // namespace

void DrawBall(int32_t x, int32_t y, int32_t frame) {
    const uint8_t* source = BallFrame(frame);
    for (int32_t r = 0; r < BALL_FRAME_SIZE; ++r) {
        PutLogicalRow(x, y + r, source + r * BALLANIM_WIDTH, BALL_FRAME_SIZE, 1, 1);
    }
}

void DrawBallSmall(int32_t x, int32_t y, int32_t frame) {
    const uint8_t* source = BallFrame(frame);
    for (int32_t r = 0; r < BALL_FRAME_SIZE / 2; ++r) {
        PutLogicalRow(x, y + r, source + 2 * r * BALLANIM_WIDTH, BALL_FRAME_SIZE / 2, 2, 1);
    }
}

void DrawMenuBar() {
    for (int32_t r = 0; r < MENU_HEIGHT; ++r) {
        PutLogicalRow(0, MENU_BAR_TOP + r, SaverState.MenuImage + r * MENU_WIDTH, MENU_WIDTH, 1, 0);
    }
}

void BlitImage(const uint8_t* src, int32_t x, int32_t y, int32_t w, int32_t h, int32_t keyed) {
    if (!src || w <= 0 || h <= 0) return;
    // Only the rows that can land on the canvas are visited.
    const int64_t first = std::max<int64_t>(0, -int64_t{y});
    const int64_t last = std::min<int64_t>(h, int64_t{LOGICAL_HEIGHT} - y);
    for (int64_t r = first; r < last; ++r) {
        PutLogicalRow(x, static_cast<int32_t>(y + r), src + static_cast<size_t>(r) * static_cast<size_t>(w), w, 1, keyed);
    }
}
