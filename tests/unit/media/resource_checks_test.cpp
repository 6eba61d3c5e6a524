// The checks a replacement resource file passes before it is used: every built-in resource
// passes its own, and each way a file can be wrong is refused with the rule it breaks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "media/resource_checks.h"
#include "platform/headless/headless.h"
#include "support/fresh_world.h"
#include "media/resource_builders.h"
#include "support/carried_files.h"

namespace {

// Maps a rule's kind to the type its built-in resource is stored under; any kind that is neither
// picture nor animation is taken as text.
const char* TypeOf(ResourceKind kind) {
    return kind == RESOURCE_PICTURE ? HOST_RT_BITMAP : kind == RESOURCE_ANIMATION ? "Flic" : "TEXTDATA";
}

// Builds the replacement file's name from the rule, such as BADGE.bmp for the picture BADGE, the
// form FindResourceRule maps back to that rule.
std::string FileName(const ResourceRule& rule) {
    const char* extension = rule.kind == RESOURCE_PICTURE ? ".bmp" : rule.kind == RESOURCE_ANIMATION ? ".flc" : ".txt";
    return std::string(rule.name) + extension;
}

// Pictures are stored as bitmap resources and wrapped by BitmapFile into the file form the checks
// take; animations and texts are checked as stored.
Bytes FileOf(const ResourceRule& rule) {
    const Bytes resource = BuiltIn(rule.name, TypeOf(rule.kind));
    return rule.kind == RESOURCE_PICTURE ? BitmapFile(resource) : resource;
}

// Yields an empty string when the file passes, otherwise the file name, a colon and the rule it
// breaks; shared, when given, points at the 256-entry colour table pictures must match.
std::string Check(const char* fileName, const Bytes& bytes, const uint8_t* shared = nullptr) {
    return CheckResourceFile(fileName, bytes.data(), bytes.size(), shared);
}

using ResourceChecks = FreshWorld;

TEST_F(ResourceChecks, EveryBuiltInResourcePassesItsOwnCheck) {
    const Bytes badge = BitmapFile(BuiltIn("BADGE", HOST_RT_BITMAP));
    // The badge's colour table follows the file header and its 40-byte bitmap header; every
    // picture is checked against it.
    const uint8_t* shared = badge.data() + BITMAP_FILE_HEADER_BYTES + 40;
    // Each rule's own built-in resource, under the file name built from its kind, must yield no
    // message.
    for (int32_t i = 0; i < RESOURCE_RULE_COUNT; ++i) {
        const ResourceRule& rule = RESOURCE_RULES[i];
        const Bytes file = FileOf(rule);
        ASSERT_FALSE(file.empty()) << rule.name;
        EXPECT_EQ(Check(FileName(rule).c_str(), file, shared), "") << rule.name;
    }
}

TEST_F(ResourceChecks, FileNamesFindTheirRuleWithoutRegardToCase) {
    const struct {
        const char* file;
        const char* rule;
    } cases[] = {
        {"BADGE.bmp", "BADGE"},         {"badge.BMP", "BADGE"},       {"Action20.bmp", "ACTION20"},
        {"SQUADFLIC.flc", "SQUADFLIC"}, {"questiondata.txt", "QUESTIONDATA"},
        {"BADGE.flc", nullptr},          // a picture is never an animation
        {"BADGE", nullptr},             {"BADGE.bmp.txt", nullptr},   {"ACTION21.bmp", nullptr},
        {"ACTION.bmp", nullptr},        {".bmp", nullptr},            {"SHOPLOGO.bmp", nullptr},
        {"BADGE.bm", nullptr},          {"BADGE.bmpx", nullptr},
    };
    // Name and extension match without regard to case, the extension must be the one for the
    // rule's kind, and the name must be a rule's whole name, so ACTION and ACTION21 find nothing
    // while ACTION20 does.
    for (const auto& c : cases) {
        const ResourceRule* rule = FindResourceRule(c.file);
        EXPECT_EQ(rule ? std::string(rule->name) : "", c.rule ? c.rule : "") << c.file;
    }
    EXPECT_EQ(FindResourceRule(nullptr), nullptr);
    EXPECT_EQ(Check("NOTHING.bmp", {1, 2}), "NOTHING.bmp: no resource goes by this name");
}

// PENALTY is 320 x 240, so its file needs 14 + 40 + 1024 + 76800 = 77878 bytes (file header,
// bitmap header, 256 four-byte colours, a byte a pixel) with the pixels at 1078; half of it is
// 38939.
TEST_F(ResourceChecks, PicturesMustBeEightBitBottomUpInTheSharedColours) {
    const Bytes good = BitmapFile(BuiltIn("PENALTY", HOST_RT_BITMAP));
    const size_t info = BITMAP_FILE_HEADER_BYTES;
    const size_t table = info + 40;
    // The shared table is PENALTY's own, so the unchanged file matches it and any changed colour
    // shows up.
    Bytes shared(good.begin() + table, good.begin() + table + COLOUR_TABLE_BYTES);
    // Offsets into the 40-byte header: 4 width, 8 height (negative means top row first), 12
    // planes, 14 bits per pixel, 16 compression, 32 colours used; byte 10 of the file holds the
    // pixel offset. Colours run blue, green, red, reserved, so table + 4 * 255 + 2 is the red of
    // 255 and table + 4 * 250 the blue of 250, and the reserved byte is not compared. 53 bytes is
    // one short of 14 + 40.
    const struct {
        const char* what;
        std::function<void(Bytes&)> change;
        const char* rule;
    } cases[] = {
        {"as built", [](Bytes&) {}, ""},
        {"shorter than its headers", [](Bytes& b) { b.resize(53); }, "is too short for a bitmap's headers"},
        {"no BM", [](Bytes& b) { b[0] = 'P'; }, "is not a BMP file (it does not start with \"BM\")"},
        {"core header", [&](Bytes& b) { SetLe(&b, info, 12, 4); },
         "has a 12-byte bitmap header, must have one of 40, 108 or 124 bytes"},
        {"top-down", [&](Bytes& b) { SetLe(&b, info + 8, static_cast<uint32_t>(-240), 4); },
         "is stored top row first, must be stored bottom row first"},
        {"wrong width", [&](Bytes& b) { SetLe(&b, info + 4, 321, 4); }, "is 321 x 240 pixels, must be 320 x 240"},
        {"wrong height", [&](Bytes& b) { SetLe(&b, info + 8, 1, 4); }, "is 320 x 1 pixels, must be 320 x 240"},
        {"24 bits", [&](Bytes& b) { SetLe(&b, info + 14, 24, 2); }, "has 24 bits per pixel, must have 8 (256 colours)"},
        {"two planes", [&](Bytes& b) { SetLe(&b, info + 12, 2, 2); }, "has 2 colour planes, must have 1"},
        {"run-length coded", [&](Bytes& b) { SetLe(&b, info + 16, 1, 4); },
         "is compressed, must be stored uncompressed"},
        {"16 colours", [&](Bytes& b) { SetLe(&b, info + 32, 16, 4); }, "has 16 colours, must have a table of 256"},
        {"256 colours named", [&](Bytes& b) { SetLe(&b, info + 32, 256, 4); }, ""},
        {"pixels elsewhere", [](Bytes& b) { SetLe(&b, 10, 2000, 4); },
         "has its pixels at byte 2000, must have them straight after the 256 colours (byte 1078)"},
        {"truncated at half", [](Bytes& b) { b.resize(b.size() / 2); },
         "is 38939 bytes long, its 320 x 240 pixels need 77878"},
        {"one byte short", [](Bytes& b) { b.pop_back(); }, "is 77877 bytes long, its 320 x 240 pixels need 77878"},
        {"trailing bytes", [](Bytes& b) { b.push_back(0); }, ""},
        {"colour 0 grey", [&](Bytes& b) { b[table] = 9; }, "colour 0 must be black"},
        {"colour 255 not white", [&](Bytes& b) { b[table + 4 * 255 + 2] = 254; }, "colour 255 must be white"},
        {"key colour not green", [&](Bytes& b) { b[table + 4 * 250] = 1; },
         "colour 250 must be pure green (0, 255, 0), the see-through colour"},
        {"another palette", [&](Bytes& b) { b[table + 4 * 17 + 1] ^= 1; },
         "colour 17 differs from the shared palette (the badge's colours)"},
        {"reserved bytes differ", [&](Bytes& b) { b[table + 4 * 17 + 3] = 7; }, ""},
    };
    for (const auto& c : cases) {
        Bytes file = good;
        c.change(file);
        // Messages name the file first; an empty rule means the change must pass.
        const std::string expected = *c.rule ? std::string("PENALTY.bmp: ") + c.rule : "";
        EXPECT_EQ(Check("PENALTY.bmp", file, shared.data()), expected) << c.what;
    }
    // Without a shared palette only the three fixed colours count.
    Bytes other = good;
    // The same change that fails above as another palette passes here.
    other[table + 4 * 17 + 1] ^= 1;
    EXPECT_EQ(Check("PENALTY.bmp", other), "");
}

// A 4 x 2 animation: the prefix, frame 1 with colours and a run-length picture, a delta frame.
Bytes SmallFlic(uint16_t frames, const std::vector<Bytes>& extraEntries = {}) {
    std::vector<Bytes> entries = {
        Entry(0xF100, Bytes(10, 0)),
        Frame({Chunk(18, Bytes(12, 0)), Chunk(4, Concat({Words({1}), {0, 2, 1, 2, 3, 4, 5, 6}})),
               Chunk(15, {0, 0xFC, 1, 2, 3, 4, 0, 4, 9})}),
        Frame({Chunk(7, Concat({Words({1, 0xFFFF, 0x8007, 1}), {1, 1, 5, 6}}))}),
    };
    entries.insert(entries.end(), extraEntries.begin(), extraEntries.end());
    return Flic(4, 2, frames, entries);
}

TEST_F(ResourceChecks, AnimationsMustHaveTheirSizeFramesAndWellFormedChunks) {
    // A 4 x 2 animation whose header must give 1 to 3 frames, as the messages below state.
    ResourceRule rule{"TESTFLIC", RESOURCE_ANIMATION, 4, 2, 1, 3};
    // One frame with a whole uncompressed picture, 4 x 2 = 8 bytes.
    const Bytes copy = Frame({Chunk(16, Bytes(8, 1))});
    const struct {
        const char* what;
        Bytes file;
        const char* rule;
    } cases[] = {
        {"as built", SmallFlic(2), ""},
        {"with its ring frame", SmallFlic(2, {copy}), ""},
        {"more frames than its header says", SmallFlic(1, {copy, copy}), ""},
        {"no frames", SmallFlic(0), "has 0 frames, must have 1 to 3"},
        {"too many frames", SmallFlic(4, {copy, copy}), "has 4 frames, must have 1 to 3"},
        {"fewer frames than promised", SmallFlic(3), "holds 2 frames, its header says 3"},
        {"a copy chunk cut short", SmallFlic(2, {Frame({Chunk(16, Bytes(7, 1))})}),
         "frame 3: an uncompressed picture ends early"},
        {"a delta below the picture", SmallFlic(2, {Frame({Chunk(7, Concat({Words({1, 0xFFFE, 0})}))})}),
         "frame 3: a delta chunk changes lines below the picture"},
        {"a delta past its line", SmallFlic(2, {Frame({Chunk(7, Concat({Words({1, 1}), {3, 1, 1, 1}}))})}),
         "frame 3: a delta packet passes the end of its line"},
        {"a delta that ends early", SmallFlic(2, {Frame({Chunk(7, Concat({Words({1, 1}), {0, 2, 1, 1}}))})}),
         "frame 3: a delta chunk ends inside a packet"},
        {"a delta without line words", SmallFlic(2, {Frame({Chunk(7, Words({1}))})}),
         "frame 3: a delta chunk ends inside its line words"},
        {"a run past its line", SmallFlic(2, {Frame({Chunk(15, {0, 5, 1, 0, 4, 1})})}),
         "frame 3: a run passes the end of its line"},
        {"a run-length picture that ends", SmallFlic(2, {Frame({Chunk(15, {0, 4, 1})})}),
         "frame 3: a run-length picture ends early"},
        {"colours past 255", SmallFlic(2, {Frame({Chunk(4, Concat({Words({1}), {255, 2, 1, 2, 3, 4, 5, 6}}))})}),
         "frame 3: a colour chunk sets colours past 255"},
        {"colours cut short", SmallFlic(2, {Frame({Chunk(4, Concat({Words({1}), {0, 2, 1, 2, 3}}))})}),
         "frame 3: a colour chunk ends inside its colours"},
        {"256 colours", SmallFlic(2, {Frame({Chunk(4, Concat({Words({1}), {0, 0}, Bytes(768, 7)}))})}), ""},
        {"an entry of another kind after the frames", SmallFlic(2, {copy, Entry(0x1234, {})}), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckAnimationBytes(rule, c.file.data(), c.file.size()), c.rule) << c.what;
    }

    // In the 243-byte SmallFlic(2): 4 type, 8 width, 12 depth, 132 the prefix's type, 144 frame
    // 1's size (6 is below its 16-byte head), 160 its first chunk's size (200 overruns the 65-byte
    // frame), 182 the colour chunk's type. Cut by a byte with its size field fixed, the file ends
    // inside frame 2, which starts at 209.
    const Bytes good = SmallFlic(2);
    const struct {
        const char* what;
        std::function<void(Bytes&)> change;
        const char* rule;
    } changes[] = {
        {"shorter than its header", [](Bytes& b) { b.resize(127); }, "is shorter than the 128-byte FLC header"},
        {"an FLI", [](Bytes& b) { SetLe(&b, 4, 0xAF11, 2); }, "is not an FLC animation (type 0xAF11, must be 0xAF12)"},
        {"truncated", [](Bytes& b) { b.resize(b.size() - 1); }, "says it is 243 bytes long, the file has 242"},
        {"truncated, its size fixed", [](Bytes& b) { b.resize(b.size() - 1); SetLe(&b, 0, 242, 4); },
         "has an entry at byte 209 that does not fit in the file"},
        {"wrong width", [](Bytes& b) { SetLe(&b, 8, 5, 2); }, "is 5 x 2 pixels, must be 4 x 2"},
        {"16 bits", [](Bytes& b) { SetLe(&b, 12, 16, 2); }, "has 16 bits per pixel, must have 8"},
        {"no prefix", [](Bytes& b) { SetLe(&b, 132, 0xF1FB, 2); },
         "must have a prefix entry (type 0xF100) straight after the header"},
        {"an entry of size 0", [](Bytes& b) { SetLe(&b, 144, 0, 4); },
         "has an entry at byte 144 that does not fit in the file"},
        {"frame 1 without colours", [](Bytes& b) { SetLe(&b, 182, 11, 2); },
         "frame 1 must hold the colours and a whole picture"},
        {"a chunk past its frame", [](Bytes& b) { SetLe(&b, 160, 200, 4); },
         "frame 1: a chunk does not fit in its frame"},
        {"a frame shorter than its head", [](Bytes& b) { SetLe(&b, 144, 6, 4); },
         "frame 1 is shorter than its 16-byte head"},
    };
    for (const auto& c : changes) {
        Bytes file = good;
        c.change(file);
        EXPECT_EQ(CheckAnimationBytes(rule, file.data(), file.size()), c.rule) << c.what;
    }
}

// Eight lines: the question, answers a) to c), the right letter, the letter the keeper saves, the
// answer line and the reason; the parameters break one rule at a time.
std::string Question(const std::string& correct = "b", const std::string& save = "c", const std::string& a = "a) one") {
    return "Who?\r\n" + a + "\r\nb) two\r\nc) three\r\n" + correct + "\r\n" + save +
           "\r\nAnswer: b) two\r\nBecause.\r\n";
}

// count - 1 standard questions, each followed by a blank ninth line, then last with none, so 60
// questions make 59 * 9 + 8 = 539 lines.
std::string Questions(int count, const std::string& last = Question()) {
    std::string text;
    for (int q = 1; q < count; ++q) text += Question() + "\r\n";
    return text + last;
}

// Four lines a player with no blank line between; "A Player\r\n" is 10 bytes, which the no-name
// case below cuts off.
std::string Players(int count) {
    std::string text;
    for (int p = 0; p < count; ++p) text += "A Player\r\nForward\r\nD.O.B. 1.2.75\r\nScored.\r\n";
    return text;
}

TEST_F(ResourceChecks, TextsMustKeepTheirRecordStructure) {
    // 17 cells: the double space before 5,412 makes an empty 16th, so cutting " 5,412" leaves 16
    // and appending " 1" gives 18.
    const std::string league = "1997-98 Div*2 46 9 7 7 33 29 4 6 13 20 38 52 19  5,412";
    const struct {
        const char* file;
        std::string text;
        const char* rule;
    } cases[] = {
        {"QUESTIONDATA.txt", Questions(60), ""},
        {"QUESTIONDATA.txt", Questions(60) + "\r\n", ""},
        {"QUESTIONDATA.txt", Questions(61), ""},
        {"QUESTIONDATA.txt", Questions(59), "holds 59 complete questions of nine lines, at least 60 needed"},
        {"QUESTIONDATA.txt", Questions(60, Question().substr(0, Question().size() - 2)), "must end with CR LF"},
        {"QUESTIONDATA.txt", Questions(60, Question("d")), "question 60: line 5, the right answer, must be a, b or c"},
        {"QUESTIONDATA.txt", Questions(60, Question("b", "bc")),
         "question 60: line 6, the answer the keeper saves, must be a, b or c"},
        {"QUESTIONDATA.txt", Questions(60, Question("b", "c", "one")),
         "question 60: lines 2 to 4 must start a), b) and c)"},
        {"QUESTIONDATA.txt", Question() + "extra\r\n" + Questions(59),
         "question 1: line 9 must be empty (nine lines to a question)"},
        {"QUESTIONDATA.txt", "\r\n" + Questions(60), "question 1 has no text"},
        {"QUESTIONDATA.txt", Questions(60) + "\n", "line 540 does not end with CR LF"},
        {"QUESTIONDATA.txt", "Who\r?\r\n" + Questions(60), "line 1 does not end with CR LF"},
        {"QUESTIONDATA.txt", "Who\t?\r\n" + Questions(60), "line 1 holds control byte 9"},
        {"QUESTIONDATA.txt", std::string("Who\0?\r\n", 7), "line 1 holds control byte 0"},
        {"SQUADDATA.txt", Players(25), ""},
        {"SQUADDATA.txt", Players(25) + "\r\n\r\n\r\n\r\n", ""},
        {"SQUADDATA.txt", Players(24), "holds 24 players of four lines, at least 25 needed (one per SQUADFLIC frame)"},
        {"SQUADDATA.txt", "\r\n" + Players(25).substr(10), "player 1 has no name"},
        {"SQUADDATA.txt", Players(25).substr(0, Players(25).size() - 2), "must end with CR LF"},
        {"FIXTURESDATA.txt", "08-Aug-98 Crossvale United\r\n15-Aug-98 Hexton (A)", ""},
        {"FIXTURESDATA.txt", "08-Aug-98 Crossvale\r\n\r\nAug 15 Hexton\r\n",
         "line 3 must start with a date such as 08-Aug-98 and a space"},
        {"FIXTURESDATA.txt", "08-aug-98 Crossvale", "line 1 must start with a date such as 08-Aug-98 and a space"},
        {"LEAGUERECORDSDATA.txt", league + "\r\n\r\n" + league, ""},
        {"LEAGUERECORDSDATA.txt", league + " 1",
         "line 1 has 18 cells, a season must have 17 (one space between cells, * in an empty one)"},
        {"LEAGUERECORDSDATA.txt", league.substr(0, league.find(" 5,412")),
         "line 1 has 16 cells, a season must have 17 (one space between cells, * in an empty one)"},
        {"LEAGUERECORDSDATA.txt", "    Home     Away\r\n" + league + "\r\n\r\nA*note*under*the*table.", ""},
        {"LEAGUERECORDSDATA.txt", "Season" + std::string(17, ' ') + "\r\n" + league,
         "line 1 has 18 cells, at most 17 (one space between cells, * in an empty one)"},
        {"SCORERSDATA.txt", "1997/98 15 D. Fretwell\r\n* * G. Penhale", ""},
        {"SCORERSDATA.txt", "1997/98 Fretwell", "line 1 must hold a season, the goals and a name"},
        {"MANAGERSDATA.txt", "Martin Sheldrake June 1997-", ""},
        {"MANAGERSDATA.txt", "Martin", "line 1 must hold a name and the dates"},
        {"MANAGERSDATA.txt", "", "is empty"},
        {"SCORERSDATA.txt", "\r\n\r\n", "has no lines"},
        {"SCORERSDATA.txt", std::string(TEXT_LIMIT_BYTES + 1, 'x'), "is larger than 1 MB"},
    };
    for (const auto& c : cases) {
        const Bytes bytes(c.text.begin(), c.text.end());
        // Each message names the file first; the first 60 characters of the text identify a
        // failing case.
        const std::string expected = *c.rule ? std::string(c.file) + ": " + c.rule : "";
        EXPECT_EQ(Check(c.file, bytes), expected) << c.file << ": " << c.text.substr(0, 60);
    }
}

}  // namespace
