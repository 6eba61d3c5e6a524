// A walk through every scene of a started saver on the headless clock, the same on every run:
// the attract scene as photographs come and the menu rises, every history page, squad pages and
// the staff page, every records page, every shop picture, and a whole quick quiz from the length
// menu through kicks to the result. At each stop the walk calls stop(name) with the scene as the
// user sees it then. A short walk (for big screens) takes the attract scene only until the menu
// is up, the squad's first two pages and the staff page, and the quiz's first question.
#pragma once

#include <functional>
#include <string>

#include "core/random.h"
#include "core/saver_state.h"
#include "media/flic.h"
#include "scenes/quiz.h"
#include "scenes/scenes.h"

inline void TourEveryScene(const std::function<void(const std::string&)>& stop, bool whole = true) {
    SaverStateRecord& s = SaverState;
    SeedRandom(1998);

    SetScene(SCENE_ATTRACT);
    for (int32_t step = 1; step <= (whole ? 520 : 100); ++step) {
        if (step == 60) s.EscRequest = 1;  // the menu bar rises
        StepScene();
        if (step == 1 || step == 100 || step == 470 || step == 490 || step == 520) {
            stop("attract step " + std::to_string(step));
        }
    }

    SetScene(SCENE_HISTORY);
    const int32_t historyPages = FlicFrameTotal();
    for (int32_t page = 1; page <= historyPages; ++page) {
        if (page > 1) {
            s.SpaceRequest = 1;
            StepScene();
        }
        stop("history page " + std::to_string(page));
    }

    SetScene(SCENE_SQUAD);
    const int32_t players = FlicFrameTotal();
    stop("squad page 1");
    StepScene();  // the ball turns
    stop("squad ball");
    for (int32_t page = 2; page <= players + 1; ++page) {
        if (!whole && page == 3) s.FlicFrameCount = players + 1;  // on to the staff page
        s.SpaceRequest = 1;
        StepScene();
        if (page == 2 || page == players) stop("squad page " + std::to_string(page));
        if (s.FlicFrameCount > players + 1) break;
    }
    stop("squad staff");

    SetScene(SCENE_RECORDS);
    for (int32_t page = 0; page < 4; ++page) {
        if (page > 0) {
            s.SpaceRequest = 1;
            StepScene();
        }
        stop("records page " + std::to_string(page));
    }

    SetScene(SCENE_SHOP);
    for (int32_t page = 0; page < 4; ++page) {
        if (page > 0) {
            s.SpaceRequest = 1;
            StepScene();
        }
        stop("shop page " + std::to_string(page));
    }

    SetScene(SCENE_QUIZ);
    stop("quiz menu");
    for (int32_t spin = 0; spin < 3; ++spin) StepScene();
    stop("quiz menu spun");
    s.AnswerRequest[0] = 1;  // a quick quiz
    constexpr int32_t MAX_PASSES = 100000;
    int32_t passes = 0;
    const auto runWhile = [&](int32_t phase) {
        while (s.ScenePage == phase && ++passes < MAX_PASSES) StepScene();
    };
    StepScene();  // the length taken and the first penalty screen drawn
    for (int32_t question = 1; s.ScenePage == QUIZ_ASK && passes < MAX_PASSES; ++question) {
        const std::string name = "quiz question " + std::to_string(question);
        if (question <= 2) stop(name);
        s.AnswerRequest[0] = 1;  // answers A, which also hurries the typing
        runWhile(QUIZ_ASK);
        if (question <= 2) stop(name + " typed");
        StepScene();  // the answer taken
        for (int32_t frame = 1; s.ScenePage == QUIZ_KICK && ++passes < MAX_PASSES; ++frame) {
            StepScene();
            if (question == 1 && frame % 4 == 1) stop(name + " kick frame " + std::to_string(frame));
        }
        s.SpaceRequest = 1;
        runWhile(QUIZ_EXPLAIN);
        if (question <= 2) stop(name + " explained");
        StepScene();  // the prompt
        if (!whole) return;
        s.SpaceRequest = 1;
        StepScene();  // the next penalty screen, or the result begins
    }
    runWhile(QUIZ_RESULT);
    stop("quiz result");
}
