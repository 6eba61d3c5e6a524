// Files in a resource folder stand in for the resources carried inside once they pass their
// checks: a valid picture shows where the carried one did and nowhere else; a file that breaks a
// rule is refused with one line on standard error naming it and the rule, and the carried
// resource shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/saver_state.h"
#include "media/resource_builders.h"
#include "support/carried_files.h"
#include "media/resource_checks.h"
#include "platform/headless/headless.h"
#include "platform/soft/soft.h"
#include "shell/shell.h"
#include "support/fresh_world.h"

namespace {

// All runs use an 800 x 600 headless screen, the size at which MERCH_X and MERCH_Y were measured.
constexpr int32_t WIDTH = 800;
constexpr int32_t HEIGHT = 600;
// Where the shop's second picture lands on its page at 800 x 600.
constexpr int32_t MERCH_X = 50, MERCH_Y = 51, MERCH_WIDTH = 700, MERCH_HEIGHT = 416;

// Each test compares runs of the whole saver: one run with no resource folder gives the carried
// picture, and other runs read the folder.
class ResourceFolder : public FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        folder = profileDirectory / "resources";
        // The carried MERCH bitmap turned into file bytes. Every altered file in the tests starts
        // as a copy of it.
        merch = BitmapFile(BuiltIn("MERCH", HOST_RT_BITMAP));
    }

    void Put(const std::string& fileName, const Bytes& bytes) {
        // The folder is emptied first, so each case's run sees only the one file just written.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream out(folder / fileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The shop's second page (a still page), every pixel, and what went to standard error.
    std::vector<uint32_t> ShopPage(bool useFolder, std::string* errors = nullptr) {
        // Every piece of global state is reset before each run, so two runs that differ only in
        // the folder draw the same frames.
        HeadlessReset();
        ResetShellState();
        ResetSaverState();
        HeadlessSetProfileDirectory(profileDirectory.string());
        // The folder is handed over with the real file check only when asked for. Otherwise the
        // run shows only carried resources.
        if (useFolder) SoftSetResourceFolder(folder.string(), CheckResourceFile);
        HeadlessSetScreenSize(WIDTH, HEIGHT);
        // Each time given to HeadlessKeyAt and HeadlessAt is when that event happens. The two keys
        // come first, then the capture at 3500.
        HeadlessKeyAt(1000, KEY_F1 + 4);
        HeadlessKeyAt(2000, KEY_SPACE);
        std::vector<uint32_t> pixels;
        HeadlessAt(3500, [&pixels] {
            const HostWindow saver = HeadlessSaverWindow();
            for (int32_t y = 0; y < HEIGHT; ++y) {
                for (int32_t x = 0; x < WIDTH; ++x) pixels.push_back(HeadlessWindowPixel(saver, x, y));
            }
            // The window is destroyed once its pixels are copied, and SaverMain is then expected
            // to return 0.
            HostDestroyWindow(saver);
        });
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(SaverMain(nullptr, nullptr, "/s", 10), 0);
        const std::string captured = ::testing::internal::GetCapturedStderr();
        if (errors) *errors = captured;
        return pixels;
    }

    std::filesystem::path folder;
    Bytes merch;
};

TEST_F(ResourceFolder, AValidPictureShowsInItsPlaceOnly) {
    const std::vector<uint32_t> carried = ShopPage(false);
    ASSERT_EQ(carried.size(), static_cast<size_t>(WIDTH * HEIGHT));
    // The picture's left half black.
    Bytes file = merch;
    // Pixel bytes start after the 14-byte file header, the 40-byte info header and the colour
    // table. Rows are 700 bytes, and 700 is a multiple of 4 so there is no row padding. That makes
    // (i - pixels) % 700 the column: columns 0 to 349 are set to index 0.
    const size_t pixels = BITMAP_FILE_HEADER_BYTES + 40 + COLOUR_TABLE_BYTES;
    for (size_t i = pixels; i < file.size(); ++i) {
        if ((i - pixels) % MERCH_WIDTH < MERCH_WIDTH / 2) file[i] = 0;
    }
    Put("merch.BMP", file);  // names are matched without regard to case
    std::string errors;
    const std::vector<uint32_t> replaced = ShopPage(true, &errors);
    ASSERT_EQ(replaced.size(), carried.size());
    EXPECT_EQ(errors, "");
    int32_t inside = 0;
    int32_t outside = 0;
    for (int32_t y = 0; y < HEIGHT; ++y) {
        for (int32_t x = 0; x < WIDTH; ++x) {
            // Only pixels that differ between the two runs are counted.
            if (carried[y * WIDTH + x] == replaced[y * WIDTH + x]) continue;
            const bool inHalf = x >= MERCH_X && x < MERCH_X + MERCH_WIDTH / 2 && y >= MERCH_Y &&
                                y < MERCH_Y + MERCH_HEIGHT;
            ++(inHalf ? inside : outside);
        }
    }
    // 700 * 416 / 4 = 72800, which is half of the 145600 pixels in the blacked half. More than
    // that must change, and nothing outside may change.
    EXPECT_GT(inside, MERCH_WIDTH * MERCH_HEIGHT / 4);
    EXPECT_EQ(outside, 0);
}

TEST_F(ResourceFolder, EachBrokenFileIsRefusedInOneLineAndTheCarriedOneShows) {
    const std::vector<uint32_t> carried = ShopPage(false);
    const size_t info = BITMAP_FILE_HEADER_BYTES;
    const size_t table = info + 40;
    Bytes otherColours = merch;
    // Changes the first byte of colour-table entry 17, so the file no longer agrees with the
    // shared palette.
    otherColours[table + 4 * 17] ^= 0x40;
    Bytes deeper = merch;
    // Writes 24 into the two bytes of the info header's bits-per-pixel field.
    SetLe(&deeper, info + 14, 24, 2);
    const Bytes squad = BuiltIn("SQUADFLIC", "Flic");
    const Bytes questions = BuiltIn("QUESTIONDATA", "TEXTDATA");
    // The first ten questions, nine lines each.
    const std::string text(questions.begin(), questions.end());
    size_t tenEnd = 0;
    // Ninety CRLF-ended lines are ten nine-line questions. tenEnd ends just past the ninetieth
    // line break.
    for (int line = 0; line < 90; ++line) tenEnd = text.find("\r\n", tenEnd) + 2;
    const struct {
        const char* file;
        Bytes bytes;
        std::string rule;
    } cases[] = {
        {"MERCH.bmp", BitmapFile(BuiltIn("PENALTY", HOST_RT_BITMAP)), "is 320 x 240 pixels, must be 700 x 416"},
        {"MERCH.bmp", Bytes(merch.begin(), merch.begin() + merch.size() / 2),
         "is 146139 bytes long, its 700 x 416 pixels need 292278"},
        {"MERCH.bmp", otherColours, "colour 17 differs from the shared palette (the badge's colours)"},
        {"MERCH.bmp", deeper, "has 24 bits per pixel, must have 8 (256 colours)"},
        {"QUIZTYPE.bmp", Bytes{'h', 'e', 'l', 'l', 'o'}, "is too short for a bitmap's headers"},
        {"SQUADFLIC.flc", Bytes(squad.begin(), squad.begin() + squad.size() / 2),
         "says it is " + std::to_string(squad.size()) + " bytes long, the file has " + std::to_string(squad.size() / 2)},
        {"QUESTIONDATA.txt", Bytes(questions.begin(), questions.begin() + tenEnd),
         "holds 10 complete questions of nine lines, at least 60 needed"},
    };
    // Put wipes the folder each time, so every case is refused on its own, with just its own file
    // present.
    for (const auto& c : cases) {
        Put(c.file, c.bytes);
        std::string errors;
        const std::vector<uint32_t> shown = ShopPage(true, &errors);
        // Exactly one line is expected per refused file, naming the file and the rule it broke.
        EXPECT_EQ(errors, std::string("kelvarrow: resource folder: ") + c.file + ": " + c.rule +
                              "; the built-in one is used\n")
            << c.file;
        // A refused file must leave every pixel as the carried resource drew it.
        EXPECT_TRUE(shown == carried) << c.file;
    }
}

}  // namespace
