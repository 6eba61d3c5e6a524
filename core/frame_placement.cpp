// The frame's size and place: the design scaled by whole pixels, so that on a high-DPI screen
// it appears the size it has at 96 dpi and every logical pixel stays a square block.
#include "core/frame_placement.h"

#include <algorithm>

int32_t DesignScale(int32_t dpi, int32_t clientWidth, int32_t clientHeight) {
    const int32_t wanted = std::max(dpi / DESIGN_DPI, 1);
    const int32_t fits = std::min(clientWidth / DESIGN_WIDTH, clientHeight / DESIGN_HEIGHT);
    return std::max(std::min(wanted, fits), 1);
}

FramePlacement PlaceFrame(int32_t clientWidth, int32_t clientHeight, uint32_t stretch, int32_t dpi) {
    if (stretch) return FramePlacement{0, 0, clientWidth, clientHeight};
    const int32_t scale = DesignScale(dpi, clientWidth, clientHeight);
    const int32_t width = DESIGN_WIDTH * scale;
    const int32_t height = DESIGN_HEIGHT * scale;
    return FramePlacement{(clientWidth - width) / 2, (clientHeight - height) / 2, width, height};
}
