// The frame the fuzz targets draw into: one of a few geometries, picked by the input, with its
// tables built, kept from one input to the next while the geometry stays the same.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "core/saver_state.h"
#include "draw/frame.h"
#include "media/bitmaps.h"

struct FuzzGeometry {
    int32_t width, height;
};
constexpr FuzzGeometry FUZZ_GEOMETRIES[] = {{800, 600}, {152, 112}, {1366, 767}};
constexpr int FUZZ_GEOMETRY_COUNT = 3;

inline void UseFuzzFrame(uint8_t choice) {
    SaverStateRecord& s = SaverState;
    const FuzzGeometry g = FUZZ_GEOMETRIES[choice % FUZZ_GEOMETRY_COUNT];
    if (s.FrameBuffer && s.FrameWidth == g.width && s.FrameHeight == g.height) return;
    FreeFrameDib(&s.FrameDib);
    if (!s.LogPalette) {
        s.LogPalette = static_cast<uint8_t*>(std::calloc(1, LOG_PALETTE_BYTES));
        s.LogPalette[1] = 0x03;
        s.LogPalette[3] = 0x01;
    }
    s.FrameWidth = g.width;
    s.FrameHeight = g.height;
    BuildLogPalette();
    CreateFrameDib(&s.FrameDib);
    InitDrawTables();
}
