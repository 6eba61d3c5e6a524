// The records pages: each page's column rules drawn from a small text of the test's own, the
// overflow into the next column, the stop at the panel's foot and page turning (the prompt
// under the pages: page_prompt_test).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/scene_director.h"
#include "draw/frame.h"
#include "scenes/page_prompt.h"
#include "scenes/records.h"
#include "scenes/records_layout.h"
#include "support/running_saver.h"

namespace {

const char* const RESOURCES[RECORDS_PAGE_COUNT] = {"FIXTURESDATA", "LEAGUERECORDSDATA", "SCORERSDATA",
                                                   "MANAGERSDATA"};

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// ---- The layout on a font of fixed metrics: every character 10 wide and 20 high, a space 4 ----

struct Placed {
    int32_t x, y;
    char c;
};

void FixedMeasure(void*, uint8_t c, int32_t* width, int32_t* height) {
    *width = c == ' ' ? 4 : 10;
    *height = 20;
}

void Record(void* context, int32_t x, int32_t y, uint8_t c) {
    static_cast<std::vector<Placed>*>(context)->push_back({x, y, static_cast<char>(c)});
}

std::vector<Placed> LayOut(int32_t page, const std::string& text, uint32_t size, int32_t width = 800,
                           int32_t height = 600, int32_t foot = 485) {
    std::vector<Placed> placed;
    const RecordsInk ink{FixedMeasure, Record, &placed};
    LayOutRecordsBody(page, reinterpret_cast<const uint8_t*>(text.data()), size, width, height, foot, ink);
    return placed;
}

std::vector<Placed> LayOut(int32_t page, const std::string& text) {
    return LayOut(page, text, static_cast<uint32_t>(text.size()));
}

std::string Lines(int32_t count, const std::string& line) {
    std::string text;
    for (int32_t i = 0; i < count; ++i) text += line + "\r\n";
    return text;
}

TEST(RecordsLayout, LongTextsShareTheirColumnsAndStopAtThePanelsFoot) {
    // At 800 x 600 the body starts at (44, 78), a line to every 20 pixels; a column holds its
    // page's share of the lines, but is full once the pen passes y 462, and no line may end
    // below the foot at 485.
    const struct {
        int32_t page;
        int32_t lines;
        std::vector<int32_t> columns;  // x of each column, in order
        int32_t perColumn;             // lines in every column but the last
        int32_t drawn;                 // lines laid out in all
    } cases[] = {
        // Two half-pages of 15; with 60 lines each is full at 20, and the second runs on to the
        // foot, then stops: it never starts again over the first.
        {RECORDS_FIXTURES, 30, {44, 432}, 15, 30},
        {RECORDS_FIXTURES, 60, {44, 432}, 20, 40},
        // Four columns 180 apart: ten lines each for 40, twenty each (and no more) for 90.
        {RECORDS_SCORERS, 40, {44, 224, 404, 584}, 10, 40},
        {RECORDS_SCORERS, 90, {44, 224, 404, 584}, 20, 80},
        // One column, down to the foot.
        {RECORDS_LEAGUE, 30, {44}, 30, 20},
        // Two columns of fifteen.
        {RECORDS_MANAGERS, 30, {44, 408}, 15, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << ", " << c.lines << " lines");
        const std::vector<Placed> placed = LayOut(c.page, Lines(c.lines, "X"));
        ASSERT_EQ(static_cast<int32_t>(placed.size()), c.drawn);
        for (int32_t i = 0; i < c.drawn; ++i) {
            const auto column = static_cast<size_t>(i / c.perColumn);
            const int32_t row = i % c.perColumn;
            ASSERT_LT(column, c.columns.size()) << i;
            EXPECT_EQ(placed[i].x, c.columns[column]) << i;
            EXPECT_EQ(placed[i].y, 78 + row * 20) << i;
            EXPECT_LE(placed[i].y + 20, 485) << i;
        }
    }
}

// The column each line is drawn in, found by the line's last letter, which no other line has.
std::vector<int32_t> LineColumns(const std::vector<Placed>& placed, const std::vector<std::string>& lines,
                                 const std::vector<int32_t>& columnX) {
    std::vector<int32_t> columns;
    for (const std::string& line : lines) {
        int32_t column = -1;
        for (const Placed& p : placed) {
            if (p.c != line.back()) continue;
            column = 0;
            while (column + 1 < static_cast<int32_t>(columnX.size()) && p.x >= columnX[column + 1]) ++column;
        }
        columns.push_back(column);
    }
    return columns;
}

TEST(RecordsLayout, AScorerAndTheJointScorersUnderHimShareAColumn) {
    // Four columns 180 apart at 800 x 600; "*" starts a line that continues the one above.
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::vector<int32_t> columns;  // each line's column
    } cases[] = {
        {"equal shares", {"A", "B", "C", "D", "E", "F", "G", "H"}, {0, 0, 1, 1, 2, 2, 3, 3}},
        // B's continuation would start the second column: B goes with it, and the columns
        // after take the rest in equal shares.
        {"a continuation at a break", {"A", "B", "* * C", "D", "E", "F", "G", "H"}, {0, 1, 1, 1, 2, 2, 3, 3}},
        {"two continuations", {"A", "B", "C", "* * D", "* * E", "F", "G", "H", "I", "J", "K", "L"},
         {0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3}},
        {"a continuation inside a column", {"A", "* * B", "C", "D", "E", "F", "G", "H"}, {0, 0, 1, 1, 2, 2, 3, 3}},
        // The last column takes what is left.
        {"a continuation in the last column", {"A", "B", "C", "D", "E", "F", "G", "* * H"}, {0, 0, 1, 1, 2, 2, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        for (const std::string& line : c.lines) text += line + "\r\n";
        EXPECT_EQ(LineColumns(LayOut(RECORDS_SCORERS, text), c.lines, {44, 224, 404, 584}), c.columns);
    }
}

TEST(RecordsLayout, FixturesRunOnInTheSecondHalfPageOnceTheFirstHoldsItsShare) {
    // A one-line text stays in the first half-page; an odd count leaves the first half the
    // longer. At 1920 x 1080 the second half starts at 1036.
    EXPECT_EQ(LayOut(RECORDS_FIXTURES, Lines(1, "X")).back().x, 44);
    const std::vector<Placed> odd = LayOut(RECORDS_FIXTURES, Lines(19, "X"));
    ASSERT_EQ(odd.size(), 19u);
    EXPECT_EQ(odd[9].x, 44);
    EXPECT_EQ(odd[10].x, 432);
    EXPECT_EQ(odd[10].y, 78);
    const std::vector<Placed> placed = LayOut(RECORDS_FIXTURES, Lines(60, "X"), 60 * 3, 1920, 1080, 873);
    // Lines 20 high from 140, thirty to each half.
    ASSERT_GT(placed.size(), 31u);
    EXPECT_EQ(placed[29].x, 105);
    EXPECT_EQ(placed[29].y, 140 + 29 * 20);
    EXPECT_EQ(placed[30].x, 1036);
    EXPECT_EQ(placed[30].y, 140);
}

TEST(RecordsLayout, ScansStopAtTheGivenSize) {
    const std::string text = "AB\r\nCD\r\nEF";
    const struct {
        uint32_t size;
        std::string drawn;
    } cases[] = {{0, ""}, {1, "A"}, {3, "AB"}, {4, "AB"}, {5, "ABC"}, {10, "ABCDEF"}};
    for (const auto& c : cases) {
        std::string drawn;
        for (const Placed& p : LayOut(RECORDS_MANAGERS, text, c.size)) drawn += p.c;
        EXPECT_EQ(drawn, c.drawn) << c.size;
    }
    // A CR as the last byte ends the scan without reading past it.
    EXPECT_EQ(LayOut(RECORDS_MANAGERS, std::string("A\r"), 2).size(), 1u);
    EXPECT_TRUE(LayOut(RECORDS_MANAGERS, std::string(), 0).empty());
}

TEST(RecordsLayout, LeagueSpacesPastTheLastCellGoBackToItsStart) {
    // Cells 0 and 1 are 64 wide, 2 to 13 29, 14 40 and 15 112 at width 800: cell 16 starts at
    // 44 + 128 + 348 + 40 + 112 = 672, and each later space puts the pen back there. Every cell
    // after the first begins with its space, 4 wide.
    const std::vector<Placed> placed = LayOut(RECORDS_LEAGUE, "a b c d e f g h i j k l m n o p q r s\r\nt");
    std::vector<int32_t> starts;
    for (const Placed& p : placed) {
        if (p.c != ' ') starts.push_back(p.x);
    }
    const std::vector<int32_t> expected = {44,  112, 176, 205, 234, 263, 292, 321, 350, 379,
                                           408, 437, 466, 495, 524, 564, 676, 676, 676, 44};
    EXPECT_EQ(starts, expected);
}

// ---- The pages as the saver draws them, on the headless binding ----

// A picture read back from a device context.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture ReadWindow(HostWindow window, int32_t width, int32_t height) {
    Picture picture{width, height, {}};
    picture.pixels.reserve(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) picture.pixels.push_back(HeadlessWindowPixel(window, x, y));
    }
    return picture;
}

// A run of text as the body writes it: character by character from (x, y), each advancing the
// pen by its own width, '*' invisible.
struct Segment {
    int32_t x, y;
    std::string text;
};

class RecordsPages : public RunningSaver {
protected:
    // The saver at width x height (stretched) with the records scene entered: the fixtures page
    // is shown and the league page comes next.
    void Open(int32_t width, int32_t height) {
        WriteSettingsFile(profileDirectory, "Stretch=1\n");
        ASSERT_NE(window = Start(width, height), nullptr);
        SetScene(SCENE_RECORDS);
    }

    // Draws page as a Space on it would.
    void Turn(int32_t page) {
        SaverState.ScenePage = page;
        SaverState.SpaceRequest = 1;
        RecordsStep(0);
    }

    // A scratch window holding a copy of the memory DC; its DC writes white text on top.
    static HostWindow ScratchCopy(HostDC* dc) {
        const SaverStateRecord& s = SaverState;
        HostWindow scratch = HeadlessCreateForeignWindow(s.FrameWidth, s.FrameHeight);
        *dc = HostGetDC(scratch);
        HostBitBlt(*dc, 0, 0, s.FrameWidth, s.FrameHeight, s.MemoryDC, 0, 0);
        HostSetTextColor(*dc, 0xFFFFFF);
        HostSetBkModeTransparent(*dc);
        HostSetTextAlignTopLeft(*dc);
        return scratch;
    }

    // The memory DC's picture: what a repaint shows.
    Picture MemoryPicture() {
        const SaverStateRecord& s = SaverState;
        HostDC dc = nullptr;
        HostWindow scratch = ScratchCopy(&dc);
        HostReleaseDC(scratch, dc);
        return ReadWindow(scratch, s.FrameWidth, s.FrameHeight);
    }

    // The page drawn with its text hidden, then the segments written on it in the body font.
    Picture Expected(int32_t page, const std::vector<Segment>& segments) {
        const SaverStateRecord& s = SaverState;
        HeadlessHideResource("TEXTDATA", RESOURCES[page]);
        Turn(page);
        HostDC dc = nullptr;
        HostWindow scratch = ScratchCopy(&dc);
        HostObject old = HostSelectObject(dc, s.SmallFont);
        for (const Segment& segment : segments) {
            int32_t x = segment.x;
            for (const char c : segment.text) {
                if (c != '*') HostTextOut(dc, x, segment.y, &c, 1);
                int32_t width = 0;
                int32_t height = 0;
                HostGetTextExtent(dc, &c, 1, &width, &height);
                x += width;
            }
        }
        HostSelectObject(dc, old);
        HostReleaseDC(scratch, dc);
        return ReadWindow(scratch, s.FrameWidth, s.FrameHeight);
    }

    // Height of the body font.
    int32_t BodyHeight() {
        const SaverStateRecord& s = SaverState;
        HostObject old = HostSelectObject(s.MemoryDC, s.SmallFont);
        int32_t width = 0;
        int32_t height = 0;
        HostGetTextExtent(s.MemoryDC, " ", 1, &width, &height);
        HostSelectObject(s.MemoryDC, old);
        return height;
    }

    // Pixels of the two pictures that differ inside (or, with outside set, outside) the panel.
    static int32_t Differences(const Picture& a, const Picture& b, bool outside = false) {
        int32_t count = 0;
        for (int32_t y = 0; y < a.height; ++y) {
            for (int32_t x = 0; x < a.width; ++x) {
                const bool inPanel = y >= RowStart[32] && y < RowStart[485] && x >= ColStart[32] && x < ColStart[768];
                if (inPanel != outside && a.At(x, y) != b.At(x, y)) ++count;
            }
        }
        return count;
    }

    // Pixels of the panel's body rows (below the title) that are not the panel's own colour.
    static int32_t BodyInk(const Picture& picture) {
        const uint32_t panel = picture.At(ColStart[33], RowStart[33]);
        int32_t count = 0;
        const int32_t top = FrameShare(picture.height, 0.13);
        for (int32_t y = top; y < RowStart[485]; ++y) {
            for (int32_t x = ColStart[32]; x < ColStart[768]; ++x) count += picture.At(x, y) != panel;
        }
        return count;
    }

    HostWindow window = nullptr;
};

struct PageCase {
    int32_t page;
    int32_t width, height;
    std::string text;
    // The segments the text must be drawn as, given the frame size, the body's left edge x0,
    // its top y0 and the body font's height.
    std::vector<Segment> (*segments)(int32_t w, int32_t x0, int32_t y0, int32_t h);
};

TEST_F(RecordsPages, EachPageSplitsItsLinesByItsOwnRule) {
    const PageCase cases[] = {
        // Fixtures: the first space moves to the opponent column; later spaces are ordinary.
        // Each half-page takes half the lines: the third starts the second half.
        {RECORDS_FIXTURES, 800, 600,
         "12-Oct-98 Example Town (A) cup 1st round\r\n01-Nov-98 Sample Rovers\r\n07-Nov-98 Third Town\r\n",
         [](int32_t w, int32_t x0, int32_t y0, int32_t h) {
             const int32_t x1 = FrameShare(w, 0.54);
             return std::vector<Segment>{{x0, y0, "12-Oct-98"},
                                         {x0 + FrameShare(w, 0.09), y0, " Example Town (A) cup 1st round"},
                                         {x0, y0 + h, "01-Nov-98"},
                                         {x0 + FrameShare(w, 0.09), y0 + h, " Sample Rovers"},
                                         {x1, y0, "07-Nov-98"},
                                         {x1 + FrameShare(w, 0.09), y0, " Third Town"}};
         }},
        // League table: cell starts are sums of truncated widths (1920 wide: 153, 153, 71 ...),
        // '*' keeps a gap inside a cell, and an empty note leaves the crowd in its own column.
        {RECORDS_LEAGUE, 1920, 1080, "1990-91 Div*4 46 12 5 6 40 28 8 7 8 31 30 72 5  6,500\r\nNext Line\r\n",
         [](int32_t w, int32_t x0, int32_t y0, int32_t h) {
             const char* cells[] = {"1990-91", "Div*4", "46", "12", "5", "6",  "40", "28", "8",
                                    "7",       "8",     "31", "30", "72", "5", "",   "6,500"};
             std::vector<Segment> segments;
             int32_t start = x0;
             for (int32_t k = 0; k < 17; ++k) {
                 segments.push_back({start, y0, (k ? " " : "") + std::string(cells[k])});
                 const double share = k <= 1 ? 0.08 : k <= 13 ? 0.037 : k == 14 ? 0.05 : 0.14;
                 start += FrameShare(w, share);
             }
             segments.push_back({x0, y0 + h, "Next"});
             segments.push_back({x0 + FrameShare(w, 0.08), y0 + h, " Line"});
             return segments;
         }},
        // Scorers: split at the first two spaces; "* * " leaves season and goals empty. Eight
        // lines over four columns, two to each.
        {RECORDS_SCORERS, 1024, 768,
         "1971/72 19 A. Example, B. Sample\r\n* * C. Third\r\n1970/71 8 D. Fourth\r\n" + Lines(5, "1969/70 7 E. Fifth"),
         [](int32_t w, int32_t x0, int32_t y0, int32_t h) {
             std::vector<Segment> segments{{x0, y0, "1971/72"},
                                           {x0 + FrameShare(w, 0.07), y0, " 19"},
                                           {x0 + FrameShare(w, 0.1), y0, " A. Example, B. Sample"},
                                           {x0 + FrameShare(w, 0.1), y0 + h, " C. Third"}};
             const double columns[] = {0.28, 0.28, 0.505, 0.505, 0.73, 0.73};
             for (int32_t line = 0; line < 6; ++line) {
                 const int32_t x = FrameShare(w, columns[line]);
                 const int32_t y = y0 + (line % 2) * h;
                 segments.push_back({x, y, line == 0 ? "1970/71" : "1969/70"});
                 segments.push_back({x + FrameShare(w, 0.07), y, line == 0 ? " 8" : " 7"});
                 segments.push_back({x + FrameShare(w, 0.1), y, line == 0 ? " D. Fourth" : " E. Fifth"});
             }
             return segments;
         }},
        // Managers: the name keeps its first space; the period starts at the second. Three
        // lines: two in the first column, one in the second.
        {RECORDS_MANAGERS, 1024, 768, "Ann Example March 1990-June 1994\r\nBob Sample caretaker May 1990\r\nCy Third May 1989",
         [](int32_t w, int32_t x0, int32_t y0, int32_t h) {
             const int32_t x1 = FrameShare(w, 0.51);
             return std::vector<Segment>{{x0, y0, "Ann Example"},
                                         {x0 + FrameShare(w, 0.2), y0, " March 1990-June 1994"},
                                         {x0, y0 + h, "Bob Sample"},
                                         {x0 + FrameShare(w, 0.2), y0 + h, " caretaker May 1990"},
                                         {x1, y0, "Cy Third"},
                                         {x1 + FrameShare(w, 0.2), y0, " May 1989"}};
         }},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.page);
        SetUp();
        HeadlessAddResource("TEXTDATA", RESOURCES[c.page], Bytes(c.text));
        Open(c.width, c.height);
        Turn(c.page);
        const Picture drawn = MemoryPicture();
        const int32_t w = SaverState.FrameWidth;
        const Picture expected =
            Expected(c.page, c.segments(w, FrameShare(w, 0.055), FrameShare(SaverState.FrameHeight, 0.13), BodyHeight()));
        EXPECT_GT(BodyInk(expected), 0);
        EXPECT_EQ(Differences(drawn, expected), 0);
        TearDown();
    }
}

TEST_F(RecordsPages, FourSpacesComeBackToTheFixturesAndAMissingTextLeavesThePanelEmpty) {
    Open(800, 600);
    EXPECT_EQ(SaverState.ScenePage, RECORDS_LEAGUE);
    EXPECT_GT(BodyInk(MemoryPicture()), 0);
    // Texts loaded at start-up but gone now: each page looks its resource up afresh.
    for (int32_t page = RECORDS_LEAGUE; page < RECORDS_PAGE_COUNT; ++page) {
        HeadlessHideResource("TEXTDATA", RESOURCES[page]);
    }
    uint32_t last = HeadlessNow();
    const int32_t order[] = {RECORDS_LEAGUE, RECORDS_SCORERS, RECORDS_MANAGERS, RECORDS_FIXTURES};
    for (const int32_t page : order) {
        SCOPED_TRACE(page);
        // A pass without Space turns nothing.
        DirectorPass(&last);
        EXPECT_EQ(SaverState.ScenePage, page);
        SaverState.SpaceRequest = 1;
        DirectorPass(&last);
        EXPECT_EQ(SaverState.SpaceRequest.load(), 0);
        EXPECT_EQ(SaverState.CurrentScene.load(), static_cast<int32_t>(SCENE_RECORDS));
        EXPECT_EQ(SaverState.ScenePage, (page + 1) % RECORDS_PAGE_COUNT);
        // Only the fixtures text is there: the other pages show their titles over an empty panel.
        EXPECT_EQ(BodyInk(MemoryPicture()) > 0, page == RECORDS_FIXTURES);
    }
}

TEST_F(RecordsPages, EachTitleStandsOverTheMidBluePanel) {
    const char* titles[RECORDS_PAGE_COUNT] = {"First Team Fixtures 1998/99", "Varrow's League Record (last 20 years)",
                                              "Top Scorers Each Season (first-team competitive games)",
                                              "History of Management"};
    Open(800, 600);
    const SaverStateRecord& s = SaverState;
    for (int32_t page = 0; page < RECORDS_PAGE_COUNT; ++page) {
        HeadlessHideResource("TEXTDATA", RESOURCES[page]);
    }
    for (int32_t page = 0; page < RECORDS_PAGE_COUNT; ++page) {
        SCOPED_TRACE(page);
        Turn(page);
        const Picture drawn = MemoryPicture();
        // The panel, palette index 169, over the next page's clean backdrop, and the title on it.
        for (int32_t y = 32; y < 485; ++y) FillLogicalRun(32, y, 736, 169);
        RefreshFrameBitmap();
        HostDC dc = nullptr;
        HostWindow scratch = ScratchCopy(&dc);
        HostObject old = HostSelectObject(dc, s.TitleFont);
        const auto length = static_cast<int32_t>(std::strlen(titles[page]));
        const int32_t x = FrameShare(s.FrameWidth, 0.055);
        HostTextOut(dc, x, FrameShare(s.FrameHeight, 0.08), titles[page], length);
        // The fixtures title is thickened by a second copy a pixel to the right.
        if (page == RECORDS_FIXTURES) HostTextOut(dc, x + 1, FrameShare(s.FrameHeight, 0.08), titles[page], length);
        HostSelectObject(dc, old);
        HostReleaseDC(scratch, dc);
        EXPECT_EQ(Differences(drawn, ReadWindow(scratch, s.FrameWidth, s.FrameHeight)), 0);
    }
}

TEST_F(RecordsPages, TheStoredTextsStayInsideThePanelAtBothSizes) {
    const struct {
        int32_t width, height;
    } sizes[] = {{800, 600}, {1920, 1080}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.width);
        SetUp();
        Open(size.width, size.height);
        std::vector<Picture> drawn;
        for (int32_t page = 0; page < RECORDS_PAGE_COUNT; ++page) {
            Turn(page);
            drawn.push_back(MemoryPicture());
        }
        // Outside the panel every page looks like a page without text.
        for (int32_t page = 1; page < RECORDS_PAGE_COUNT; ++page) HeadlessHideResource("TEXTDATA", RESOURCES[page]);
        const Picture empty = Expected(RECORDS_FIXTURES, {});
        for (int32_t page = 0; page < RECORDS_PAGE_COUNT; ++page) {
            SCOPED_TRACE(page);
            EXPECT_GT(BodyInk(drawn[page]), 0);
            EXPECT_EQ(Differences(drawn[page], empty, true), 0) << "text outside the panel";
        }
        TearDown();
    }
}

void MeasureOnMemoryDC(void*, uint8_t c, int32_t* width, int32_t* height) {
    const char character = static_cast<char>(c);
    HostGetTextExtent(SaverState.MemoryDC, &character, 1, width, height);
}

void Count(void* context, int32_t, int32_t, uint8_t) { ++*static_cast<int32_t*>(context); }

TEST_F(RecordsPages, TheStoredTextsFitWholeWithALineToSpare) {
    // The body font follows the 4:3 area that fits the frame and the rows its height; in whole
    // pixels the font is largest against the height at 1280 x 720, which holds the fewest lines.
    const struct {
        int32_t width, height;
    } sizes[] = {{800, 600}, {1024, 768}, {1600, 1200}, {1280, 720}, {1920, 1080}, {1920, 1200}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.width);
        SetUp();
        Open(size.width, size.height);
        const SaverStateRecord& s = SaverState;
        // Each text must still fit with one more line after its last: room to spare.
        const struct {
            int32_t page;
            const uint8_t* text;
            uint32_t size;
        } texts[] = {{RECORDS_FIXTURES, s.FixturesText, s.FixturesTextSize},
                     {RECORDS_LEAGUE, s.LeagueRecordsText, s.LeagueRecordsTextSize},
                     {RECORDS_SCORERS, s.ScorersText, s.ScorersTextSize},
                     {RECORDS_MANAGERS, s.ManagersText, s.ManagersTextSize}};
        HostObject old = HostSelectObject(s.MemoryDC, s.SmallFont);
        for (const auto& t : texts) {
            SCOPED_TRACE(t.page);
            ASSERT_NE(t.text, nullptr);
            std::string body(reinterpret_cast<const char*>(t.text), t.size);
            body += body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0 ? "X\r\n" : "\r\nX";
            int32_t drawable = 0;
            for (const char c : body) drawable += c != '\r' && c != '\n' && c != '*';
            int32_t drawn = 0;
            const RecordsInk ink{MeasureOnMemoryDC, Count, &drawn};
            LayOutRecordsBody(t.page, reinterpret_cast<const uint8_t*>(body.data()), static_cast<uint32_t>(body.size()),
                              s.FrameWidth, s.FrameHeight, RowStart[485], ink);
            EXPECT_EQ(drawn, drawable) << "every line of the stored text has room on its page";
        }
        HostSelectObject(s.MemoryDC, old);
        TearDown();
    }
}

TEST_F(RecordsPages, ALongTextStopsAtThePanelsFoot) {
    // Sixty managers: the page has room for fewer; none is drawn over the foot of the panel.
    HeadlessAddResource("TEXTDATA", "MANAGERSDATA", Bytes(Lines(60, "Ann Example March 1990-June 1994")));
    Open(800, 600);
    Turn(RECORDS_MANAGERS);
    const Picture drawn = MemoryPicture();
    const Picture empty = Expected(RECORDS_MANAGERS, {});
    EXPECT_EQ(Differences(drawn, empty, true), 0);
    int32_t lowest = 0;
    for (int32_t y = 0; y < RowStart[485]; ++y) {
        for (int32_t x = ColStart[32]; x < ColStart[768]; ++x) {
            if (drawn.At(x, y) != empty.At(x, y)) lowest = y;
        }
    }
    EXPECT_GT(lowest, FrameShare(600, 0.7)) << "the page is filled down towards its foot";
}

}  // namespace
