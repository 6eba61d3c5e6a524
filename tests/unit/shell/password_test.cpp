// The desktop's screen saver password, which the saver itself asks for in the Windows 95 family.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/headless/headless.h"
#include "support/fresh_world.h"

namespace {

// Stands in for the system's password prompt: answers from a script, and can play what happens
// while it is up (time passing, input reaching the window through the prompt's own loop).
struct Prompt {
    // Answer for each prompt by index: 0 for a wrong password, 1 for a right one. Prompts beyond
    // the list answer 1.
    std::vector<int32_t> answers;
    // Clock reading each time the prompt is shown. Its size is the number of prompts.
    std::vector<uint32_t> shownAt;
    // Slept after whileUp, so the headless clock moves on while the prompt is up.
    uint32_t staysUpMs = 0;
    // Runs once per prompt with the saver window, before the sleep.
    std::function<void(HostWindow)> whileUp;
};
// A global because FakeVerify is exported through a bare function pointer.
Prompt prompt;

// Index i is the number of prompts shown so far minus one. Example: with answers {0, 1}, the first
// prompt returns 0, the second 1, and any later prompt 1.
int32_t HOST_WINAPI FakeVerify(HostWindow window) {
    prompt.shownAt.push_back(HostGetTickCount());
    if (prompt.whileUp) prompt.whileUp(window);
    HostSleep(prompt.staysUpMs);
    const size_t i = prompt.shownAt.size() - 1;
    return i < prompt.answers.size() ? prompt.answers[i] : 1;
}

// Four-byte values for ScreenSaveUsePassword. Only the first byte differs between them.
const std::vector<uint8_t> ON{1, 0, 0, 0};
const std::vector<uint8_t> OFF{0, 0, 0, 0};

class Password : public FreshWorld {
protected:
    // Windows 95 platform, password setting on and the library exporting VerifyScreenSavePwd, so a
    // full-screen run loads the hook unless a test changes one of these.
    void SetUp() override {
        FreshWorld::SetUp();
        prompt = Prompt{};
        HeadlessSetPlatform(true, PLATFORM_ID_WIN95);
        Shell.OnWin95Family = 1;  // as SaverMain finds it, for the tests that skip SaverMain
        HeadlessSetRegistryValue("Control Panel\\Desktop", "ScreenSaveUsePassword", ON);
        HeadlessAddLibrary("PASSWORD.CPL", {{"VerifyScreenSavePwd", reinterpret_cast<void*>(&FakeVerify)}});
    }

    // The "/s" switch selects full screen. The 10 is passed as SaverMain's last argument.
    int32_t RunFullScreen() { return SaverMain(nullptr, nullptr, "/s", 10); }
};

// Trace: the key at 100 raises prompt one, which sleeps until 1100 and answers wrong. The 20-pixel
// move queued at 1050 is handled after that, inside the grace period, so it raises nothing. The
// key at 1400 raises prompt two, which answers right, and the run exits 0. The hook library must
// then hold no references.
TEST_F(Password, WrongPasswordKeepsTheSaverThenTheRightOneEndsIt) {
    prompt.answers = {0, 1};
    prompt.staysUpMs = 1000;
    HeadlessSetCursor(400, 300);
    HeadlessKeyAt(100, 'Q');              // prompt 1, wrong, up until 1100
    HeadlessMouseMoveAt(1050, 380, 300);  // handled as the prompt ends: inside the 200 ms grace
    HeadlessKeyAt(1400, 'Q');             // prompt 2, right
    EXPECT_EQ(RunFullScreen(), 0);
    ASSERT_EQ(prompt.shownAt.size(), 2u);
    EXPECT_EQ(prompt.shownAt[0], 100u);
    EXPECT_EQ(prompt.shownAt[1], 1400u);
    EXPECT_EQ(Shell.Closing, 1);
    // The running-saver notice: on with the hook, off when the hook goes after the loop.
    EXPECT_EQ(HeadlessScreenSaverRunningCalls(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(HeadlessLibraryRefs("PASSWORD.CPL"), 0);
}

TEST_F(Password, AFailedPromptRenewsTheMouseReferenceAndHidesTheCursor) {
    prompt.answers = {0};
    HeadlessSetCursor(400, 300);
    const HostWindowClass windowClass{CLASS_STYLE_SAVER, SaverShellProc, nullptr, 100, STOCK_BLACK_BRUSH,
                                      "WindowsScreenSaverClass"};
    // Loaded before the window exists, as in a full-screen run, so the close below reaches the
    // hook.
    LoadPasswordHook();
    HostRegisterClass(&windowClass);
    HostWindow window = HostCreateWindow(WINDOW_EX_TOPMOST, "WindowsScreenSaverClass", "Screen Saver",
                                         WINDOW_STYLE_FULLSCREEN, 0, 0, 800, 600, nullptr, nullptr);
    HeadlessSetCursor(640, 20);  // where the user left the mouse after typing the password
    const int32_t hides = HeadlessCursorHides();
    // A wrong answer returns 0 and keeps the window. The mouse reference is renewed from the
    // current cursor at 640,20, so the mouse's new spot does not close the saver again at once.
    EXPECT_EQ(SaverShellProc(window, MSG_CLOSE, 0, 0), 0);
    EXPECT_TRUE(HostIsWindow(window));
    EXPECT_EQ(Shell.MouseReference.x, 640);
    EXPECT_EQ(Shell.MouseReference.y, 20);
    EXPECT_GT(HeadlessCursorHides(), hides);
    EXPECT_EQ(Shell.Closing, 0);
    EXPECT_EQ(Shell.VerifyInProgress, 0);
}

// Prompt one runs from 100 to 400 and is wrong. A second click arrives at 400 plus the row's
// delay. Delays of 0 to 199 are ignored, so prompt two comes only from the key at 10000. At a
// delay of 200 it appears at 600, and at 5000 it appears at 5400.
TEST_F(Password, CloseRequestsWithin200msOfThePromptsEndAreIgnored) {
    const struct {
        uint32_t secondRequestAfterEnd;
        uint32_t secondPromptAt;
    } cases[] = {{0, 10000}, {50, 10000}, {199, 10000}, {200, 600}, {5000, 5400}};
    for (const auto& c : cases) {
        SetUp();
        prompt.answers = {0, 1};
        prompt.staysUpMs = 300;
        HeadlessPostToSaverAt(100, MSG_LBUTTONDOWN);  // prompt from 100 to 400, wrong
        HeadlessPostToSaverAt(400 + c.secondRequestAfterEnd, MSG_LBUTTONDOWN);
        HeadlessKeyAt(10000, 'Q');
        EXPECT_EQ(RunFullScreen(), 0);
        ASSERT_EQ(prompt.shownAt.size(), 2u) << c.secondRequestAfterEnd;
        EXPECT_EQ(prompt.shownAt[1], c.secondPromptAt) << c.secondRequestAfterEnd;
        TearDown();
    }
}

TEST_F(Password, InputWhileThePromptIsUpIsSwallowed) {
    prompt.answers = {0, 1};
    prompt.whileUp = [](HostWindow window) {
        // Only the first prompt plays input. The second must answer without triggering anything.
        if (prompt.shownAt.size() != 1) return;
        // The prompt's own message loop hands these to the saver window meanwhile.
        for (uint32_t message : {MSG_KEYDOWN, MSG_LBUTTONDOWN, MSG_ACTIVATEAPP}) {
            HostMessage m{window, message, 0, 0};
            HostDispatchMessage(&m);
        }
        // The cursor is moved far from the reference before the move, so the move would close the
        // saver if input were not being swallowed.
        HeadlessSetCursor(0, 0);
        HostMessage move{window, MSG_MOUSEMOVE, 0, 0};
        HostDispatchMessage(&move);
        HostMessage close{window, MSG_CLOSE, 0, 0};
        HostDispatchMessage(&close);
    };
    HeadlessKeyAt(100, 'Q');
    HeadlessKeyAt(5000, 'Q');
    EXPECT_EQ(RunFullScreen(), 0);
    // Nothing that came during the first prompt raised another one.
    ASSERT_EQ(prompt.shownAt.size(), 2u);
    // The second prompt comes from the key at 5000, not from anything dispatched during the first.
    EXPECT_EQ(prompt.shownAt[1], 5000u);
}

TEST_F(Password, ThePromptDropsUpToTwoQueuedTimerMessages) {
    prompt.answers = {0};
    const HostWindowClass windowClass{CLASS_STYLE_SAVER, SaverShellProc, nullptr, 100, STOCK_BLACK_BRUSH,
                                      "WindowsScreenSaverClass"};
    LoadPasswordHook();
    HostRegisterClass(&windowClass);
    HostWindow window = HostCreateWindow(WINDOW_EX_TOPMOST, "WindowsScreenSaverClass", "Screen Saver",
                                         WINDOW_STYLE_FULLSCREEN, 0, 0, 800, 600, nullptr, nullptr);
    // Three timer messages are queued before a close whose prompt answers wrong.
    for (int i = 0; i < 3; ++i) HostPostMessage(window, MSG_TIMER, 7, 0);
    SaverShellProc(window, MSG_CLOSE, 0, 0);
    int timers = 0;
    HostMessage m{};
    while (HostPeekMessage(&m, window, MSG_TIMER, MSG_TIMER, PEEK_REMOVE_NOYIELD)) ++timers;
    // Exactly one of the three remains after the prompt, so the prompt removed two.
    EXPECT_EQ(timers, 1);
}

TEST_F(Password, AfterTheRightPasswordInputAndTimersNoLongerReachTheProgram) {
    prompt.answers = {1};
    HostWindow saver = nullptr;
    std::vector<HostMessage> postedAfter;
    size_t defaultsBefore = 0;
    // whileUp records the window handle so it can be used after the run has destroyed the window.
    prompt.whileUp = [&](HostWindow window) { saver = window; };
    HeadlessKeyAt(100, 'Q');
    EXPECT_EQ(RunFullScreen(), 0);
    ASSERT_EQ(Shell.Closing, 1);
    // The window is gone; what the filter does with a late message is what matters.
    defaultsBefore = HeadlessDefaultProcessed().size();
    // Once closing, a timer returns 0 without default processing. A key still goes to default
    // processing, exactly once.
    EXPECT_EQ(SaverShellProc(saver, MSG_TIMER, 200, 0), 0);
    EXPECT_EQ(HeadlessDefaultProcessed().size(), defaultsBefore);
    SaverShellProc(saver, MSG_KEYDOWN, 'Q', 0);
    EXPECT_EQ(HeadlessDefaultProcessed().size(), defaultsBefore + 1);
}

// A row hooks only on the Windows 95 family, with the desktop key present, a non-zero value that
// fits in four bytes, and the exported function. Off the family the registry is never opened. A
// hooked row holds one library reference and running state 1. Any other row expects -1 from
// HeadlessScreenSaverRunning.
TEST_F(Password, TheHookLoadsOnlyWhenTheDesktopAsksForAPassword) {
    const struct {
        const char* what;
        bool win95;
        bool keyExists;
        std::vector<uint8_t> value;
        bool libraryHasFunction;
        bool hooked;
        int registryOpens;
    } cases[] = {
        {"on", true, true, ON, true, true, 1},
        {"value 0", true, true, OFF, true, false, 1},
        {"two-byte value", true, true, {'1', 0}, true, true, 1},
        {"value too long for four bytes", true, true, {1, 0, 0, 0, 0, 0}, true, false, 1},
        {"no desktop key", true, false, ON, true, false, 1},
        {"library without the function", true, true, ON, false, false, 1},
        {"not the Windows 95 family", false, true, ON, true, false, 0},
    };
    for (const auto& c : cases) {
        // A full reset instead of SetUp, so the fixture's registry value and library do not leak
        // into the row.
        HeadlessReset();
        ResetShellState();
        prompt = Prompt{};
        Shell.OnWin95Family = c.win95 ? 1 : 0;
        if (c.keyExists) HeadlessSetRegistryValue("Control Panel\\Desktop", "ScreenSaveUsePassword", c.value);
        if (c.libraryHasFunction) {
            HeadlessAddLibrary("PASSWORD.CPL", {{"VerifyScreenSavePwd", reinterpret_cast<void*>(&FakeVerify)}});
        } else {
            HeadlessAddLibrary("PASSWORD.CPL", {});
        }
        LoadPasswordHook();
        EXPECT_EQ(Shell.VerifyPassword != nullptr, c.hooked) << c.what;
        EXPECT_EQ(HeadlessLibraryRefs("PASSWORD.CPL"), c.hooked ? 1 : 0) << c.what;
        EXPECT_EQ(HeadlessScreenSaverRunning(), c.hooked ? 1 : -1) << c.what;
        EXPECT_EQ(HeadlessRegistryOpens(), c.registryOpens) << c.what;
        // Unloading must leave no reference and a null pointer whether or not the load succeeded.
        UnloadPasswordHook();
        EXPECT_EQ(HeadlessLibraryRefs("PASSWORD.CPL"), 0) << c.what;
        EXPECT_EQ(Shell.VerifyPassword, nullptr) << c.what;
    }
}

TEST_F(Password, LoadingTheHookTwiceKeepsOneReference) {
    Shell.OnWin95Family = 1;
    LoadPasswordHook();
    // A second load must not add a library reference, so one unload brings it to zero.
    LoadPasswordHook();
    EXPECT_EQ(HeadlessLibraryRefs("PASSWORD.CPL"), 1);
    UnloadPasswordHook();
    EXPECT_EQ(HeadlessLibraryRefs("PASSWORD.CPL"), 0);
}

TEST_F(Password, WithoutAHookAWindows95CloseGoesAheadAtOnce) {
    // The password setting is off, so no hook is loaded and the key at 100 ends the run with no
    // prompt.
    HeadlessSetRegistryValue("Control Panel\\Desktop", "ScreenSaveUsePassword", OFF);
    HeadlessKeyAt(100, 'Q');
    EXPECT_EQ(RunFullScreen(), 0);
    EXPECT_TRUE(prompt.shownAt.empty());
    EXPECT_EQ(Shell.Closing, 1);
    EXPECT_GE(HeadlessNow(), 100u);
    EXPECT_FALSE(HeadlessStalled());
}

TEST_F(Password, TheVerifyMessageAnswersOneWhenNoFunctionIsLoaded) {
    Shell.OnWin95Family = 1;
    HostWindow window = HeadlessCreateForeignWindow(10, 10);
    // On the family with no function loaded, the verify message answers 1. Off the family it
    // answers 0 and is passed to default processing once.
    EXPECT_EQ(DefaultSaverProc(window, MSG_VERIFY_PASSWORD, 0, 0), 1);
    Shell.OnWin95Family = 0;
    const size_t before = HeadlessDefaultProcessed().size();
    EXPECT_EQ(DefaultSaverProc(window, MSG_VERIFY_PASSWORD, 0, 0), 0);
    EXPECT_EQ(HeadlessDefaultProcessed().size(), before + 1);
}

}  // namespace
