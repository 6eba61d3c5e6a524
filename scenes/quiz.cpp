// The quiz scene: the length menu, the penalty screen, the kick and the result. The typewriter
// is in quiz_typing.cpp, the questions in quiz_data.cpp.
#include "scenes/quiz.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/pacing.h"
#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/ramps.h"
#include "draw/sprites.h"
#include "media/flic.h"
#include "scenes/page_frame.h"
#include "scenes/page_prompt.h"
#include "scenes/quiz_data.h"
#include "scenes/result_comments.h"
#include "scenes/scenes.h"

namespace {

// Indexed by the kick's outcome.
constexpr const char* KICK_FLIC_NAMES[3] = {"POSTFLIC", "SAVEFLIC", "GOALFLIC"};
constexpr uint32_t MENU_BALL_MS = 40;
constexpr uint32_t KICK_FRAME_MS = 120;
constexpr int32_t MENU_BALL_X = 160;
constexpr int32_t MENU_BALL_Y[3] = {288, 344, 400};
constexpr int32_t MENU_BALL_SPACING = 7;  // frames between one menu ball and the next
constexpr int SCORE_LINE_MAX_LENGTH = 46;  // at 100 per cent

void ClearAnswers() {
    for (auto& answer : SaverState.AnswerRequest) answer = 0;
}

void ClearKeys() {
    SaverState.SpaceRequest = 0;
    ClearAnswers();
}

void StartPen() {
    SaverStateRecord& s = SaverState;
    s.QuizPenX = FrameShare(s.FrameWidth, 0.055);
    s.QuizPenY = FrameShare(s.FrameHeight, 0.56);
}

// A, B or C on the length menu; the first of them wins. A question text with fewer records
// than the length chosen gives a shorter quiz, and one with none gives no quiz at all.
void ChooseLength() {
    SaverStateRecord& s = SaverState;
    int32_t chosen = 0;
    if (s.AnswerRequest[0].load()) {
        chosen = QUIZ_QUICK;
    } else if (s.AnswerRequest[1].load()) {
        chosen = QUIZ_MEDIUM;
    } else if (s.AnswerRequest[2].load()) {
        chosen = QUIZ_TOUGH;
    }
    s.QuizQuestionCount = std::min(chosen, s.QuestionCount);
    s.QuizQuestionsLeft = s.QuizQuestionCount;
    s.QuizGoals = 0;
    s.QuizSaves = 0;
    ClearKeys();
}

void TakeAnswer() {
    SaverStateRecord& s = SaverState;
    int32_t answer = -1;
    for (int32_t i = 0; i < 3 && answer < 0; ++i) {
        if (s.AnswerRequest[i].load()) answer = i;
    }
    if (answer < 0) return;
    for (int32_t i = 0; i < 3; ++i) {
        if (i != answer) s.AnswerRequest[i] = 0;
    }
    const int32_t w = s.FrameWidth;
    const int32_t top = s.QuizLineTop[answer + 1];
    HostBitBlt(s.MemoryDC, 0, top, w, s.QuizLineTop[2] - s.QuizLineTop[1], s.WindowDC, s.FrameX, s.FrameY + top);
    if (answer == s.QuizCorrect) {
        s.QuizOutcome = KICK_GOAL;
        s.QuizGoals += 1;
    } else if (answer == s.QuizSaveAnswer) {
        s.QuizOutcome = KICK_SAVE;
        s.QuizSaves += 1;
    } else {
        s.QuizOutcome = KICK_POST;
    }
    // The answer rows dissolve in again: a pause between the key and the kick.
    PresentFrame(s.QuizLineTop[1], s.QuizLineTop[4] - 1, 0, w, 0);
    s.ScenePage = QUIZ_KICK;
    if (!OpenFlic(s.ModuleInstance, KICK_FLIC_NAMES[s.QuizOutcome])) HostDebugOutput(FLC_INIT_FAILED);
    s.FlicOffset = FLIC_HEADER_SIZE;
    s.FlicFrameCount = 0;
}

void PlayKickFrame() {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    ClearKeys();  // keys pressed during the kick are dropped
    const uint32_t start = HostTimeGetTime();
    const uint32_t entry = PlayFlicFrame(s.FlicOffset);
    s.FlicOffset += entry;
    RefreshFrameBitmap();
    const int32_t x = FrameShare(w, 0.25);
    const int32_t y = FrameShare(h, 0.1);
    HostBitBlt(s.WindowDC, s.FrameX + x, s.FrameY + y, FrameShare(w, 0.5), FrameShare(h, 0.45), s.MemoryDC, x, y);
    WaitSince(start, KICK_FRAME_MS);
    // An animation that runs out of entries before its header's count ends the kick there.
    if (s.FlicFrameCount < FlicFrameTotal() && entry != 0) return;
    s.FlicOffset = FLIC_HEADER_SIZE;
    s.FlicFrameCount = 0;
    s.ScenePage = QUIZ_EXPLAIN;
    s.QuizLineCount = QUIZ_EXPLANATION_LINES;
    DrawQuizStatus(s.QuizQuestionCount, s.QuizQuestionsLeft, s.QuizGoals);
    // The whole frame: the typed question goes, the last kick frame and the goal count stay.
    PresentFrame(0, h, 0, w, 0);
    StartPen();
    ClearKeys();
}

// After the last question: the lower half back to the penalty screen's background, then the
// score and its comment to type.
void StartResult() {
    SaverStateRecord& s = SaverState;
    s.ScenePage = QUIZ_RESULT;
    RefreshFrameBitmap();
    // On a wide frame the status line reaches below the middle: drawn again, it stays whole,
    // and a repaint shows it too.
    DrawQuizStatus(s.QuizQuestionCount, s.QuizQuestionsLeft, s.QuizGoals);
    PresentFrame(s.FrameHeight / 2, s.FrameHeight, 0, s.FrameWidth, 0);
    StartPen();
    ClearAnswers();
    s.QuizLineCount = QUIZ_RESULT_LINES;
    s.QuizTextPos = 0;
    // A save is worth a third of a goal.
    const int32_t points = s.QuizSaves + 3 * s.QuizGoals;
    const auto percent = static_cast<int32_t>(static_cast<double>(points) / (3.0 * s.QuizQuestionCount) * 100.0);
    char score[64];
    std::snprintf(score, sizeof score, "At the end of the quiz you have scored %d%% \r\r", percent);
    // The score line and the comment are bounded so that the result always fits the buffer.
    std::snprintf(s.ScratchText, SCRATCH_TEXT_SIZE, "%.*s%.*s\r\r", SCORE_LINE_MAX_LENGTH, score,
                  RESULT_COMMENT_MAX_LENGTH, ResultComments[percent / 5]);
    s.QuizQuestionsLeft -= 1;
}

// A prompt is drawn when its phase begins and again after a repaint has covered it; drawn over
// itself on every pass its smoothed edges would thicken, and a waiting quiz would cost more.
void ShowPrompt(const char* text) {
    SaverStateRecord& s = SaverState;
    const int32_t stamp = s.RepaintCount.load();
    if (s.QuizPromptStamp == stamp) return;
    DrawPrompt(text);
    s.QuizPromptStamp = stamp;
}

void PromptNext() {
    SaverStateRecord& s = SaverState;
    ShowPrompt(s.QuizQuestionsLeft == 1 ? PROMPT_CONTINUE : PROMPT_NEXT_QUESTION);
    ClearAnswers();
    if (!s.SpaceRequest.load()) return;
    s.SpaceRequest = 0;
    if (s.QuizQuestionsLeft <= 1) {
        StartResult();
    } else {
        s.QuizQuestionsLeft -= 1;
        s.ScenePage = QUIZ_CHOOSE;  // the tail starts the next question in this pass
    }
}

void PromptAgain() {
    SaverStateRecord& s = SaverState;
    ShowPrompt(PROMPT_TRY_AGAIN);
    if (!s.SpaceRequest.load()) return;
    s.SpaceRequest = 0;
    SetScene(SCENE_QUIZ);
}

void StartQuestion() {
    SaverStateRecord& s = SaverState;
    ClearKeys();
    const int32_t record = PickQuestion();
    // The length is cut to the records found, so one is always left; were none, the quiz
    // would start again from the length menu.
    if (record < 0) {
        SetScene(SCENE_QUIZ);
        return;
    }
    s.ScenePage = QUIZ_SETUP;
    StartPen();
    s.QuizTextPos = s.QuestionIndex[record];
    s.QuizLineCount = QUIZ_QUESTION_LINES;
    MeasureAnswerBlock(s.QuizTextPos);
}

// The length menu's three balls turn one frame every 40 ms, each 7 frames on from the last.
void SpinMenuBalls() {
    SaverStateRecord& s = SaverState;
    s.QuizBallFrame = (s.QuizBallFrame + 1) % BALL_FRAME_COUNT;
    const uint32_t start = HostTimeGetTime();
    for (int32_t ball = 0; ball < 3; ++ball) {
        DrawBallSmall(MENU_BALL_X, MENU_BALL_Y[ball], (s.QuizBallFrame + ball * MENU_BALL_SPACING) % BALL_FRAME_COUNT);
    }
    WaitSince(start, MENU_BALL_MS);
    PresentFrameDirect();
}

void DrawPenaltyScreen() {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    ClearKeys();
    FillRampPanel(0, 0, w, h, RampBackdrop);
    DrawMenuBar(MENU_BAR_TOP);
    const PictureArea panel = PenaltyPanel();
    FillRampPanelNotched(panel.left, panel.top, panel.right - panel.left, panel.bottom - panel.top, RampPanel);
    BlitImage(s.PenaltyImage, PENALTY_BOX.x, PENALTY_BOX.y, PENALTY_BOX.w, PENALTY_BOX.h, 0);
    const int32_t badge = FrameShare(TypeWidth(w, h), 0.17);
    DrawBadgeScaled(FrameShare(w, 0.035), FrameShare(h, 0.08), badge, badge);
    DrawBadgeScaled(FrameShare(w, 0.795), FrameShare(h, 0.08), badge, badge);
    // The two bars behind the status line.
    FillRampPanel(FrameShare(w, 0.04), FrameShare(h, 0.465), FrameShare(w, 0.219), FrameShare(h, 0.045), RampLight);
    FillRampPanel(FrameShare(w, 0.741), FrameShare(h, 0.465), FrameShare(w, 0.219), FrameShare(h, 0.045), RampLight);
    RefreshFrameBitmap();
    DrawQuizStatus(s.QuizQuestionCount, s.QuizQuestionsLeft, s.QuizGoals);
    PresentFrame(0, h, 0, w, 0);
    s.ScenePage = QUIZ_ASK;
}

}  // namespace

void DrawQuizStatus(int32_t questionCount, int32_t questionsLeft, int32_t goals) {
    SaverStateRecord& s = SaverState;
    const int32_t y = FrameShare(s.FrameHeight, 0.47);
    std::snprintf(s.ScratchText, SCRATCH_TEXT_SIZE, "Question %d of %d", questionCount - questionsLeft + 1,
                  questionCount);
    HostTextOut(s.MemoryDC, FrameShare(s.FrameWidth, 0.055), y, s.ScratchText,
                static_cast<int32_t>(std::strlen(s.ScratchText)));
    std::snprintf(s.ScratchText, SCRATCH_TEXT_SIZE, "%d goal%s scored", goals, goals == 1 ? "" : "s");
    const auto length = static_cast<int32_t>(std::strlen(s.ScratchText));
    int32_t width = 0;
    int32_t height = 0;
    HostGetTextExtent(s.MemoryDC, s.ScratchText, length, &width, &height);
    HostTextOut(s.MemoryDC, FrameShare(s.FrameWidth, 0.945) - width, y, s.ScratchText, length);
}

void QuizStep() {
    SaverStateRecord& s = SaverState;
    switch (s.ScenePage) {
    case QUIZ_CHOOSE:
        ChooseLength();
        break;
    case QUIZ_ASK:
    case QUIZ_EXPLAIN:
    case QUIZ_RESULT:
        TypeNextChar();
        break;
    case QUIZ_AWAIT:
        TakeAnswer();
        break;
    case QUIZ_KICK:
        PlayKickFrame();
        break;
    case QUIZ_NEXT:
        PromptNext();
        break;
    case QUIZ_AGAIN:
        PromptAgain();
        break;
    default:
        break;
    }
    if (s.ScenePage == QUIZ_CHOOSE && s.QuizQuestionsLeft >= 1) StartQuestion();
    if (s.ScenePage == QUIZ_CHOOSE) {
        SpinMenuBalls();
    } else if (s.ScenePage == QUIZ_SETUP) {
        DrawPenaltyScreen();
    }
}

int32_t QuizTyping() {
    const SaverStateRecord& s = SaverState;
    if (s.CurrentScene.load() != static_cast<int32_t>(SCENE_QUIZ)) return 0;
    return s.ScenePage == QUIZ_ASK || s.ScenePage == QUIZ_EXPLAIN || s.ScenePage == QUIZ_RESULT;
}

void SetUpQuiz() {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    s.QuizQuestionsLeft = 0;
    SelectPageFont();
    for (auto& asked : s.QuizAsked) asked = 0;
    // The kicks land on the penalty picture: their frames are drawn in its box.
    s.FlicOriginX = PENALTY_BOX.x;
    s.FlicOriginY = PENALTY_BOX.y;
    s.FlicBoxWidth = PENALTY_BOX.w;
    s.FlicBoxHeight = PENALTY_BOX.h;
    FillRampPanel(0, 0, w, h, RampBackdrop);
    DrawMenuBar(MENU_BAR_TOP);
    PresentFrame(0, h, 0, w, 1);
    FillRampPanel(FrameShare(w, 0.1425), FrameShare(h, 0.4), FrameShare(w, 0.715), FrameShare(h, 0.41), RampMid);
    BlitImage(s.QuizBannerImage, QUIZ_BANNER_BOX.x, QUIZ_BANNER_BOX.y, QUIZ_BANNER_BOX.w, QUIZ_BANNER_BOX.h, 1);
    DrawBallSmall(160, 288, 0);
    DrawBallSmall(160, 344, 7);
    DrawBallSmall(160, 400, 14);
    for (int32_t strip = 0; strip < 3; ++strip) {
        BlitImage(s.QuizTypeImage + strip * 20 * QUIZTYPE_WIDTH, 230, 300 + 56 * strip, QUIZTYPE_WIDTH, 20, 1);
    }
    PresentFrame(0, h, 0, w, 1);
}
