// Where the frame sits in the saver's client area, and how large it is.
#pragma once

#include <cstdint>

constexpr int32_t DESIGN_WIDTH = 800;
constexpr int32_t DESIGN_HEIGHT = 600;
constexpr int32_t DESIGN_DPI = 96;

struct FramePlacement {
    int32_t X;
    int32_t Y;
    int32_t Width;
    int32_t Height;
};

// The whole-number factor by which the 800 x 600 design is drawn on a screen of this many dots
// per inch: 1 up to 191 dpi, 2 from 192 (200 %), and so on, but never more than fits the client.
int32_t DesignScale(int32_t dpi, int32_t clientWidth, int32_t clientHeight);
// Stretched, the frame is the client area; otherwise the design at its scale, centred.
FramePlacement PlaceFrame(int32_t clientWidth, int32_t clientHeight, uint32_t stretch, int32_t dpi);
