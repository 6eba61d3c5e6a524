// Every page on the screens people have, stretched: 4:3, 5:4, 16:10, 16:9, 21:9 and 32:9. On
// each, every line of every text stays inside its panel, no two lines' ink touch, and nothing
// reaches past a panel's edge. Text is placed by the scenes' own layouts; the ink of each run is
// what the font draws for it, read back from a scratch window.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/scene_director.h"
#include "draw/frame.h"
#include "scenes/page_prompt.h"
#include "scenes/quiz.h"
#include "scenes/quiz_data.h"
#include "scenes/records.h"
#include "scenes/records_layout.h"
#include "scenes/squad.h"
#include "scenes/squad_text.h"
#include "scenes/page_frame.h"
#include "scenes/scene_tour.h"
#include "support/running_saver.h"

namespace {

struct ScreenSize {
    int32_t width, height;
};

const ScreenSize SIZES[] = {{152, 112},   {640, 480},   {800, 600},   {1024, 768},  {1280, 720},
                            {1280, 1024}, {1366, 768},  {1440, 900},  {1600, 900},  {1680, 1050},
                            {1920, 1080}, {1920, 1200}, {2560, 1080}, {2560, 1440}, {3440, 1440},
                            {3840, 1600}, {3840, 2160}, {5120, 1440}, {5120, 2160}, {7680, 4320}};

// Physical rectangle of the frame, right and bottom excluded.
struct Box {
    int32_t left, top, right, bottom;
};

Box LogicalBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {ColStart[left], RowStart[top], ColStart[right], RowStart[bottom]};
}

// A string drawn at (x, y) of the frame in a font.
struct TextRun {
    HostObject font;
    int32_t x, y;
    std::string text;
};

// One column of a run's ink: its offset from the pen and its top and bottom rows (included),
// counted from the pen's row.
struct InkColumn {
    int32_t dx, top, bottom;
};

class Ink {
public:
    // What the font draws for the text, white on black on a scratch window with room around it.
    const std::vector<InkColumn>& Of(HostObject font, const std::string& text) { return Measured(font, text).columns; }
    // How far the text moves the pen.
    int32_t Advance(HostObject font, const std::string& text) { return Measured(font, text).advance; }

private:
    struct Measure {
        int32_t advance;
        std::vector<InkColumn> columns;
    };

    const Measure& Measured(HostObject font, const std::string& text) {
        auto found = cache.find({font, text});
        if (found != cache.end()) return found->second;
        const HostDC measuring = SaverState.MemoryDC;
        HostObject old = HostSelectObject(measuring, font);
        int32_t width = 0;
        int32_t height = 0;
        HostGetTextExtent(measuring, text.c_str(), static_cast<int32_t>(text.size()), &width, &height);
        HostSelectObject(measuring, old);

        const int32_t margin = height;
        HostWindow scratch = HeadlessCreateForeignWindow(width + 2 * margin, height + 2 * margin);
        HostDC dc = HostGetDC(scratch);
        old = HostSelectObject(dc, font);
        HostSetTextColor(dc, 0xFFFFFF);
        HostSetBkModeTransparent(dc);
        HostSetTextAlignTopLeft(dc);
        HostTextOut(dc, margin, margin, text.c_str(), static_cast<int32_t>(text.size()));
        HostSelectObject(dc, old);
        HostReleaseDC(scratch, dc);
        std::vector<InkColumn> columns;
        for (int32_t x = 0; x < width + 2 * margin; ++x) {
            int32_t top = -1;
            int32_t bottom = -1;
            for (int32_t y = 0; y < height + 2 * margin; ++y) {
                if (HeadlessWindowPixel(scratch, x, y) == 0) continue;
                if (top < 0) top = y;
                bottom = y;
            }
            if (top >= 0) columns.push_back({x - margin, top - margin, bottom - margin});
        }
        return cache.emplace(std::pair{font, text}, Measure{width, std::move(columns)}).first->second;
    }

    std::map<std::pair<HostObject, std::string>, Measure> cache;
};

// A picture as the draw layer drew it: its own size and the physical rectangle it covered, and
// whether the quiz was kicking then.
struct DrawnPicture {
    int32_t width, height;
    PictureArea area;
    bool kick;
};
std::vector<DrawnPicture>* Drawn = nullptr;

void WatchPicture(int32_t width, int32_t height, PictureArea area) {
    const SaverStateRecord& s = SaverState;
    const bool kick = s.CurrentScene.load() == static_cast<int32_t>(SCENE_QUIZ) && s.ScenePage == QUIZ_KICK;
    Drawn->push_back({width, height, area, kick});
}

class EveryScreen : public RunningSaver, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        RunningSaver::SetUp();
        WriteSettingsFile(profileDirectory, "Stretch=1\n");
        window = Start(GetParam().width, GetParam().height);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(SaverState.FrameWidth, GetParam().width);
        // A window this small shows the preview, never a page; its frame still takes the scenes'
        // pictures, set up as the director does, for the pictures' shapes.
        preview = SaverState.PreviewPainting != 0;
        if (preview) {
            SaverState.PreviewPainting = 0;
            InitDrawTables();
            BuildQuestionIndex();
        }
    }

    // Pages are read only where they are shown.
    bool ShowsPages() const { return !preview; }

    // Every picture the draw layer draws while run runs.
    static std::vector<DrawnPicture> PicturesDrawn(const std::function<void()>& run) {
        std::vector<DrawnPicture> drawn;
        Drawn = &drawn;
        WatchPictures = WatchPicture;
        run();
        WatchPictures = nullptr;
        Drawn = nullptr;
        return drawn;
    }

    // Every column of ink of the runs inside the box.
    void ExpectInside(const std::vector<TextRun>& runs, Box box, const std::string& what) {
        for (const TextRun& run : runs) {
            for (const InkColumn& c : ink.Of(run.font, run.text)) {
                const int32_t x = run.x + c.dx;
                if (x < box.left || x >= box.right || run.y + c.top < box.top || run.y + c.bottom >= box.bottom) {
                    ADD_FAILURE() << what << ": \"" << run.text << "\" at " << run.x << ", " << run.y
                                  << " has ink at column " << x << ", rows " << run.y + c.top << ".." << run.y + c.bottom
                                  << " outside " << box.left << ".." << box.right - 1 << " x " << box.top << ".."
                                  << box.bottom - 1;
                    return;
                }
            }
        }
    }

    // Runs set at different heights are different lines; ink of one line must not touch (share
    // or neighbour a pixel, diagonals included) ink of another.
    void ExpectLinesApart(const std::vector<TextRun>& runs, const std::string& what) {
        struct Segment {
            int32_t top, bottom, lineY;
            const TextRun* run;
        };
        std::map<int32_t, std::vector<Segment>> columns;
        for (const TextRun& run : runs) {
            for (const InkColumn& c : ink.Of(run.font, run.text)) {
                columns[run.x + c.dx].push_back({run.y + c.top, run.y + c.bottom, run.y, &run});
            }
        }
        for (const auto& [x, segments] : columns) {
            for (int32_t nx = x; nx <= x + 1; ++nx) {
                const auto next = columns.find(nx);
                if (next == columns.end()) continue;
                for (const Segment& a : segments) {
                    for (const Segment& b : next->second) {
                        if (a.lineY == b.lineY || a.top > b.bottom + 1 || b.top > a.bottom + 1) continue;
                        ADD_FAILURE() << what << ": the ink of \"" << a.run->text << "\" (line at " << a.lineY
                                      << ") touches that of \"" << b.run->text << "\" (line at " << b.lineY
                                      << ") at column " << x;
                        return;
                    }
                }
            }
        }
    }

    // Runs drawn one after another, each where the last one's advance left the pen, make a group
    // (a cell, a column's line, a wrapped line); groups side by side on a line are set apart by
    // a column rule and must keep at least one clear column between their inks.
    void ExpectGroupsApart(const std::vector<TextRun>& runs, const std::string& what) {
        struct Group {
            int32_t y, left, right;
            std::string text;
        };
        std::vector<Group> groups;
        const TextRun* previous = nullptr;
        for (const TextRun& run : runs) {
            const bool follows = previous && run.y == previous->y &&
                                 run.x == previous->x + ink.Advance(previous->font, previous->text);
            if (!follows) groups.push_back({run.y, INT32_MAX, INT32_MIN, ""});
            Group& group = groups.back();
            group.text += run.text;
            for (const InkColumn& c : ink.Of(run.font, run.text)) {
                group.left = std::min(group.left, run.x + c.dx);
                group.right = std::max(group.right, run.x + c.dx);
            }
            previous = &run;
        }
        for (const Group& a : groups) {
            for (const Group& b : groups) {
                if (&a == &b || a.y != b.y || a.left > a.right || b.left > b.right || a.left > b.left) continue;
                if (b.left <= a.right + 1) {
                    ADD_FAILURE() << what << ": \"" << a.text << "\" reaches column " << a.right << ", \"" << b.text
                                  << "\" beside it starts at " << b.left;
                    return;
                }
            }
        }
    }

    // The prompt under a page, between the page and the menu bar, inside the frame.
    void ExpectPromptFits(const char* prompt, int32_t pageBottom) {
        const SaverStateRecord& s = SaverState;
        int32_t width = 0;
        int32_t height = 0;
        HostGetTextExtent(s.WindowDC, prompt, static_cast<int32_t>(std::strlen(prompt)), &width, &height);
        const TextRun run{s.SmallFont, (s.FrameWidth - width) / 2, FrameShare(s.FrameHeight, 0.83), prompt};
        ExpectInside({run}, {0, pageBottom + 1, s.FrameWidth, RowStart[MENU_TOP]}, prompt);
    }

    static constexpr int32_t MENU_TOP = 529;  // the menu bar's first logical row

    HostWindow window = nullptr;
    bool preview = false;
    Ink ink;
};

void Record(void* context, int32_t x, int32_t y, uint8_t c) {
    auto* runs = static_cast<std::vector<TextRun>*>(context);
    runs->push_back({SaverState.SmallFont, x, y, std::string(1, static_cast<char>(c))});
}

void MeasureOnMemoryDC(void*, uint8_t c, int32_t* width, int32_t* height) {
    const char character = static_cast<char>(c);
    HostGetTextExtent(SaverState.MemoryDC, &character, 1, width, height);
}

// All four texts, every line of each, the title above them, inside the mid-blue panel.
TEST_P(EveryScreen, RecordsPages) {
    if (!ShowsPages()) GTEST_SKIP() << "the preview shows no pages";
    const SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    const struct {
        int32_t page;
        const uint8_t* text;
        uint32_t size;
    } pages[] = {{RECORDS_FIXTURES, s.FixturesText, s.FixturesTextSize},
                 {RECORDS_LEAGUE, s.LeagueRecordsText, s.LeagueRecordsTextSize},
                 {RECORDS_SCORERS, s.ScorersText, s.ScorersTextSize},
                 {RECORDS_MANAGERS, s.ManagersText, s.ManagersTextSize}};
    const Box panel = LogicalBox(32, 32, 768, 485);
    for (const auto& page : pages) {
        const std::string what = std::string(RecordsPageTitle(page.page));
        ASSERT_NE(page.text, nullptr) << what;
        std::vector<TextRun> runs{{s.TitleFont, FrameShare(w, 0.055), FrameShare(h, 0.08), RecordsPageTitle(page.page)}};
        HostObject old = HostSelectObject(s.MemoryDC, s.SmallFont);
        LayOutRecordsBody(page.page, page.text, page.size, w, h, RowStart[485], {MeasureOnMemoryDC, Record, &runs});
        HostSelectObject(s.MemoryDC, old);
        int32_t drawable = 0;
        for (uint32_t i = 0; i < page.size; ++i) {
            const uint8_t c = page.text[i];
            drawable += c != '\r' && c != '\n' && c != '*';
        }
        EXPECT_EQ(static_cast<int32_t>(runs.size()) - 1, drawable) << what << ": every line has its place";
        if (page.page == RECORDS_SCORERS) {
            // No column starts with a line that only names a joint scorer of the season above:
            // such a line's first drawn character is the space after its first '*'.
            const int32_t top = FrameShare(h, 0.13);
            for (size_t i = 1; i < runs.size(); ++i) {
                if (runs[i].y == top && (i == 1 || runs[i - 1].y != top)) {
                    EXPECT_NE(runs[i].text, " ") << what << ": the column at x " << runs[i].x;
                }
            }
        }
        ExpectInside(runs, panel, what);
        ExpectLinesApart(runs, what);
        ExpectGroupsApart(runs, what);
    }
    ExpectPromptFits(PROMPT_CONTINUE, RowStart[485]);
}

// Every player's page: the name in its box under the photograph, the rest in the text panel,
// and the badge between that panel and the edge of the page's panel, above the ball.
TEST_P(EveryScreen, SquadPages) {
    if (!ShowsPages()) GTEST_SKIP() << "the preview shows no pages";
    SetScene(SCENE_SQUAD);
    const SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    const Box nameBox = LogicalBox(40, 440, 350, 478);
    const Box textPanel = LogicalBox(360, 40, 670, 478);
    const Box pagePanel{FrameShare(w, 0.04), FrameShare(h, 0.055), FrameShare(w, 0.04) + FrameShare(w, 0.92),
                        FrameShare(h, 0.055) + FrameShare(h, 0.754)};
    uint32_t pos = 0;
    for (int32_t player = 1; player <= 25; ++player) {
        SquadEntryLayout layout;
        LayOutSquadEntry(s.SquadText, s.SquadTextSize, pos, &layout);
        const auto line = [&](int32_t k) {
            const SquadLine& l = layout.lines[k];
            return TextRun{s.TitleFontCopy, l.x, l.y, std::string(reinterpret_cast<const char*>(s.SquadText) + l.pos, l.length)};
        };
        const TextRun name = line(0);
        std::vector<TextRun> panelRuns{line(1), line(2)};
        for (const SquadGlyph& glyph : layout.biography) panelRuns.push_back({s.TitleFontCopy, glyph.x, glyph.y, std::string(1, glyph.c)});
        const std::string what = "player " + std::to_string(player) + " " + name.text;
        ASSERT_FALSE(name.text.empty()) << what;
        ExpectInside({name}, nameBox, what);
        ExpectInside(panelRuns, textPanel, what);
        ExpectGroupsApart(panelRuns, what);
        panelRuns.push_back(name);
        ExpectLinesApart(panelRuns, what);
        pos = layout.next;
    }
    const SquadBadgePlace badge = SquadBadge();
    EXPECT_GT(badge.size, 0);
    EXPECT_GE(badge.x, textPanel.right);
    EXPECT_LE(badge.x + badge.size, pagePanel.right);
    EXPECT_GE(badge.y, pagePanel.top);
    EXPECT_LE(badge.y + badge.size, RowStart[400]) << "above the ball";
    ExpectPromptFits(PROMPT_CONTINUE, pagePanel.bottom);
}

// Every question typed with its answers, and every answer line with its explanation, on the
// base of the penalty screen's panel; the status line on its two bars.
TEST_P(EveryScreen, QuizQuestions) {
    if (!ShowsPages()) GTEST_SKIP() << "the preview shows no pages";
    SetScene(SCENE_QUIZ);
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    const int32_t panelTop = FrameShare(h, 0.08);
    const int32_t panelHeight = FrameShare(h, 0.729);
    // The panel is full width in its rows below 62% of its height.
    const Box base{FrameShare(w, 0.04), panelTop + FrameShare(panelHeight, 0.62) + 1, FrameShare(w, 0.04) + FrameShare(w, 0.92),
                   panelTop + panelHeight};
    ASSERT_EQ(s.QuestionCount, 60);
    for (int32_t r = 0; r < s.QuestionCount; ++r) {
        const struct {
            int32_t phase, lines, endPhase;
        } texts[] = {{QUIZ_ASK, QUIZ_QUESTION_LINES, QUIZ_AWAIT}, {QUIZ_EXPLAIN, QUIZ_EXPLANATION_LINES, QUIZ_NEXT}};
        s.QuizTextPos = s.QuestionIndex[r];
        MeasureAnswerBlock(s.QuizTextPos);
        for (const auto& text : texts) {
            s.ScenePage = text.phase;
            s.QuizLineCount = text.lines;
            s.QuizPenX = FrameShare(w, 0.055);
            s.QuizPenY = FrameShare(h, 0.56);
            std::vector<TextRun> runs;
            for (int32_t passes = 0; s.ScenePage == text.phase && passes < 5000; ++passes) {
                const uint32_t pos = s.QuizTextPos;
                const char c = static_cast<char>(s.QuestionText[pos]);
                s.AnswerRequest[0] = 1;  // no waiting
                TypeNextChar();
                if (s.QuizTextPos != pos + 1) continue;  // a line end
                int32_t width = 0;
                int32_t height = 0;
                HostGetTextExtent(s.WindowDC, &c, 1, &width, &height);
                runs.push_back({s.SmallFont, s.QuizPenX - width, s.QuizPenY, std::string(1, c)});
            }
            const std::string what = "question " + std::to_string(r + 1) + (text.phase == QUIZ_ASK ? "" : " explained");
            ASSERT_EQ(s.ScenePage, text.endPhase) << what;
            ExpectInside(runs, base, what);
            ExpectLinesApart(runs, what);
            ExpectGroupsApart(runs, what);
        }
    }
    const std::vector<TextRun> question{{s.TitleFontCopy, FrameShare(w, 0.055), FrameShare(h, 0.47), "Question 60 of 60"}};
    int32_t width = 0;
    int32_t height = 0;
    HostGetTextExtent(s.MemoryDC, "60 goals scored", 15, &width, &height);
    const std::vector<TextRun> goals{{s.TitleFontCopy, FrameShare(w, 0.945) - width, FrameShare(h, 0.47), "60 goals scored"}};
    const int32_t barTop = FrameShare(h, 0.465);
    const int32_t barBottom = barTop + FrameShare(h, 0.045);
    ExpectInside(question, {FrameShare(w, 0.04), barTop, FrameShare(w, 0.04) + FrameShare(w, 0.219), barBottom}, "status");
    ExpectInside(goals, {FrameShare(w, 0.741), barTop, FrameShare(w, 0.741) + FrameShare(w, 0.219), barBottom}, "status");
    ExpectPromptFits(PROMPT_NEXT_QUESTION, base.bottom);
}

// The history pages and the shop's pictures, as the scenes drew them, lie inside the frame and
// the page's panel, above the prompt.
TEST_P(EveryScreen, PicturePages) {
    if (!ShowsPages()) GTEST_SKIP() << "the preview shows no pages";
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    // The pictures of a box's size drawn while the scene turns its pages (the menu bar's caps
    // are drawn too).
    const auto turnPages = [&s](Scene scene, int32_t pages, const PageBox& box) {
        std::vector<DrawnPicture> drawn = PicturesDrawn([&] {
            SetScene(scene);
            for (int32_t page = 1; page < pages; ++page) {
                s.SpaceRequest = 1;
                StepScene();
            }
        });
        std::erase_if(drawn, [&box](const DrawnPicture& p) { return p.width != box.w || p.height != box.h; });
        return drawn;
    };
    const std::vector<DrawnPicture> history = turnPages(SCENE_HISTORY, 7, HISTORY_PAGE_BOX);
    ASSERT_GE(history.size(), 7u);  // every page, and the next one decoded ahead
    for (const DrawnPicture& page : history) {
        EXPECT_GE(page.area.left, 0);
        EXPECT_GE(page.area.top, 0);
        EXPECT_LE(page.area.right, w);
        ExpectPromptFits(PROMPT_CONTINUE, page.area.bottom);
    }
    const PictureArea panel = PagePanel();
    EXPECT_GE(panel.left, 0);
    EXPECT_GE(panel.top, 0);
    EXPECT_LE(panel.right, w);
    EXPECT_LE(panel.bottom, h);
    const std::vector<DrawnPicture> shop = turnPages(SCENE_SHOP, 4, SHOP_PICTURE_BOX);
    ASSERT_EQ(shop.size(), 4u);
    for (const DrawnPicture& picture : shop) {
        EXPECT_GE(picture.area.left, panel.left);
        EXPECT_GE(picture.area.top, panel.top);
        EXPECT_LE(picture.area.right, panel.right);
        EXPECT_LE(picture.area.bottom, panel.bottom);
    }
}

// Every picture of every scene, the page pictures, portraits, staff, shop, penalty picture and
// kicks, quiz banner and strips, balls, badges and the menu bar's caps: the same scale across and
// down (within 2%, or the pixel that rounding each end may cost a small picture); the kick frames
// on the penalty picture.
TEST_P(EveryScreen, PicturesKeepTheirShape) {
    const std::vector<DrawnPicture> drawn = PicturesDrawn([] { TourEveryScene([](const std::string&) {}, false); });

    const PictureArea penalty = PagePictureArea(PENALTY_BOX);
    int32_t kicks = 0;
    for (const DrawnPicture& p : drawn) {
        const double across = static_cast<double>(p.area.right - p.area.left) / p.width;
        const double down = static_cast<double>(p.area.bottom - p.area.top) / p.height;
        const double rounding = 1.0 / p.width + 1.0 / p.height;
        EXPECT_LE(std::abs(across - down), std::max(0.02 * std::max(across, down), rounding))
            << p.width << " x " << p.height << " drawn " << p.area.right - p.area.left << " x "
            << p.area.bottom - p.area.top << " at " << p.area.left << ", " << p.area.top;
        if (!p.kick) continue;
        ++kicks;
        EXPECT_TRUE(p.area.left >= penalty.left && p.area.top >= penalty.top && p.area.right <= penalty.right &&
                    p.area.bottom <= penalty.bottom)
            << "a kick frame at " << p.area.left << ", " << p.area.top << " .. " << p.area.right << ", " << p.area.bottom
            << " outside the penalty picture " << penalty.left << ", " << penalty.top << " .. " << penalty.right << ", "
            << penalty.bottom;
    }
    EXPECT_GT(kicks, 0);
}

std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(Stretched, EveryScreen, ::testing::ValuesIn(SIZES), SizeName);

}  // namespace
