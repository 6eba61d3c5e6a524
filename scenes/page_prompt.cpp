/*
 * Draws the prompt line under a page and presents pages around it. DrawPrompt writes on the window
 * only. DrawEntryPrompt then copies the window's frame into the memory DC. PresentLaterPage
 * presents just the page rows and copies the rows below from the window, so the prompt stays
 * through page turns.
 */
#include "scenes/page_prompt.h"

#include <cstring>

#include "core/saver_state.h"
#include "draw/frame.h"

void DrawPrompt(const char* text) {
    const SaverStateRecord& s = SaverState;
    const auto length = static_cast<int32_t>(std::strlen(text));
    int32_t width = 0;
    int32_t height = 0;
    HostGetTextExtent(s.WindowDC, text, length, &width, &height);
    const int32_t x = s.FrameX + (s.FrameWidth - width) / 2;
    const int32_t y = s.FrameY + static_cast<int32_t>(s.FrameHeight * 0.83);
    HostTextOut(s.WindowDC, x, y, text, length);
}

void DrawEntryPrompt() {
    const SaverStateRecord& s = SaverState;
    DrawPrompt(PROMPT_CONTINUE);
    HostBitBlt(s.MemoryDC, 0, 0, s.FrameWidth, s.FrameHeight, s.WindowDC, s.FrameX, s.FrameY);
}

void PresentLaterPage(int32_t refresh) {
    const SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    const int32_t lastRow = FrameShare(h, PAGE_ROWS);
    PresentFrame(0, lastRow, 0, w, refresh);
    HostBitBlt(s.MemoryDC, 0, lastRow + 1, w, h - lastRow - 1, s.WindowDC, s.FrameX, s.FrameY + lastRow + 1);
}
