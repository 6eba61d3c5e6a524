// The one shared palette: the logical palette block, and putting the frame's colour table on
// the screen after an animation changes it.
#include "core/saver_state.h"
#include "media/bitmaps.h"

namespace {

// The flag stored in every entry that is not reset below.
constexpr uint8_t PC_NOCOLLAPSE = 4;
constexpr size_t LOG_PALETTE_ENTRIES_AT = 4;  // after palVersion and palNumEntries

// Entry i holds four bytes, red, green, blue and flags, after the palette's four leading bytes.
uint8_t* LogEntry(int i) { return SaverState.LogPalette + LOG_PALETTE_ENTRIES_AT + 4 * i; }

}  // namespace

void BuildLogPalette() {
    SaverStateRecord& s = SaverState;
    if (!s.LogPalette) return;
    for (int i = 0; i < 256; ++i) {
        uint8_t* entry = LogEntry(i);
        entry[0] = s.MasterPalette[i][0];
        entry[1] = s.MasterPalette[i][1];
        entry[2] = s.MasterPalette[i][2];
        entry[3] = PC_NOCOLLAPSE;
    }
    // Colour 0 is forced to black and colour 255 to white, both with flag 0 whatever MasterPalette
    // holds.
    uint8_t* black = LogEntry(0);
    black[0] = black[1] = black[2] = black[3] = 0;
    uint8_t* white = LogEntry(255);
    white[0] = white[1] = white[2] = 255;
    white[3] = 0;
}

void RealizeFramePalette() {
    SaverStateRecord& s = SaverState;
    if (!s.LogPalette || !s.FrameDib.ColourTable) return;
    // The saved palettes are selected back first, so the old handle is no longer selected into
    // either DC when it is deleted.
    HostSelectPalette(s.MemoryDC, s.SavedMemoryPalette, 0);
    HostSelectPalette(s.WindowDC, s.SavedWindowPalette, 0);
    if (s.PaletteHandle) HostDeleteObject(s.PaletteHandle);

    for (int i = 0; i < 256; ++i) {
        const uint8_t* colour = s.FrameDib.ColourTable + 4 * i;  // blue, green, red, 0
        uint8_t* entry = LogEntry(i);
        entry[0] = colour[2];
        entry[1] = colour[1];
        entry[2] = colour[0];
        entry[3] = PC_NOCOLLAPSE;
    }
    // Only the colour is reset here; entry 255 keeps the PC_NOCOLLAPSE flag set in the loop.
    uint8_t* white = LogEntry(255);
    white[0] = white[1] = white[2] = 255;

    s.PaletteHandle = HostCreatePalette(s.LogPalette);
    // The palettes these calls return are kept and selected back at the start of the next call.
    s.SavedWindowPalette = HostSelectPalette(s.WindowDC, s.PaletteHandle, 0);
    HostRealizePalette(s.WindowDC);
    s.SavedMemoryPalette = HostSelectPalette(s.MemoryDC, s.PaletteHandle, 0);
    HostRealizePalette(s.MemoryDC);
}
