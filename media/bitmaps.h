// 8-bit bitmap resources into plain top-down pixel buffers, the photographs scaled into the
// backdrop, and the one shared palette.
#pragma once

#include <cstdint>

#include "platform/host.h"

constexpr int32_t PHOTO_WIDTH = 800;
constexpr int32_t PHOTO_HEIGHT = 600;
constexpr uint32_t BITMAP_COLOUR_TABLE_BYTES = 1024;
constexpr uint32_t BACKDROP_SLICE_STEP = 32;

// Copies the w x h pixels of bitmap resource `name` into dest turned top-down and, with
// withPalette set, its colour table into the master palette. A missing resource writes
// "\nFindResource failed." and gives 1 with nothing copied; a resource that cannot be loaded,
// or that is too short for the picture (the rows it has are still copied), gives 0.
int32_t LoadBitmapResource(HostModule module, uint8_t* dest, int32_t w, int32_t h, const char* name,
                           int32_t withPalette);
// Scales the 800 x 600 photograph `name` by nearest neighbour into the w x h buffer dest: all
// rows, or with interlaced set the rows startRow, startRow + 32, ... Results as above.
int32_t LoadBackdrop(HostModule module, uint8_t* dest, int32_t w, int32_t h, const char* name, int32_t startRow,
                     int32_t interlaced);
// The logical palette from the master palette; entry 0 black and entry 255 white.
void BuildLogPalette();
// Makes the frame's colour table the palette of both device contexts, entry 255 white.
void RealizeFramePalette();
