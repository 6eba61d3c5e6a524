/*
 * Sets up what the page scenes share on the memory DC and SaverState: the backdrop ramp with the
 * menu bar, the textured panel, the title font, and the animation that supplies the pages. Panels
 * are shares of the frame's physical size, and picture areas come from PlacePicture on a logical
 * box. StartSceneAnimation resets the animation's offset and frame count, so it comes before any
 * frame is played.
 */
#include "scenes/page_frame.h"

#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/ramps.h"
#include "draw/sprites.h"
#include "media/flic.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;

}  // namespace

void DrawPageBackground() {
    const int32_t w = SaverState.FrameWidth;
    const int32_t h = SaverState.FrameHeight;
    FillRampPanel(0, 0, w, h, RampBackdrop);
    DrawMenuBar(MENU_BAR_TOP);
    PresentFrame(0, h, 0, w, 1);
}

PictureArea PagePictureArea(const PageBox& box) { return PictureAreaOf(PlacePicture(box.x, box.y, box.w, box.h)); }

namespace {

// A panel across 92 % of the frame's width, its top and height as shares of the frame's height.
PictureArea FramePanel(double top, double height) {
    const int32_t w = SaverState.FrameWidth;
    const int32_t h = SaverState.FrameHeight;
    const int32_t left = FrameShare(w, 0.04);
    const int32_t y = FrameShare(h, top);
    return {left, y, left + FrameShare(w, 0.92), y + FrameShare(h, height)};
}

}  // namespace

PictureArea PagePanel() { return FramePanel(0.055, 0.754); }

PictureArea PenaltyPanel() { return FramePanel(0.08, 0.729); }

void FillPagePanel() {
    const PictureArea panel = PagePanel();
    FillRampPanel(panel.left, panel.top, panel.right - panel.left, panel.bottom - panel.top, RampPanel);
}

void SelectPageFont() {
    SaverStateRecord& s = SaverState;
    HostSetTextColor(s.MemoryDC, WHITE);
    // Restoring the saved font first makes the second select hand it back, so repeated calls keep
    // SavedMemoryFont on the font the title font replaced.
    HostSelectObject(s.MemoryDC, s.SavedMemoryFont);
    s.SavedMemoryFont = HostSelectObject(s.MemoryDC, s.TitleFontCopy);
}

void StartSceneAnimation(const char* name, int32_t originX, int32_t originY) {
    SaverStateRecord& s = SaverState;
    s.FlicOriginX = originX;
    s.FlicOriginY = originY;
    s.FlicBoxWidth = 0;
    s.FlicBoxHeight = 0;
    // A failed open is only logged; the offset and count are reset all the same.
    if (!OpenFlic(s.ModuleInstance, name)) HostDebugOutput(FLC_INIT_FAILED);
    s.FlicOffset = 128;
    s.FlicFrameCount = 0;
}
