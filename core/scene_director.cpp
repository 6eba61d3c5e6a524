// The director thread: 50 ms scene ticks, timeouts and automatic tours, F-key requests, and one
// step of the current scene per pass. SetScene is the only way a scene changes.
#include "core/scene_director.h"

#include <cmath>

#include "core/photographs.h"
#include "core/random.h"
#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/ramps.h"
#include "draw/sprites.h"
#include "media/bitmaps.h"
#include "media/flic.h"
#include "scenes/attract.h"
#include "scenes/history.h"
#include "scenes/quiz.h"
#include "scenes/records.h"
#include "scenes/shop.h"
#include "scenes/squad.h"

namespace {

constexpr uint32_t TICK_MS = 50;
constexpr int32_t ATTRACT_TIMEOUT_TICKS = 1600;
constexpr int32_t AUTO_PAGE_TICKS = 160;
constexpr int32_t IDLE_TIMEOUT_TICKS = 2048;
constexpr uint32_t DIRECTOR_EXIT_CODE = 0xFAECE5;
constexpr uint32_t WHITE = 0xFFFFFF;
// A pass that did nothing (a page waiting for Space) rests this long: keys still answer at once
// to the eye, and a waiting saver costs next to no processor time.
constexpr uint32_t IDLE_PASS_MS = 10;

void EnterScene(Scene scene) {
    SaverStateRecord& s = SaverState;
    for (auto& request : s.SceneRequest) request = 0;
    for (auto& answer : s.AnswerRequest) answer = 0;
    s.EscRequest = 0;
    s.SpaceRequest = 0;
    s.CurrentScene = static_cast<int32_t>(scene);
    s.ScenePage = 0;
}

// The page background: the backdrop ramp, the menu bar, shown with the dissolve.
void DrawBackground() {
    const int32_t w = SaverState.FrameWidth;
    const int32_t h = SaverState.FrameHeight;
    FillRampPanel(0, 0, w, h, RampBackdrop);
    DrawMenuBar();
    PresentFrame(0, h, 0, w, 1);
}

void FillPagePanel() {
    const int32_t w = SaverState.FrameWidth;
    const int32_t h = SaverState.FrameHeight;
    FillRampPanel(FrameShare(w, 0.04), FrameShare(h, 0.055), FrameShare(w, 0.92), FrameShare(h, 0.754), RampPanel);
}

// The squad and quiz pages write with the title font on the memory DC.
void SelectPageFont() {
    SaverStateRecord& s = SaverState;
    HostSetTextColor(s.MemoryDC, WHITE);
    HostSelectObject(s.MemoryDC, s.SavedMemoryFont);
    s.SavedMemoryFont = HostSelectObject(s.MemoryDC, s.TitleFontCopy);
}

void StartAnimation(const char* name, int32_t originX, int32_t originY) {
    SaverStateRecord& s = SaverState;
    s.FlicOriginX = originX;
    s.FlicOriginY = originY;
    if (!OpenFlic(s.ModuleInstance, name)) HostDebugOutput(FLC_INIT_FAILED);
    s.FlicOffset = 128;
    s.FlicFrameCount = 0;
}

void SetUpAttract() {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    const int32_t balls = AttractBallCount();
    for (int32_t i = 0; i < balls; ++i) {
        s.BallX[i] = NextRandom() % (w - 112) + 16;
        s.BallY[i] = NextRandom() % (h - 112) + 16;
        const double angle = static_cast<float>(NextRandom());
        const int32_t speed = NextRandom() % 8 + 8;
        s.BallDX[i] = static_cast<int32_t>(std::sin(angle) * speed);
        s.BallDY[i] = static_cast<int32_t>(std::cos(angle) * speed);
        s.BallFrame[i] = NextRandom() % 20;
    }
    s.DissolvePending = 1;
    s.PhotoCycle = 32;
    PickPhotograph();
    if (s.PhotoAvailable) LoadBackdrop(s.ModuleInstance, s.BackdropBuffer, w, h, s.ScratchText, 0, 0);
}

void SetUpSquad() {
    SelectPageFont();
    DrawBackground();
    FillPagePanel();
    DrawSquadBadge();
    DrawBall(678, 400, 0);
    StartAnimation("SQUADFLIC", 40, 40);
    SquadStep(1);
}

void SetUpQuiz() {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    s.QuizQuestionsLeft = 0;
    SelectPageFont();
    for (auto& asked : s.QuizAsked) asked = 0;
    s.FlicOriginX = 241;
    s.FlicOriginY = 66;
    FillRampPanel(0, 0, w, h, RampBackdrop);
    DrawMenuBar();
    PresentFrame(0, h, 0, w, 1);
    FillRampPanel(FrameShare(w, 0.1425), FrameShare(h, 0.4), FrameShare(w, 0.715), FrameShare(h, 0.41), RampMid);
    BlitImage(s.QuizBannerImage, 68, 55, QUIZBANNER_WIDTH, QUIZBANNER_HEIGHT, 1);
    DrawBallSmall(160, 288, 0);
    DrawBallSmall(160, 344, 7);
    DrawBallSmall(160, 400, 14);
    for (int32_t strip = 0; strip < 3; ++strip) {
        BlitImage(s.QuizTypeImage + strip * 20 * QUIZTYPE_WIDTH, 230, 300 + 56 * strip, QUIZTYPE_WIDTH, 20, 1);
    }
    PresentFrame(0, h, 0, w, 1);
}

// Leaves by timeout, or starts an automatic tour from the attract scene.
void ApplyTimeouts() {
    SaverStateRecord& s = SaverState;
    const auto scene = static_cast<Scene>(s.CurrentScene.load());
    switch (scene) {
    case SCENE_ATTRACT:
        if (s.SceneTick.load() > ATTRACT_TIMEOUT_TICKS) {
            const int32_t draw = NextRandom();
            if ((draw & 1) && s.Options.IncSquad) {
                SetScene(SCENE_SQUAD);
                s.AutoEntered = 1;
            } else if (s.Options.IncHistory) {
                SetScene(SCENE_HISTORY);
                s.AutoEntered = 1;
            }
            s.SceneTick = 0;
        }
        break;
    case SCENE_HISTORY:
    case SCENE_SQUAD:
    case SCENE_SHOP: {
        const bool automatic = s.AutoEntered.load() == 1;
        if (s.SceneTick.load() > (automatic ? AUTO_PAGE_TICKS : IDLE_TIMEOUT_TICKS)) {
            if (automatic) {
                s.SpaceRequest = 1;
            } else {
                SetScene(SCENE_ATTRACT);
            }
            s.SceneTick = 0;
        }
        break;
    }
    case SCENE_RECORDS:
    case SCENE_QUIZ:
        if (s.SceneTick.load() > IDLE_TIMEOUT_TICKS) {
            SetScene(SCENE_ATTRACT);
            s.SceneTick = 0;
        }
        break;
    default:
        break;
    }
}

// At most one switch per pass: SetScene clears every request, and the lowest scene wins.
void ApplyRequests() {
    SaverStateRecord& s = SaverState;
    if (s.SceneRequest[SCENE_ATTRACT].load() && s.CurrentScene.load() != static_cast<int32_t>(SCENE_ATTRACT)) {
        SetScene(SCENE_ATTRACT);
    }
    for (Scene scene = SCENE_HISTORY; scene <= SCENE_QUIZ; ++scene) {
        if (s.SceneRequest[scene].load() && s.CurrentScene.load() != static_cast<int32_t>(scene)) SetScene(scene);
    }
}

void RunSceneStep() {
    switch (static_cast<Scene>(SaverState.CurrentScene.load())) {
    case SCENE_ATTRACT:
        AttractStep();
        break;
    case SCENE_HISTORY:
        HistoryStep(0);
        break;
    case SCENE_SQUAD:
        SquadStep(0);
        break;
    case SCENE_RECORDS:
        RecordsStep(0);
        break;
    case SCENE_SHOP:
        ShopStep(0);
        break;
    case SCENE_QUIZ:
        QuizStep();
        break;
    default:
        break;
    }
}

}  // namespace

void DirectorPass(uint32_t* lastTick) {
    SaverStateRecord& s = SaverState;
    const uint32_t passStart = HostTimeGetTime();
    if (passStart - *lastTick > TICK_MS) {
        s.SceneTick += 1;
        *lastTick = HostTimeGetTime();
    }
    ApplyTimeouts();
    ApplyRequests();
    RunSceneStep();
    // A pass that neither drew nor waited gives the processor away instead of spinning; a text
    // that a key hurries is typed without rests.
    if (HostTimeGetTime() == passStart && !QuizTyping()) HostSleep(IDLE_PASS_MS);
}

uint32_t SceneDirectorMain() {
    SaverStateRecord& s = SaverState;
    uint32_t last = HostTimeGetTime();
    if (s.PreviewPainting) return 0;
    SeedRandom(HostGetTickCount());
    InitDrawTables();
    SetScene(SCENE_ATTRACT);
    if (!s.Running.load()) return DIRECTOR_EXIT_CODE;
    do {
        DirectorPass(&last);
    } while (s.Running.load());
    return DIRECTOR_EXIT_CODE;
}

uint32_t SceneDirectorThread(void*) { return SceneDirectorMain(); }

void SetScene(Scene scene) {
    EnterScene(scene);
    switch (scene) {
    case SCENE_ATTRACT:
        SetUpAttract();
        break;
    case SCENE_HISTORY:
        DrawBackground();
        StartAnimation("HISTORYFLIC", 30, 30);
        HistoryStep(1);
        break;
    case SCENE_SQUAD:
        SetUpSquad();
        break;
    case SCENE_RECORDS:
        HostSetTextColor(SaverState.MemoryDC, WHITE);
        DrawBackground();
        RecordsStep(1);
        break;
    case SCENE_SHOP:
        DrawBackground();
        FillPagePanel();
        ShopStep(1);
        break;
    case SCENE_QUIZ:
        SetUpQuiz();
        break;
    default:
        break;
    }
}
