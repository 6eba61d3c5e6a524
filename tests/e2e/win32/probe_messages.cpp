// Probe command for the binding's window and message operations: the class, windows, posting,
// sending and peeking, timers and the quit message, all through the host functions.
#include <windows.h>

#include <cstdio>

#include "platform/host.h"
#include "tests/e2e/win32/probe.h"

namespace {

// Placed in the WM_APP range, so it cannot collide with system messages.
constexpr uint32_t MSG_PROBE = WM_APP + 1;
int timerTicks = 0;

// Answers MSG_PROBE with wParam * 10 + lParam; for example, a sent (4, 2) returns 42. It counts
// WM_TIMER ticks for timer id 7 only, and hands every other message to the default procedure.
intptr_t ProbeWindowProc(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == MSG_PROBE) return static_cast<intptr_t>(wParam) * 10 + lParam;
    if (message == WM_TIMER && wParam == 7) ++timerTicks;
    return HostDefWindowProc(window, message, wParam, lParam);
}

}  // namespace

int CheckMessages() {
    const HostModule module = HostGetModuleHandle(nullptr);
    const HostWindowClass windowClass{CS_OWNDC, ProbeWindowProc, module, 100, BLACK_BRUSH, "KelvarrowProbeClass"};
    std::printf("registered=%d\n", HostRegisterClass(&windowClass));
    // Registering the same class name a second time reports how the binding handles a duplicate.
    std::printf("registered_again=%d\n", HostRegisterClass(&windowClass));

    HostWindow window = HostCreateWindow(0, "KelvarrowProbeClass", "Probe", WS_POPUP | WS_VISIBLE, 10, 10, 120, 90,
                                         nullptr, module);
    // Created as a child of window, so destroying the parent should also end the child, which the
    // later IsWindow checks show.
    HostWindow child = HostCreateWindow(0, "KelvarrowProbeClass", "Child", WS_CHILD | WS_VISIBLE, 0, 0, 30, 20,
                                        window, module);
    std::printf("made=%d\n", window != nullptr && child != nullptr);
    HostRect client{};
    HostGetClientRect(window, &client);
    std::printf("client=%d,%d,%d,%d\n", client.left, client.top, client.right, client.bottom);
    std::printf("child_parent=%d\n", HostGetParent(child) == window);
    std::printf("found=%d\n", HostFindWindow("KelvarrowProbeClass", "Probe") == window);
    // Checks that a window's numeric value turns back into the same handle.
    std::printf("number=%d\n", HostWindowFromNumber(reinterpret_cast<uintptr_t>(window)) == window);
    std::printf("sent=%ld\n", static_cast<long>(HostSendMessage(window, MSG_PROBE, 4, 2)));

    // MSG_PROBE is queued ahead of WM_USER. The filtered peek must still pick out WM_USER, which
    // is second, and leave MSG_PROBE in the queue.
    HostPostMessage(window, MSG_PROBE, 1, 0);
    HostPostMessage(window, WM_USER, 2, 0);
    HostMessage peeked{};
    std::printf("peek_filtered=%d\n", HostPeekMessage(&peeked, window, WM_USER, WM_USER, PM_REMOVE));
    std::printf("peek_message=%d\npeek_wparam=%lu\n", peeked.message == WM_USER,
                static_cast<unsigned long>(peeked.wParam));
    // PM_NOREMOVE leaves the message in place. The next PM_REMOVE takes it, and a third peek finds
    // the queue empty.
    std::printf("peek_kept=%d\n", HostPeekMessage(&peeked, window, MSG_PROBE, MSG_PROBE, PM_NOREMOVE));
    std::printf("peek_still_there=%d\n", HostPeekMessage(&peeked, window, MSG_PROBE, MSG_PROBE, PM_REMOVE));
    std::printf("peek_empty=%d\n", HostPeekMessage(&peeked, window, MSG_PROBE, MSG_PROBE, PM_REMOVE));

    // Sets a 10 ms timer with id 7. The loop then dispatches messages until the window procedure
    // has counted three ticks, or until GetMessage returns 0 or less.
    std::printf("timer=%lu\n", static_cast<unsigned long>(HostSetTimer(window, 7, 10)));
    HostMessage message{};
    while (timerTicks < 3 && HostGetMessage(&message) > 0) {
        HostTranslateMessage(&message);
        HostDispatchMessage(&message);
    }
    std::printf("timer_ticks=%d\n", timerTicks);
    std::printf("timer_killed=%d\n", HostKillTimer(window, 7));
    // Killing an id that is already gone shows how the binding reports failure.
    std::printf("timer_killed_again=%d\n", HostKillTimer(window, 7));

    std::printf("destroyed=%d\n", HostDestroyWindow(window));
    std::printf("window_alive=%d\nchild_alive=%d\n", HostIsWindow(window), HostIsWindow(child));
    // Posts quit code 12. The loop drains any other messages; when WM_QUIT arrives, GetMessage
    // returns 0, which leaves the quit message in message with 12 in wParam.
    HostPostQuitMessage(12);
    while (HostGetMessage(&message) > 0) HostDispatchMessage(&message);
    std::printf("quit=%d\nquit_code=%lu\n", message.message == WM_QUIT, static_cast<unsigned long>(message.wParam));
    return 0;
}
