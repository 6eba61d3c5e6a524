// The quiz's typewriter: one character per pass, 40 ms each unless a key hurries it, word wrap
// inside the panel, and line ends that lay out the answer block and move the phase on.
#include <cstring>

#include "core/pacing.h"
#include "core/saver_state.h"
#include "draw/frame.h"
#include "scenes/quiz.h"
#include "scenes/quiz_data.h"

namespace {

constexpr uint32_t CHARACTER_MS = 40;
constexpr uint8_t CR = '\r';

// The bytes typed in this phase: the question text, or the result formatted in ScratchText.
const uint8_t* TypedText(uint32_t* size) {
    const SaverStateRecord& s = SaverState;
    if (s.ScenePage == QUIZ_RESULT) {
        const void* end = std::memchr(s.ScratchText, '\0', SCRATCH_TEXT_SIZE);
        *size = end ? static_cast<uint32_t>(static_cast<const char*>(end) - s.ScratchText) : SCRATCH_TEXT_SIZE;
        return reinterpret_cast<const uint8_t*>(s.ScratchText);
    }
    *size = s.QuestionTextSize;
    return s.QuestionText;
}

int32_t KeyWaiting() {
    const SaverStateRecord& s = SaverState;
    return s.SpaceRequest.load() || s.AnswerRequest[0].load() || s.AnswerRequest[1].load() ||
           s.AnswerRequest[2].load();
}

// At a space: when the word after it, with the space or line end that closes it, would cross
// 0.94W, the pen moves to a new line at 0.05W and the space is typed there.
void WrapBeforeWord(const uint8_t* text, uint32_t size) {
    SaverStateRecord& s = SaverState;
    const uint32_t start = s.QuizTextPos + 1;
    uint32_t end = start;
    while (end < size) {
        const uint8_t c = text[end++];
        if (c == ' ' || c == CR) break;
    }
    int32_t width = 0;
    int32_t height = 0;
    HostGetTextExtent(s.WindowDC, reinterpret_cast<const char*>(text + start), static_cast<int32_t>(end - start),
                      &width, &height);
    if (s.QuizPenX + width > FrameShare(s.FrameWidth, 0.94)) {
        s.QuizPenX = FrameShare(s.FrameWidth, 0.05);
        s.QuizPenY += height;
    }
}

// Draws the character on the window and copies its cell into the memory DC, so a repaint
// keeps the typed text.
void TypeCharacter(uint8_t c) {
    SaverStateRecord& s = SaverState;
    const uint32_t start = HostTimeGetTime();
    const char* glyph = reinterpret_cast<const char*>(&c);
    const int32_t x = s.FrameX + s.QuizPenX;
    const int32_t y = s.FrameY + s.QuizPenY;
    HostTextOut(s.WindowDC, x, y, glyph, 1);
    int32_t width = 0;
    int32_t height = 0;
    HostGetTextExtent(s.WindowDC, glyph, 1, &width, &height);
    HostBitBlt(s.MemoryDC, s.QuizPenX, s.QuizPenY, width, height, s.WindowDC, x, y);
    s.QuizTextPos += 1;
    s.QuizPenX += width;
    WaitSinceUnless(start, CHARACTER_MS, KeyWaiting);
}

// A line end (or the end of the text, which counts as one, so a short text still finishes).
void EndLine() {
    SaverStateRecord& s = SaverState;
    s.QuizTextPos += 2;
    s.QuizLineCount += 1;
    int32_t width = 0;
    int32_t lineHeight = 0;
    HostGetTextExtent(s.WindowDC, "A", 1, &width, &lineHeight);
    const int32_t lines = s.QuizLineCount;
    s.QuizPenX = lines < QUIZ_EXPLANATION_LINES ? (s.FrameWidth - s.QuizAnswerWidth) / 2
                                                : FrameShare(s.FrameWidth, 0.055);
    s.QuizPenY += lineHeight;
    // A blank line after the question, after the answer line and after the score line.
    if (lines == 1 || lines == 11 || lines == 21) s.QuizPenY += lineHeight;
    if (lines == QUIZ_QUESTION_LINES + 4) {
        s.ScenePage = QUIZ_AWAIT;
        ReadAnswerLetters();
    }
    if (lines == QUIZ_EXPLANATION_LINES + 2 || lines == QUIZ_RESULT_LINES + 2) {
        // The prompt waits for a fresh Space, even when Space hurried this text.
        s.SpaceRequest = 0;
        s.ScenePage += 1;
        s.QuizPromptStamp = -1;
    }
    if (lines < QUIZ_EXPLANATION_LINES) {
        s.QuizLineLeft[lines] = s.QuizPenX;
        s.QuizLineTop[lines] = s.QuizPenY;
    }
}

}  // namespace

void TypeNextChar() {
    const SaverStateRecord& s = SaverState;
    uint32_t size = 0;
    const uint8_t* text = TypedText(&size);
    if (s.QuizTextPos >= size || text[s.QuizTextPos] == CR) {
        EndLine();
        return;
    }
    if (text[s.QuizTextPos] == ' ') WrapBeforeWord(text, size);
    TypeCharacter(text[s.QuizTextPos]);
}
