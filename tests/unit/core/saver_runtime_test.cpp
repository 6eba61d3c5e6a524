// The saver's window procedure and director, on the headless binding's virtual clock.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/preview.h"
#include "core/scene_director.h"
#include "draw/frame.h"
#include "platform/headless/headless.h"
#include "scenes/attract.h"
#include "support/running_saver.h"

namespace {

// The club's name, whose drawn width in the memory DC is what the font tests measure against the
// type width.
constexpr char CLUB[] = "Kelvarrow Football Club";
// sizeof counts the terminating null: the array holds 24 bytes, so the length is 23 characters and
// the extents below never measure the null.
constexpr int32_t CLUB_LENGTH = sizeof CLUB - 1;

using SaverRuntime = RunningSaver;

// Each row gives a client size, the settings text stored beforehand, and the Stretch value, frame
// size, frame offset and preview flag the saver must end up with. Under 800x600 a stored Stretch=0
// still yields Stretch 1 (640x480, 800x599). At 1024x768 without stretch the 800x600 frame sits at
// ((1024-800)/2, (768-600)/2) = (112, 84), and 1025x769 gives 225/2 and 169/2, again 112 and 84.
TEST_F(SaverRuntime, FrameGeometryFollowsTheClientAndStretch) {
    const struct {
        int32_t width, height;
        const char* stored;
        uint32_t stretch;
        int32_t frameWidth, frameHeight, frameX, frameY;
        int32_t preview;
    } cases[] = {
        {300, 200, "", 1, 300, 200, 0, 0, 1},
        {800, 600, "Stretch=0\n", 0, 800, 600, 0, 0, 0},
        {800, 600, "Stretch=1\n", 1, 800, 600, 0, 0, 0},
        {1024, 768, "Stretch=0\n", 0, 800, 600, 112, 84, 0},
        {1024, 768, "Stretch=1\n", 1, 1024, 768, 0, 0, 0},
        {1025, 769, "Stretch=0\n", 0, 800, 600, 112, 84, 0},
        {640, 480, "Stretch=0\n", 1, 640, 480, 0, 0, 0},
        {800, 599, "Stretch=0\n", 1, 800, 599, 0, 0, 0},
    };
    // Each case runs between its own SetUp and TearDown calls, so one case's settings file and
    // saver state do not carry into the next.
    for (const auto& c : cases) {
        SetUp();
        // Written before Start so the saver reads it while the window is created.
        WriteSettingsFile(profileDirectory, c.stored);
        // Only clients narrower than 320 start as a preview; here that is the 300x200 row.
        ASSERT_NE(Start(c.width, c.height, c.width < 320), nullptr) << c.width;
        EXPECT_EQ(SaverState.Options.Stretch, c.stretch) << c.width << "x" << c.height;
        EXPECT_EQ(SaverState.FrameWidth, c.frameWidth) << c.width << "x" << c.height;
        EXPECT_EQ(SaverState.FrameHeight, c.frameHeight) << c.width << "x" << c.height;
        EXPECT_EQ(SaverState.FrameX, c.frameX) << c.width << "x" << c.height;
        EXPECT_EQ(SaverState.FrameY, c.frameY) << c.width << "x" << c.height;
        EXPECT_EQ(SaverState.PreviewPainting, c.preview) << c.width << "x" << c.height;
        // A preview paints without a director thread; every full-size start must have one.
        EXPECT_EQ(SaverState.DirectorThread == nullptr, c.preview == 1) << c.width << "x" << c.height;
        // A forced stretch is never written back.
        std::ifstream in(profileDirectory / "KELVRSS.INI");
        // Reads the whole file back as one string.
        std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The file must hold exactly the section header and the stored text, so the 640x480 row
        // keeps Stretch=0 on disk while running with Stretch 1.
        EXPECT_EQ(stored, std::string("[KELVR SCREEN SAVER]\n") + c.stored);
        TearDown();
    }
}

// Each row pairs a client with the width of the largest 4:3 area inside it: 1920x1080 gives
// 1080*4/3 = 1440 and 3440x1440 gives 1920, while 1280x1024, too narrow for 4:3 at full height,
// keeps 1280.
TEST_F(SaverRuntime, FontsAreSizedFromTheClubsName) {
    // The width the fonts are sized from is that of the 4:3 area that fits the frame.
    const struct {
        int32_t width, height, typeWidth;
    } cases[] = {{800, 600, 800}, {1920, 1080, 1440}, {3840, 2160, 2880}, {1280, 1024, 1280}, {3440, 1440, 1920}};
    for (const auto& c : cases) {
        SetUp();
        // With Stretch=1 the frame is the whole client, so the client size alone decides the type
        // width.
        WriteSettingsFile(profileDirectory, "Stretch=1\n");
        ASSERT_NE(Start(c.width, c.height), nullptr);
        const SaverStateRecord& s = SaverState;
        // The small font is the first height below 96 at which the club's name is narrower than
        // 16.5% of the type width; the title font's at 20%.
        const int32_t small = s.LogFontTemplate.Height;
        // Heights start below 96, so 95 is the largest possible.
        EXPECT_LE(small, 95);
        int32_t width = 0;
        int32_t height = 0;
        HostObject font = HostCreateFont(small, "Arial");
        HostObject old = HostSelectObject(s.MemoryDC, font);
        HostGetTextExtent(s.MemoryDC, CLUB, CLUB_LENGTH, &width, &height);
        // At 1920x1080 the limit is 1440 * 0.165 = 237.6 pixels.
        EXPECT_LT(width, c.typeWidth * 0.165) << c.width;
        // A height of 95 has no taller candidate below 96, so the check that the next height fails
        // is skipped.
        if (small < 95) {
            HostObject bigger = HostCreateFont(small + 1, "Arial");
            HostSelectObject(s.MemoryDC, bigger);
            HostGetTextExtent(s.MemoryDC, CLUB, CLUB_LENGTH, &width, &height);
            // One pixel taller must no longer fit, which shows the small height is the largest
            // that does.
            EXPECT_GE(width, c.typeWidth * 0.165) << c.width;
            // The smaller font goes back into the DC before the taller one is deleted, so no
            // selected font is deleted.
            HostSelectObject(s.MemoryDC, font);
            HostDeleteObject(bigger);
        }
        // Reselecting the object that was in the DC before brings back the title font for the
        // measurement below.
        HostSelectObject(s.MemoryDC, old);
        HostDeleteObject(font);
        // The title font, in the memory DC since start-up, is narrower than 20%.
        HostGetTextExtent(s.MemoryDC, CLUB, CLUB_LENGTH, &width, &height);
        // At 800x600 the title limit is 800 * 0.2 = 160 pixels.
        EXPECT_LT(width, c.typeWidth * 0.2) << c.width;
        TearDown();
    }
}

// An 8x6 preview leaves almost no type width; the font loops must stop at height 1 rather than go
// on to 0 or below.
TEST_F(SaverRuntime, ATinyPreviewStopsTheFontLoopsAtHeightOne) {
    ASSERT_NE(Start(8, 6, true), nullptr);
    EXPECT_EQ(SaverState.LogFontTemplate.Height, 1);
}

TEST_F(SaverRuntime, KeysBecomeRequestsOnlyWhereTheyMeanSomething) {
    // A window made outside the saver, so the window procedure is driven directly without Start.
    HostWindow window = HeadlessCreateForeignWindow(800, 600);
    // Each row: a scene, a key, whether the key closes the saver, and the Esc, Space, answer-slot
    // and scene-request values expected afterwards, with -1 for no slot set. Esc counts only in
    // attract, Space in records, B only in the quiz as answer slot 1; F1 asks for scene 0 and F6
    // for scene 5, while Q, D and F7 close.
    const struct {
        Scene scene;
        uint32_t key;
        bool closes;
        int32_t esc, space, answer, sceneRequest;
    } cases[] = {
        {SCENE_ATTRACT, KEY_ESCAPE, false, 1, 0, -1, -1},
        {SCENE_QUIZ, KEY_ESCAPE, false, 0, 0, -1, -1},
        {SCENE_HISTORY, KEY_ESCAPE, false, 0, 0, -1, -1},
        {SCENE_RECORDS, KEY_SPACE, false, 0, 1, -1, -1},
        {SCENE_QUIZ, KEY_B, false, 0, 0, 1, -1},
        {SCENE_ATTRACT, KEY_B, false, 0, 0, -1, -1},
        {SCENE_SHOP, KEY_C, false, 0, 0, -1, -1},
        {SCENE_QUIZ, KEY_F1, false, 0, 0, -1, 0},
        {SCENE_ATTRACT, KEY_F6, false, 0, 0, -1, 5},
        {SCENE_ATTRACT, 'Q', true, 0, 0, -1, -1},
        {SCENE_QUIZ, 'Q', true, 0, 0, -1, -1},
        {SCENE_SQUAD, 'D', true, 0, 0, -1, -1},
        {SCENE_ATTRACT, 118 /* F7 */, true, 0, 0, -1, -1},
    };
    for (const auto& c : cases) {
        ResetSaverState();
        // SceneTick and AutoEntered start non-zero so each case shows that the key clears them.
        SaverState.CurrentScene = static_cast<int32_t>(c.scene);
        SaverState.SceneTick = 900;
        SaverState.AutoEntered = 1;
        // Closing is detected as a message the procedure posts to the window: the count of posted
        // messages is taken before and compared after.
        const size_t postedBefore = HeadlessPostedTo(window).size();
        const intptr_t result = SaverWindowProc(window, MSG_KEYDOWN, c.key, 0);
        const bool closes = HeadlessPostedTo(window).size() > postedBefore;
        EXPECT_EQ(closes, c.closes) << c.scene << " key " << c.key;
        // The return value is checked only for keys that do not close.
        if (!c.closes) {
            EXPECT_EQ(result, 0);
        }
        EXPECT_EQ(SaverState.SceneTick.load(), 0);
        EXPECT_EQ(SaverState.AutoEntered.load(), 0);
        EXPECT_EQ(SaverState.EscRequest.load(), c.esc) << c.scene << " key " << c.key;
        EXPECT_EQ(SaverState.SpaceRequest.load(), c.space) << c.scene << " key " << c.key;
        // At most one answer slot may be set, and only the one the row names.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(SaverState.AnswerRequest[i].load(), i == c.answer ? 1 : 0);
        for (int i = 0; i < SCENE_COUNT; ++i) EXPECT_EQ(SaverState.SceneRequest[i].load(), i == c.sceneRequest ? 1 : 0);
    }
}

TEST_F(SaverRuntime, APaintInTheAttractSceneCopiesNothingElsewhereItRepaints) {
    HostWindow window = Start(800, 600);
    ASSERT_NE(window, nullptr);
    SaverStateRecord& s = SaverState;
    // The memory DC holds a white page; the window shows something else.
    std::memset(s.FrameBuffer, 255, static_cast<size_t>(s.FrameWidth) * s.FrameHeight);
    RefreshFrameBitmap();
    std::memset(s.FrameBuffer, 0, static_cast<size_t>(s.FrameWidth) * s.FrameHeight);
    PresentFrameDirect();
    ASSERT_EQ(HeadlessWindowPixel(window, 10, 10), 0u);
    // In the attract scene the paint leaves the window black.
    SaverWindowProc(window, MSG_PAINT, 0, 0);
    EXPECT_EQ(HeadlessWindowPixel(window, 10, 10), 0u);
    s.CurrentScene = static_cast<int32_t>(SCENE_RECORDS);
    SaverWindowProc(window, MSG_PAINT, 0, 0);
    // In the records scene the paint copies the memory DC's white page to the window.
    EXPECT_EQ(HeadlessWindowPixel(window, 10, 10), 0xFFFFFFu);
}

// Each row sets a scene, whether it was entered automatically, the tour options and the idle tick,
// runs one director pass and checks the scene and page that follow. Attract waits through tick
// 1600 and tours at 1601 if a tour is enabled; an automatically entered history or squad page
// turns after 160 ticks; a scene entered by key returns to attract after 2048.
TEST_F(SaverRuntime, TimeoutsAndToursByTheTick) {
    const struct {
        const char* what;
        Scene scene;
        int32_t autoEntered;
        uint32_t incSquad, incHistory;
        int32_t ticks;
        Scene after;
        int32_t pageTurned;
    } cases[] = {
        {"attract waits", SCENE_ATTRACT, 0, 1, 1, 1600, SCENE_ATTRACT, 0},
        {"attract stays with no tours", SCENE_ATTRACT, 0, 0, 0, 1601, SCENE_ATTRACT, 0},
        {"attract tours history", SCENE_ATTRACT, 0, 0, 1, 1601, SCENE_HISTORY, 0},
        {"history page by itself", SCENE_HISTORY, 1, 1, 1, 161, SCENE_HISTORY, 1},
        {"history page waits", SCENE_HISTORY, 1, 1, 1, 160, SCENE_HISTORY, 0},
        {"history by key waits", SCENE_HISTORY, 0, 1, 1, 2048, SCENE_HISTORY, 0},
        {"history by key times out", SCENE_HISTORY, 0, 1, 1, 2049, SCENE_ATTRACT, 0},
        {"squad page by itself", SCENE_SQUAD, 1, 1, 1, 161, SCENE_SQUAD, 1},
        {"shop times out", SCENE_SHOP, 0, 1, 1, 2049, SCENE_ATTRACT, 0},
        {"records wait", SCENE_RECORDS, 0, 1, 1, 2048, SCENE_RECORDS, 0},
        {"records time out", SCENE_RECORDS, 0, 1, 1, 2049, SCENE_ATTRACT, 0},
        {"quiz times out", SCENE_QUIZ, 0, 1, 1, 2049, SCENE_ATTRACT, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        ASSERT_NE(Start(800, 600), nullptr);
        SaverState.Options.IncSquad = c.incSquad;
        SaverState.Options.IncHistory = c.incHistory;
        // Only scenes other than attract are set explicitly.
        if (c.scene != SCENE_ATTRACT) SetScene(c.scene);
        // AutoEntered and SceneTick are set after SetScene, so SetScene cannot change the values
        // the case depends on.
        SaverState.AutoEntered = c.autoEntered;
        SaverState.SceneTick = c.ticks;
        // A turned page shows up as one more decoded animation frame.
        const int32_t framesBefore = SaverState.FlicFrameCount;
        // DirectorPass paces itself from this time and updates it.
        uint32_t last = HostTimeGetTime();
        DirectorPass(&last);
        EXPECT_EQ(SaverState.CurrentScene.load(), static_cast<int32_t>(c.after)) << c.what;
        // The automatic Space is used up in the same pass: the page turns, the next one is decoded.
        EXPECT_EQ(SaverState.SpaceRequest.load(), 0) << c.what;
        if (c.after == c.scene) {
            EXPECT_EQ(SaverState.FlicFrameCount - framesBefore, c.pageTurned) << c.what;
        }
        // The tick must be back at zero after a scene change, a turned page, or attract's 1601
        // limit even when no tour was enabled.
        const bool timedOut = c.after != c.scene || c.pageTurned || c.ticks == 1601;
        if (timedOut) {
            EXPECT_EQ(SaverState.SceneTick.load(), 0) << c.what;
        }
        // Leaving attract by timeout marks the new scene as automatically entered, which puts it
        // on the 160-tick page pace instead of the 2048-tick timeout.
        if (c.after != c.scene && c.scene == SCENE_ATTRACT) {
            EXPECT_EQ(SaverState.AutoEntered.load(), 1) << c.what;
        }
        TearDown();
    }
}

// With only the squad tour enabled, a timed-out attract pass may go to the squad or stay; over 40
// tries each outcome must appear at least once.
TEST_F(SaverRuntime, ASquadOnlyTourNeedsAnOddDraw) {
    ASSERT_NE(Start(800, 600), nullptr);
    SaverState.Options.IncSquad = 1;
    SaverState.Options.IncHistory = 0;
    int squads = 0;
    int stays = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        SetScene(SCENE_ATTRACT);
        // 1601 is past attract's wait, so every pass makes the choice.
        SaverState.SceneTick = 1601;
        uint32_t last = HostTimeGetTime();
        DirectorPass(&last);
        const int32_t scene = SaverState.CurrentScene.load();
        ASSERT_TRUE(scene == static_cast<int32_t>(SCENE_SQUAD) || scene == static_cast<int32_t>(SCENE_ATTRACT));
        (scene == static_cast<int32_t>(SCENE_SQUAD) ? squads : stays) += 1;
    }
    EXPECT_GT(squads, 0);
    EXPECT_GT(stays, 0);
}

// With two requests pending, the lower scene index, squad, wins and the pass clears the other. A
// request for the scene already showing causes no switch and stays set until the next switch
// clears it.
TEST_F(SaverRuntime, RequestsSwitchOncePerPassLowestFirst) {
    ASSERT_NE(Start(800, 600), nullptr);
    SetScene(SCENE_RECORDS);
    SaverState.SceneRequest[SCENE_SQUAD] = 1;
    SaverState.SceneRequest[SCENE_SHOP] = 1;
    uint32_t last = HostTimeGetTime();
    DirectorPass(&last);
    EXPECT_EQ(SaverState.CurrentScene.load(), static_cast<int32_t>(SCENE_SQUAD));
    EXPECT_EQ(SaverState.SceneRequest[SCENE_SHOP].load(), 0);

    SetScene(SCENE_ATTRACT);
    SaverState.SceneRequest[SCENE_ATTRACT] = 1;
    DirectorPass(&last);
    EXPECT_EQ(SaverState.CurrentScene.load(), static_cast<int32_t>(SCENE_ATTRACT));
    EXPECT_EQ(SaverState.SceneRequest[SCENE_ATTRACT].load(), 1);  // pending until the next switch
    SaverState.SceneRequest[SCENE_HISTORY] = 1;
    DirectorPass(&last);
    EXPECT_EQ(SaverState.CurrentScene.load(), static_cast<int32_t>(SCENE_HISTORY));
    EXPECT_EQ(SaverState.SceneRequest[SCENE_ATTRACT].load(), 0);
}

// Each row places one ball with a velocity and gives its position after one and two steps on an
// 800x600 frame, where it turns back at 32 and at side - 112 (688 across, 488 down). A ball
// exactly at a bound is not past it, so it moves on (32 - 15 = 17) and turns on the next step (17
// + 15 = 32); one already past turns first (31 + 15 = 46, then 61).
TEST_F(SaverRuntime, BallsBounceBeforeTheyMove) {
    ASSERT_NE(Start(800, 600), nullptr);
    SaverStateRecord& s = SaverState;
    s.Options.Balls = 1;
    const struct {
        int32_t x, y, dx, dy;
        int32_t x1, y1, x2, y2;
    } cases[] = {
        {32, 300, -15, 0, 17, 300, 32, 300},    // at the bound: no bounce yet
        {31, 300, -15, 0, 46, 300, 61, 300},    // past it: turns first
        {688, 300, 9, 0, 697, 300, 688, 300},   // W - 112
        {400, 488, 0, 12, 400, 500, 400, 488},  // H - 112
        {400, 300, 0, 0, 400, 300, 400, 300},
    };
    // The second step starts from the state the first one left, so it shows the turn the first
    // step set up.
    for (const auto& c : cases) {
        s.BallX[0] = c.x;
        s.BallY[0] = c.y;
        s.BallDX[0] = c.dx;
        s.BallDY[0] = c.dy;
        AttractStep();
        EXPECT_EQ(s.BallX[0], c.x1) << c.x << "," << c.y;
        EXPECT_EQ(s.BallY[0], c.y1) << c.x << "," << c.y;
        AttractStep();
        EXPECT_EQ(s.BallX[0], c.x2) << c.x << "," << c.y;
        EXPECT_EQ(s.BallY[0], c.y2) << c.x << "," << c.y;
    }
}

// With dx 5 a ball's frame steps forward from 0 to 1; with dx 0 or -5 it steps back, and back from
// 0 wraps to 19.
TEST_F(SaverRuntime, BallsSpinTheWayTheyTravel) {
    ASSERT_NE(Start(800, 600), nullptr);
    SaverStateRecord& s = SaverState;
    s.Options.Balls = 3;
    const int32_t dx[] = {5, 0, -5};
    for (int i = 0; i < 3; ++i) {
        s.BallX[i] = 300;
        s.BallY[i] = 300;
        s.BallDX[i] = dx[i];
        s.BallDY[i] = 1;
        s.BallFrame[i] = 0;
    }
    AttractStep();
    EXPECT_EQ(s.BallFrame[0], 1);
    EXPECT_EQ(s.BallFrame[1], 19);
    EXPECT_EQ(s.BallFrame[2], 19);
}

// One Esc brings the menu bar up; it must still show 258 steps after the step that saw the Esc and
// be moving away two steps later.
TEST_F(SaverRuntime, TheMenuBarStays258StepsFromTheFirstEsc) {
    ASSERT_NE(Start(800, 600), nullptr);
    SaverStateRecord& s = SaverState;
    s.Options.Balls = 0;
    s.EscRequest = 1;
    int32_t steps = 0;
    // Rises 8 rows a step from out of sight to 529.
    AttractStep();
    ++steps;
    for (int i = 0; i < 20; ++i) {
        // Presses at steps 7 and 11 land while the bar is already up.
        if (i == 5 || i == 9) s.EscRequest = 1;  // more presses do not lengthen the stay
        AttractStep();
        ++steps;
    }
    // Each press is consumed, so none is left waiting to restart the stay.
    EXPECT_EQ(s.EscRequest.load(), 0);
    // Still up until 258 steps have passed since the one that saw Esc.
    while (steps < 258) {
        AttractStep();
        ++steps;
    }
    // Whether logical row 529 shows the menu bar's top row, column for column.
    const auto topRow = [] {
        for (int32_t x = 0; x < 800; ++x) {
            if (ColWidth[x] == 0) continue;
            if (SaverState.FrameBuffer[RowStart[529] * 800 + ColStart[x]] != SaverState.MenuImage[x]) return false;
        }
        return true;
    };
    EXPECT_TRUE(topRow());
    AttractStep();  // step 259: the bar starts down, 4 rows a step
    AttractStep();
    // After steps 259 and 260 the bar has moved 8 rows down, so row 529 no longer matches.
    EXPECT_FALSE(topRow());
}

// The first attract step dissolves its picture in: 200 groups of three rows at 2 ms each take at
// least 400 ms of virtual time.
TEST_F(SaverRuntime, TheFirstAttractFrameDissolvesLaterOnesGoStraightOut) {
    ASSERT_NE(Start(800, 600), nullptr);
    SetScene(SCENE_ATTRACT);
    uint32_t before = HeadlessNow();
    AttractStep();
    EXPECT_GE(HeadlessNow() - before, 400u);  // 200 groups of three rows, 2 ms each
    // The dissolve used up the step's 40 ms: the next frame goes out at once, the one after
    // it 40 ms later.
    before = HeadlessNow();
    AttractStep();
    EXPECT_EQ(HeadlessNow() - before, 0u);
    before = HeadlessNow();
    AttractStep();
    EXPECT_EQ(HeadlessNow() - before, ATTRACT_STEP_MS);
}

// Each row gives a ball count and how many must show darkened: 2 and 3 balls give 1 and 10 give 5,
// counts that fit every second ball from index 1.
TEST_F(SaverRuntime, BallsBehindTheBadgeAreDarkenedInACheckerboard) {
    const struct {
        uint32_t balls;
        int32_t behind;
    } cases[] = {{1, 0}, {2, 1}, {3, 1}, {10, 5}};
    for (const auto& c : cases) {
        SetUp();
        ASSERT_NE(Start(800, 600), nullptr);
        SaverStateRecord& s = SaverState;
        s.Options.Balls = c.balls;
        s.PhotoAvailable = 0;  // a black backdrop: dark pixels are the ball's own doing
        for (uint32_t i = 0; i < c.balls; ++i) {
            // Precedence makes this 40 + (60 * i) % 600: for i up to 9, x runs 40, 100, ... 580
            // along y 40, so the centre squares checked below, 30 to 49 pixels in, lie under no
            // neighbouring ball.
            s.BallX[i] = 40 + 60 * static_cast<int32_t>(i) % 600;
            s.BallY[i] = 40;
            s.BallDX[i] = 0;
            s.BallDY[i] = 0;
            s.BallFrame[i] = 1;  // stays 0 after one backward spin
        }
        AttractStep();
        // The centre of a ball is white or black panel, never the key colour: look at a
        // checkerboard of even squares in its middle.
        int32_t darkened = 0;
        for (uint32_t i = 0; i < c.balls; ++i) {
            bool allEvenBlack = true;
            // Only squares where row plus column is even are tested, so a ball counts as darkened
            // when every one of them is black.
            for (int32_t r = 30; r < 50; ++r) {
                for (int32_t c2 = 30; c2 < 50; ++c2) {
                    if (((r + c2) & 1) != 0) continue;
                    const int32_t x = s.BallX[i] + c2;
                    const int32_t y = s.BallY[i] + r;
                    // The index assumes the 800-pixel frame width of this start.
                    if (s.FrameBuffer[y * 800 + x] != 0) allEvenBlack = false;
                }
            }
            darkened += allEvenBlack ? 1 : 0;
        }
        EXPECT_EQ(darkened, c.behind) << c.balls;
        TearDown();
    }
}

// Along one side of the frame: a ball turns back 32 pixels from the start and 112 from the end,
// one step past at most, so its 80 pixels stay inside wherever the side leaves room for both
// bounds (144 pixels); on a shorter side the bounds cross and the ball only stays in sight.
bool BallOnSide(int32_t position, int32_t side) {
    constexpr int32_t BALL_SIZE = 80;
    // On an 800-pixel side a ball may sit anywhere from 0 to 720.
    if (side >= 144) return position >= 0 && position + BALL_SIZE <= side;
    // On a shorter side it must only overlap the side somewhere.
    return position < side && position + BALL_SIZE > 0;
}

// Each row gives a frame and how many balls it gets: a height of 112 places none and 113 places
// four. Then 300 steps must keep every ball on the frame.
TEST_F(SaverRuntime, SmallFramesPlaceNoBallsAndKeepEveryBallOnTheFrame) {
    const struct {
        int32_t width, height;
        int32_t balls;
    } cases[] = {{400, 300, 4}, {320, 112, 0}, {320, 113, 4}, {1920, 1080, 4}};
    for (const auto& c : cases) {
        // Labels every failure in the case with its frame size.
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        SetUp();
        ASSERT_NE(Start(c.width, c.height), nullptr);
        const SaverStateRecord& s = SaverState;
        EXPECT_EQ(AttractBallCount(), c.balls);
        // The sanitizers watch every write besides.
        for (int step = 0; step < 300; ++step) {
            AttractStep();
            for (int32_t i = 0; i < c.balls; ++i) {
                // 320x113 has a height under 144, so there y is held only to staying in sight.
                ASSERT_TRUE(BallOnSide(s.BallX[i], s.FrameWidth)) << "ball " << i << " at x " << s.BallX[i] << ", step " << step;
                ASSERT_TRUE(BallOnSide(s.BallY[i], s.FrameHeight)) << "ball " << i << " at y " << s.BallY[i] << ", step " << step;
            }
        }
        TearDown();
    }
}

// The 479 calls before must leave ScratchText alone and PhotoCycle at 511; the 480th sets
// PhotoCycle to 0 and writes a photograph name beginning with ACTION into ScratchText.
TEST_F(SaverRuntime, ThePreviewTakesANewPhotographAtCall480) {
    ASSERT_NE(Start(152, 112, true), nullptr);
    SaverStateRecord& s = SaverState;
    std::strcpy(s.ScratchText, "unchanged");
    for (int call = 1; call < 480; ++call) PreviewPaint();
    EXPECT_EQ(s.PhotoCycle, 511);
    EXPECT_STREQ(s.ScratchText, "unchanged");
    PreviewPaint();
    EXPECT_EQ(s.PhotoCycle, 0);
    EXPECT_EQ(std::strncmp(s.ScratchText, "ACTION", 6), 0);
}

// On the virtual clock one preview call takes exactly 50 ms.
TEST_F(SaverRuntime, APreviewCallLastsAtLeast50ms) {
    ASSERT_NE(Start(152, 112, true), nullptr);
    const uint32_t before = HeadlessNow();
    PreviewPaint();
    EXPECT_EQ(HeadlessNow() - before, 50u);
}

// Each row damages the squad animation: hidden, 128 zero bytes, or three bytes. Start must fail,
// write the matching message to the debugger text and leave Running at zero.
TEST_F(SaverRuntime, TheSquadAnimationIsCheckedAtCreation) {
    const struct {
        std::vector<uint8_t> data;
        bool hidden;
        const char* message;
    } cases[] = {
        {{}, true, "\n\n** Failed to init FLC resource! **\n\n"},
        {std::vector<uint8_t>(128, 0), false, "\n\n** Not an 'official' .FLC file.\nI'm not touching it, mate! **\n\n"},
        {{1, 2, 3}, false, "\n\n** Not an 'official' .FLC file.\nI'm not touching it, mate! **\n\n"},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.hidden) {
            HeadlessHideResource("Flic", "SQUADFLIC");
        } else {
            HeadlessAddResource("Flic", "SQUADFLIC", c.data);
        }
        EXPECT_EQ(Start(800, 600), nullptr);
        EXPECT_NE(HeadlessDebugText().find(c.message), std::string::npos) << HeadlessDebugText();
        EXPECT_EQ(SaverState.Running.load(), 0);
        TearDown();
    }
}

// Every picture but the badge (the palette comes from it), every photograph and every text gone:
// the saver still starts, the backdrop stays black, and every scene runs a while without a fault.
TEST_F(SaverRuntime, MissingPicturesAndTextsDegradeWithoutAFault) {
    for (const char* name : {"BALLANIM", "ESCMESS", "MENU", "QUIZBANNER", "SHOPPIC", "QUIZTYPE", "PENALTY", "STAFF",
                             "MERCH", "MERCH2", "SHOPINFO"}) {
        HeadlessHideResource("BITMAP", name);
    }
    // All twenty photographs, ACTION1 to ACTION20, are hidden too.
    for (int32_t photo = 1; photo <= 20; ++photo) {
        HeadlessHideResource("BITMAP", "ACTION" + std::to_string(photo));
    }
    for (const char* name : {"QUESTIONDATA", "FIXTURESDATA", "LEAGUERECORDSDATA", "SCORERSDATA", "MANAGERSDATA",
                             "SQUADDATA"}) {
        HeadlessHideResource("TEXTDATA", name);
    }
    // Every animation but SQUADFLIC, whose absence stops start-up as the previous test shows.
    for (const char* name : {"HISTORYFLIC", "GOALFLIC", "SAVEFLIC", "POSTFLIC"}) HeadlessHideResource("Flic", name);
    HostWindow window = Start(800, 600);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(HeadlessDebugText().find("FindResource failed"), std::string::npos);
    const SaverStateRecord& s = SaverState;
    // Samples every 997th pixel, about 480 points over the 800x600 backdrop, each required to be
    // black.
    for (int32_t i = 0; i < s.FrameWidth * s.FrameHeight; i += 997) ASSERT_EQ(s.BackdropBuffer[i], 0) << i;

    uint32_t last = HostTimeGetTime();
    // Each scene in turn gets 40 passes, with a Space every fifth pass and one answer at pass 3.
    for (Scene scene = SCENE_ATTRACT; scene <= SCENE_QUIZ; ++scene) {
        SetScene(scene);
        for (int32_t pass = 0; pass < 40; ++pass) {
            if (pass % 5 == 0) SaverState.SpaceRequest = 1;
            if (pass == 3) SaverState.AnswerRequest[0] = 1;
            DirectorPass(&last);
        }
        // No pass may have ended the scene or moved to another one.
        EXPECT_EQ(SaverState.CurrentScene.load(), static_cast<int32_t>(scene));
    }
}

// Keys are scheduled on the virtual clock; Q at 6000 ms must end the run with exit code 0, not
// earlier, and leave the director thread and memory DC released.
TEST_F(SaverRuntime, AFullRunEndsOnQWithExitCodeZeroAndNotBefore) {
    HeadlessKeyAt(2000, KEY_ESCAPE);
    HeadlessKeyAt(3000, KEY_SPACE);
    HeadlessKeyAt(4000, KEY_A);
    HeadlessKeyAt(5000, KEY_F1);
    HeadlessKeyAt(6000, 'Q');
    // The /s argument runs the saver itself rather than a preview.
    EXPECT_EQ(SaverMain(nullptr, nullptr, "/s", 10), 0);
    EXPECT_GE(HeadlessNow(), 6000u);
    EXPECT_EQ(SaverState.DirectorThread, nullptr);
    EXPECT_EQ(SaverState.MemoryDC, nullptr);
}

}  // namespace
