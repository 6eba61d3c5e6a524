#include "scenes/quiz_data.h"

#include "core/random.h"
#include "core/saver_state.h"

namespace {

constexpr uint8_t CR = '\r';
constexpr int32_t NO_ANSWER = -1;

// The offset just past the CR LF that ends the line starting at pos, or the text's size.
uint32_t NextLine(uint32_t pos) {
    const SaverStateRecord& s = SaverState;
    while (pos < s.QuestionTextSize && s.QuestionText[pos] != CR) ++pos;
    return pos < s.QuestionTextSize ? pos + 2 : s.QuestionTextSize;
}

int32_t LetterAt(uint32_t pos) {
    const SaverStateRecord& s = SaverState;
    if (pos >= s.QuestionTextSize) return NO_ANSWER;
    return static_cast<int32_t>(s.QuestionText[pos]) - 'a';
}

}  // namespace

void BuildQuestionIndex() {
    SaverStateRecord& s = SaverState;
    for (auto& entry : s.QuestionIndex) entry = 0;
    s.QuestionCount = 0;
    if (!s.QuestionText) return;
    int32_t entries = 1;
    int32_t lineEnds = 0;
    // Byte 0 is never a line end: even an empty first question has its CR counted from byte 1 on.
    for (uint32_t pos = 1; pos < s.QuestionTextSize; ++pos) {
        if (s.QuestionText[pos] != CR) continue;
        ++lineEnds;
        if (lineEnds == QUESTION_CONTENT_LINES) {
            s.QuestionCount = entries;
            if (entries == QUIZ_RECORDS) return;
        } else if (lineEnds == QUESTION_RECORD_LINES) {
            lineEnds = 0;
            // A record boundary at the very end of the text starts no record.
            if (pos + 2 >= s.QuestionTextSize) return;
            s.QuestionIndex[entries++] = pos + 2;
        }
    }
}

int32_t PickQuestion() {
    SaverStateRecord& s = SaverState;
    bool free = false;
    for (int32_t r = 0; r < s.QuestionCount; ++r) free = free || s.QuizAsked[r] == 0;
    if (!free) return -1;
    // The generator runs through every state before it repeats, so every remainder comes up:
    // the draw ends while a record is free.
    int32_t r = 0;
    do {
        r = NextRandom() % s.QuestionCount;
    } while (s.QuizAsked[r] != 0);
    s.QuizAsked[r] = 1;
    return r;
}

void MeasureAnswerBlock(uint32_t recordStart) {
    SaverStateRecord& s = SaverState;
    s.QuizAnswerWidth = 0;
    uint32_t pos = NextLine(recordStart);
    for (int32_t answer = 0; answer < 3; ++answer) {
        const uint32_t next = NextLine(pos);
        uint32_t end = pos;
        while (end < s.QuestionTextSize && s.QuestionText[end] != CR) ++end;
        int32_t width = 0;
        int32_t height = 0;
        HostGetTextExtent(s.WindowDC, reinterpret_cast<const char*>(s.QuestionText + pos),
                          static_cast<int32_t>(end - pos), &width, &height);
        if (width > s.QuizAnswerWidth) s.QuizAnswerWidth = width;
        pos = next;
    }
}

void ReadAnswerLetters() {
    SaverStateRecord& s = SaverState;
    s.QuizCorrect = LetterAt(s.QuizTextPos);
    s.QuizSaveAnswer = LetterAt(s.QuizTextPos + 3);
    s.QuizTextPos += 6;
}
