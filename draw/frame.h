// The frame: an 8-bit top-down bitmap-file image in one block, the logical 800 x 600 canvas
// mapped onto it through four tables, and its presentation to the saver window.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/saver_state.h"

constexpr int32_t LOGICAL_WIDTH = 800;
constexpr int32_t LOGICAL_HEIGHT = 600;
constexpr size_t FRAME_FILE_HEADER_BYTES = 14;
constexpr size_t FRAME_INFO_HEADER_BYTES = 40;
constexpr size_t FRAME_COLOUR_TABLE_BYTES = 1024;
constexpr size_t FRAME_PIXELS_OFFSET = FRAME_FILE_HEADER_BYTES + FRAME_INFO_HEADER_BYTES + FRAME_COLOUR_TABLE_BYTES;
constexpr uint32_t PRESENT_GROUP_ROWS = 3;
constexpr uint32_t PRESENT_GROUP_MS = 2;
// The groups of a dissolve at the design height; taller frames present in as many.
constexpr uint32_t DISSOLVE_GROUPS = LOGICAL_HEIGHT / PRESENT_GROUP_ROWS;

// A share of a frame size (0.055 of the width, say), truncated toward zero.
inline int32_t FrameShare(int32_t size, double share) { return static_cast<int32_t>(size * share); }
// The width of the 4:3 area that fits the frame. Type and the pictures beside it are sized from
// it rather than from the width, so a page of any shape holds what it holds at 800 x 600.
inline int32_t TypeWidth(int32_t width, int32_t height) {
    return static_cast<int32_t>(std::min<int64_t>(width, int64_t{height} * LOGICAL_WIDTH / LOGICAL_HEIGHT));
}

// Physical position and size of each logical row and column.
extern int32_t RowStart[LOGICAL_HEIGHT + 1];
extern int32_t ColStart[LOGICAL_WIDTH + 1];
extern int32_t RowHeight[LOGICAL_HEIGHT];
extern int32_t ColWidth[LOGICAL_WIDTH];
// The order in which PresentFrame copies the physical rows: every row exactly once.
extern std::vector<int32_t> DissolveOrder;

// Builds every drawing table from the frame geometry and the master palette: the canvas
// tables, the dissolve order, the spin and noise tables and the four colour ramps.
void InitDrawTables();
// The canvas tables and the dissolve order alone.
void BuildCanvasTables();

// Allocates and fills the frame block for FrameWidth x FrameHeight, its colour table from the
// logical palette; the frame buffer is its pixels. 1 on success.
int32_t CreateFrameDib(FrameDibRecord* dib);
// Frees the block and clears the record (and the frame buffer when it was this block's).
void FreeFrameDib(FrameDibRecord* dib);

// Every physical pixel of logical pixel (x, y) gets the colour; off the canvas nothing happens.
void PutLogicalPixel(int32_t x, int32_t y, uint8_t colour);
// Logical pixels (x + i, y) for i in [0, count) get source[i x step]; with keyed set, pixels of
// KEY_COLOUR are left out. Clipped to the canvas.
void PutLogicalRow(int32_t x, int32_t y, const uint8_t* source, int32_t count, int32_t step, int32_t keyed);
// Logical pixels (x + i, y) for i in [0, count) get one colour. Clipped to the canvas.
void FillLogicalRun(int32_t x, int32_t y, int32_t count, uint8_t colour);

// Converts the frame into a new device bitmap in the memory DC (it shows the frame exactly).
void RefreshFrameBitmap();
// Copies rows firstRow..lastRow, columns x..x + width - 1, of the memory DC to the window in
// the dissolve order, three rows every 2 ms (on frames taller than 600 rows, a 200th of the rows
// every 2 ms); rows outside the range still take their time.
void PresentFrame(int32_t firstRow, int32_t lastRow, int32_t x, int32_t width, int32_t refresh);
// Shows the whole frame on the window at once, straight from the frame buffer.
void PresentFrameDirect();
// Shows one rectangle of the frame (physical coordinates) at once; clipped to the frame.
void PresentFrameRect(int32_t x, int32_t y, int32_t width, int32_t height);
// The frame's pixels as the DIB calls take them: rows padded to 4 bytes. The frame buffer
// itself when its width is a multiple of 4, otherwise a padded copy made now.
const uint8_t* PresentablePixels();
