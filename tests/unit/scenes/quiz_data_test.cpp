// The question index, the draw of questions and the reads inside a record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/saver_state.h"
#include "platform/soft/soft.h"
#include "scenes/quiz_data.h"
#include "support/running_saver.h"

namespace {

// One record as the question text stores it.
std::string Record(const std::string& question, const std::string& correct = "b", const std::string& save = "c",
                   bool emptyNinthLine = true) {
    // Lines in order: the question, three answers, the correct letter, the save letter, the answer
    // line, the explanation, then an optional empty ninth line.
    std::string text = question + "\r\na) one\r\nb) two\r\nc) three\r\n" + correct + "\r\n" + save +
                       "\r\nAnswer: b) two\r\nBecause.\r\n";
    if (emptyNinthLine) text += "\r\n";
    return text;
}

std::string Records(int count) {
    std::string text;
    for (int r = 0; r < count; ++r) text += Record("Question " + std::to_string(r) + "?");
    return text;
}

// The text up to `keep` bytes into the first occurrence of `mark`.
std::string CutAfter(const std::string& text, const std::string& mark, size_t keep) {
    // The result ends `keep` bytes into the mark. For example, mark "\r\nc\r\n" with keep 3 stops
    // just after the letter c.
    return text.substr(0, text.find(mark) + keep);
}

// The record starts as a reader of the format finds them: nine CR LF lines each.
std::vector<uint32_t> RecordStarts(const std::string& text) {
    // Each start is pushed before its lines are walked. A trailing partial record is listed too,
    // so callers compare only the first QuestionCount entries.
    std::vector<uint32_t> starts;
    size_t pos = 0;
    while (pos < text.size()) {
        starts.push_back(static_cast<uint32_t>(pos));
        for (int line = 0; line < QUESTION_RECORD_LINES && pos < text.size(); ++line) {
            const size_t cr = text.find('\r', pos);
            // Each line is skipped by finding its CR and stepping two bytes past it. A missing CR
            // ends the walk at the text's end.
            pos = cr == std::string::npos ? text.size() : cr + 2;
        }
    }
    return starts;
}

class QuizData : public ::testing::Test {
protected:
    void SetUp() override { ResetSaverState(); }

    // The text in a block of exactly its own size, so a read past it is caught.
    void Index(const std::string& text) {
        bytes.assign(text.begin(), text.end());
        // Empty text is stored as a null pointer with size zero, the same state the no-text test
        // sets up directly.
        SaverState.QuestionText = bytes.empty() ? nullptr : bytes.data();
        SaverState.QuestionTextSize = static_cast<uint32_t>(bytes.size());
        BuildQuestionIndex();
    }

    std::vector<uint8_t> bytes;
};

TEST_F(QuizData, TheStoredTextHasSixtyRecordsWhereTheyStart) {
    const EmbeddedResource* stored = FindEmbeddedResource("QUESTIONDATA", "TEXTDATA");
    ASSERT_NE(stored, nullptr);
    const std::string text(reinterpret_cast<const char*>(stored->data), stored->size);
    // The last record stops after its explanation.
    ASSERT_NE(text.substr(text.size() - 4), "\r\n\r\n");
    const std::vector<uint32_t> starts = RecordStarts(text);
    ASSERT_EQ(starts.size(), 60u);
    Index(text);
    EXPECT_EQ(SaverState.QuestionCount, 60);
    for (int r = 0; r < 60; ++r) EXPECT_EQ(SaverState.QuestionIndex[r], starts[r]) << "record " << r;
    // A second build gives the same entries.
    BuildQuestionIndex();
    for (int r = 0; r < 60; ++r) EXPECT_EQ(SaverState.QuestionIndex[r], starts[r]) << "record " << r;
}

TEST_F(QuizData, ShortTextsIndexOnlyTheirCompleteRecords) {
    const std::string three = Records(3);
    const struct {
        const char* what;
        std::string text;
        int32_t count;
    } cases[] = {
        {"empty", "", 0},
        {"one byte", "Q", 0},
        {"one record", Record("Which?"), 1},
        {"one record without its empty line", Record("Which?", "b", "c", false), 1},
        {"three records", three, 3},
        {"a third record cut after its answer line", three.substr(0, three.rfind("Because.")), 2},
        {"a third record cut inside its explanation", three.substr(0, three.size() - 6), 2},
        {"a third record without its last CR LF", three.substr(0, three.size() - 4), 2},
        {"a record's first line only", Records(2) + "Half a question?", 2},
        {"sixty-one records", Records(61), 60},
    };
    // In these cases a record counts once its explanation line's CR LF is present; the empty ninth
    // line is optional. More than 60 records are capped at 60.
    for (const auto& c : cases) {
        SetUp();
        Index(c.text);
        EXPECT_EQ(SaverState.QuestionCount, c.count) << c.what;
        const std::vector<uint32_t> starts = RecordStarts(c.text);
        for (int32_t r = 0; r < SaverState.QuestionCount; ++r) {
            EXPECT_EQ(SaverState.QuestionIndex[r], starts[r]) << c.what << " record " << r;
            // Every index entry must lie inside the text, so reading a record's first byte never
            // goes past the block.
            EXPECT_LT(SaverState.QuestionIndex[r], SaverState.QuestionTextSize) << c.what;
        }
    }
}

TEST_F(QuizData, NoQuestionTextAtAll) {
    SaverState.QuestionText = nullptr;
    SaverState.QuestionTextSize = 0;
    BuildQuestionIndex();
    EXPECT_EQ(SaverState.QuestionCount, 0);
    EXPECT_EQ(PickQuestion(), -1);
}

TEST_F(QuizData, PickQuestionDrawsEveryRecordFoundOnceThenNone) {
    for (const int32_t count : {60, 7, 1}) {
        SetUp();
        // A fixed seed makes the draw order repeatable from run to run.
        SeedRandom(12345);
        Index(Records(count));
        ASSERT_EQ(SaverState.QuestionCount, count);
        std::set<int32_t> picked;
        std::vector<int32_t> order;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t r = PickQuestion();
            ASSERT_GE(r, 0) << count;
            ASSERT_LT(r, count) << count;
            EXPECT_TRUE(picked.insert(r).second) << "record " << r << " drawn twice of " << count;
            // QuizAsked marks each drawn record. This mark is what stops a record from being drawn
            // a second time.
            EXPECT_EQ(SaverState.QuizAsked[r], 1u);
            order.push_back(r);
        }
        EXPECT_EQ(PickQuestion(), -1) << count;
        if (count == 60) {
            // Drawn at random, not in the text's order.
            std::vector<int32_t> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            // With 60 records and this seed, the draw order differs from ascending order.
            EXPECT_NE(order, sorted);
        }
    }
}

TEST_F(QuizData, PickQuestionFollowsTheSaversGenerator) {
    Index(Records(60));
    SeedRandom(99);
    const int32_t first = PickQuestion();
    SeedRandom(99);
    EXPECT_EQ(first, NextRandom() % 60);
    // By hand: 99 x 214013 + 2531011 = 23718298, whose bits 16 to 30 are 361, and 361 % 60 = 1.
    EXPECT_EQ(first, 1);
    // A record already asked is drawn past: the next state's 23235 gives record 15.
    SeedRandom(99);
    // Reseeding gives the same first value, which lands again on record 1. Because that record is
    // now marked, PickQuestion goes on drawing.
    SaverState.QuizAsked[first] = 1;
    const int32_t second = PickQuestion();
    EXPECT_NE(second, first);
    EXPECT_EQ(second, 15);
}

TEST_F(QuizData, LettersAreReadFromTheirLinesAndAnythingElseNeverMatches) {
    const struct {
        const char* what;
        std::string text;
        int32_t correct, save;
    } cases[] = {
        {"b and c", Record("Q?", "b", "c"), 1, 2},
        {"a and b", Record("Q?", "a", "b"), 0, 1},
        {"upper case", Record("Q?", "A", "C"), 'A' - 'a', 'C' - 'a'},
        {"cut after the correct letter", CutAfter(Record("Q?", "c", "a"), "\r\nc\r\n", 3), 2, -1},
        {"cut before the letters", CutAfter(Record("Q?"), "\r\nb\r\n", 2), -1, -1},
    };
    for (const auto& c : cases) {
        SetUp();
        Index(c.text);
        // The typewriter stands on line 5 once the third answer's CR LF is behind it.
        uint32_t pos = 0;
        for (int line = 0; line < 4; ++line) {
            const size_t cr = c.text.find('\r', pos);
            pos = cr == std::string::npos ? static_cast<uint32_t>(c.text.size()) : static_cast<uint32_t>(cr + 2);
        }
        SaverState.QuizTextPos = pos;
        // Each letter is stored as its offset from 'a', so upper case gives negative values. A
        // line missing from the cut text gives -1.
        ReadAnswerLetters();
        EXPECT_EQ(SaverState.QuizCorrect, c.correct) << c.what;
        EXPECT_EQ(SaverState.QuizSaveAnswer, c.save) << c.what;
        // The position always moves past two one-letter lines (3 bytes each, letter plus CR LF),
        // even when the text was cut short.
        EXPECT_EQ(SaverState.QuizTextPos, pos + 6) << c.what;
        if (c.correct == 1) {
            // For a whole record, this leaves the typewriter at the start of the answer line.
            EXPECT_EQ(c.text.compare(SaverState.QuizTextPos, 8, "Answer: "), 0) << c.what;
        }
    }
}

using QuizAnswerBlock = RunningSaver;

TEST_F(QuizAnswerBlock, IsAsWideAsTheWidestAnswer) {
    const std::string widest = "b) a much, much longer answer than the others";
    const std::string text = "Which one?\r\na) short\r\n" + widest + "\r\nc) middling answer\r\nb\r\nc\r\nAnswer: " +
                             widest + "\r\nBecause.\r\n\r\n" + Records(1);
    // The appended Records(1) gives the resource a second, ordinary record.
    HeadlessAddResource("TEXTDATA", "QUESTIONDATA", std::vector<uint8_t>(text.begin(), text.end()));
    ASSERT_NE(Start(800, 600), nullptr);
    const SaverStateRecord& s = SaverState;
    ASSERT_EQ(s.QuestionCount, 2);
    int32_t width = 0;
    int32_t height = 0;
    // The expected width is the extent of the widest answer line, measured on the window DC.
    HostGetTextExtent(s.WindowDC, widest.c_str(), static_cast<int32_t>(widest.size()), &width, &height);
    MeasureAnswerBlock(s.QuestionIndex[0]);
    EXPECT_EQ(s.QuizAnswerWidth, width);
    // The second record's answers are all shorter.
    MeasureAnswerBlock(s.QuestionIndex[1]);
    EXPECT_GT(s.QuizAnswerWidth, 0);
    EXPECT_LT(s.QuizAnswerWidth, width);
    // Measuring stops at the end of a cut record.
    SaverState.QuestionTextSize = s.QuestionIndex[1] + 5;
    MeasureAnswerBlock(s.QuestionIndex[1]);
    EXPECT_EQ(s.QuizAnswerWidth, 0);
}

}  // namespace
