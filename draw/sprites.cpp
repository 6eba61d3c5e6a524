// Sprites and picture blits, each a picture drawn at the frame's one scale (draw/picture.h).
#include <algorithm>

#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/picture.h"
#include "draw/sprites.h"

namespace {

// Frames outside 0..19 wrap round rather than read past the ball animation.
const uint8_t* BallFrame(int32_t frame) {
    const int32_t n = (frame % BALL_FRAME_COUNT + BALL_FRAME_COUNT) % BALL_FRAME_COUNT;
    return SaverState.BallAnimImage + BALL_FRAME_SIZE * n;
}

// An n x n sprite into the box at (x, y): every step-th pixel of every step-th row of a buffer
// pitch pixels wide; key colour left out.
void DrawSquare(const uint8_t* source, int32_t pitch, int32_t x, int32_t y, int32_t n, int32_t step) {
    const PicturePlace place = PlacePicture(x, y, n, n);
    for (int32_t r = 0; r < n; ++r) PutPictureRow(place, 0, r, source + step * r * pitch, n, step, KEY_COLOUR);
    TellPictureDrawn(place);
}

}  // namespace

void DrawBall(int32_t x, int32_t y, int32_t frame) { DrawSquare(BallFrame(frame), BALLANIM_WIDTH, x, y, BALL_FRAME_SIZE, 1); }

void DrawBallSmall(int32_t x, int32_t y, int32_t frame) {
    DrawSquare(BallFrame(frame), BALLANIM_WIDTH, x, y, BALL_FRAME_SIZE / 2, 2);
}

void BlitImage(const uint8_t* src, int32_t x, int32_t y, int32_t w, int32_t h, int32_t keyed) {
    if (!src || w <= 0 || h <= 0) return;
    const PicturePlace place = PlacePicture(x, y, w, h);
    for (int32_t r = 0; r < h; ++r) {
        PutPictureRow(place, 0, r, src + static_cast<size_t>(r) * static_cast<size_t>(w), w, 1, keyed ? KEY_COLOUR : -1);
    }
    TellPictureDrawn(place);
}
