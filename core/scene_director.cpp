// The director thread: 50 ms scene ticks, timeouts and automatic tours, the requests keys make,
// and one step of the current scene per pass.
#include "core/scene_director.h"

#include "core/random.h"
#include "core/saver_state.h"
#include "core/tour.h"
#include "draw/frame.h"
#include "scenes/quiz.h"
#include "scenes/quiz_data.h"

namespace {

constexpr uint32_t TICK_MS = 50;
constexpr int32_t ATTRACT_TIMEOUT_TICKS = 1600;
constexpr int32_t AUTO_PAGE_TICKS = 160;
constexpr int32_t IDLE_TIMEOUT_TICKS = 2048;
constexpr uint32_t DIRECTOR_EXIT_CODE = 0xFAECE5;
// A pass that did nothing (a page waiting for Space) rests this long: keys still answer at once
// to the eye, and a waiting saver costs next to no processor time.
constexpr uint32_t IDLE_PASS_MS = 10;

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

}  // namespace

// Esc, Space, A to C and F1 to F6 drive the saver and never end it; every key restarts the
// idle count and turns an automatic tour into one chosen by hand.
bool RequestKey(uintptr_t key) {
    SaverStateRecord& s = SaverState;
    s.SceneTick = 0;
    s.AutoEntered = 0;
    const int32_t scene = s.CurrentScene.load();
    if (key == KEY_ESCAPE) {
        if (scene == static_cast<int32_t>(SCENE_ATTRACT)) s.EscRequest = 1;
        return true;
    }
    if (key == KEY_SPACE) {
        s.SpaceRequest = 1;
        return true;
    }
    if (key >= KEY_A && key <= KEY_C) {
        if (scene == static_cast<int32_t>(SCENE_QUIZ)) s.AnswerRequest[key - KEY_A] = 1;
        return true;
    }
    if (key >= KEY_F1 && key <= KEY_F6) {
        s.SceneRequest[key - KEY_F1] = 1;
        return true;
    }
    return false;
}

void DirectorPass(uint32_t* lastTick) {
    SaverStateRecord& s = SaverState;
    const uint32_t passStart = HostTimeGetTime();
    if (passStart - *lastTick > TICK_MS) {
        s.SceneTick += 1;
        *lastTick = HostTimeGetTime();
        if (s.Touring) TourTick();
    }
    ApplyTimeouts();
    ApplyRequests();
    StepScene();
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
    BuildQuestionIndex();  // the quiz's own table, built with the drawing tables
    SetScene(SCENE_ATTRACT);
    if (!s.Running.load()) return DIRECTOR_EXIT_CODE;
    do {
        DirectorPass(&last);
    } while (s.Running.load());
    return DIRECTOR_EXIT_CODE;
}

uint32_t SceneDirectorThread(void*) { return SceneDirectorMain(); }
