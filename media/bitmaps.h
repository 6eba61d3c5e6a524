// 8-bit bitmap resources into plain top-down pixel buffers, the photographs scaled into the
// backdrop, and the one shared palette.
#pragma once

#include <cstdint>

#include "platform/host.h"

constexpr int32_t PHOTO_WIDTH = 800;
constexpr int32_t PHOTO_HEIGHT = 600;
constexpr uint32_t BITMAP_COLOUR_TABLE_BYTES = 1024;
constexpr uint32_t BACKDROP_SLICE_STEP = 32;
// A wide photograph's two side strips, side by side in one picture `name`SIDES of
// 2 x PHOTO_SIDE_WIDTH x PHOTO_HEIGHT: the left strip, then the right one.
constexpr int32_t PHOTO_SIDE_WIDTH = 320;

// Where the photograph's 800 x 600 lies on a w x h buffer, in its pixels.
struct PhotoPlace {
    int32_t left, top, width, height;
};
PhotoPlace PlacePhotograph(int32_t w, int32_t h);

// Copies the w x h pixels of bitmap resource `name` into dest turned top-down and, with
// withPalette set, its colour table into the master palette. A missing resource writes
// "\nFindResource failed." and gives 1 with nothing copied; a resource that cannot be loaded,
// or that is too short for the picture (the rows it has are still copied), gives 0.
int32_t LoadBitmapResource(HostModule module, uint8_t* dest, int32_t w, int32_t h, const char* name,
                           int32_t withPalette);
// Scales the 800 x 600 photograph `name` by nearest neighbour into the w x h buffer dest at one
// scale across and down (the 4:3 area that fits the buffer, centred), and fills what lies
// beyond its edges: from its side strips `name`SIDES where they continue it, else by a
// mirrored, blurred and darkened copy. All rows, or with interlaced set the rows startRow,
// startRow + 32, ...; the sides are made once per photograph. Results as above.
int32_t LoadBackdrop(HostModule module, uint8_t* dest, int32_t w, int32_t h, const char* name, int32_t startRow,
                     int32_t interlaced);
// The logical palette from the master palette; entry 0 black and entry 255 white.
void BuildLogPalette();
// Makes the frame's colour table the palette of both device contexts, entry 255 white.
void RealizeFramePalette();
