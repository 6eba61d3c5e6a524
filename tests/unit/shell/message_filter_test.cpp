// The shell's filter in front of the program's window procedure, and the default handling that
// closes a full-screen saver on input.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "support/fresh_world.h"

namespace {

// Collects every (window, context) pair passed to FakeImmAssociateContext, in call order. SetUp
// resets it, so each test and each table row starts with no calls.
struct ImeCalls {
    std::vector<std::pair<HostWindow, void*>> calls;
};
// This is a global because the function reaches it only through a plain function pointer
// registered with the library, which carries no user data.
ImeCalls ime;
// Handed back as the previous context when a window's context is cleared, so a later call can be
// checked for passing this same value back.
void* const WINDOW_CONTEXT = reinterpret_cast<void*>(0xC0FFEE);

// A null context returns WINDOW_CONTEXT as the previous one, and any other context returns null.
// Example: creation calls (window, nullptr) and gets WINDOW_CONTEXT; destruction is then expected
// to call (window, WINDOW_CONTEXT).
void* HOST_WINAPI FakeImmAssociateContext(HostWindow window, void* context) {
    ime.calls.emplace_back(window, context);
    return context ? nullptr : WINDOW_CONTEXT;
}

// Compares message numbers only, in order. A different count fails at once, so {MSG_CLOSE} matches
// exactly one posted close and nothing else. Two empty lists compare equal.
bool SameMessages(const std::vector<HostMessage>& got, const std::vector<uint32_t>& numbers) {
    if (got.size() != numbers.size()) return false;
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i].message != numbers[i]) return false;
    }
    return true;
}

class MessageFilter : public FreshWorld {
protected:
    // Also called once per table row by the table tests. It creates a 152x112 foreign window with
    // id 1234, which serves as the preview's parent and as the receiver of forwarded help and
    // context-menu messages.
    void SetUp() override {
        FreshWorld::SetUp();
        ime = ImeCalls{};
        displaySettings = HeadlessCreateForeignWindow(152, 112, 1234);
    }

    // The saver window as the shell makes it, without running the message loop.
    HostWindow MakeSaverWindow(bool preview) {
        // The class's procedure is SaverShellProc, so every message the window gets during
        // creation and destruction passes through the filter.
        const HostWindowClass windowClass{CLASS_STYLE_SAVER, SaverShellProc, nullptr, 100, STOCK_BLACK_BRUSH,
                                          "WindowsScreenSaverClass"};
        HostRegisterClass(&windowClass);
        // Set before HostCreateWindow, because the creation tests expect different effects in each
        // mode (the cursor is hidden only in full screen).
        Shell.PreviewChild = preview ? 1 : 0;
        // A preview is a 152x112 child of displaySettings with no extended style. Full screen is a
        // topmost 800x600 window with no parent.
        HostWindow window =
            HostCreateWindow(preview ? 0 : WINDOW_EX_TOPMOST, "WindowsScreenSaverClass",
                             preview ? "Preview" : "Screen Saver",
                             preview ? WINDOW_STYLE_PREVIEW : WINDOW_STYLE_FULLSCREEN, 0, 0, preview ? 152 : 800,
                             preview ? 112 : 600, preview ? displaySettings : nullptr, nullptr);
        // MakeSaverWindow does not go through the shell's own start-up, so the handle is stored
        // here for the code that reads Shell.SaverWindow.
        Shell.SaverWindow = window;
        return window;
    }

    // What one message did: whether it reached default processing and what got posted.
    struct Outcome {
        intptr_t result;
        // True only if default processing logged a message with the same number during this one
        // call.
        bool defaultProcessed;
        // Holds only what was posted during the call, not what was already queued.
        std::vector<HostMessage> postedToSaver;
        std::vector<HostMessage> postedToParent;
    };

    // Takes the sizes of three logs, calls SaverShellProc directly instead of dispatching, then
    // keeps only the new tail of each log. Example: two messages posted to the window before and
    // three after leaves postedToSaver holding one.
    Outcome Send(HostWindow window, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
        const size_t defaultsBefore = HeadlessDefaultProcessed().size();
        const size_t postedBefore = HeadlessPostedTo(window).size();
        const size_t parentBefore = HeadlessPostedTo(displaySettings).size();
        Outcome outcome{SaverShellProc(window, message, wParam, lParam), false, {}, {}};
        const auto defaults = HeadlessDefaultProcessed();
        for (size_t i = defaultsBefore; i < defaults.size(); ++i) {
            // Matching is by number only. A nested message with the same number handled during the
            // call also counts.
            if (defaults[i].message == message) outcome.defaultProcessed = true;
        }
        const auto posted = HeadlessPostedTo(window);
        // The size is cast because iterator offsets are signed.
        outcome.postedToSaver.assign(posted.begin() + static_cast<long>(postedBefore), posted.end());
        const auto parent = HeadlessPostedTo(displaySettings);
        outcome.postedToParent.assign(parent.begin() + static_cast<long>(parentBefore), parent.end());
        return outcome;
    }

    HostWindow displaySettings = nullptr;
};

TEST_F(MessageFilter, CreationDetachesTheInputMethodAndDestructionRestoresIt) {
    // The final true means the library is already in the process, which the next test shows is the
    // condition for touching the input method at all.
    HeadlessAddLibrary("IMM32.DLL", {{"ImmAssociateContext", reinterpret_cast<void*>(&FakeImmAssociateContext)}},
                       true);
    HeadlessSetCursor(123, 456);
    const int32_t hidesBefore = HeadlessCursorHides();
    HostWindow window = MakeSaverWindow(false);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(ime.calls.size(), 1u);
    EXPECT_EQ(ime.calls[0].first, window);
    EXPECT_EQ(ime.calls[0].second, nullptr);
    EXPECT_EQ(Shell.MouseReference.x, 123);
    EXPECT_EQ(Shell.MouseReference.y, 456);
    // Creation must hide the cursor at least once and record the cursor position as the mouse
    // reference.
    EXPECT_GT(HeadlessCursorHides(), hidesBefore);

    HostDestroyWindow(window);
    ASSERT_EQ(ime.calls.size(), 2u);
    // Destruction must restore exactly the context that the creation call handed back.
    EXPECT_EQ(ime.calls[1].second, WINDOW_CONTEXT);
    HostMessage quit{};
    // A return of 0 means the message taken was a quit. Its wParam of 0 is the exit code the
    // full-screen run ends with.
    EXPECT_EQ(HostGetMessage(&quit), 0);
    EXPECT_EQ(quit.wParam, 0u);
}

TEST_F(MessageFilter, InputMethodIsLeftAloneWhenItsLibraryIsNotLoaded) {
    // Loadable, but not in the process: the shell does not load it itself.
    HeadlessAddLibrary("IMM32.DLL", {{"ImmAssociateContext", reinterpret_cast<void*>(&FakeImmAssociateContext)}},
                       false);
    HostWindow window = MakeSaverWindow(false);
    HostDestroyWindow(window);
    // The library is loadable, but with no call made and no load counted, the shell neither loaded
    // it nor detached anything.
    EXPECT_TRUE(ime.calls.empty());
    EXPECT_EQ(HeadlessLibraryLoads("IMM32.DLL"), 0);
}

TEST_F(MessageFilter, PreviewCreationKeepsTheCursor) {
    const int32_t hidesBefore = HeadlessCursorHides();
    MakeSaverWindow(true);
    // In preview, creation leaves the hide count unchanged.
    EXPECT_EQ(HeadlessCursorHides(), hidesBefore);
}

// Each row gives the mode, the Closing flag and one message, plus the expected return, default
// processing, a posted close, and forwarding to the parent. A row such as "system bits ignored"
// shows that extra low bits on the saver command are still treated as that command.
TEST_F(MessageFilter, MessageTable) {
    const struct {
        const char* what;
        bool preview;
        bool closing;
        uint32_t message;
        uintptr_t wParam;
        intptr_t result;
        bool defaultProcessed;
        bool closeRequested;
        bool forwardedToParent;
    } cases[] = {
        {"title never changes", false, false, MSG_SETTEXT, 0, 0, false, false, false},
        {"next window swallowed", false, false, MSG_SYSCOMMAND, SYSCMD_NEXTWINDOW, 0, false, false, false},
        {"previous window swallowed", false, false, MSG_SYSCOMMAND, SYSCMD_PREVWINDOW, 0, false, false, false},
        {"another saver swallowed", false, false, MSG_SYSCOMMAND, SYSCMD_SCREENSAVE, 0, false, false, false},
        {"system bits ignored", false, false, MSG_SYSCOMMAND, SYSCMD_SCREENSAVE | 2, 0, false, false, false},
        {"other command passed on", false, false, MSG_SYSCOMMAND, 0xF060, 0, true, false, false},
        {"preview commands passed on", true, false, MSG_SYSCOMMAND, SYSCMD_SCREENSAVE, 0, true, false, false},
        {"help from preview forwarded", true, false, MSG_HELP, 0, 1, false, false, true},
        {"context menu from preview forwarded", true, false, MSG_CONTEXTMENU, 0, 1, false, false, true},
        {"help full screen passed on", false, false, MSG_HELP, 0, 0, true, false, false},
        {"key closes", false, false, MSG_KEYDOWN, 'Q', 0, true, true, false},
        {"system key closes", false, false, MSG_SYSKEYDOWN, 18, 0, true, true, false},
        {"left button closes", false, false, MSG_LBUTTONDOWN, 0, 0, true, true, false},
        {"right button closes", false, false, MSG_RBUTTONDOWN, 0, 0, true, true, false},
        {"middle button closes", false, false, MSG_MBUTTONDOWN, 0, 0, true, true, false},
        {"losing activation closes", false, false, MSG_ACTIVATEAPP, 0, 0, true, true, false},
        {"gaining activation does not", false, false, MSG_ACTIVATEAPP, 1, 0, true, false, false},
        {"preview key never closes", true, false, MSG_KEYDOWN, 'Q', 0, true, false, false},
        {"preview click never closes", true, false, MSG_LBUTTONDOWN, 0, 0, true, false, false},
        {"preview deactivation never closes", true, false, MSG_ACTIVATEAPP, 0, 0, true, false, false},
        {"key after closing: default only", false, true, MSG_KEYDOWN, 'Q', 0, true, false, false},
        {"click after closing: default only", false, true, MSG_LBUTTONDOWN, 0, 0, true, false, false},
        {"paint after closing: default only", false, true, MSG_PAINT, 0, 0, true, false, false},
        {"timer after closing never reaches the program", false, true, MSG_TIMER, 200, 0, false, false, false},
        {"timer passed on", false, false, MSG_TIMER, 200, 0, true, false, false},
        {"set cursor hides it", false, false, MSG_SETCURSOR, 0, 1, false, false, false},
    };
    for (const auto& c : cases) {
        // Re-run per row so each case gets a fresh world, a new parent window and cleared call
        // records. The matching TearDown closes the row.
        SetUp();
        HostWindow window = MakeSaverWindow(c.preview);
        ASSERT_NE(window, nullptr) << c.what;
        // Set only after creation, so just the message under test sees the closing state.
        Shell.Closing = c.closing ? 1 : 0;
        const Outcome outcome = Send(window, c.message, c.wParam);
        EXPECT_EQ(outcome.result, c.result) << c.what;
        EXPECT_EQ(outcome.defaultProcessed, c.defaultProcessed) << c.what;
        // A close counts as requested only when exactly one MSG_CLOSE and nothing else was posted.
        const bool closeRequested = SameMessages(outcome.postedToSaver, {MSG_CLOSE});
        EXPECT_EQ(closeRequested, c.closeRequested) << c.what;
        if (!c.closeRequested) {
            // Without a close, nothing at all may be posted to the saver.
            EXPECT_TRUE(outcome.postedToSaver.empty()) << c.what;
        }
        EXPECT_EQ(!outcome.postedToParent.empty(), c.forwardedToParent) << c.what;
        if (c.forwardedToParent) {
            ASSERT_EQ(outcome.postedToParent.size(), 1u);
            EXPECT_EQ(outcome.postedToParent[0].message, c.message);
            // The forwarded copy carries the parent's own handle in wParam, not the wParam the
            // saver received.
            EXPECT_EQ(outcome.postedToParent[0].wParam, reinterpret_cast<uintptr_t>(displaySettings));
        }
        TearDown();
    }
}

TEST_F(MessageFilter, ForwardedHelpKeepsItsPosition) {
    HostWindow window = MakeSaverWindow(true);
    // The lParam value must reach the parent unchanged, and the saver must still answer 1.
    const Outcome outcome = Send(window, MSG_CONTEXTMENU, 0, 0x00200010);
    EXPECT_EQ(outcome.result, 1);
    ASSERT_EQ(outcome.postedToParent.size(), 1u);
    EXPECT_EQ(outcome.postedToParent[0].lParam, 0x00200010);
}

TEST_F(MessageFilter, FullScreenPaintAndShowHideTheCursor) {
    HostWindow window = MakeSaverWindow(false);
    for (uint32_t message : {MSG_PAINT, MSG_SHOWWINDOW}) {
        const int32_t before = HeadlessCursorHides();
        // wParam 1 is passed to both messages. Each must add at least one cursor hide.
        Send(window, message, 1);
        EXPECT_GT(HeadlessCursorHides(), before) << message;
    }
}

// The cursor starts at 400,300. The rows fit travel measured as |dx| + |dy| from the reference,
// with 4 tolerated and 5 closing: 3+1 stays, 3+2 closes. "Slow drift" shows that tolerated moves
// do not move the reference. In "reference moves after a close", 410 closes, then 413 and 414 stay
// and 415 closes, so the reference moved to 410. Extreme coordinates must still close.
TEST_F(MessageFilter, MouseTravelOfFourIsToleratedFiveCloses) {
    const struct {
        const char* what;
        std::vector<HostPoint> path;  // cursor positions, one mouse message each
        std::vector<bool> closes;
    } cases[] = {
        {"3 right 1 down", {{403, 301}}, {false}},
        {"3 right 2 down", {{403, 302}}, {true}},
        {"4 left", {{396, 300}}, {false}},
        {"5 up", {{400, 295}}, {true}},
        {"slow drift adds up", {{402, 300}, {404, 300}, {405, 300}}, {false, false, true}},
        {"reference moves after a close", {{410, 300}, {413, 300}, {414, 300}, {415, 300}}, {true, false, false, true}},
        {"far away", {{-2000000000, 2000000000}}, {true}},
    };
    for (const auto& c : cases) {
        SetUp();
        // Set before MakeSaverWindow, because creation takes the reference from the cursor.
        HeadlessSetCursor(400, 300);
        HostWindow window = MakeSaverWindow(false);
        for (size_t i = 0; i < c.path.size(); ++i) {
            HeadlessSetCursor(c.path[i].x, c.path[i].y);
            // The message's own coordinates are not what counts.
            const Outcome outcome = Send(window, MSG_MOUSEMOVE, 0, 0);
            EXPECT_EQ(SameMessages(outcome.postedToSaver, {MSG_CLOSE}), c.closes[i]) << c.what << " step " << i;
            // Every mouse move still reaches default processing, whether it closes or not.
            EXPECT_TRUE(outcome.defaultProcessed);
        }
        TearDown();
    }
}

// The fresh world is not the Windows 95 family, so a close destroys the window at once without
// reading the password setting from the registry.
TEST_F(MessageFilter, OutsideTheWindows95FamilyACloseRequestDestroysAtOnce) {
    HostWindow window = MakeSaverWindow(false);
    Send(window, MSG_CLOSE);
    EXPECT_FALSE(HostIsWindow(window));
    EXPECT_EQ(HeadlessRegistryOpens(), 0);
}

TEST_F(MessageFilter, AFullScreenRunEndsOnAKeyWithExitCodeZero) {
    // RunSaverWindow makes and runs its own window. The key at 1000 ms must end it with exit code
    // 0, and the loop must not stall waiting on an empty queue.
    HeadlessKeyAt(1000, 'Q');
    EXPECT_EQ(RunSaverWindow(nullptr), 0);
    EXPECT_GE(HeadlessNow(), 1000u);
    EXPECT_FALSE(HeadlessStalled());
}

}  // namespace
