// Small pictures on the frame: ball frames, the badge, the menu bar and any picture buffer. All
// but the attract scene's twisting badge are drawn at the frame's one scale (draw/picture.h).
#pragma once

#include <cstdint>

// The transparent palette index of sprites and keyed blits.
constexpr uint8_t KEY_COLOUR = 250;
constexpr int32_t BALL_FRAME_SIZE = 80;
constexpr int32_t BALL_FRAME_COUNT = 20;
constexpr int32_t MENU_BAR_TOP = 529;

// An 80 x 80 logical ball sprite, frame 0..19 of the ball animation; key colour left out.
void DrawBall(int32_t x, int32_t y, int32_t frame);
// The same frame at 40 x 40 logical pixels (every second pixel of every second row).
void DrawBallSmall(int32_t x, int32_t y, int32_t frame);
// The badge scaled into the physical rectangle (x, y, w, h); key colour left out; clipped.
void DrawBadgeScaled(int32_t x, int32_t y, int32_t w, int32_t h);
// The badge turned about its vertical axis in bands of twistPeriod rows (physical pixels):
// badge pixel (c, r) goes to the scale x scale block at (x + SpinTable[k][c] x scale / divisor,
// y + r x scale / divisor), k starting at twistStart and advancing after every row r with
// r % twistPeriod == 0. Clipped to the frame.
void DrawBadgeTwisted(int32_t x, int32_t y, int32_t scale, int32_t divisor, int32_t twistStart, int32_t twistPeriod);
// The menu bar with its first row at logical row top (529 when fully up): its ground stretched
// across the frame, its key caps at the frame's one scale, each in the middle of its stretch.
void DrawMenuBar(int32_t top);
// A w x h picture in its box at logical (x, y); with keyed set, key-colour pixels are left out.
void BlitImage(const uint8_t* src, int32_t x, int32_t y, int32_t w, int32_t h, int32_t keyed);
