// The history scene: every frame of the history animation is a page. The next page is decoded
// as soon as one is shown, so that turning a page costs only a refresh and a present.
#include "scenes/history.h"

#include "core/saver_state.h"
#include "draw/frame.h"
#include "media/flic.h"
#include "scenes/page_frame.h"
#include "scenes/page_prompt.h"
#include "scenes/scenes.h"

void HistoryStep(int32_t first) {
    SaverStateRecord& s = SaverState;
    if (first) {
        PlayNextFlicEntry();  // the prefix entry
        PlayNextFlicEntry();  // page 1
    } else if (!s.SpaceRequest.load()) {
        return;
    }
    s.SpaceRequest = 0;
    // Back on page 1 after the last one: an automatic tour is over.
    if (!first && s.AutoEntered.load() == 1 && s.FlicFrameCount == 1) {
        SetScene(SCENE_ATTRACT);
        return;
    }

    RefreshFrameBitmap();
    if (first) {
        PresentFrame(0, s.FrameHeight, 0, s.FrameWidth, 0);
        DrawEntryPrompt();
    } else {
        PresentLaterPage(0);
    }

    if (s.FlicFrameCount >= FlicFrameTotal()) {
        s.FlicOffset = FLIC_HEADER_SIZE;
        s.FlicFrameCount = 0;
        PlayNextFlicEntry();
    }
    PlayNextFlicEntry();
}

void SetUpHistory() {
    DrawPageBackground();
    StartSceneAnimation("HISTORYFLIC", HISTORY_PAGE_BOX.x, HISTORY_PAGE_BOX.y);
    HistoryStep(1);
}
