// The five options in KELVRSS.INI, read and written through the private-profile service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/soft/soft.h"
#include "settings/settings_store.h"
#include "support/settings_file.h"

namespace {

// SaverState.Options is global, so each test sets or resets it before reading or writing.
class SettingsStore : public SettingsFileWorld {
protected:
    // The arguments follow Settings' own aggregate order, as WrittenValuesReadBack shows by
    // round-tripping Settings{1, 0, 0, 1, 10}.
    static void ExpectOptions(uint32_t stretch, uint32_t sound, uint32_t squad, uint32_t history, uint32_t balls) {
        EXPECT_EQ(SaverState.Options.Stretch, stretch);
        EXPECT_EQ(SaverState.Options.Sound, sound);
        EXPECT_EQ(SaverState.Options.IncSquad, squad);
        EXPECT_EQ(SaverState.Options.IncHistory, history);
        EXPECT_EQ(SaverState.Options.Balls, balls);
    }
};

TEST_F(SettingsStore, NoFileGivesTheDefaults) {
    // Filling every field with 9 first shows that a read with no file overwrites all five with
    // defaults instead of leaving them alone.
    SaverState.Options = Settings{9, 9, 9, 9, 9};
    ReadSettings();
    ExpectOptions(0, 1, 1, 1, 4);
}

TEST_F(SettingsStore, AFreshWriteHoldsTheSectionAndKeysInTheirOrder) {
    ReadSettings();
    WriteSettings();
    EXPECT_EQ(Stored(), "[KELVR SCREEN SAVER]\nStretch=0\nSound=1\nBalls=4\nIncSquad=1\nIncHistory=1\n");
}

TEST_F(SettingsStore, WrittenValuesReadBack) {
    SaverState.Options = Settings{1, 0, 0, 1, 10};
    WriteSettings();
    SaverState.Options = Settings{};
    ReadSettings();
    ExpectOptions(1, 0, 0, 1, 10);
}

// Sound has no dialog control, so a read followed by a write must keep the 0 it found.
TEST_F(SettingsStore, SoundIsKeptThoughNothingShowsIt) {
    Store("[KELVR SCREEN SAVER]\r\nSound=0\r\n");
    ReadSettings();
    SaverState.Options.Balls = 7;
    WriteSettings();
    SaverState.Options = Settings{};
    ReadSettings();
    EXPECT_EQ(SaverState.Options.Sound, 0u);
    EXPECT_EQ(SaverState.Options.Balls, 7u);
}

// Section and key names match regardless of case and of spaces around the key; only the matched
// line is rewritten, as "Balls=6", and the other section's Balls and every CR LF stay untouched.
TEST_F(SettingsStore, ReplacingAKeyKeepsTheRestOfTheFileByteForByte) {
    const std::string before =
        "; written by hand\r\n"
        "[Other Saver]\r\n"
        "Balls=99\r\n"
        "\r\n"
        "[kelvr screen saver]\r\n"
        "  balls = 2 \r\n"
        "Colour=blue\r\n"
        "\r\n"
        "[Last]\r\n"
        "x=1";
    Store(before);
    WriteProfileInt(SETTINGS_SECTION, "Balls", 6, SETTINGS_FILE);
    std::string expected = before;
    // 12 is the length of "  balls = 2 ".
    expected.replace(expected.find("  balls = 2 "), 12, "Balls=6");
    EXPECT_EQ(Stored(), expected);

    WriteProfileInt(SETTINGS_SECTION, "Stretch", 1, SETTINGS_FILE);
    // A new key goes after the last key of its section, before the blank line; 13 is the length of
    // "Colour=blue\r\n".
    expected.insert(expected.find("Colour=blue\r\n") + 13, "Stretch=1\r\n");
    EXPECT_EQ(Stored(), expected);
}

// A file without a final line end gets an LF to close its last line, then a blank line, then the
// new section with LF ends.
TEST_F(SettingsStore, AMissingSectionIsAddedAfterTheOtherLines) {
    Store("[Other]\nkey=value");  // no line end at the end
    WriteProfileInt(SETTINGS_SECTION, "Balls", 3, SETTINGS_FILE);
    EXPECT_EQ(Stored(), "[Other]\nkey=value\n\n[KELVR SCREEN SAVER]\nBalls=3\n");
}

// Leading blanks and a sign are taken, quotes are dropped, digits are read up to the first
// non-digit, no digits gives 0, an empty or missing key gives the default 4, and the result is
// kept to 32 bits: -3 gives 0xFFFFFFFD and 4294967297 gives 1.
TEST_F(SettingsStore, ValuesAreReadTheWayTheProfileServiceReadsIntegers) {
    const struct {
        const char* line;
        uint32_t balls;
    } cases[] = {
        {"Balls=7", 7},
        {"Balls = 12 ", 12},
        {"balls=9", 9},
        {"BALLS=\t5", 5},
        {"Balls=+8", 8},
        {"Balls=-3", 0xFFFFFFFDu},
        {"Balls=25", 25},  // out of the dialog's range, taken as it is
        {"Balls=7x", 7},
        {"Balls=x7", 0},
        {"Balls=", 4},  // empty: the default
        {"Balls=\"5\"", 5},
        {"Balls=4294967297", 1},  // wraps at 32 bits
        {"Ball=5", 4},
        {"Balls", 4},
        // Base prefixes, lower case only; digits of the base in either case.
        {"Balls=0x8", 8},
        {"Balls=0xA", 10},
        {"Balls=0xff", 255},
        {"Balls=-0x1", 0xFFFFFFFFu},
        {"Balls=+0x10", 16},
        {"Balls=0X8", 0},  // "0" then an X that ends the number
        {"Balls=0x", 0},
        {"Balls=0xg", 0},
        {"Balls=0x1g2", 1},
        {"Balls=0x100000007", 7},  // wraps at 32 bits
        {"Balls=0o17", 15},
        {"Balls=0o8", 0},
        {"Balls=0b101", 5},
        {"Balls=0b2", 0},
        {"Balls=08", 8},  // a leading zero alone is still decimal
        {"Balls=0", 0},
        {"Balls=- 5", 0},
    };
    for (const auto& c : cases) {
        // Each row rewrites the whole file, so no row sees what an earlier one stored.
        Store(std::string("[KELVR SCREEN SAVER]\n") + c.line + "\n");
        ReadSettings();
        EXPECT_EQ(SaverState.Options.Balls, c.balls) << c.line;
    }
}

// A repeated section is ignored entirely, so its Stretch=1 is never read, and the first Balls in
// the first section wins over the later ones.
TEST_F(SettingsStore, OnlyTheFirstMatchingSectionAndKeyCount) {
    Store("[Elsewhere]\nBalls=1\n[KELVR SCREEN SAVER]\nBalls=2\nBalls=3\n[KELVR SCREEN SAVER]\nBalls=4\nStretch=1\n");
    ReadSettings();
    EXPECT_EQ(SaverState.Options.Balls, 2u);
    EXPECT_EQ(SaverState.Options.Stretch, 0u);
}

TEST_F(SettingsStore, UnreadableOrGarbageFilesGiveTheDefaults) {
    // A folder where the file should be makes reading fall back to the defaults, and makes writing
    // return quietly without replacing the folder.
    std::filesystem::create_directory(File());  // a folder where the file should be
    ReadSettings();
    ExpectOptions(0, 1, 1, 1, 4);
    WriteSettings();  // fails quietly
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    std::filesystem::remove(File());

    std::string garbage;
    // 4096 bytes of widely varied values, control and high bytes among them; the read must still
    // fall back to the defaults.
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919) & 0xFF));
    Store(garbage);
    ReadSettings();
    ExpectOptions(0, 1, 1, 1, 4);
}

TEST_F(SettingsStore, TheFolderIsMadeWhenMissing) {
    // Every missing level of this path has to be created before the file can be written.
    const auto nested = profileDirectory / "not" / "there" / "yet";
    HeadlessSetProfileDirectory(nested.string());
    SaverState.Options.Balls = 2;
    WriteSettings();
    SaverState.Options = Settings{};
    ReadSettings();
    EXPECT_EQ(SaverState.Options.Balls, 2u);
    EXPECT_TRUE(std::filesystem::exists(nested / "KELVRSS.INI"));
}

TEST_F(SettingsStore, AValueCannotForgeFurtherLines) {
    // The value is cut at its first line break, so it can add no section and no key.
    HostWritePrivateProfileString(SETTINGS_SECTION, "Balls", "3\r\n[Evil]\r\nStretch=1", SETTINGS_FILE);
    EXPECT_EQ(Stored(), "[KELVR SCREEN SAVER]\nBalls=3\n");
}

// The tour is stored as 0 or 1, and the automatic choice takes the line out again.
TEST_F(SettingsStore, TheTourIsStoredOrTakenOut) {
    // TOUR_AUTOMATIC removes the Tour line from this section only, leaving a Tour key in any other
    // section alone; each write then reads back the same choice, so a missing line reads as
    // automatic.
    const struct {
        uint32_t tour;
        const char* before;
        const char* after;
    } cases[] = {
        {TOUR_ALWAYS, "", "[KELVR SCREEN SAVER]\nTour=1\n"},
        {TOUR_NEVER, "[KELVR SCREEN SAVER]\r\nTour=1\r\nBalls=2\r\n", "[KELVR SCREEN SAVER]\r\nTour=0\r\nBalls=2\r\n"},
        {TOUR_AUTOMATIC, "[KELVR SCREEN SAVER]\r\nTour=1\r\nBalls=2\r\n", "[KELVR SCREEN SAVER]\r\nBalls=2\r\n"},
        {TOUR_AUTOMATIC, "[Other]\nTour=1\n", "[Other]\nTour=1\n"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(File());
        if (*c.before) Store(c.before);
        SaverState.Options.Tour = c.tour;
        // WriteTour returns nonzero on success, even when there was no line to remove.
        EXPECT_NE(WriteTour(), 0) << c.before;
        EXPECT_EQ(Stored(), c.after) << c.before;
        ReadSettings();
        EXPECT_EQ(SaverState.Options.Tour, c.tour) << c.before;
    }
}

// A file marked read-only is not replaced (the writes go beside it and are renamed over it, which
// a read-only mark alone would not stop), and the store says so.
TEST_F(SettingsStore, AReadOnlyFileIsKeptAndTheWriteFails) {
    const std::string before = "[KELVR SCREEN SAVER]\nBalls=2\n";
    Store(before);
    // Only read permissions remain; both writes must return 0 and leave the bytes as they were,
    // and once owner write is added back, WriteSettings succeeds.
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    ReadSettings();
    SaverState.Options.Balls = 9;
    SaverState.Options.Tour = TOUR_NEVER;
    EXPECT_EQ(WriteSettings(), 0);
    EXPECT_EQ(WriteTour(), 0);
    EXPECT_EQ(Stored(), before);
    std::filesystem::permissions(File(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_NE(WriteSettings(), 0);
    EXPECT_NE(Stored(), before);
}

TEST_F(SettingsStore, TheUsersFolderFollowsTheDesktopsConfigHome) {
    // The variable is saved here and restored at the end, so later tests see the environment they
    // started with.
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string keep = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/tmp/kelvarrow-config", 1);
    EXPECT_EQ(SoftUserProfileDirectory(), "/tmp/kelvarrow-config/kelvarrow");
    // Only an absolute XDG_CONFIG_HOME is used; a relative one falls back to .config under HOME.
    setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(SoftUserProfileDirectory(), std::string(std::getenv("HOME")) + "/.config/kelvarrow");
    if (saved) {
        setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
