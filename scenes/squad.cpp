// The squad scene: a page per player (the photograph is a frame of the squad animation, the
// text an entry of SQUADDATA), then the staff page, with a football spinning in the corner.
// The next photograph is decoded as soon as a page is shown; between pages only the ball's
// strip of the frame goes to the window.
#include "scenes/squad.h"

#include "core/pacing.h"
#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/sprites.h"
#include "media/flic.h"
#include "scenes/page_frame.h"
#include "scenes/page_prompt.h"
#include "scenes/scenes.h"
#include "scenes/squad_text.h"

namespace {

constexpr uint8_t BOX_COLOUR = 169;
constexpr double STRIP_LEFT = 0.85;
constexpr double STRIP_WIDTH = 0.15;
constexpr int32_t TEXT_PANEL_RIGHT = 669;
constexpr double BADGE_SHARE = 0.12;
constexpr double BADGE_TOP = 0.063;

// Logical rectangle, both corners included.
void FillBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    for (int32_t y = top; y <= bottom; ++y) FillLogicalRun(left, y, right - left + 1, BOX_COLOUR);
}

// The name box under the photograph and the text panel beside it, empty.
void FillBoxes() {
    FillBox(40, 440, 349, 477);
    FillBox(360, 40, TEXT_PANEL_RIGHT, 477);
}

// Shows the page the frame holds and decodes the next photograph behind it. Returns 0 when the
// scene was left or started over.
int32_t TurnPage(int32_t first) {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    const int32_t players = FlicFrameTotal();
    s.SpaceRequest = 0;
    const int32_t shown = s.FlicFrameCount;
    if (shown >= players + 2) {  // the staff page is up
        SetScene(s.AutoEntered.load() == 1 ? SCENE_ATTRACT : SCENE_SQUAD);
        return 0;
    }
    if (shown > players) {
        BlitImage(s.StaffImage, STAFF_BOX.x, STAFF_BOX.y, STAFF_BOX.w, STAFF_BOX.h, 0);
        PresentLaterPage(1);
        s.FlicFrameCount += 1;  // counts the staff page
    } else {
        RefreshFrameBitmap();
        DrawSquadEntry();
        if (first) {
            PresentFrame(0, h, 0, w, 0);
            DrawEntryPrompt();
        } else {
            PresentLaterPage(0);
        }
    }
    // After the last player this plays the ring frame, which the staff picture then covers.
    if (s.FlicFrameCount < players + 1) {
        FillBoxes();
        PlayNextFlicEntry();
    }
    return 1;
}

}  // namespace

SquadBadgePlace SquadBadge() {
    const SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t size = FrameShare(TypeWidth(w, s.FrameHeight), BADGE_SHARE);
    const int32_t left = ColStart[TEXT_PANEL_RIGHT + 1];
    const int32_t right = PagePanel().right;
    return {left + (right - left - size) / 2, FrameShare(s.FrameHeight, BADGE_TOP), size};
}

void DrawSquadBadge() {
    const SquadBadgePlace badge = SquadBadge();
    DrawBadgeScaled(badge.x, badge.y, badge.size, badge.size);
}

void SquadStep(int32_t first) {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    if (first) {
        FillBoxes();
        s.SquadTextPos = 0;
        PlayNextFlicEntry();  // the prefix entry
        PlayNextFlicEntry();  // the first photograph
    }

    s.SquadBallFrame = (s.SquadBallFrame + 1) % BALL_FRAME_COUNT;
    uint32_t start = HostTimeGetTime();
    DrawBall(SQUAD_BALL_BOX.x, SQUAD_BALL_BOX.y, s.SquadBallFrame);
    if (!first) PresentFrameRect(FrameShare(w, STRIP_LEFT), 0, FrameShare(w, STRIP_WIDTH), h);

    if (first || s.SpaceRequest.load()) {
        if (!TurnPage(first)) return;
        start = HostTimeGetTime();  // a presented page: the ball's next turn counts from its end
    }
    WaitSince(start, SQUAD_STEP_MS);
}

void SetUpSquad() {
    SelectPageFont();
    DrawPageBackground();
    FillPagePanel();
    DrawSquadBadge();
    DrawBall(SQUAD_BALL_BOX.x, SQUAD_BALL_BOX.y, 0);
    StartSceneAnimation("SQUADFLIC", PORTRAIT_BOX.x, PORTRAIT_BOX.y);
    SquadStep(1);
}
