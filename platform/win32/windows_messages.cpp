// Window class, windows, the message queue, the cursor and timers.
#include <windows.h>

#include "platform/host.h"
#include "platform/win32/win32.h"

namespace {

HostMessage ToHostMessage(const MSG& msg) {
    return HostMessage{ToHost<HostWindow>(msg.hwnd), msg.message, msg.wParam, msg.lParam};
}

// HostMessage carries only window, message and both parameters, so time and pt are filled from the
// message this thread last retrieved, which is the one being translated or dispatched when the
// caller feeds back what HostGetMessage or HostPeekMessage gave.
MSG ToWinMessage(const HostMessage* message) {
    MSG msg{};
    msg.hwnd = ToWin<HWND>(message->window);
    msg.message = message->message;
    msg.wParam = message->wParam;
    msg.lParam = message->lParam;
    msg.time = static_cast<DWORD>(GetMessageTime());
    const DWORD pos = static_cast<DWORD>(GetMessagePos());
    // GetMessagePos packs x in the low word and y in the high word, each a signed 16-bit value;
    // going through SHORT keeps coordinates left of or above the primary monitor negative, so a
    // low word of 0xFFF6 gives x = -10.
    msg.pt = POINT{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))};
    return msg;
}

}  // namespace

// Returns 1 when the class is registered and 0 when registration fails.
int HostRegisterClass(const HostWindowClass* windowClass) {
    WNDCLASSA wc{};
    wc.style = windowClass->style;
    // x86-64 has one calling convention, so the saver's procedure is a window procedure as it is.
    wc.lpfnWndProc = reinterpret_cast<WNDPROC>(reinterpret_cast<void (*)()>(windowClass->proc));
    wc.hInstance = ToWin<HINSTANCE>(windowClass->instance);
    wc.hIcon = LoadIconA(wc.hInstance, MAKEINTRESOURCEA(windowClass->iconId));  // none is fine
    // With no class cursor the default window procedure sets no cursor as the mouse moves, so a
    // cursor hidden by HostHideCursor stays hidden over the window.
    wc.hCursor = nullptr;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(windowClass->stockBrush));
    wc.lpszClassName = windowClass->className;
    return RegisterClassA(&wc) != 0;
}

HostWindow HostCreateWindow(uint32_t exStyle, const char* className, const char* title, uint32_t style, int32_t x,
                            int32_t y, int32_t width, int32_t height, HostWindow parent, HostModule instance) {
    // No menu and no creation parameter are passed; a failed creation comes back as a null handle
    // and skips the covering of other monitors.
    const HWND window = CreateWindowExA(exStyle, className, title, style, x, y, width, height, ToWin<HWND>(parent),
                                        nullptr, ToWin<HINSTANCE>(instance), nullptr);
    // A topmost pop-up of its own is the full-screen saver, which the other monitors join.
    if (window && !parent && (style & WS_POPUP) && (exStyle & WS_EX_TOPMOST)) CoverOtherMonitors(window);
    return ToHost<HostWindow>(window);
}

int HostDestroyWindow(HostWindow window) { return DestroyWindow(ToWin<HWND>(window)) != 0; }

int HostIsWindow(HostWindow window) { return IsWindow(ToWin<HWND>(window)) != 0; }

// The number becomes a handle without any check; HostIsWindow tells whether it names a live
// window.
HostWindow HostWindowFromNumber(uintptr_t number) { return reinterpret_cast<HostWindow>(number); }

HostWindow HostFindWindow(const char* className, const char* title) {
    return ToHost<HostWindow>(FindWindowA(className, title));
}

HostWindow HostGetForegroundWindow() { return ToHost<HostWindow>(GetForegroundWindow()); }

int HostSetForegroundWindow(HostWindow window) { return SetForegroundWindow(ToWin<HWND>(window)) != 0; }

HostWindow HostGetParent(HostWindow window) { return ToHost<HostWindow>(GetParent(ToWin<HWND>(window))); }

int HostGetClientRect(HostWindow window, HostRect* rect) {
    RECT client{};
    if (!GetClientRect(ToWin<HWND>(window), &client)) return 0;
    *rect = HostRect{client.left, client.top, client.right, client.bottom};
    return 1;
}

int HostGetSystemMetric(int32_t index) { return GetSystemMetrics(index); }

// GetMessageA's result is passed on as it is: nonzero for a message, 0 once WM_QUIT is taken, -1
// on failure. The message is copied out in every case, so after a failure it holds the zeroed
// record.
int HostGetMessage(HostMessage* message) {
    MSG msg{};
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    *message = ToHostMessage(msg);
    return got;
}

void HostTranslateMessage(const HostMessage* message) {
    const MSG msg = ToWinMessage(message);
    TranslateMessage(&msg);
}

intptr_t HostDispatchMessage(const HostMessage* message) {
    const MSG msg = ToWinMessage(message);
    return DispatchMessageA(&msg);
}

// Returns 0 and leaves *message as it was when nothing matches; the flags pass straight through,
// so PM_REMOVE alone decides whether the message leaves the queue.
int HostPeekMessage(HostMessage* message, HostWindow window, uint32_t first, uint32_t last, uint32_t flags) {
    MSG msg{};
    if (!PeekMessageA(&msg, ToWin<HWND>(window), first, last, flags)) return 0;
    *message = ToHostMessage(msg);
    return 1;
}

int HostPostMessage(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return PostMessageA(ToWin<HWND>(window), message, wParam, lParam) != 0;
}

intptr_t HostSendMessage(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return SendMessageA(ToWin<HWND>(window), message, wParam, lParam);
}

void HostPostQuitMessage(int32_t code) { PostQuitMessage(code); }

intptr_t HostDefWindowProc(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return DefWindowProcA(ToWin<HWND>(window), message, wParam, lParam);
}

int HostGetCursorPos(HostPoint* point) {
    POINT cursor{};
    if (!GetCursorPos(&cursor)) return 0;
    *point = HostPoint{cursor.x, cursor.y};
    return 1;
}

void HostHideCursor() { SetCursor(nullptr); }

// Returns 0 on failure; with a window the timer keeps the id passed in, while with no window
// Windows ignores that id and returns one of its own.
uintptr_t HostSetTimer(HostWindow window, uintptr_t id, uint32_t periodMs) {
    return SetTimer(ToWin<HWND>(window), id, periodMs, nullptr);
}

int HostKillTimer(HostWindow window, uintptr_t id) { return KillTimer(ToWin<HWND>(window), id) != 0; }

int32_t HostGetWindowDpi(HostWindow window) {
    // Windows 10 knows each monitor's own; before it there is one for the whole desktop.
    using DpiForWindowFn = UINT(WINAPI*)(HWND);
    // Looked up once, on the first call, and kept in a function-local static; where user32.dll has
    // no GetDpiForWindow it stays null and every call falls back to the desktop's DPI.
    static const auto dpiForWindow = reinterpret_cast<DpiForWindowFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (dpiForWindow) {
        const UINT dpi = dpiForWindow(ToWin<HWND>(window));
        // GetDpiForWindow gives 0 for a handle it does not accept; that case also falls through to
        // the screen's value.
        if (dpi) return static_cast<int32_t>(dpi);
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    // 96 is returned when no screen device context is available or it reports no positive value.
    return dpi > 0 ? dpi : 96;
}
