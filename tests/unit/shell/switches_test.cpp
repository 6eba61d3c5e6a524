// The switch text picks the mode and the exit code.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "support/fresh_world.h"

namespace {

// Mode read back after a run. None is used only when SaverMain returns -1.
enum class Mode { Config, FullScreen, Preview, PasswordChange, None };

// Names are compared with EXPECT_STREQ, so a failing row prints readable modes.
const char* Name(Mode mode) {
    switch (mode) {
    case Mode::Config: return "config";
    case Mode::FullScreen: return "full screen";
    case Mode::Preview: return "preview";
    case Mode::PasswordChange: return "password change";
    case Mode::None: return "none";
    }
    return "?";
}

struct ChangeCall {
    int calls = 0;
    std::string provider;
    HostWindow owner = nullptr;
    // Starts at 99, and reserved2 starts at 1, so a call is seen to overwrite them with 0 and
    // null.
    uint32_t reserved1 = 99;
    void* reserved2 = reinterpret_cast<void*>(1);
};
ChangeCall changeCall;

// Records each call's arguments and reports success with 0.
uint32_t HOST_WINAPI FakeChangePassword(const char* provider, HostWindow owner, uint32_t reserved1, void* reserved2) {
    ++changeCall.calls;
    changeCall.provider = provider;
    changeCall.owner = owner;
    changeCall.reserved1 = reserved1;
    changeCall.reserved2 = reserved2;
    return 0;
}

class Switches : public FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        changeCall = ChangeCall{};
        // Handles with ids 1234 and 12 serve as preview parents and password owners. The one with
        // id 777 starts in the foreground.
        parent1234 = HeadlessCreateForeignWindow(152, 112, 1234);
        parent12 = HeadlessCreateForeignWindow(200, 150, 12);
        other = HeadlessCreateForeignWindow(640, 480, 777);
        HeadlessSetForeground(other);
        HeadlessAddLibrary("MPR.DLL", {{"PwdChangePasswordA", reinterpret_cast<void*>(&FakeChangePassword)}});
        // A full-screen saver ends on a key; a preview ends when the display settings close it.
        HeadlessKeyAt(100, 'Q');
        // Destroying both parents at 200 ms ends any preview. The key at 100 ends a full-screen
        // run first.
        HeadlessAt(200, [this] {
            HostDestroyWindow(parent1234);
            HostDestroyWindow(parent12);
        });
    }

    // A password change is checked first because it makes no window. No saver window means the
    // configuration dialog. Otherwise the title tells preview from full screen.
    Mode ModeOf() {
        if (changeCall.calls) return Mode::PasswordChange;
        if (!Shell.SaverWindow) return Mode::Config;
        HeadlessWindowInfo info;
        EXPECT_TRUE(HeadlessWindowInfoOf(Shell.SaverWindow, &info));
        return info.title == "Preview" ? Mode::Preview : Mode::FullScreen;
    }

    HostWindow parent1234 = nullptr;
    HostWindow parent12 = nullptr;
    HostWindow other = nullptr;
};

// Rows show the switch reading. Leading spaces and '-' or '/' may come before the letter, but a
// tab after '/' is rejected. Case does not matter, and /l acts as /p. The preview handle is
// leading digits with spaces allowed before them; zero, non-digits, a colon or a handle with no
// live window give -1. /a works only on the family. A control byte and a high byte are rejected.
TEST_F(Switches, PickTheModeAndExitCode) {
    const struct {
        const char* text;
        bool win95;
        Mode mode;
        int32_t exitCode;
    } cases[] = {
        {"", false, Mode::Config, 0},
        {"/c", false, Mode::Config, 0},
        {"/C", false, Mode::Config, 0},
        {"/c:1234", false, Mode::Config, 0},
        {"/s", false, Mode::FullScreen, 0},
        {"-S", false, Mode::FullScreen, 0},
        {"-/ s", false, Mode::FullScreen, 0},
        {"  /s trailing words", false, Mode::FullScreen, 0},
        {"/p 1234", false, Mode::Preview, 0},
        {"/p1234", false, Mode::Preview, 0},
        {"/P   1234", false, Mode::Preview, 0},
        {"/l 1234", false, Mode::Preview, 0},
        {"/L1234", false, Mode::Preview, 0},
        {"/p 00012", false, Mode::Preview, 0},
        {"/p0", false, Mode::None, -1},
        {"/p 0", false, Mode::None, -1},
        {"/p abc", false, Mode::None, -1},
        {"/p:1234", false, Mode::None, -1},
        {"/p", false, Mode::None, -1},
        {"/p 999", false, Mode::None, -1},           // no such window
        {"/p 99999999999999999999999", false, Mode::None, -1},
        {"/x", false, Mode::None, -1},
        {"/\ts", false, Mode::None, -1},
        {"\x01", false, Mode::None, -1},
        {"\xE9", false, Mode::None, -1},
        {"/a 1234", false, Mode::None, -1},
        {"/a 1234", true, Mode::PasswordChange, 0},
        {"/A", true, Mode::PasswordChange, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        // Platform id 2 is used off the family, and PLATFORM_ID_WIN95 on it.
        HeadlessSetPlatform(true, c.win95 ? PLATFORM_ID_WIN95 : 2);
        const int32_t exitCode = SaverMain(HostGetModuleHandle(nullptr), nullptr, c.text, 10);
        // ModeOf is read only after a successful run, since a rejected switch records nothing.
        const Mode mode = exitCode == -1 ? Mode::None : ModeOf();
        EXPECT_EQ(exitCode, c.exitCode) << "switch text \"" << c.text << "\"";
        EXPECT_STREQ(Name(mode), Name(c.mode)) << "switch text \"" << c.text << "\"";
        EXPECT_FALSE(HeadlessStalled()) << c.text;
        TearDown();
    }
}

TEST_F(Switches, PreviewUsesTheParentsClientAreaAndNeverClosesOnInput) {
    // Leading zeros are read as 12, so the parent is the 200x150 window, and the preview fills its
    // client area from 0,0.
    ASSERT_EQ(SaverMain(nullptr, nullptr, "/p 00012", 10), 0);
    HeadlessWindowInfo info;
    ASSERT_TRUE(HeadlessWindowInfoOf(Shell.SaverWindow, &info));
    EXPECT_EQ(info.className, "WindowsScreenSaverClass");
    EXPECT_EQ(info.title, "Preview");
    EXPECT_EQ(info.parent, parent12);
    EXPECT_EQ(info.style, 0x52000000u);
    EXPECT_EQ(info.exStyle, 0u);
    EXPECT_EQ(info.x, 0);
    EXPECT_EQ(info.y, 0);
    EXPECT_EQ(info.width, 200);
    EXPECT_EQ(info.height, 150);
    EXPECT_EQ(Shell.PreviewChild, 1);
    // The key at 100 ms did not end it; the parent's end at 200 ms did.
    EXPECT_GE(HeadlessNow(), 200u);
    EXPECT_FALSE(HeadlessStalled());
    // The key at 100 ms is the only message posted to the preview, and no close follows it.
    EXPECT_TRUE(HeadlessPostedTo(Shell.SaverWindow).size() == 1);  // the key, and no close request
}

TEST_F(Switches, FullScreenWindowCoversTheScreenOnTop) {
    // The full-screen window must take the configured screen size, topmost and without a parent.
    HeadlessSetScreenSize(1280, 1024);
    ASSERT_EQ(SaverMain(nullptr, nullptr, "/s", 10), 0);
    HeadlessWindowInfo info;
    ASSERT_TRUE(HeadlessWindowInfoOf(Shell.SaverWindow, &info));
    EXPECT_EQ(info.className, "WindowsScreenSaverClass");
    EXPECT_EQ(info.title, "Screen Saver");
    EXPECT_EQ(info.style, 0x96000000u);
    EXPECT_EQ(info.exStyle, 8u);
    EXPECT_EQ(info.parent, nullptr);
    EXPECT_EQ(info.width, 1280);
    EXPECT_EQ(info.height, 1024);
    EXPECT_FALSE(info.alive);  // ended by the key
    EXPECT_EQ(Shell.PreviewChild, 0);
}

// At 50 ms, while the first saver runs, a second "/s" run returns 0 at once. It brings the first
// saver window to the foreground in place of "other" and creates no window. The first run goes on
// until the key at 100.
TEST_F(Switches, ASecondFullScreenSaverRaisesTheFirstAndEndsAtOnce) {
    int32_t secondExit = 99;
    HostWindow foregroundAfterSecond = nullptr;
    HostWindow first = nullptr;
    HeadlessAt(50, [&] {
        first = HeadlessSaverWindow();
        HeadlessSetForeground(other);
        const HostWindow firstShellWindow = Shell.SaverWindow;
        secondExit = SaverMain(nullptr, nullptr, "/s", 10);
        foregroundAfterSecond = HostGetForegroundWindow();
        EXPECT_EQ(Shell.SaverWindow, firstShellWindow);  // no second window was made
    });
    ASSERT_EQ(SaverMain(nullptr, nullptr, "/s", 10), 0);
    EXPECT_EQ(secondExit, 0);
    EXPECT_EQ(foregroundAfterSecond, first);
    EXPECT_GE(HeadlessNow(), 100u);  // the first one ran on until the key
    EXPECT_FALSE(HeadlessStalled());
}

TEST_F(Switches, PasswordChangeGoesToTheSystemDialogWithTheRightOwner) {
    HeadlessSetPlatform(true, PLATFORM_ID_WIN95);
    const struct {
        const char* text;
        HostWindow* owner;
    } cases[] = {
        {"/a 1234", &parent1234},
        {"/a1234", &parent1234},
        {"/a", &other},       // no handle: the foreground window
        {"/a 4321", &other},  // not a live window
        {"/a:1234", &other},  // the colon stops the number at 0
    };
    for (const auto& c : cases) {
        changeCall = ChangeCall{};
        EXPECT_EQ(SaverMain(nullptr, nullptr, c.text, 10), 0) << c.text;
        EXPECT_EQ(changeCall.calls, 1) << c.text;
        EXPECT_EQ(changeCall.provider, "SCRSAVE");
        EXPECT_EQ(changeCall.owner, *c.owner) << c.text;
        EXPECT_EQ(changeCall.reserved1, 0u);
        EXPECT_EQ(changeCall.reserved2, nullptr);
    }
    // The library must hold no reference after each call, including the last.
    EXPECT_EQ(HeadlessLibraryRefs("MPR.DLL"), 0);  // freed after every use
}

TEST_F(Switches, PasswordChangeWithoutTheSystemLibraryStillEndsWithZero) {
    // A full reset removes the library that SetUp added, so the first run finds no library at all.
    HeadlessReset();
    ResetShellState();
    HeadlessSetPlatform(true, PLATFORM_ID_WIN95);
    EXPECT_EQ(SaverMain(nullptr, nullptr, "/a", 10), 0);
    HeadlessAddLibrary("MPR.DLL", {});  // present, but without the function
    EXPECT_EQ(SaverMain(nullptr, nullptr, "/a", 10), 0);
    EXPECT_EQ(HeadlessLibraryRefs("MPR.DLL"), 0);
}

TEST_F(Switches, TheVersionQueryDecidesTheWindows95Family) {
    const struct {
        bool works;
        uint32_t id;
        int32_t family;
    } cases[] = {{true, 1, 1}, {true, 2, 0}, {true, 0, 0}, {false, 1, 0}};
    for (const auto& c : cases) {
        HeadlessSetPlatform(c.works, c.id);
        // "/x" is rejected after the family has been decided, so only the flag is of interest
        // here.
        SaverMain(nullptr, nullptr, "/x", 10);
        EXPECT_EQ(Shell.OnWin95Family, c.family) << c.works << " " << c.id;
    }
}

TEST_F(Switches, ParseWindowHandleReadsLeadingDecimalDigitsOnly) {
    const struct {
        const char* text;
        uintptr_t value;
    } cases[] = {{"", 0}, {"0", 0}, {"00012", 12}, {"1234abc", 1234}, {" 12", 0}, {"-12", 0},
                 {"+12", 0}, {"0x1F", 0}, {"4294967296", 4294967296ull}, {":1234", 0}};
    for (const auto& c : cases) EXPECT_EQ(ParseWindowHandle(c.text), c.value) << c.text;
}

TEST_F(Switches, AFaultWhileAModeRunsIsHandledAndTheRunningStateTurnedOff) {
    HeadlessSetPlatform(true, PLATFORM_ID_WIN95);
    // The fault is thrown from inside the running loop at 50 ms. SaverMain must return -1, and the
    // last running-state call must be 0.
    HeadlessAt(50, [] { throw SoftFault{}; });
    EXPECT_EQ(SaverMain(nullptr, nullptr, "/s", 10), -1);
    const std::vector<int32_t> calls = HeadlessScreenSaverRunningCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), 0);
}

// The process entry cuts the program's path off the command line before reading the switch.
TEST_F(Switches, EntryCutsOffTheProgramPath) {
    // A quoted path ends at its closing quote. An unquoted path ends at a space or tab, and the
    // rest is the switch. An unterminated quote takes the whole line as the path, which leads to
    // the dialog and exit code 0. An empty quoted path still lets "/s" through.
    const struct {
        const char* commandLine;
        int32_t exitCode;
        bool window;
    } cases[] = {
        {"\"C:\\Program Files\\Kelvarrow.scr\" /s", 0, true},
        {"\"C:\\Program Files\\Kelvarrow.scr\"/x", -1, false},
        {"C:\\WINDOWS\\KELVAR~1.SCR /s", 0, true},
        {"C:\\WINDOWS\\KELVAR~1.SCR\t\t/x", -1, false},
        {"C:\\Spi\xE9le\\Kelvarrow.scr /p 1234", 0, true},
        {"\"C:\\unterminated path /s", 0, false},  // everything is the path: the dialog
        {"Kelvarrow.scr", 0, false},
        {"", 0, false},
        {"\"\" /s", 0, true},
    };
    for (const auto& c : cases) {
        SetUp();
        HeadlessSetCommandLine(c.commandLine);
        // 12345 is left in place if SaverEntry returns without exiting. Process exit surfaces as a
        // HeadlessExit exception that carries the code.
        int32_t exitCode = 12345;
        try {
            SaverEntry();
        } catch (const HeadlessExit& exit) {
            exitCode = exit.code;
        }
        EXPECT_EQ(exitCode, c.exitCode) << c.commandLine;
        EXPECT_EQ(Shell.SaverWindow != nullptr, c.window) << c.commandLine;
        TearDown();
    }
}

}  // namespace
