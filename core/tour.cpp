#include "core/tour.h"

#include "core/saver_state.h"
#include "core/scene_director.h"
#include "scenes/quiz.h"

namespace {

constexpr int32_t TICKS_PER_SECOND = 20;  // the director's 50 ms tick
constexpr int32_t ATTRACT_TICKS = 60 * TICKS_PER_SECOND;
constexpr int32_t PAGE_TICKS = 8 * TICKS_PER_SECOND;
constexpr int32_t MENU_TICKS = 3 * TICKS_PER_SECOND;
constexpr int32_t READ_QUESTION_TICKS = 3 * TICKS_PER_SECOND;
constexpr int32_t READ_EXPLANATION_TICKS = 4 * TICKS_PER_SECOND;
constexpr int32_t RESULT_TICKS = 10 * TICKS_PER_SECOND;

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

void Press(uint32_t key) {
    RequestKey(key);
    SaverState.TourTicks = 0;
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
        s.TourTicks = 0;
    }
    switch (s.ScenePage) {
    case QUIZ_CHOOSE:
        if (s.TourTicks >= MENU_TICKS) Press(KEY_A);  // the quick quiz
        break;
    case QUIZ_AWAIT:
        if (s.TourTicks >= READ_QUESTION_TICKS) Press(PickAnswer());
        break;
    case QUIZ_NEXT:
        if (s.TourTicks >= READ_EXPLANATION_TICKS) Press(KEY_SPACE);
        break;
    case QUIZ_AGAIN:
        if (s.TourTicks >= RESULT_TICKS) Press(KEY_F1);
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
        s.TourTicks = 0;
        s.TourPages = 0;
        s.TourPhase = -1;
        s.TourAnswers = 0;
    }
    s.TourTicks += 1;
    switch (scene) {
    case SCENE_ATTRACT:
        if (s.TourTicks >= ATTRACT_TICKS) LeaveAttract();
        break;
    case SCENE_QUIZ:
        PlayQuiz();
        break;
    default:
        if (s.TourTicks >= PAGE_TICKS) TurnPages(scene);
        break;
    }
}
