// The self-guided tour on the virtual clock: where it is on by itself and where not, and a long
// run that goes through every scene and plays a quiz to its result with goals, saves and the post.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/saver_state.h"
#include "platform/headless/headless.h"
#include "scenes/quiz.h"
#include "shell/shell.h"
#include "support/fresh_world.h"
#include "support/running_saver.h"

namespace {

constexpr uint32_t LOOK_MS = 250;
constexpr uint32_t LONG_RUN_MS = 30u * 60u * 1000u;

class Tour : public FreshWorld {
protected:
    std::set<int32_t> scenes;
    bool quizLeft = false;  // the quiz was played and left again
    uint32_t end = 0;

    // Looks at the saver every LOOK_MS (while all its threads wait) until `end`, or until the
    // first quiz is over when stopAfterQuiz is set.
    void Watch(bool stopAfterQuiz) {
        const int32_t scene = SaverState.CurrentScene.load();
        const bool wasQuiz = scenes.count(static_cast<int32_t>(SCENE_QUIZ)) > 0;
        scenes.insert(scene);
        quizLeft = quizLeft || (wasQuiz && scene != static_cast<int32_t>(SCENE_QUIZ));
        const uint32_t now = HeadlessNow();
        if ((stopAfterQuiz && quizLeft) || now >= end) {
            if (HostWindow saver = HeadlessSaverWindow()) HostDestroyWindow(saver);
            return;
        }
        HeadlessAt(now + LOOK_MS, [this, stopAfterQuiz] { Watch(stopAfterQuiz); });
    }

    int32_t Run(const std::string& switches, uint32_t ms, bool stopAfterQuiz) {
        end = ms;
        HeadlessAt(LOOK_MS, [this, stopAfterQuiz] { Watch(stopAfterQuiz); });
        return SaverMain(nullptr, nullptr, switches.c_str(), 10);
    }
};

// Sixty seconds of the attract scene, then the history: only where the tour is on.
TEST_F(Tour, RunsInAnotherProgramsWindowOrWhenAskedFor) {
    const struct {
        const char* name;
        bool inOtherWindow;
        const char* settings;
        int32_t overrideTour;
        bool tours;
    } cases[] = {
        {"full screen", false, "", OPTION_FROM_FILE, false},
        {"full screen, --tour", false, "", 1, true},
        {"full screen, Tour=1", false, "Tour=1\n", OPTION_FROM_FILE, true},
        {"daemon's window", true, "", OPTION_FROM_FILE, true},
        {"daemon's window, --no-tour", true, "", 0, false},
        {"daemon's window, Tour=0", true, "Tour=0\n", OPTION_FROM_FILE, false},
        {"daemon's window, Tour=0, --tour", true, "Tour=0\n", 1, true},
    };
    for (const auto& c : cases) {
        SetUp();
        scenes.clear();
        quizLeft = false;
        WriteSettingsFile(profileDirectory, c.settings);
        SaverState.Overrides.Tour = c.overrideTour;
        std::string switches = "/s";
        if (c.inOtherWindow) {
            const HostWindow daemon = HeadlessCreateForeignWindow(400, 230);
            switches = "/p " + std::to_string(reinterpret_cast<uintptr_t>(daemon));
        } else {
            HeadlessSetScreenSize(400, 300);
        }
        // The saver's own automatic tour starts only after eighty seconds.
        EXPECT_EQ(Run(switches, 70000, false), 0) << c.name << HeadlessDebugText();
        EXPECT_EQ(scenes.count(static_cast<int32_t>(SCENE_HISTORY)) > 0, c.tours) << c.name;
        EXPECT_EQ(SaverState.Touring, c.tours ? 1 : 0) << c.name;
        TearDown();
    }
}

TEST_F(Tour, ShowsEverySceneAndFinishesAQuiz) {
    const HostWindow daemon = HeadlessCreateForeignWindow(400, 230);
    const std::string switches = "/p " + std::to_string(reinterpret_cast<uintptr_t>(daemon));
    ASSERT_EQ(Run(switches, LONG_RUN_MS, true), 0) << HeadlessDebugText();
    ASSERT_TRUE(quizLeft) << "no quiz played by " << HeadlessNow() << " ms";
    EXPECT_EQ(scenes.size(), static_cast<size_t>(SCENE_COUNT));
    // The quiz ran to its result: every question asked, the score typed.
    const SaverStateRecord& s = SaverState;
    EXPECT_EQ(s.QuizQuestionCount, QUIZ_QUICK);
    EXPECT_EQ(s.QuizQuestionsLeft, 0);
    EXPECT_GT(s.QuizGoals, 0);
    EXPECT_GT(s.QuizSaves, 0);
    EXPECT_LT(s.QuizGoals + s.QuizSaves, QUIZ_QUICK) << "no kick hit the post";
}

// Settings that keep the squad and the history out of the saver's own tours keep them out of
// this one too.
TEST_F(Tour, LeavesOutWhatTheSettingsLeaveOut) {
    WriteSettingsFile(profileDirectory, "IncSquad=0\nIncHistory=0\n");
    SaverState.Overrides.Tour = 1;
    HeadlessSetScreenSize(400, 300);
    ASSERT_EQ(Run("/s", 400000, false), 0) << HeadlessDebugText();
    EXPECT_EQ(scenes.count(static_cast<int32_t>(SCENE_SQUAD)), 0u);
    EXPECT_EQ(scenes.count(static_cast<int32_t>(SCENE_HISTORY)), 0u);
    EXPECT_EQ(scenes.count(static_cast<int32_t>(SCENE_RECORDS)), 1u);
    EXPECT_EQ(scenes.count(static_cast<int32_t>(SCENE_SHOP)), 1u);
}

}  // namespace
