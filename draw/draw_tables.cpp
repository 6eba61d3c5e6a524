// Every precomputed drawing table, built once the frame geometry and the palette are known.
#include "draw/frame.h"
#include "draw/ramps.h"

void InitDrawTables() {
    BuildCanvasTables();
    BuildSpinTable();
    BuildNoiseTable();
    BuildRamps();
}
