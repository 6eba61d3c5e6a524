// The squad scene: a page per player with the entry of the same number, the staff page, then
// leaving or starting over; the spinning ball and its strip; the biography's line breaks; and texts
// shorter than the animation. The stored profiles on every screen are in screen_sizes_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene_director.h"
#include "scenes/squad.h"
#include "scenes/squad_text.h"
#include "support/running_saver.h"
#include "scenes/page_views.h"

namespace {

constexpr LogicalRect PHOTO{40, 40, 310, 400};
constexpr LogicalRect STAFF{40, 40, STAFF_WIDTH, STAFF_HEIGHT};
constexpr LogicalRect NAME_BOX{40, 440, 310, 38};
constexpr LogicalRect TEXT_PANEL{360, 40, 310, 438};
constexpr uint8_t BOX_COLOUR = 169;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Where each entry of a text starts: after every fourth CR LF.
std::vector<uint32_t> EntryStarts(const uint8_t* text, uint32_t size) {
    std::vector<uint32_t> starts{0};
    int32_t lines = 0;
    for (uint32_t i = 0; i + 1 < size; ++i) {
        if (text[i] == '\r' && ++lines % 4 == 0) starts.push_back(i + 2);
    }
    return starts;
}

// Window pixels of a box that are not the plain box colour: the ink of its text.
int32_t BoxInk(HostWindow window, LogicalRect box) {
    const std::vector<uint8_t> plain(static_cast<size_t>(box.w) * box.h, BOX_COLOUR);
    return PictureMismatches(window, plain.data(), box, 0, 1);
}

class SquadScene : public RunningSaver {
protected:
    void Enter(int32_t automatic) {
        photos = AnimationPictures("SQUADFLIC", PHOTO);
        last = HostTimeGetTime();
        SetScene(SCENE_SQUAD);
        SaverState.AutoEntered = automatic;
    }

    // One page turn: Space by key, or the director's own once more than 160 ticks have passed
    // (counted from 0 when timed, otherwise from 160, to save the waiting).
    void Turn(int32_t automatic, bool timed = false) {
        SaverStateRecord& s = SaverState;
        if (!automatic) {
            s.SpaceRequest = 1;
            DirectorPass(&last);
            return;
        }
        if (!timed) s.SceneTick = 160;
        int32_t ticks = s.SceneTick.load();
        const int32_t frames = s.FlicFrameCount;
        while (s.FlicFrameCount == frames && s.CurrentScene.load() == static_cast<int32_t>(SCENE_SQUAD)) {
            const int32_t before = s.SceneTick.load();
            DirectorPass(&last);
            if (s.SceneTick.load() != before) ++ticks;
            ASSERT_LT(ticks, 1000);
        }
        EXPECT_EQ(ticks, 161);
    }

    std::vector<std::vector<uint8_t>> photos;
    uint32_t last = 0;
};

TEST_F(SquadScene, EveryPlayerThenTheStaffThenLeaveOrStartOver) {
    const struct {
        int32_t automatic;
        Scene after;
    } cases[] = {{1, SCENE_ATTRACT}, {0, SCENE_SQUAD}};
    for (const auto& c : cases) {
        SetUp();
        HostWindow window = Start(800, 600);
        ASSERT_NE(window, nullptr);
        SaverStateRecord& s = SaverState;
        Enter(c.automatic);
        ASSERT_EQ(photos.size(), 25u);
        const std::vector<uint32_t> entries = EntryStarts(s.SquadText, s.SquadTextSize);
        ASSERT_GE(entries.size(), 26u);

        for (int32_t page = 1; page <= 25; ++page) {
            if (page > 1) Turn(c.automatic, page == 2);
            ASSERT_EQ(s.CurrentScene.load(), static_cast<int32_t>(SCENE_SQUAD));
            EXPECT_EQ(PictureShown(window, photos, PHOTO), page) << c.automatic;
            EXPECT_EQ(s.SquadTextPos, entries[page]) << "page " << page;
            EXPECT_GT(BoxInk(window, NAME_BOX), 0) << "page " << page;
        }
        Turn(c.automatic);
        EXPECT_EQ(PictureMismatches(window, s.StaffImage, STAFF, 0), 0) << c.automatic;
        EXPECT_EQ(s.FlicFrameCount, 27);

        Turn(c.automatic);
        EXPECT_EQ(s.CurrentScene.load(), static_cast<int32_t>(c.after)) << c.automatic;
        if (c.after == SCENE_SQUAD) {
            EXPECT_EQ(PictureShown(window, photos, PHOTO), 1);
            EXPECT_EQ(s.SquadTextPos, entries[1]);
            EXPECT_EQ(s.FlicFrameCount, 2);
        }
        TearDown();
    }
}

TEST_F(SquadScene, TheBallTurnsEvery80msAndOnlyItsStripReachesTheWindow) {
    HostWindow window = Start(800, 600);
    ASSERT_NE(window, nullptr);
    SaverStateRecord& s = SaverState;
    Enter(0);
    const LogicalRect rest{0, 0, 680, 600};
    const auto windowRest = [&] {
        std::vector<uint32_t> pixels;
        ForEachShownPixel(rest, 7, [&](int32_t, int32_t, int32_t px, int32_t py) {
            pixels.push_back(HeadlessWindowPixel(window, s.FrameX + px, s.FrameY + py));
        });
        return pixels;
    };
    const std::vector<uint32_t> before = windowRest();
    // A frame left of the strip that the window must not see.
    for (int32_t y = 0; y < s.FrameHeight; ++y) {
        for (int32_t x = 0; x < FrameShare(s.FrameWidth, 0.85); ++x) s.FrameBuffer[y * s.FrameWidth + x] = 0;
    }
    for (int32_t step = 0; step < 25; ++step) {
        const int32_t frame = (s.SquadBallFrame + 1) % 20;
        const uint32_t start = HeadlessNow();
        SquadStep(0);
        EXPECT_EQ(HeadlessNow() - start, SQUAD_STEP_MS);
        EXPECT_EQ(s.SquadBallFrame, frame);
        // The ball's columns from 680 (the strip's first) show this frame.
        std::vector<uint8_t> ball(78 * 80);
        for (int32_t r = 0; r < 80; ++r) {
            for (int32_t c = 0; c < 78; ++c) ball[r * 78 + c] = s.BallAnimImage[r * BALLANIM_WIDTH + 80 * frame + c + 2];
        }
        EXPECT_EQ(PictureMismatches(window, ball.data(), LogicalRect{680, 400, 78, 80}, 1, 1), 0) << step;
    }
    EXPECT_EQ(windowRest(), before);
}

// ---- The biography's line breaks ----

struct Laid {
    std::vector<SquadGlyph> glyphs;
    uint32_t end;
};

Laid LayOut(const std::string& text, int32_t right) {
    Laid laid;
    laid.end = LayOutBiography(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), 0,
                               100, 200, right, &laid.glyphs);
    return laid;
}

int32_t Width(HostDC dc, const std::string& text) {
    int32_t width = 0;
    int32_t height = 0;
    HostGetTextExtent(dc, text.data(), static_cast<int32_t>(text.size()), &width, &height);
    return width;
}

// The pen's x after the first n characters, each measured on its own in the page font.
int32_t PenAfter(const std::string& text, size_t n) {
    int32_t x = 100;
    for (size_t i = 0; i < n; ++i) x += Width(SaverState.MemoryDC, text.substr(i, 1));
    return x;
}

std::string Drawn(const Laid& laid) {
    std::string text;
    for (const SquadGlyph& glyph : laid.glyphs) text += glyph.c;
    return text;
}

TEST_F(SquadScene, TheBiographyBreaksBeforeWordsThatPassTheMargin) {
    ASSERT_NE(Start(800, 600), nullptr);
    SetScene(SCENE_SQUAD);
    const HostDC window = SaverState.WindowDC;
    int32_t width = 0;
    int32_t step = 0;
    int32_t smallStep = 0;
    HostGetTextExtent(SaverState.MemoryDC, "x", 1, &width, &step);  // a break moves down by the page font's height
    HostGetTextExtent(window, "x", 1, &width, &smallStep);
    ASSERT_GT(step, smallStep);  // so lines in the page font never touch

    const std::string wide(60, 'W');
    {
        // The first word is never measured: it runs on past the margin; the next breaks.
        const std::string text = wide + " end\r\nnext";
        const Laid laid = LayOut(text, 300);
        ASSERT_EQ(Drawn(laid), wide + "end");
        for (size_t i = 0; i < wide.size(); ++i) EXPECT_EQ(laid.glyphs[i].y, 200);
        EXPECT_GT(laid.glyphs[wide.size() - 1].x, 300);
        EXPECT_EQ(laid.glyphs[wide.size()].x, 100);
        EXPECT_EQ(laid.glyphs[wide.size()].y, 200 + step);
        EXPECT_EQ(laid.end, text.find('\r'));
    }
    {
        // A word wider than the panel starts a line of its own and runs past the margin.
        const std::string text = "a " + wide + " b\r\n";
        const Laid laid = LayOut(text, 300);
        ASSERT_EQ(Drawn(laid), "a" + wide + "b");
        EXPECT_EQ(laid.glyphs[0].y, 200);
        EXPECT_EQ(laid.glyphs[1].x, 100);
        EXPECT_EQ(laid.glyphs[1].y, 200 + step);
        EXPECT_GT(laid.glyphs[wide.size()].x, 300);
        EXPECT_EQ(laid.glyphs.back().x, 100);
        EXPECT_EQ(laid.glyphs.back().y, 200 + 2 * step);
    }
    const std::string pair = "Kelvarrow  Town\r\n";
    const int32_t afterWord = PenAfter(pair, 9);
    const int32_t space = Width(window, " ");
    {
        // Two spaces: the first measures the second alone. Room for all: both in a row.
        const Laid laid = LayOut(pair, 700);
        ASSERT_EQ(Drawn(laid), "Kelvarrow  Town");
        EXPECT_EQ(laid.glyphs[9].x, afterWord);
        EXPECT_EQ(laid.glyphs[10].x, PenAfter(pair, 10));
        EXPECT_EQ(laid.glyphs[10].y, 200);
    }
    {
        // It does not fit: the first space breaks the line and the second starts the next one.
        ASSERT_LE(100 + Width(window, "Town\r"), afterWord + space - 1);
        const Laid laid = LayOut(pair, afterWord + space - 1);
        ASSERT_EQ(Drawn(laid), "Kelvarrow Town");
        EXPECT_EQ(laid.glyphs[9].x, 100);
        EXPECT_EQ(laid.glyphs[9].y, 200 + step);
        EXPECT_EQ(laid.glyphs[10].x, PenAfter(" ", 1));
        EXPECT_EQ(laid.glyphs[10].y, 200 + step);
    }
    {
        // A space before the CR ends the biography whether or not it breaks the line; the
        // break test measures the CR alone.
        const std::string text = "Varrow \r\nnext line";
        const int32_t afterVarrow = PenAfter(text, 6);
        const int32_t cr = Width(window, "\r");
        const struct {
            int32_t right;
            const char* drawn;
        } ends[] = {{afterVarrow + cr, "Varrow "}, {afterVarrow + cr - 1, "Varrow"}};
        for (const auto& end : ends) {
            const Laid laid = LayOut(text, end.right);
            EXPECT_EQ(Drawn(laid), end.drawn) << end.right;
            EXPECT_EQ(laid.end, 7u) << end.right;
            for (const SquadGlyph& glyph : laid.glyphs) EXPECT_EQ(glyph.y, 200);
        }
    }
    {
        // A text that ends without a CR ends the biography at its last byte.
        const std::string text = "to the end";
        const Laid laid = LayOut(text, 700);
        EXPECT_EQ(Drawn(laid), text);
        EXPECT_EQ(laid.end, text.size());
    }
}

// ---- Texts shorter than the animation ----

TEST_F(SquadScene, AShortTextGivesEmptyPagesAndIsNeverReadPastItsEnd) {
    const std::string entry = "Tom Example\r\nForward\r\nD.O.B. 1.2.75\r\nA paragraph about his career.\r\n";
    const struct {
        const char* what;
        std::string text;
        int32_t inkOnPage2;
    } cases[] = {
        {"cut inside the second name", entry + "Sam Sam", 1},
        {"cut inside the second biography", entry + "Sam Sample\r\nDefender\r\nD.O.B. 3.4.80\r\nA short", 1},
        {"ends on a CR without its LF", entry + "Sam Sample\r", 1},
        {"one entry", entry, 0},
        {"a biography without a CR", "Tom Example\r\nForward\r\nD.O.B. 1.2.75\r\nA paragraph", 0},
    };
    for (const auto& c : cases) {
        SetUp();
        // An exact-size copy: the sanitizer sees any read past the text.
        HeadlessAddResource("TEXTDATA", "SQUADDATA", Bytes(c.text));
        HostWindow window = Start(800, 600);
        ASSERT_NE(window, nullptr) << c.what;
        SaverStateRecord& s = SaverState;
        ASSERT_EQ(s.SquadTextSize, c.text.size());
        Enter(0);
        EXPECT_GT(BoxInk(window, NAME_BOX), 0) << c.what;
        EXPECT_GT(BoxInk(window, TEXT_PANEL), 0) << c.what;
        for (int32_t turn = 1; turn <= 26; ++turn) {
            const int32_t page = turn + 1;
            Turn(0);
            EXPECT_LE(s.SquadTextPos, s.SquadTextSize) << c.what;
            if (page == 2) {
                EXPECT_EQ(BoxInk(window, NAME_BOX) > 0, c.inkOnPage2 == 1) << c.what;
            }
            if (page == 3) {
                EXPECT_EQ(BoxInk(window, NAME_BOX), 0) << c.what;
                EXPECT_EQ(BoxInk(window, TEXT_PANEL), 0) << c.what;
                EXPECT_EQ(PictureShown(window, photos, PHOTO), 3) << c.what;
            }
        }
        // 26 turns: the other 24 players, the staff, and the start over.
        EXPECT_EQ(s.CurrentScene.load(), static_cast<int32_t>(SCENE_SQUAD)) << c.what;
        EXPECT_EQ(PictureShown(window, photos, PHOTO), 1) << c.what;
        TearDown();
    }
}

TEST_F(SquadScene, WithNoTextAtAllThePagesAreEmpty) {
    HeadlessHideResource("TEXTDATA", "SQUADDATA");
    HostWindow window = Start(800, 600);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(SaverState.SquadText, nullptr);
    Enter(0);
    EXPECT_EQ(BoxInk(window, NAME_BOX), 0);
    EXPECT_EQ(BoxInk(window, TEXT_PANEL), 0);
    Turn(0);
    EXPECT_EQ(PictureShown(window, photos, PHOTO), 2);
    EXPECT_EQ(SaverState.SquadTextPos, 0u);
}

}  // namespace
