// The question text on any bytes: the index is built, questions are drawn until none is left
// (or ten are asked) and each is typed as the quiz types it, question and answers, then the
// answer line and the explanation.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_saver.h"
#include "scenes/quiz.h"
#include "scenes/quiz_data.h"

namespace {

constexpr int QUESTIONS_TYPED = 10;

void TypeWhile(int32_t phase, uint32_t limit) {
    for (uint32_t n = 0; SaverState.ScenePage == phase; ++n) {
        if (n > limit) std::abort();  // the typewriter stopped moving on
        TypeNextChar();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzSaver();
    SaverStateRecord& s = SaverState;
    // A block of exactly the text's size, so a read past it is caught.
    std::vector<uint8_t> text(data, data + size);
    s.QuestionText = text.empty() ? nullptr : text.data();
    s.QuestionTextSize = static_cast<uint32_t>(text.size());
    BuildQuestionIndex();
    for (auto& asked : s.QuizAsked) asked = 0;
    const uint32_t limit = s.QuestionTextSize + 64;
    for (int q = 0; q < QUESTIONS_TYPED; ++q) {
        const int32_t record = PickQuestion();
        if (record < 0) break;
        if (record >= s.QuestionCount) std::abort();
        s.QuizTextPos = s.QuestionIndex[record];
        s.QuizLineCount = QUIZ_QUESTION_LINES;
        s.QuizPenX = 0;
        s.QuizPenY = 0;
        MeasureAnswerBlock(s.QuizTextPos);
        s.ScenePage = QUIZ_ASK;
        TypeWhile(QUIZ_ASK, limit);
        s.ScenePage = QUIZ_EXPLAIN;
        s.QuizLineCount = QUIZ_EXPLANATION_LINES;
        TypeWhile(QUIZ_EXPLAIN, limit);
    }
    s.QuestionText = nullptr;
    s.QuestionTextSize = 0;
    return 0;
}
