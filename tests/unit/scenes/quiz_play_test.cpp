// The quiz played on the headless binding: the length menu, questions typed and answered, the
// kicks, the prompts and the result, on the virtual clock with keys set as the window sets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/scene_director.h"
#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/sprites.h"
#include "media/flic.h"
#include "media/resource_builders.h"
#include "platform/soft/soft.h"
#include "scenes/page_prompt.h"
#include "scenes/quiz.h"
#include "scenes/quiz_data.h"
#include "scenes/result_comments.h"
#include "support/running_saver.h"

namespace {

// Upper bound on quiz passes in one phase, so a phase that never ends fails its test with a
// message instead of hanging the run.
constexpr int32_t MAX_PASSES = 20000;

// One question record: the byte offset in the question text where it begins, and its correct and
// save letters as indexes, 0 for a, 1 for b and 2 for c.
struct StoredRecord {
    uint32_t start;
    int32_t correct;
    int32_t save;
};

// The records of the question text as a reader of the format finds them: nine CR LF lines each,
// the letters on lines 5 and 6.
std::vector<StoredRecord> ReadRecords(const uint8_t* bytes, uint32_t size) {
    // Each line runs up to its CR, and the next one starts two bytes later, past the LF. A record
    // whose first line starts at offset start is matched in RecordOnScreen against QuizTextPos.
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::vector<StoredRecord> records;
    size_t pos = 0;
    while (pos < text.size()) {
        std::vector<std::string> lines;
        const auto start = static_cast<uint32_t>(pos);
        for (int line = 0; line < 9 && pos < text.size(); ++line) {
            size_t cr = text.find('\r', pos);
            if (cr == std::string::npos) cr = text.size();
            lines.push_back(text.substr(pos, cr - pos));
            pos = cr + 2;
        }
        // A tail with fewer than eight lines ends the scan, so a partial record at the end is
        // never returned.
        if (lines.size() < 8) break;
        records.push_back({start, lines[4][0] - 'a', lines[5][0] - 'a'});
    }
    return records;
}

// Nine CR LF lines, the last one empty, so ReadRecords finds correct 1 and save 2, and AnswerFor's
// wrong letter is 3 - 1 - 2 = 0, the a.
std::string FixtureRecord(int32_t number, const std::string& question) {
    return question + "\r\na) one\r\nb) two\r\nc) three\r\nb\r\nc\r\nAnswer: b) two\r\nRecord " +
           std::to_string(number) + " explained.\r\n\r\n";
}

std::string FixtureRecords(int32_t count) {
    std::string text;
    // Records are numbered from 0, and each has its own question text, so their starts differ.
    for (int32_t r = 0; r < count; ++r) text += FixtureRecord(r, "Question number " + std::to_string(r) + "?");
    return text;
}

// Looks up the palette entry of the frame pixel and packs its bytes with red lowest and blue
// highest, the layout this file compares against HeadlessWindowPixel.
uint32_t FrameColour(int32_t x, int32_t y) {
    const SaverStateRecord& s = SaverState;
    const uint8_t* entry = s.FrameDib.ColourTable + 4 * s.FrameBuffer[y * s.FrameWidth + x];
    return entry[2] | entry[1] << 8 | entry[0] << 16;
}

enum class Aim { Correct, Save, Wrong };

class QuizPlay : public RunningSaver {
protected:
    // The saver started with the quiz's length menu on screen.
    void Enter(int32_t width = 800, int32_t height = 600) {
        // Any size other than 800x600 writes Stretch=1 into the profile's settings before Start.
        if (width != 800 || height != 600) WriteSettingsFile(profileDirectory, "Stretch=1\n");
        window = Start(width, height);
        ASSERT_NE(window, nullptr);
        SetScene(SCENE_QUIZ);
        // The records are parsed from the text the saver loaded, so UseQuestions must come before
        // Enter to be reflected here.
        records = ReadRecords(SaverState.QuestionText, SaverState.QuestionTextSize);
    }

    void UseQuestions(const std::string& text) {
        // Replaces the question text resource. It has to come before Enter, which is when the text
        // is loaded and parsed.
        HeadlessAddResource("TEXTDATA", "QUESTIONDATA", std::vector<uint8_t>(text.begin(), text.end()));
    }

    // Kick animations of `frames` empty frames whose header claims `claimed`: a long quiz runs
    // quicker with one-frame kicks, and a short animation must still end its kick.
    static void UseKicks(uint16_t frames, uint16_t claimed) {
        // The frame count and the header's claimed count can differ; for example, 2 frames
        // claiming 36 tests an animation that runs out early.
        const std::vector<Bytes> entries(frames, Frame({}));
        for (const char* name : {"GOALFLIC", "SAVEFLIC", "POSTFLIC"}) {
            HeadlessAddResource("Flic", name, Flic(320, 240, claimed, entries));
        }
    }

    int32_t Phase() const { return SaverState.ScenePage; }

    // Passes of the quiz while the phase stays `phase`; the number of passes run.
    int32_t RunWhile(int32_t phase, const std::function<void()>& beforeEach = {}) {
        // Passes are counted up to and including the one that leaves the phase. For example, a
        // one-frame kick returns 1.
        int32_t passes = 0;
        while (Phase() == phase && passes < MAX_PASSES) {
            // Runs before each step, so keys set here are seen by that very step.
            if (beforeEach) beforeEach();
            QuizStep();
            ++passes;
        }
        EXPECT_LT(passes, MAX_PASSES) << "stuck in phase " << phase;
        return passes;
    }

    // The record the question on screen comes from, found by where its typing starts.
    int32_t RecordOnScreen() const {
        // Matches only while QuizTextPos still sits on the record's first byte, that is, right
        // after the question begins and before any character is typed.
        for (size_t r = 0; r < records.size(); ++r) {
            if (records[r].start == SaverState.QuizTextPos) return static_cast<int32_t>(r);
        }
        ADD_FAILURE() << "no record starts at " << SaverState.QuizTextPos;
        return -1;
    }

    static int32_t AnswerFor(const StoredRecord& record, Aim aim) {
        if (aim == Aim::Correct) return record.correct;
        if (aim == Aim::Save) return record.save;
        // The three letters' indexes add up to 0 + 1 + 2 = 3, so with correct 1 and save 2 this
        // gives 0. This relies on the correct and save letters differing.
        return 3 - record.correct - record.save;  // the third letter
    }

    // From a question's penalty screen to the prompt after its explanation, the answer key
    // pressed at once (it hurries the typing) and Space hurrying the explanation.
    int32_t AnswerQuestion(Aim aim) {
        EXPECT_EQ(Phase(), QUIZ_ASK);
        const int32_t r = RecordOnScreen();
        if (r < 0) return r;
        asked.push_back(r);
        // Set before the first typing pass: the key hurries the rest of the question and stays set
        // until the AWAIT step takes it as the answer.
        SaverState.AnswerRequest[AnswerFor(records[r], aim)] = 1;
        RunWhile(QUIZ_ASK);
        EXPECT_EQ(Phase(), QUIZ_AWAIT);
        // One step from AWAIT reads the answer key and chooses the kick.
        QuizStep();
        EXPECT_EQ(Phase(), QUIZ_KICK);
        RunWhile(QUIZ_KICK);
        EXPECT_EQ(Phase(), QUIZ_EXPLAIN);
        // Space hurries the explanation and is used up by it, so the caller must press Space again
        // to leave QUIZ_NEXT.
        SaverState.SpaceRequest = 1;
        RunWhile(QUIZ_EXPLAIN);
        EXPECT_EQ(Phase(), QUIZ_NEXT);
        return r;
    }

    // A whole quiz from the length menu to the try-again prompt.
    void PlayQuiz(int32_t lengthKey, Aim aim) {
        asked.clear();
        // Keys 0, 1 and 2 choose quizzes of 10, 30 and 60 questions.
        SaverState.AnswerRequest[lengthKey] = 1;
        QuizStep();
        while (Phase() == QUIZ_ASK) {
            AnswerQuestion(aim);
            // Space at QUIZ_NEXT moves on to the next question, or to QUIZ_RESULT after the last
            // one, which ends the loop.
            SaverState.SpaceRequest = 1;
            QuizStep();
        }
        EXPECT_EQ(Phase(), QUIZ_RESULT);
        EXPECT_EQ(SaverState.QuizQuestionsLeft, 0);
        // Copied on entering QUIZ_RESULT, before that phase's own passes run.
        resultText = SaverState.ScratchText;
        // Space is pressed before every pass, so the result text is hurried through to the
        // try-again prompt.
        RunWhile(QUIZ_RESULT, [] { SaverState.SpaceRequest = 1; });
        EXPECT_EQ(Phase(), QUIZ_AGAIN);
    }

    // percent / 5 picks the comment: 33 gives entry 6, 100 gives entry 20 and 0 gives entry 0.
    static std::string Result(int32_t percent) {
        return "At the end of the quiz you have scored " + std::to_string(percent) + "% \r\r" +
               ResultComments[percent / 5] + "\r\r";
    }

    // The window's pixels in a band of rows of the frame.
    std::vector<uint32_t> WindowBand(int32_t top, int32_t rows) const {
        // Row-major pixels read from the window, offset by where the frame sits in it (FrameX,
        // FrameY).
        const SaverStateRecord& s = SaverState;
        std::vector<uint32_t> pixels;
        for (int32_t y = top; y < top + rows; ++y) {
            for (int32_t x = 0; x < s.FrameWidth; ++x) pixels.push_back(HeadlessWindowPixel(window, s.FrameX + x, s.FrameY + y));
        }
        return pixels;
    }

    // Whether the window shows `text` as the prompt: the prompt band is put back from the memory
    // DC, the text drawn as a prompt there, and the two pictures compared.
    bool PromptShows(const char* text) const {
        const SaverStateRecord& s = SaverState;
        const int32_t top = FrameShare(s.FrameHeight, 0.83);
        const int32_t rows = FrameShare(s.FrameHeight, 0.06);
        const std::vector<uint32_t> shown = WindowBand(top, rows);
        // Covers the band with the memory DC's copy, clearing whatever prompt the window showed,
        // so only the prompt drawn next is compared. As a side effect, the text's prompt is left
        // on the window.
        HostBitBlt(s.WindowDC, s.FrameX, s.FrameY + top, s.FrameWidth, rows, s.MemoryDC, 0, top);
        DrawPrompt(text);
        return WindowBand(top, rows) == shown;
    }

    // The memory DC's status line, across the whole frame.
    std::vector<uint32_t> StatusLine() const {
        const SaverStateRecord& s = SaverState;
        std::vector<uint32_t> pixels;
        // The band is read from the memory DC, not from the window, and starts a little above the
        // text's 0.47 baseline so it takes in the whole line.
        const int32_t top = FrameShare(s.FrameHeight, 0.465);
        for (int32_t y = top; y < top + FrameShare(s.FrameHeight, 0.045); ++y) {
            for (int32_t x = 0; x < s.FrameWidth; ++x) pixels.push_back(SoftGetPixel(s.MemoryDC, x, y));
        }
        return pixels;
    }

    // The status line with these two texts written over the penalty screen, the first at 0.055W,
    // the second ending at 0.945W.
    std::vector<uint32_t> StatusLineFor(const std::string& question, const std::string& goals) const {
        const SaverStateRecord& s = SaverState;
        const int32_t y = FrameShare(s.FrameHeight, 0.47);
        // Overwrites the memory DC with a fresh frame, so whatever status line the quiz drew there
        // is lost.
        RefreshFrameBitmap();
        HostTextOut(s.MemoryDC, FrameShare(s.FrameWidth, 0.055), y, question.c_str(), static_cast<int32_t>(question.size()));
        int32_t width = 0;
        int32_t height = 0;
        HostGetTextExtent(s.MemoryDC, goals.c_str(), static_cast<int32_t>(goals.size()), &width, &height);
        // Right-aligned: the goals text starts at its own width before 0.945W.
        HostTextOut(s.MemoryDC, FrameShare(s.FrameWidth, 0.945) - width, y, goals.c_str(), static_cast<int32_t>(goals.size()));
        return StatusLine();
    }

    // The saver's window from Start, which PromptShows and WindowBand read.
    HostWindow window = nullptr;
    // Parsed at Enter; AnswerFor looks up the letters of the record on screen here.
    std::vector<StoredRecord> records;
    // Record indexes in the order they were asked, cleared at the start of each PlayQuiz.
    std::vector<int32_t> asked;
    std::string resultText;
};

// Every pass on the menu takes exactly 40 ms of virtual time and moves the ball frame on by one.
// The three balls are offset by 7 frames each.
TEST_F(QuizPlay, TheMenuBallsSpinSevenFramesApartOneFrameEvery40Ms) {
    Enter();
    const SaverStateRecord& s = SaverState;
    for (int32_t pass = 1; pass <= 25; ++pass) {
        const uint32_t before = HeadlessNow();
        QuizStep();
        EXPECT_EQ(HeadlessNow() - before, 40u);
        ASSERT_EQ(Phase(), QUIZ_CHOOSE);
        // For example, pass 1 shows frame 1, so ball 2 should show frame (1 + 14) %
        // BALL_FRAME_COUNT.
        const int32_t frame = pass % BALL_FRAME_COUNT;
        EXPECT_EQ(s.QuizBallFrame, frame);
        const int32_t rows[3] = {288, 344, 400};
        for (int32_t ball = 0; ball < 3; ++ball) {
            const size_t size = static_cast<size_t>(s.FrameWidth) * s.FrameHeight;
            const std::vector<uint8_t> shown(s.FrameBuffer, s.FrameBuffer + size);
            // Drawing the frame this ball should show changes nothing; the next frame would.
            DrawBallSmall(160, rows[ball], (frame + 7 * ball) % BALL_FRAME_COUNT);
            EXPECT_TRUE(std::equal(shown.begin(), shown.end(), s.FrameBuffer)) << "ball " << ball << " pass " << pass;
            // The next frame must change the buffer; otherwise the unchanged check above could not
            // tell the two frames apart.
            DrawBallSmall(160, rows[ball], (frame + 7 * ball + 1) % BALL_FRAME_COUNT);
            EXPECT_FALSE(std::equal(shown.begin(), shown.end(), s.FrameBuffer)) << "ball " << ball << " pass " << pass;
            // Restores what QuizStep drew, so the next ball and the window check both see the
            // quiz's own frame.
            std::copy(shown.begin(), shown.end(), s.FrameBuffer);
            // The window shows the frame as it stands.
            EXPECT_EQ(HeadlessWindowPixel(window, 180, rows[ball] + 20), FrameColour(180, rows[ball] + 20));
        }
    }
}

// The first key set in a, b, c order wins: a and c give 10, and b and c give 30. With no key, the
// quiz stays on the menu with a count of 0.
TEST_F(QuizPlay, TheFirstKeyOfABAndCChoosesTheLength) {
    const struct {
        bool a, b, c;
        int32_t count;
    } cases[] = {
        {true, false, true, 10}, {false, true, false, 30}, {false, false, true, 60},
        {true, true, true, 10},  {false, true, true, 30},  {false, false, false, 0},
    };
    for (const auto& c : cases) {
        // Each case starts a fresh saver, since one choice leaves the quiz out of the menu.
        SetUp();
        Enter();
        SaverState.AnswerRequest[0] = c.a;
        SaverState.AnswerRequest[1] = c.b;
        SaverState.AnswerRequest[2] = c.c;
        uint32_t last = HostTimeGetTime();
        // Goes through the director rather than QuizStep. last carries the time of the previous
        // pass.
        DirectorPass(&last);
        EXPECT_EQ(SaverState.QuizQuestionCount, c.count) << c.a << c.b << c.c;
        EXPECT_EQ(SaverState.QuizQuestionsLeft, c.count);
        EXPECT_EQ(Phase(), c.count ? QUIZ_ASK : QUIZ_CHOOSE);
        // Every answer request is cleared, including the keys that lost.
        for (const auto& answer : SaverState.AnswerRequest) EXPECT_EQ(answer.load(), 0);
        TearDown();
    }
}

// One saver plays all three lengths in turn, so the try-again path also resets the scores and the
// asked marks between quizzes.
TEST_F(QuizPlay, SaveAnswersScoreAThirdAtEveryLengthWithoutRepeats) {
    UseKicks(1, 1);
    Enter();
    const struct {
        int32_t key, count;
    } lengths[] = {{0, 10}, {1, 30}, {2, 60}};
    for (const auto& length : lengths) {
        PlayQuiz(length.key, Aim::Save);
        EXPECT_EQ(asked.size(), static_cast<size_t>(length.count));
        EXPECT_EQ(std::set<int32_t>(asked.begin(), asked.end()).size(), asked.size()) << "a record asked twice";
        EXPECT_EQ(SaverState.QuizGoals, 0);
        EXPECT_EQ(SaverState.QuizSaves, length.count);
        EXPECT_EQ(resultText, Result(33)) << length.count;
        // rfind at 0 serves as a prefix check.
        EXPECT_EQ(resultText.rfind("At the end of the quiz you have scored 33% \r\r\"Every penalty I ever saved", 0), 0u)
            << resultText;
        // Space on the try-again prompt starts afresh from the length menu.
        SaverState.SpaceRequest = 1;
        QuizStep();
        ASSERT_EQ(Phase(), QUIZ_CHOOSE);
    }
}

TEST_F(QuizPlay, AllCorrectScoresFullMarksAndAllWrongNothing) {
    UseKicks(1, 1);
    Enter();
    const struct {
        Aim aim;
        int32_t goals, saves, percent;
        const char* opening;  // the result's first words, written out
    } cases[] = {{Aim::Correct, 10, 0, 100, "At the end of the quiz you have scored 100% \r\r\"Every kick a goal."},
                 {Aim::Wrong, 0, 0, 0, "At the end of the quiz you have scored 0% \r\rOkay, let's start"}};
    for (const auto& c : cases) {
        PlayQuiz(0, c.aim);
        EXPECT_EQ(SaverState.QuizGoals, c.goals);
        EXPECT_EQ(SaverState.QuizSaves, c.saves);
        EXPECT_EQ(resultText, Result(c.percent));
        EXPECT_EQ(resultText.rfind(c.opening, 0), 0u) << resultText;
        SaverState.SpaceRequest = 1;
        QuizStep();
    }
    EXPECT_EQ(std::string(ResultComments[0]), "Okay, let's start at the beginning. Football is a game of two halves...");
}

TEST_F(QuizPlay, EachOutcomePlaysItsOwnKick) {
    // No UseKicks here, so the saver's built-in animations are played.
    Enter();
    SaverState.AnswerRequest[0] = 1;
    QuizStep();
    const struct {
        Aim aim;
        int32_t outcome;
        const char* animation;
    } cases[] = {{Aim::Correct, KICK_GOAL, "GOALFLIC"}, {Aim::Save, KICK_SAVE, "SAVEFLIC"}, {Aim::Wrong, KICK_POST, "POSTFLIC"}};
    for (const auto& c : cases) {
        const int32_t r = RecordOnScreen();
        ASSERT_GE(r, 0);
        SaverState.AnswerRequest[AnswerFor(records[r], c.aim)] = 1;
        RunWhile(QUIZ_ASK);
        QuizStep();
        ASSERT_EQ(Phase(), QUIZ_KICK);
        EXPECT_EQ(SaverState.QuizOutcome, c.outcome);
        // The animation being played is identified by its data pointer matching the embedded
        // resource.
        EXPECT_EQ(SaverState.FlicData, FindEmbeddedResource(c.animation, "Flic")->data) << c.animation;
        RunWhile(QUIZ_KICK);
        SaverState.SpaceRequest = 1;
        RunWhile(QUIZ_EXPLAIN);
        SaverState.SpaceRequest = 1;
        QuizStep();
    }
    EXPECT_EQ(HeadlessDebugText().find("Failed to init FLC"), std::string::npos);
}

TEST_F(QuizPlay, TheStatusLineCountsGoalsAndOneGoalIsSingular) {
    UseKicks(1, 1);
    Enter();
    SaverState.AnswerRequest[0] = 1;
    QuizStep();
    // Drawn for the new question, then again after each kick with the goal just scored.
    EXPECT_STREQ(SaverState.ScratchText, "0 goals scored");
    const struct {
        Aim aim;
        const char* status;
    } kicks[] = {{Aim::Wrong, "0 goals scored"}, {Aim::Correct, "1 goal scored"}, {Aim::Save, "1 goal scored"},
                 {Aim::Correct, "2 goals scored"}};
    for (const auto& kick : kicks) {
        const int32_t r = RecordOnScreen();
        ASSERT_GE(r, 0);
        SaverState.AnswerRequest[AnswerFor(records[r], kick.aim)] = 1;
        RunWhile(QUIZ_ASK);
        QuizStep();
        RunWhile(QUIZ_KICK);
        EXPECT_STREQ(SaverState.ScratchText, kick.status);
        SaverState.SpaceRequest = 1;
        RunWhile(QUIZ_EXPLAIN);
        SaverState.SpaceRequest = 1;
        QuizStep();
    }
}

TEST_F(QuizPlay, AQuickQuizNumbersItsQuestionsAndOnlyTheLastPromptsToContinue) {
    UseKicks(1, 1);
    Enter();
    // The status picture tells the numbers apart.
    ASSERT_NE(StatusLineFor("Question 1 of 10", "0 goals scored"), StatusLineFor("Question 2 of 10", "0 goals scored"));
    SaverState.AnswerRequest[0] = 1;
    QuizStep();
    for (int32_t question = 1; question <= 10; ++question) {
        ASSERT_EQ(Phase(), QUIZ_ASK);
        // Captured at the start of the question, before StatusLineFor overwrites the memory DC.
        const std::vector<uint32_t> shown = StatusLine();
        EXPECT_EQ(shown, StatusLineFor("Question " + std::to_string(question) + " of 10", "0 goals scored"))
            << "question " << question;
        AnswerQuestion(Aim::Wrong);
        // The pass at QUIZ_NEXT draws the prompt.
        QuizStep();  // the prompt, with Space not yet pressed again
        ASSERT_EQ(Phase(), QUIZ_NEXT);
        // Each check leaves the prompt it tried on the window, so the one expected goes first.
        const char* expected = question < 10 ? PROMPT_NEXT_QUESTION : PROMPT_CONTINUE;
        const char* other = question < 10 ? PROMPT_CONTINUE : PROMPT_NEXT_QUESTION;
        EXPECT_TRUE(PromptShows(expected)) << "question " << question;
        EXPECT_FALSE(PromptShows(other)) << "question " << question;
        SaverState.SpaceRequest = 1;
        QuizStep();
    }
    EXPECT_EQ(Phase(), QUIZ_RESULT);
}

TEST_F(QuizPlay, CharactersComeEvery40MsAndAKeyHurriesThem) {
    Enter();
    SaverState.AnswerRequest[0] = 1;
    QuizStep();
    // Typed at 40 ms a character, line ends at once.
    for (int32_t pass = 0; pass < 20; ++pass) {
        const uint32_t before = HeadlessNow();
        const uint32_t position = SaverState.QuizTextPos;
        // The step that types a line end takes no time, while every other character costs 40 ms.
        const bool lineEnd = SaverState.QuestionText[position] == '\r';
        QuizStep();
        EXPECT_EQ(HeadlessNow() - before, lineEnd ? 0u : 40u) << "pass " << pass;
    }
    // An answer key hurries the rest and is the answer once the third answer is typed.
    SaverState.AnswerRequest[1] = 1;
    const uint32_t hurried = HeadlessNow();
    RunWhile(QUIZ_ASK);
    // Once an answer key is down, the rest of the question is typed without advancing the clock.
    EXPECT_EQ(HeadlessNow(), hurried);
    // The key outlives the typing and is read as the answer by the next step.
    EXPECT_EQ(SaverState.AnswerRequest[1].load(), 1);
    QuizStep();
    EXPECT_EQ(Phase(), QUIZ_KICK);
}

// Through the director: a hurried text takes no rests between characters, while a prompt that
// waits for Space rests between passes instead of spinning.
TEST_F(QuizPlay, TheDirectorRestsOnlyWhereNothingIsTyped) {
    Enter();
    uint32_t last = HeadlessNow();
    SaverState.AnswerRequest[0] = 1;
    DirectorPass(&last);
    ASSERT_EQ(Phase(), QUIZ_ASK);
    SaverState.AnswerRequest[2] = 1;
    const uint32_t hurried = HeadlessNow();
    int32_t passes = 0;
    while (Phase() == QUIZ_ASK && passes++ < MAX_PASSES) DirectorPass(&last);
    // More than 20 passes of the director, all within 50 ms, show that the hurried characters are
    // typed without the director resting between them.
    EXPECT_GT(passes, 20);
    EXPECT_LT(HeadlessNow() - hurried, 50u) << passes << " passes";
    ASSERT_EQ(Phase(), QUIZ_AWAIT);
    // The answer is cleared and the page forced to QUIZ_NEXT, skipping the kick, so the director
    // sits on a phase that only waits for Space.
    SaverState.AnswerRequest[2] = 0;
    SaverState.ScenePage = QUIZ_NEXT;
    const uint32_t waiting = HeadlessNow();
    for (int32_t pass = 0; pass < 10; ++pass) DirectorPass(&last);
    // Ten passes taking at least 100 ms means the director rests about 10 ms or more per pass
    // here.
    EXPECT_GE(HeadlessNow() - waiting, 100u);
}

TEST_F(QuizPlay, SpaceHurriesTheExplanationButThePromptWaitsForAnotherPress) {
    Enter();
    SaverState.AnswerRequest[0] = 1;
    QuizStep();
    SaverState.AnswerRequest[2] = 1;
    RunWhile(QUIZ_ASK);
    QuizStep();
    RunWhile(QUIZ_KICK);
    ASSERT_EQ(Phase(), QUIZ_EXPLAIN);
    // A few characters at the typing pace, then Space.
    for (int32_t pass = 0; pass < 5; ++pass) QuizStep();
    SaverState.SpaceRequest = 1;
    const uint32_t pressed = HeadlessNow();
    RunWhile(QUIZ_EXPLAIN);
    EXPECT_EQ(HeadlessNow(), pressed);
    ASSERT_EQ(Phase(), QUIZ_NEXT);
    // The press used to hurry the text is consumed, so it does not also get past the prompt.
    EXPECT_EQ(SaverState.SpaceRequest.load(), 0);
    for (int32_t pass = 0; pass < 5; ++pass) QuizStep();
    EXPECT_EQ(Phase(), QUIZ_NEXT);
    SaverState.SpaceRequest = 1;
    QuizStep();
    EXPECT_EQ(Phase(), QUIZ_ASK);
    // One question of the ten has been asked.
    EXPECT_EQ(SaverState.QuizQuestionsLeft, 9);
}

// The prompt is drawn once, not thickened by drawing it over itself on every pass, and drawn
// again after a repaint from the memory DC has covered it.
TEST_F(QuizPlay, ThePromptIsDrawnOnceAndAgainAfterARepaint) {
    Enter();
    SaverState.AnswerRequest[0] = 1;
    QuizStep();
    AnswerQuestion(Aim::Save);
    ASSERT_EQ(Phase(), QUIZ_NEXT);
    for (int32_t pass = 0; pass < 5; ++pass) QuizStep();
    EXPECT_TRUE(PromptShows(PROMPT_NEXT_QUESTION));

    const SaverStateRecord& s = SaverState;
    const int32_t top = FrameShare(s.FrameHeight, 0.83);
    const int32_t rows = FrameShare(s.FrameHeight, 0.06);
    HostMessage paint{window, MSG_PAINT, 0, 0};
    // The repaint copies the memory DC to the window, which does not hold the prompt, so the
    // prompt band loses it.
    HostDispatchMessage(&paint);
    const std::vector<uint32_t> covered = WindowBand(top, rows);
    EXPECT_FALSE(PromptShows(PROMPT_NEXT_QUESTION));
    // PromptShows left a prompt on the window; copying the band back restores the repainted state,
    // as the assert then confirms.
    HostBitBlt(s.WindowDC, s.FrameX, s.FrameY + top, s.FrameWidth, rows, s.MemoryDC, 0, top);
    ASSERT_EQ(WindowBand(top, rows), covered);
    for (int32_t pass = 0; pass < 5; ++pass) QuizStep();
    EXPECT_TRUE(PromptShows(PROMPT_NEXT_QUESTION));
}

TEST_F(QuizPlay, KeysDuringTheKickAreDropped) {
    Enter();
    SaverState.AnswerRequest[0] = 1;
    QuizStep();
    // The first key pressed again, this time as the answer; which outcome it brings does not
    // matter here.
    SaverState.AnswerRequest[0] = 1;
    RunWhile(QUIZ_ASK);
    QuizStep();
    ASSERT_EQ(Phase(), QUIZ_KICK);
    const uint32_t start = HeadlessNow();
    int32_t passes = 0;
    // Keys set before each kick pass are gone by the next pass, and none is left at the end.
    const int32_t passesRun = RunWhile(QUIZ_KICK, [&passes] {
        // What was pressed during the pass before is gone.
        EXPECT_EQ(SaverState.SpaceRequest.load(), 0) << "pass " << passes;
        EXPECT_EQ(SaverState.AnswerRequest[1].load(), 0) << "pass " << passes;
        SaverState.SpaceRequest = 1;
        SaverState.AnswerRequest[1] = 1;
        ++passes;
    });
    // A prefix entry and 36 frames, at least 120 ms each.
    EXPECT_EQ(passesRun, 37);
    // 37 passes at 120 ms or more each is at least 4440 ms.
    EXPECT_GE(HeadlessNow() - start, 37u * 120u);
    EXPECT_EQ(SaverState.SpaceRequest.load(), 0);
    EXPECT_EQ(SaverState.AnswerRequest[1].load(), 0);
    // So the explanation is typed at its own pace.
    ASSERT_EQ(Phase(), QUIZ_EXPLAIN);
    const uint32_t before = HeadlessNow();
    QuizStep();
    // A full 40 ms for the first character shows that no leftover key hurried the explanation.
    EXPECT_EQ(HeadlessNow() - before, 40u);
}

TEST_F(QuizPlay, AKickEndsWhereItsAnimationRunsOut) {
    const struct {
        uint16_t frames, claimed;
        int32_t passes;
    } cases[] = {{1, 1, 1}, {3, 3, 3}, {2, 36, 3}, {0, 36, 1}};
    for (const auto& c : cases) {
        SetUp();
        UseKicks(c.frames, c.claimed);
        Enter();
        SaverState.AnswerRequest[0] = 1;
        QuizStep();
        SaverState.AnswerRequest[0] = 1;
        RunWhile(QUIZ_ASK);
        QuizStep();
        ASSERT_EQ(Phase(), QUIZ_KICK);
        EXPECT_EQ(RunWhile(QUIZ_KICK), c.passes) << c.frames << " of " << c.claimed;
        EXPECT_EQ(Phase(), QUIZ_EXPLAIN);
        // Whatever ended the kick, the animation state is reset to just past the header with no
        // frames counted.
        EXPECT_EQ(SaverState.FlicOffset, FLIC_HEADER_SIZE);
        EXPECT_EQ(SaverState.FlicFrameCount, 0);
        TearDown();
    }
}

TEST_F(QuizPlay, AWordThatWouldCrossTheEdgeMovesWithItsSpaceToANewLine) {
    std::string question = "How";
    // Thirty words are sure to need at least one wrap at both sizes.
    for (int32_t word = 0; word < 30; ++word) question += " wordy" + std::to_string(word);
    question += "?";
    for (const auto& size : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        SetUp();
        UseQuestions(FixtureRecord(0, question));
        Enter(size.first, size.second);
        const SaverStateRecord& s = SaverState;
        const int32_t w = s.FrameWidth;
        SaverState.AnswerRequest[0] = 1;
        QuizStep();
        ASSERT_EQ(Phase(), QUIZ_ASK);
        EXPECT_EQ(s.QuizPenX, FrameShare(w, 0.055));
        int32_t spaceWidth = 0;
        int32_t height = 0;
        HostGetTextExtent(s.WindowDC, " ", 1, &spaceWidth, &height);
        int32_t wraps = 0;
        // Steps the question's first line one character at a time, up to its CR.
        while (s.QuestionText[s.QuizTextPos] != '\r') {
            const uint32_t position = s.QuizTextPos;
            const int32_t penY = s.QuizPenY;
            // The word after a space, with the space or line end that closes it.
            uint32_t end = position + 1;
            while (end < s.QuestionTextSize) {
                const uint8_t c = s.QuestionText[end++];
                if (c == ' ' || c == '\r') break;
            }
            const std::string after(reinterpret_cast<const char*>(s.QuestionText) + position + 1, end - position - 1);
            int32_t wordWidth = 0;
            int32_t wordHeight = 0;
            HostGetTextExtent(s.WindowDC, after.c_str(), static_cast<int32_t>(after.size()), &wordWidth, &wordHeight);
            // Only a space can start a wrap, and only when the pen plus the width of the word
            // after it would pass 0.94W.
            const bool crosses = s.QuestionText[position] == ' ' && s.QuizPenX + wordWidth > FrameShare(w, 0.94);
            QuizStep();
            if (s.QuizPenY != penY) {
                ++wraps;
                EXPECT_TRUE(crosses) << "wrapped at " << position;
                EXPECT_EQ(s.QuestionText[position], ' ');
                // The space moves to the new line with its word, so the pen stands one space width
                // past the 0.05W margin, one word height lower.
                EXPECT_EQ(s.QuizPenX, FrameShare(w, 0.05) + spaceWidth);
                EXPECT_EQ(s.QuizPenY, penY + wordHeight);
            } else {
                EXPECT_FALSE(crosses) << "not wrapped at " << position;
                EXPECT_LE(s.QuizPenX, FrameShare(w, 0.94)) << "past the edge at " << position;
            }
        }
        EXPECT_GE(wraps, 1) << size.first;
        TearDown();
    }
}

TEST_F(QuizPlay, TheResultLeavesTheStatusLineWholeAtEverySize) {
    for (const auto& size : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        SetUp();
        UseKicks(1, 1);
        Enter(size.first, size.second);
        const SaverStateRecord& s = SaverState;
        SaverState.AnswerRequest[0] = 1;
        QuizStep();
        for (int32_t question = 1; question < 10; ++question) {
            AnswerQuestion(Aim::Correct);
            SaverState.SpaceRequest = 1;
            QuizStep();
        }
        AnswerQuestion(Aim::Correct);
        // A band slightly taller than StatusLine's, taken from the window after the last
        // explanation, before the result is typed.
        const int32_t top = FrameShare(s.FrameHeight, 0.465);
        const int32_t rows = FrameShare(s.FrameHeight, 0.06);
        const std::vector<uint32_t> status = WindowBand(top, rows);
        SaverState.SpaceRequest = 1;
        QuizStep();
        ASSERT_EQ(Phase(), QUIZ_RESULT);
        EXPECT_EQ(WindowBand(top, rows), status) << size.first;
        // A repaint from the memory DC shows it as well.
        HostBitBlt(s.WindowDC, s.FrameX, s.FrameY, s.FrameWidth, s.FrameHeight, s.MemoryDC, 0, 0);
        EXPECT_EQ(WindowBand(top, rows), status) << size.first;
        TearDown();
    }
}

TEST_F(QuizPlay, TryAgainStartsANewQuizThatMayRepeatQuestions) {
    // Exactly ten records, so a ten-question quiz uses them all, and the second quiz must ask the
    // same set.
    UseQuestions(FixtureRecords(10));
    UseKicks(1, 1);
    Enter();
    ASSERT_EQ(records.size(), 10u);
    PlayQuiz(0, Aim::Correct);
    const std::set<int32_t> first(asked.begin(), asked.end());
    EXPECT_EQ(first.size(), 10u);
    EXPECT_EQ(resultText, Result(100));
    // The prompt is drawn on every pass until Space.
    QuizStep();
    EXPECT_EQ(Phase(), QUIZ_AGAIN);
    EXPECT_TRUE(PromptShows(PROMPT_TRY_AGAIN));
    SaverState.SpaceRequest = 1;
    QuizStep();
    ASSERT_EQ(Phase(), QUIZ_CHOOSE);
    EXPECT_EQ(SaverState.QuizQuestionsLeft, 0);
    // The marks of asked records are all cleared on returning to the menu.
    for (const uint32_t mark : SaverState.QuizAsked) EXPECT_EQ(mark, 0u);
    PlayQuiz(0, Aim::Save);
    EXPECT_EQ(std::set<int32_t>(asked.begin(), asked.end()), first);
    EXPECT_EQ(resultText, Result(33));
}

TEST_F(QuizPlay, AShortQuestionTextGivesAShorterQuizAndNoneGivesNoQuiz) {
    UseQuestions(FixtureRecords(7));
    UseKicks(1, 1);
    Enter();
    // Key 2 asks for 60 questions, but only 7 records exist, so the count becomes 7.
    PlayQuiz(2, Aim::Correct);
    EXPECT_EQ(SaverState.QuizQuestionCount, 7);
    EXPECT_EQ(asked.size(), 7u);
    EXPECT_EQ(resultText, Result(100));

    TearDown();
    SetUp();
    // With no question text at all, choosing a length uses up the key and leaves the quiz on the
    // menu.
    HeadlessHideResource("TEXTDATA", "QUESTIONDATA");
    Enter();
    SaverState.AnswerRequest[0] = 1;
    QuizStep();
    EXPECT_EQ(Phase(), QUIZ_CHOOSE);
    EXPECT_EQ(SaverState.QuizQuestionsLeft, 0);
    EXPECT_EQ(SaverState.AnswerRequest[0].load(), 0);
}

}  // namespace
