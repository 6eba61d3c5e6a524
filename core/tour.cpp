#include "core/tour.h"

#include "core/saver_state.h"
#include "platform/host.h"
#include "core/scene_director.h"
#include "scenes/quiz.h"

namespace {

// How long a viewer stays, by the clock: ticks come at most every 50 ms, fewer while a scene
// draws, so they only say when to look.
constexpr uint32_t ATTRACT_MS = 60000;
constexpr uint32_t PAGE_MS = 8000;
constexpr uint32_t MENU_MS = 3000;
constexpr uint32_t READ_QUESTION_MS = 3000;
constexpr uint32_t READ_EXPLANATION_MS = 4000;
constexpr uint32_t RESULT_MS = 10000;

// The visits out of the attract scene, in turn (each started with its F-key, F1 + scene), and
// the pages turned with Space before going back: all of the records and the shop, a few of the
// others.
struct Stop {
    Scene scene;
    int32_t pages;
};
constexpr Stop STOPS[] = {
    {SCENE_HISTORY, 6}, {SCENE_SQUAD, 4}, {SCENE_RECORDS, 3}, {SCENE_SHOP, 3}, {SCENE_QUIZ, 0},
};
constexpr int32_t STOP_COUNT = sizeof STOPS / sizeof STOPS[0];

uint32_t Waited() { return HostTimeGetTime() - SaverState.TourSince; }

void Press(uint32_t key) {
    RequestKey(key);
    SaverState.TourSince = HostTimeGetTime();
}

// The squad and the history are only visited when the settings let the saver tour them.
bool Wanted(const Stop& stop) {
    const Settings& options = SaverState.Options;
    if (stop.scene == SCENE_SQUAD) return options.IncSquad != 0;
    if (stop.scene == SCENE_HISTORY) return options.IncHistory != 0;
    return true;
}

void LeaveAttract() {
    SaverStateRecord& s = SaverState;
    for (int32_t tried = 0; tried < STOP_COUNT; ++tried) {
        const Stop& stop = STOPS[s.TourStop];
        s.TourStop = (s.TourStop + 1) % STOP_COUNT;
        if (Wanted(stop)) return Press(KEY_F1 + stop.scene);
    }
}

void TurnPages(Scene scene) {
    SaverStateRecord& s = SaverState;
    int32_t pages = 0;
    for (const Stop& stop : STOPS) {
        if (stop.scene == scene) pages = stop.pages;
    }
    if (s.TourPages < pages) {
        s.TourPages += 1;
        Press(KEY_SPACE);
    } else {
        Press(KEY_F1);
    }
}

// Goals, saves and the post in turn: the right answer, the one the keeper saves, the other.
uint32_t PickAnswer() {
    SaverStateRecord& s = SaverState;
    const int32_t turn = s.TourAnswers++ % 3;
    int32_t answer = s.QuizCorrect;
    if (turn == 1) answer = s.QuizSaveAnswer;
    if (turn == 2) answer = 3 - s.QuizCorrect - s.QuizSaveAnswer;
    if (answer < 0 || answer > 2) answer = s.QuizCorrect;
    return KEY_A + static_cast<uint32_t>(answer);
}

// The quiz is played by what it shows: a key only where it waits for one, after reading time.
void PlayQuiz() {
    SaverStateRecord& s = SaverState;
    if (s.ScenePage != s.TourPhase) {
        s.TourPhase = s.ScenePage;
        s.TourSince = HostTimeGetTime();
    }
    switch (s.ScenePage) {
    case QUIZ_CHOOSE:
        if (Waited() >= MENU_MS) Press(KEY_A);  // the quick quiz
        break;
    case QUIZ_AWAIT:
        if (Waited() >= READ_QUESTION_MS) Press(PickAnswer());
        break;
    case QUIZ_NEXT:
        if (Waited() >= READ_EXPLANATION_MS) Press(KEY_SPACE);
        break;
    case QUIZ_AGAIN:
        if (Waited() >= RESULT_MS) Press(KEY_F1);
        break;
    default:
        break;
    }
}

}  // namespace

void TourTick() {
    SaverStateRecord& s = SaverState;
    const auto scene = static_cast<Scene>(s.CurrentScene.load());
    if (scene != s.TourScene) {
        s.TourScene = scene;
        s.TourSince = HostTimeGetTime();
        s.TourPages = 0;
        s.TourPhase = -1;
        s.TourAnswers = 0;
    }
    switch (scene) {
    case SCENE_ATTRACT:
        if (Waited() >= ATTRACT_MS) LeaveAttract();
        break;
    case SCENE_QUIZ:
        PlayQuiz();
        break;
    default:
        if (Waited() >= PAGE_MS) TurnPages(scene);
        break;
    }
}
