// The saver's one program-wide record of run-time state.
//
// Two threads share it: the window thread (key handling, repaint, preview) and the director
// thread (scenes). Every field both of them touch is a std::atomic<int32_t> with relaxed
// ordering: one aligned word per flag or counter, one setting side and one clearing side.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/host.h"

using Scene = uint32_t;
constexpr Scene SCENE_ATTRACT = 0;
constexpr Scene SCENE_HISTORY = 1;
constexpr Scene SCENE_SQUAD = 2;
constexpr Scene SCENE_RECORDS = 3;
constexpr Scene SCENE_SHOP = 4;
constexpr Scene SCENE_QUIZ = 5;
constexpr int SCENE_COUNT = 6;

constexpr int MAX_BALLS = 16;
// The most balls the configuration dialog and the command line offer; the arrays hold more.
constexpr int32_t BALLS_LIMIT = 10;
constexpr int QUIZ_RECORDS = 60;
constexpr int SCRATCH_TEXT_SIZE = 256;
constexpr uintptr_t PREVIEW_TIMER_ID = 200;
constexpr size_t LOG_PALETTE_BYTES = 1032;  // LOGPALETTE of 256 entries

constexpr int32_t BADGE_SIZE = 256;
constexpr int32_t BALLANIM_WIDTH = 1600, BALLANIM_HEIGHT = 80;
constexpr int32_t ESCMESS_WIDTH = 368, ESCMESS_HEIGHT = 24;
constexpr int32_t MENU_WIDTH = 800, MENU_HEIGHT = 71;
constexpr int32_t QUIZBANNER_WIDTH = 672, QUIZBANNER_HEIGHT = 151;
constexpr int32_t SHOPPIC_WIDTH = 700, SHOPPIC_HEIGHT = 416;
constexpr int32_t QUIZTYPE_WIDTH = 412, QUIZTYPE_HEIGHT = 60;
constexpr int32_t PENALTY_WIDTH = 320, PENALTY_HEIGHT = 240;
constexpr int32_t STAFF_WIDTH = 632, STAFF_HEIGHT = 438;

using SharedInt = std::atomic<int32_t>;

// Tour: whether the saver tours every scene by itself. Automatic: only inside another
// program's window (a screen-saver daemon's), where no key ever reaches it.
constexpr uint32_t TOUR_NEVER = 0;
constexpr uint32_t TOUR_ALWAYS = 1;
constexpr uint32_t TOUR_AUTOMATIC = 2;

// The five persisted options, each as read from the INI file, and the tour, which is read but
// never written (the configuration dialog does not show it). StretchGiven: the file or the
// command line says Stretch; where neither does, a daemon's window is filled.
struct Settings {
    uint32_t Stretch = 0;
    uint32_t Sound = 1;
    uint32_t IncSquad = 1;
    uint32_t IncHistory = 1;
    uint32_t Balls = 4;
    uint32_t Tour = TOUR_AUTOMATIC;
    uint32_t StretchGiven = 0;
};

// Options given for one run on the command line; OPTION_FROM_FILE keeps the INI file's value.
constexpr int32_t OPTION_FROM_FILE = -1;
struct OptionOverrides {
    int32_t Stretch = OPTION_FROM_FILE;
    int32_t IncSquad = OPTION_FROM_FILE;
    int32_t IncHistory = OPTION_FROM_FILE;
    int32_t Balls = OPTION_FROM_FILE;
    int32_t Tour = OPTION_FROM_FILE;
};

// The frame as an in-memory bitmap file image: one block, and views into it.
struct FrameDibRecord {
    uint8_t* Block = nullptr;       // 1078 + FrameWidth x FrameHeight bytes
    uint8_t* FileHeader = nullptr;  // Block
    uint8_t* InfoHeader = nullptr;  // Block + 14
    void* BitmapInfo = nullptr;     // Block + 14, header and colour table, as the DIB calls take it
    uint8_t* ColourTable = nullptr; // Block + 54, 256 x (blue, green, red, 0)
    uint8_t* Pixels = nullptr;      // Block + 1078, the FrameBuffer
};

struct LogFontRecord {
    int32_t Height = 0;
    char FaceName[32] = {};
};

struct SaverStateRecord {
    // Run control
    SharedInt Running{1};
    SharedInt CurrentScene{static_cast<int32_t>(SCENE_ATTRACT)};
    SharedInt AutoEntered{0};
    SharedInt SceneTick{0};
    int32_t ScenePage = 0;
    SharedInt RepaintCount{0};  // repaints from the memory DC so far: what was drawn on the window alone is gone

    // Input requests: set by the window thread, consumed by the director.
    SharedInt EscRequest{0};
    SharedInt SceneRequest[SCENE_COUNT] = {};
    SharedInt SpaceRequest{0};
    SharedInt AnswerRequest[3] = {};

    // Screen metrics
    int32_t ClientWidth = 0;
    int32_t ClientHeight = 0;
    int32_t FrameWidth = 0;
    int32_t FrameHeight = 0;
    int32_t FrameX = 0;
    int32_t FrameY = 0;
    int32_t PreviewPainting = 0;
    int32_t Initialised = 0;

    Settings Options;
    OptionOverrides Overrides;

    // Graphics device objects
    HostDC WindowDC = nullptr;
    HostDC MemoryDC = nullptr;
    HostObject FrameBitmap = nullptr;
    HostObject SavedMemoryBitmap = nullptr;
    HostObject PaletteHandle = nullptr;
    HostObject SavedWindowPalette = nullptr;
    HostObject SavedMemoryPalette = nullptr;
    LogFontRecord LogFontTemplate;
    HostObject TitleFont = nullptr;
    HostObject TitleFontCopy = nullptr;
    HostObject SmallFont = nullptr;
    HostObject SavedWindowFont = nullptr;
    HostObject SavedMemoryFont = nullptr;

    // Frame buffer and palette data
    uint8_t MasterPalette[256][4] = {};  // red, green, blue, reserved
    uint8_t* LogPalette = nullptr;       // 1032-byte LOGPALETTE block
    FrameDibRecord FrameDib;
    uint8_t* FrameBuffer = nullptr;      // FrameDib.Pixels

    // Loaded images, 8-bit palette indices, rows top-down
    uint8_t BadgeImage[BADGE_SIZE * BADGE_SIZE] = {};
    uint8_t BallAnimImage[BALLANIM_WIDTH * BALLANIM_HEIGHT] = {};
    uint8_t EscMessImage[ESCMESS_WIDTH * ESCMESS_HEIGHT] = {};
    uint8_t MenuImage[MENU_WIDTH * MENU_HEIGHT] = {};
    uint8_t QuizBannerImage[QUIZBANNER_WIDTH * QUIZBANNER_HEIGHT] = {};
    uint8_t ShopPicImage[SHOPPIC_WIDTH * SHOPPIC_HEIGHT] = {};
    uint8_t QuizTypeImage[QUIZTYPE_WIDTH * QUIZTYPE_HEIGHT] = {};
    uint8_t PenaltyImage[PENALTY_WIDTH * PENALTY_HEIGHT] = {};
    uint8_t StaffImage[STAFF_WIDTH * STAFF_HEIGHT] = {};
    uint8_t* BackdropBuffer = nullptr;  // FrameWidth x FrameHeight
    int32_t PhotoAvailable = 1;

    // Text resources, read-only for the life of the process. The sizes bound every scan.
    const uint8_t* QuestionText = nullptr;
    const uint8_t* FixturesText = nullptr;
    const uint8_t* LeagueRecordsText = nullptr;
    const uint8_t* ScorersText = nullptr;
    const uint8_t* ManagersText = nullptr;
    const uint8_t* SquadText = nullptr;
    uint32_t QuestionTextSize = 0;
    uint32_t FixturesTextSize = 0;
    uint32_t LeagueRecordsTextSize = 0;
    uint32_t ScorersTextSize = 0;
    uint32_t ManagersTextSize = 0;
    uint32_t SquadTextSize = 0;

    char ScratchText[SCRATCH_TEXT_SIZE] = {};

    // FLIC player
    const uint8_t* FlicData = nullptr;
    HostGlobal FlicResource = nullptr;
    uint32_t FlicSize = 0;  // bytes of the open resource; nothing is read past it
    uint32_t FlicOffset = 0;
    int32_t FlicFrameCount = 0;
    int32_t FlicOriginX = 0;
    int32_t FlicOriginY = 0;
    int32_t FlicBoxWidth = 0;  // the box the frames are centred in; 0: the animation's own size
    int32_t FlicBoxHeight = 0;

    // Attract scene
    int32_t BallX[MAX_BALLS] = {};
    int32_t BallY[MAX_BALLS] = {};
    int32_t BallDX[MAX_BALLS] = {};
    int32_t BallDY[MAX_BALLS] = {};
    int32_t BallFrame[MAX_BALLS] = {};
    int32_t DissolvePending = 1;
    int32_t PhotoCycle = 32;

    // Squad scene
    uint32_t SquadTextPos = 0;
    int32_t SquadBallFrame = 0;  // carries over between visits

    // Quiz: the question index and the running quiz
    uint32_t QuestionIndex[QUIZ_RECORDS] = {};
    int32_t QuestionCount = 0;  // records the index found; a short text has fewer than 60
    int32_t QuizQuestionsLeft = 0;
    uint32_t QuizAsked[QUIZ_RECORDS] = {};
    int32_t QuizQuestionCount = 0;
    int32_t QuizGoals = 0;
    int32_t QuizSaves = 0;
    int32_t QuizCorrect = 0;
    int32_t QuizSaveAnswer = 0;
    int32_t QuizOutcome = 0;
    uint32_t QuizTextPos = 0;
    int32_t QuizPenX = 0;
    int32_t QuizPenY = 0;
    int32_t QuizLineCount = 0;
    int32_t QuizAnswerWidth = 0;
    int32_t QuizLineLeft[10] = {};
    int32_t QuizLineTop[10] = {};
    int32_t QuizBallFrame = 0;
    int32_t QuizPromptStamp = -1;  // RepaintCount when the phase's prompt was last drawn; -1 not yet

    // The self-guided tour (core/tour.cpp); all of it on the director thread
    int32_t Touring = 0;
    Scene TourScene = SCENE_COUNT;    // the scene the tour last saw; none yet
    int32_t TourPhase = -1;           // the quiz phase it last saw
    uint32_t TourSince = 0;           // when the scene or phase changed, or the last key was pressed
    int32_t TourStop = 0;             // the visit out of the attract scene that comes next
    int32_t TourPages = 0;            // pages turned on this visit
    int32_t TourAnswers = 0;          // answers given in this quiz

    // Threads and modules
    HostModule ModuleInstance = nullptr;
    HostThread DirectorThread = nullptr;
    uint32_t RandomState = 0;
};

extern SaverStateRecord SaverState;

// Puts every field back to its start value (a new run in the same process, as the tests make).
void ResetSaverState();

// The number of balls the attract scene places: the setting read as a signed number, limited
// to the ball arrays; a negative value places none.
int32_t BallCount();
