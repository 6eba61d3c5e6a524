// The prompt line under a page: centred on the window at 83% of the frame's height, in the
// window DC's font, white on a transparent background.
#pragma once

#include <cstdint>

inline constexpr char PROMPT_CONTINUE[] = "Press \"Spacebar\" to continue";
// Pages after the first present their rows down to this share of the height only, leaving the
// prompt and the menu bar below as they stand on the window.
constexpr double PAGE_ROWS = 0.82;

// Draws text as the prompt, on the window only: the next full present removes it.
void DrawPrompt(const char* text);
// A page's entry prompt: drawn on the window, then the frame area of the window copied back
// into the memory DC, so a repaint shows the prompt too.
void DrawEntryPrompt();
// Presents a later page down to PAGE_ROWS; the rows below, with the prompt, go from the window
// back into the memory DC, which the refresh of the page had given the bare frame.
void PresentLaterPage(int32_t refresh);
