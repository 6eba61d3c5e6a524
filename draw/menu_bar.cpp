// The menu bar: its ground stretched across the frame's width, its key caps each drawn at the
// frame's one scale, so caps and lettering keep their shape on every screen while the caps
// spread with the bar. A column of the bar's picture that is the ground all the way down (the
// first column is taken as ground) belongs to no cap; a run of other columns is a cap with its
// shadow, drawn over the ground where it differs from it.
#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/picture.h"
#include "draw/sprites.h"

namespace {

const uint8_t* MenuRow(int32_t r) { return SaverState.MenuImage + r * MENU_WIDTH; }

bool GroundColumn(int32_t c) {
    for (int32_t r = 0; r < MENU_HEIGHT; ++r) {
        if (MenuRow(r)[c] != MenuRow(r)[0]) return false;
    }
    return true;
}

void DrawCap(int32_t top, int32_t first, int32_t last) {
    const PicturePlace place = PlacePicture(first, top, last - first, MENU_HEIGHT);
    for (int32_t r = 0; r < MENU_HEIGHT; ++r) PutPictureRow(place, 0, r, MenuRow(r) + first, last - first, 1, MenuRow(r)[0]);
    TellPictureDrawn(place);
}

}  // namespace

void DrawMenuBar(int32_t top) {
    for (int32_t r = 0; r < MENU_HEIGHT; ++r) FillLogicalRun(0, top + r, MENU_WIDTH, MenuRow(r)[0]);
    int32_t first = -1;
    for (int32_t c = 0; c <= MENU_WIDTH; ++c) {
        const bool ground = c == MENU_WIDTH || GroundColumn(c);
        if (!ground && first < 0) first = c;
        if (ground && first >= 0) {
            DrawCap(top, first, c);
            first = -1;
        }
    }
}
