// Pictures keep their shape. Every bitmap and animation frame is drawn through a PicturePlace:
// one scale across and down, that of the 4:3 area that fits the frame (the scale the type takes
// from TypeWidth), the picture centred in the rectangle its logical box has on the stretched
// canvas. Panels, ramps and rules stretch around it; the picture never does. On a 4:3 frame the
// place is the canvas itself, pixel for pixel.
//
// This is the one way to draw a picture at a uniform scale: anything with a shape (a photograph's
// middle, a portrait, a key cap) goes through here rather than a scale of its own.
#pragma once

#include <cstdint>

// Picture pixel (c, r) covers physical columns Scaled(x + c) + left .. Scaled(x + c + 1) + left
// (right excluded) and rows likewise from top, where Scaled(v) is v x TypeWidth / 800 rounded
// down: the same grid across and down.
struct PicturePlace {
    int32_t x, y, w, h;  // the logical box
    int32_t left, top;   // physical offsets of the uniform grid
    int32_t scale;       // TypeWidth of the frame the place was made for
};

// A physical rectangle, right and bottom excluded.
struct PictureArea {
    int32_t left, top, right, bottom;
};

// The place of a w x h picture whose box on the logical canvas starts at (x, y).
PicturePlace PlacePicture(int32_t x, int32_t y, int32_t w, int32_t h);
// The physical rectangle the whole picture covers (it may reach past the frame).
PictureArea PictureAreaOf(const PicturePlace& place);
// Picture pixels (c + i, r) for i in [0, count) get source[i x step]; pixels of colour key are
// left out (key -1: none). Clipped to the picture and the frame.
void PutPictureRow(const PicturePlace& place, int32_t c, int32_t r, const uint8_t* source, int32_t count, int32_t step,
                   int32_t key);
// Picture pixels (c + i, r) for i in [0, count) get one colour. Clipped to the picture and the frame.
void FillPictureRun(const PicturePlace& place, int32_t c, int32_t r, int32_t count, uint8_t colour);

// Told of every picture drawn: its size in its own pixels and the physical rectangle it covers.
// Tests watch through it that nothing changes shape; null (the saver's own case) costs nothing.
using PictureWatcher = void (*)(int32_t sourceWidth, int32_t sourceHeight, PictureArea area);
extern PictureWatcher WatchPictures;
// Tells the watcher, if any, of a picture drawn at place.
void TellPictureDrawn(const PicturePlace& place);
