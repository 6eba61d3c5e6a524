// A saver started once per process on the headless binding, in a small full-screen window, with
// its director stopped right after the set-up: the text targets draw through its device
// contexts and fonts, as the scenes do.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "core/saver_state.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"

inline void StartFuzzSaver() {
    static bool started = false;
    if (started) return;
    started = true;
    HeadlessReset();
    ResetShellState();
    ResetSaverState();
    HeadlessSetProfileDirectory("/nonexistent/kelvarrow-fuzz");  // the default settings
    HeadlessSetScreenSize(320, 240);
    const HostWindowClass windowClass{CLASS_STYLE_SAVER, SaverShellProc, nullptr, 100, STOCK_BLACK_BRUSH,
                                      "WindowsScreenSaverClass"};
    HostRegisterClass(&windowClass);
    HostWindow window = HostCreateWindow(WINDOW_EX_TOPMOST, "WindowsScreenSaverClass", "Screen Saver",
                                         WINDOW_STYLE_FULLSCREEN, 0, 0, 320, 240, nullptr, nullptr);
    if (!window) std::abort();
    SaverState.Running = 0;  // the director ends after its set-up
    HostMessage paint{window, MSG_PAINT, 0, 0};
    HostDispatchMessage(&paint);
    if (SaverState.DirectorThread && !HostWaitThread(SaverState.DirectorThread, 10000)) std::abort();
    SaverState.Running = 1;
}
