// The configuration dialog, driven as a user would drive it on the headless binding.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/soft/soft.h"
#include "resources/credits.h"
#include "settings/config_dialog.h"
#include "settings/number_words.h"
#include "support/settings_file.h"

namespace {

constexpr uint32_t THUMB_TRACK = 5;  // TB_THUMBTRACK: the thumb is being dragged
constexpr uint32_t END_TRACK = 8;    // TB_ENDTRACK
constexpr uint32_t TRACKBAR_GETPOS = 0x0400;

// NumberWords and NumberWord must agree at every slider position from 0 to 10, so a word changed
// in one place but not the other fails at that index.
TEST(NumberWords, NameEveryCountOfBalls) {
    const char* const expected[] = {"none", "one", "two",   "three", "four", "five",
                                    "six",  "seven", "eight", "nine",  "ten"};
    for (int n = 0; n <= 10; ++n) {
        EXPECT_STREQ(NumberWords[n], expected[n]) << n;
        EXPECT_STREQ(NumberWord(n), expected[n]) << n;
    }
}

// NumberWord clamps: anything below 0 gets the word for 0 and anything above 10 gets the word for
// 10, as -1, 11 and 25 show.
TEST(NumberWords, ACountOutsideTheSlidersRangeGetsTheNearestEndsWord) {
    EXPECT_STREQ(NumberWord(-1), "none");
    EXPECT_STREQ(NumberWord(11), "ten");
    EXPECT_STREQ(NumberWord(25), "ten");
}

// What the dialog shows.
struct Shown {
    // The dialog's window title, read through the headless window info.
    std::string caption;
    // Check-box states as HostIsDlgButtonChecked returns them; the cases compare them with 0 or 1.
    uint32_t stretch, squad, history;
    // The slider's position comes back as a message result, hence the pointer-sized type.
    intptr_t slider;
    std::string label;
};

// The base class supplies the profile file that each test controls through Store, Stored and File;
// this fixture adds a way to run the program and act on its dialog.
class ConfigDialog : public SettingsFileWorld {
protected:
    // Reads every control at once so the dialog's opening state can be compared with one case row;
    // it must run while the dialog is still open.
    static Shown Look(HostWindow dialog) {
        HeadlessWindowInfo info{};
        HeadlessWindowInfoOf(dialog, &info);
        return Shown{info.title,
                     HostIsDlgButtonChecked(dialog, CONFIG_STRETCH),
                     HostIsDlgButtonChecked(dialog, CONFIG_SQUAD),
                     HostIsDlgButtonChecked(dialog, CONFIG_HISTORY),
                     HostSendDlgItemMessage(dialog, CONFIG_BALLS_SLIDER, TRACKBAR_GETPOS, 0, 0),
                     HeadlessDlgItemText(dialog, CONFIG_BALLS_LABEL)};
    }

    // Runs the program with the switch text; the user acts on the open dialog at 100 ms.
    int32_t Run(const char* switches, std::function<void(HostWindow)> user) {
        // The action is queued before SaverMain because the dialog only ends inside that call;
        // user is captured by value so it outlives Run's parameter.
        HeadlessAt(100, [this, user] {
            // Kept in the fixture so a test can still ask about the window after Run returns, such
            // as whether it still exists or what its parent was.
            dialog = HeadlessDialog();
            // An ASSERT in a void lambda returns only from the lambda, so with no dialog the
            // user's actions are skipped and opened stays empty.
            ASSERT_NE(dialog, nullptr) << "no dialog open";
            opened = Look(dialog);
            user(dialog);
        });
        // The result is how the dialog ended: 1 after OK, 0 after cancel, -1 when a quit message
        // ended it, as the tests below expect.
        return SaverMain(HostGetModuleHandle(nullptr), nullptr, switches, 10);
    }

    HostWindow dialog = nullptr;
    // Value-initialised so a run whose queued action never fires compares as an empty Shown.
    Shown opened{};
};

// Each row is a stored file and what the dialog must show on opening; cancelling keeps the run
// from writing anything back.
TEST_F(ConfigDialog, OpensFromTheStoredSettings) {
    const struct {
        const char* file;  // nullptr: no file
        Shown shown;
    } cases[] = {
        {nullptr, {"KELVR Screen Saver", 0, 1, 1, 4, "four"}},
        {"[KELVR SCREEN SAVER]\nStretch=1\nIncSquad=0\nIncHistory=0\nBalls=0\n", {"KELVR Screen Saver", 1, 0, 0, 0, "none"}},
        {"[KELVR SCREEN SAVER]\nBalls=25\n", {"KELVR Screen Saver", 0, 1, 1, 10, "ten"}},
        {"[KELVR SCREEN SAVER]\nBalls=-3\n", {"KELVR Screen Saver", 0, 1, 1, 0, "none"}},
        {"[KELVR SCREEN SAVER]\nBalls=7\nStretch=5\nIncSquad=2\n", {"KELVR Screen Saver", 1, 1, 1, 7, "seven"}},
    };
    // SetUp and TearDown are called by hand around each row so that every case starts from a fresh
    // profile file.
    for (const auto& c : cases) {
        SetUp();
        // The rows show that an out-of-range Balls is pulled to the slider's ends (25 to 10, -3 to
        // 0), that a nonzero flag such as 5 or 2 shows ticked, and that keys the file omits keep
        // their defaults.
        if (c.file) Store(c.file);
        EXPECT_EQ(Run("/c", [](HostWindow shown) { HeadlessCancelDialog(shown); }), 0);
        // Names the failing row by its file text, since nothing else tells the rows apart.
        const std::string what = c.file ? c.file : "no file";
        EXPECT_EQ(opened.caption, c.shown.caption) << what;
        EXPECT_EQ(opened.stretch, c.shown.stretch) << what;
        EXPECT_EQ(opened.squad, c.shown.squad) << what;
        EXPECT_EQ(opened.history, c.shown.history) << what;
        EXPECT_EQ(opened.slider, c.shown.slider) << what;
        EXPECT_EQ(opened.label, c.shown.label) << what;
        TearDown();
    }
}

// On a system with no file, OK writes all five keys in the order Stretch, Sound, Balls, IncSquad,
// IncHistory, each ending in LF.
TEST_F(ConfigDialog, OkOnAFreshSystemWritesTheFiveKeysInOrderAndEndsWithOne) {
    EXPECT_EQ(Run("/c", [](HostWindow shown) { HeadlessClickDlgButton(shown, CONFIG_OK); }), 1);
    EXPECT_EQ(Stored(), "[KELVR SCREEN SAVER]\nStretch=0\nSound=1\nBalls=4\nIncSquad=1\nIncHistory=1\n");
    // After OK the dialog window no longer exists.
    EXPECT_FALSE(HostIsWindow(dialog));
}

// The stored Balls=25 opens the slider at 10, and OK writes the slider's value, so 10 is stored.
TEST_F(ConfigDialog, OkStoresEveryControlAndKeepsSound) {
    Store("[KELVR SCREEN SAVER]\nSound=0\nBalls=25\n");
    EXPECT_EQ(Run("/c",
                  [](HostWindow shown) {
                      // Clicks toggle: Stretch goes from 0 to 1 and History from 1 to 0, while
                      // Squad stays at 1.
                      HeadlessClickDlgButton(shown, CONFIG_STRETCH);
                      HeadlessClickDlgButton(shown, CONFIG_HISTORY);
                      HeadlessClickDlgButton(shown, CONFIG_OK);
                  }),
              1);
    // Keys already in the file keep their places and new keys are appended after them; Sound stays
    // 0 although no control shows it.
    EXPECT_EQ(Stored(), "[KELVR SCREEN SAVER]\nSound=0\nBalls=10\nStretch=1\nIncSquad=1\nIncHistory=0\n");
}

TEST_F(ConfigDialog, TheLabelFollowsTheThumbWhileItIsDragged) {
    std::string during[3];
    EXPECT_EQ(Run("/c",
                  [&during](HostWindow shown) {
                      // Each THUMB_TRACK move must update the label at once, before the drag ends.
                      HeadlessMoveSlider(shown, CONFIG_BALLS_SLIDER, 7, THUMB_TRACK);
                      during[0] = HeadlessDlgItemText(shown, CONFIG_BALLS_LABEL);
                      HeadlessMoveSlider(shown, CONFIG_BALLS_SLIDER, 2, THUMB_TRACK);
                      during[1] = HeadlessDlgItemText(shown, CONFIG_BALLS_LABEL);
                      // -5 lies past the left end, so the slider settles at 0; the label then
                      // reads "none" and OK stores Balls=0.
                      HeadlessMoveSlider(shown, CONFIG_BALLS_SLIDER, -5, THUMB_TRACK);  // past the left end
                      HeadlessMoveSlider(shown, CONFIG_BALLS_SLIDER, -5, END_TRACK);
                      during[2] = HeadlessDlgItemText(shown, CONFIG_BALLS_LABEL);
                      HeadlessClickDlgButton(shown, CONFIG_OK);
                  }),
              1);
    EXPECT_EQ(during[0], "seven");
    EXPECT_EQ(during[1], "two");
    EXPECT_EQ(during[2], "none");
    EXPECT_EQ(Stored(), "[KELVR SCREEN SAVER]\nStretch=0\nSound=1\nBalls=0\nIncSquad=1\nIncHistory=1\n");
}

// An HSCROLL from another control, or from no control at all, returns 0 and leaves the label at
// the default "four".
TEST_F(ConfigDialog, ScrollingAnotherControlLeavesTheLabelAlone) {
    Run("/c", [](HostWindow shown) {
        const HostWindow other = HostGetDlgItem(shown, CONFIG_STRETCH);
        EXPECT_EQ(ConfigDialogProc(shown, MSG_HSCROLL, THUMB_TRACK, reinterpret_cast<intptr_t>(other)), 0);
        EXPECT_EQ(ConfigDialogProc(shown, MSG_HSCROLL, THUMB_TRACK, 0), 0);
        EXPECT_EQ(HeadlessDlgItemText(shown, CONFIG_BALLS_LABEL), "four");
        HeadlessCancelDialog(shown);
    });
}

// Cancel must leave an existing file byte for byte, including its comment and CR LF ends, and must
// not create a file where there was none.
TEST_F(ConfigDialog, CancelAfterChangingEveryControlWritesNothing) {
    const std::string before = "; mine\r\n[KELVR SCREEN SAVER]\r\nBalls=3\r\nSound=0\r\n";
    for (const bool haveFile : {false, true}) {
        SetUp();
        if (haveFile) Store(before);
        EXPECT_EQ(Run("/c",
                      [](HostWindow shown) {
                          // Toggles every check box away from its opening state.
                          for (int32_t id : {CONFIG_STRETCH, CONFIG_SQUAD, CONFIG_HISTORY}) {
                              HeadlessClickDlgButton(shown, id);
                          }
                          HeadlessMoveSlider(shown, CONFIG_BALLS_SLIDER, 9, END_TRACK);
                          HeadlessCancelDialog(shown);
                      }),
                  0);
        if (haveFile) {
            EXPECT_EQ(Stored(), before);
        } else {
            EXPECT_FALSE(std::filesystem::exists(File()));
        }
        TearDown();
    }
}

// Credits shows exactly one message box owned by the dialog and then returns to the same dialog,
// which OK closes with 1.
TEST_F(ConfigDialog, CreditsShowTheMakersAndLeaveTheDialogOpen) {
    bool openAfterCredits = false;
    EXPECT_EQ(Run("/c",
                  [&openAfterCredits](HostWindow shown) {
                      HeadlessClickDlgButton(shown, CONFIG_CREDITS);
                      openAfterCredits = HeadlessDialog() == shown;
                      HeadlessClickDlgButton(shown, CONFIG_OK);
                  }),
              1);
    EXPECT_TRUE(openAfterCredits);
    const auto boxes = HeadlessMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, dialog);
    EXPECT_EQ(boxes[0].caption, "Credits for KELVR Screen Saver");
    EXPECT_EQ(boxes[0].text, CREDITS_TEXT);
    // The credits must carry the build's version string followed by a comma.
    EXPECT_NE(boxes[0].text.find(std::string("KELVR Screen Saver ") + KELVARROW_VERSION + ","), std::string::npos);
    EXPECT_EQ(boxes[0].type, 0u);  // an OK button only
}

// A command id with no handler, a check-box id sent with these arguments, and a timer all return
// 0, and none of them closes the dialog.
TEST_F(ConfigDialog, OtherCommandsAreNotHandled) {
    Run("/c", [](HostWindow shown) {
        EXPECT_EQ(ConfigDialogProc(shown, MSG_COMMAND, 4, 0), 0);
        EXPECT_EQ(ConfigDialogProc(shown, MSG_COMMAND, CONFIG_STRETCH, 0), 0);
        EXPECT_EQ(ConfigDialogProc(shown, MSG_TIMER, 1, 0), 0);
        EXPECT_EQ(HeadlessDialog(), shown);
        HeadlessCancelDialog(shown);
    });
}

// With a foreign window in the foreground, both switch texts open the same dialog; only "/c" makes
// that window its parent.
TEST_F(ConfigDialog, TheEmptySwitchOpensTheSameDialogOwnedByNoWindow) {
    const HostWindow settingsWindow = HeadlessCreateForeignWindow(400, 300);
    HeadlessSetForeground(settingsWindow);
    for (const char* switches : {"", "/c"}) {
        EXPECT_EQ(Run(switches, [](HostWindow shown) { HeadlessClickDlgButton(shown, CONFIG_OK); }), 1) << switches;
        EXPECT_EQ(opened.caption, "KELVR Screen Saver") << switches;
        EXPECT_EQ(opened.label, "four") << switches;
        HeadlessWindowInfo info{};
        ASSERT_TRUE(HeadlessWindowInfoOf(dialog, &info));
        // *switches is zero only for the empty switch text, whose dialog must have no parent.
        EXPECT_EQ(info.parent, *switches ? settingsWindow : nullptr) << switches;
    }
}

// A posted quit ends the dialog with -1 and writes nothing; the quit message stays queued with its
// code 5 for the outer message loop.
TEST_F(ConfigDialog, AQuitMessageEndsTheDialogUnansweredAndStaysForTheLoopOutside) {
    EXPECT_EQ(Run("/c", [](HostWindow) { HostPostQuitMessage(5); }), -1);
    EXPECT_FALSE(HostIsWindow(dialog));
    HostMessage message{};
    // A return of 0 means the message taken was the quit message.
    EXPECT_EQ(HostGetMessage(&message), 0);
    EXPECT_EQ(message.wParam, 5u);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// Nothing is queued, so no user acts: the dialog must end as a cancel (0) without the headless
// world stalling.
TEST_F(ConfigDialog, AUserWhoWalksAwayCancels) {
    EXPECT_EQ(SaverMain(HostGetModuleHandle(nullptr), nullptr, "/c", 10), 0);
    EXPECT_FALSE(HeadlessStalled());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// The program file's template, as the Wine check reads it out of Kelvarrow.scr, is the one the
// headless world runs: the same controls in the same order with the same ids, classes, texts
// and styles.
TEST(ConfigDialogTemplate, TheHeadlessWorldRunsTheProgramsTemplate) {
    // The listing is read from the source tree, so the test needs no built program.
    std::ifstream listing(KELVARROW_SOURCE_DIR "/tests/e2e/win32/config_template.txt");
    ASSERT_TRUE(listing) << "no template listing";
    std::vector<std::string> expected;
    std::string caption;
    for (std::string line; std::getline(listing, line);) {
        // Each control line is cut at " exstyle=", when present, so extended styles are never
        // compared.
        if (line.rfind("control ", 0) == 0) expected.push_back(line.substr(0, line.find(" exstyle=")));
        const size_t at = line.find("caption=");
        if (line.rfind("dialog ", 0) == 0 && at != std::string::npos) {
            // The caption is the text between "caption=" and " font="; 8 is the length of
            // "caption=".
            caption = line.substr(at + 8, line.find(" font=") - at - 8);
        }
    }
    // A null result means the headless world carries no template under that id.
    const SoftDialogTemplate* carried = FindDialogTemplate(2003);
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->caption, caption);
    std::vector<std::string> actual;
    for (const SoftDialogControl& control : carried->controls) {
        std::string className = control.className;
        // Class names are compared in upper case.
        for (char& c : className) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string text;
        // A newline in a control's text becomes the two characters backslash and n, so that each
        // control stays on a single line.
        for (const char* p = control.text; *p; ++p) text += *p == '\n' ? std::string("\\n") : std::string(1, *p);
        char style[16];
        // The style is written as 0x and eight lower-case hex digits, so it can be compared as
        // text.
        std::snprintf(style, sizeof style, "0x%08x", control.style);
        actual.push_back("control id=" + std::to_string(control.id) + " class=" + className + " text=" + text +
                         " style=" + style);
    }
    // Comparing whole vectors also checks how many controls there are and their order.
    EXPECT_EQ(actual, expected);
}

}  // namespace
