/*
 * Paints one preview frame per call. It advances the phase and the photograph cycle, turns the
 * phase into a twist period and start, lays down the photograph or black, draws the small badge
 * centred over it and copies the frame straight to the window. The file-local record carries the
 * phase, the twist and the badge's place from call to call, and ResetPreview restores its start
 * values.
 */
#include "core/preview.h"

#include <cstring>

#include "core/pacing.h"
#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/sprites.h"
#include "scenes/photographs.h"

namespace {

constexpr int32_t PREVIEW_BADGE = 85;  // the badge at a third of its size
constexpr uint32_t PREVIEW_FRAME_MS = 50;

struct PreviewRecord {
    float Phase = 0.0f;
    int32_t BadgeX = 0;
    int32_t BadgeY = 0;
    int32_t TwistPeriod = 4;
    int32_t TwistStart = 0;
};
PreviewRecord Preview;

}  // namespace

void ResetPreview() { Preview = PreviewRecord{}; }

void PreviewPaint() {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    InitDrawTables();
    Preview.BadgeX = (w - PREVIEW_BADGE) / 2;
    Preview.BadgeY = (h - PREVIEW_BADGE) / 2;
    const uint32_t start = HostTimeGetTime();
    // The phase grows by 0.02 on every paint, and BadgeTwist turns it into this paint's period and
    // start.
    Preview.Phase = static_cast<float>(Preview.Phase + 0.02);

    AdvancePhotographCycle();
    BadgeTwist(Preview.Phase, &Preview.TwistPeriod, &Preview.TwistStart);

    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (s.PhotoAvailable && s.BackdropBuffer) {
        std::memcpy(s.FrameBuffer, s.BackdropBuffer, bytes);
    } else {
        std::memset(s.FrameBuffer, 0, bytes);
    }
    DrawBadgeTwisted(Preview.BadgeX, Preview.BadgeY, 1, 3, Preview.TwistStart, Preview.TwistPeriod);
    PresentFrameDirect();
    // Pads each paint to at least 50 ms from its start, whatever the drawing cost.
    WaitSince(start, PREVIEW_FRAME_MS);
}
