// Probe commands about the saver's windows: the full-screen window, and a preview hosted the way
// the display settings host one.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "tests/e2e/win32/probe.h"

namespace {

constexpr char SAVER_CLASS[] = "WindowsScreenSaverClass";

struct SaverCount {
    const char* title;
    int count;
};

BOOL CALLBACK CountSaver(HWND window, LPARAM param) {
    auto* saver = reinterpret_cast<SaverCount*>(param);
    char className[64] = {};
    char title[64] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, title, sizeof title);
    if (std::strcmp(className, SAVER_CLASS) == 0 && std::strcmp(title, saver->title) == 0) ++saver->count;
    return TRUE;
}

void PrintWindow(HWND window) {
    char className[64] = {};
    char title[64] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, title, sizeof title);
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("class=%s\ntitle=%s\nrect=%ld,%ld,%ld,%ld\n", className, title, rect.left, rect.top, rect.right,
                rect.bottom);
    std::printf("style=0x%08lx\nexstyle=0x%08lx\n", static_cast<unsigned long>(GetWindowLongA(window, GWL_STYLE)),
                static_cast<unsigned long>(GetWindowLongA(window, GWL_EXSTYLE)));
}

// Lets ms pass while serving this thread's windows: a preview child in another process sends its
// parent messages while it is made and shown, and waits for the answers.
void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (GetTickCount() - start < ms);
}

// Waits until the window has finished being made: shown, and in front when it asks to be.
void WaitUntilShown(HWND window, bool foreground, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while ((!IsWindowVisible(window) || (foreground && GetForegroundWindow() != window)) &&
           GetTickCount() - start < timeoutMs) {
        PumpFor(20);
    }
}

// What the preview area was sent by the saver: a forwarded context-menu request.
HWND contextMenuFor = nullptr;
LPARAM contextMenuAt = 0;

LRESULT CALLBACK AreaProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CONTEXTMENU) {
        contextMenuFor = reinterpret_cast<HWND>(wParam);
        contextMenuAt = lParam;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// Waits for the full-screen saver's window, then describes it and the screen it covers.
int FindSaver(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    HWND saver = nullptr;
    while (!(saver = FindWindowA(SAVER_CLASS, "Screen Saver")) && GetTickCount() - start < timeoutMs) Sleep(50);
    if (!saver) {
        std::printf("found=0\n");
        return 1;
    }
    WaitUntilShown(saver, true, timeoutMs);
    SaverCount count{"Screen Saver", 0};
    EnumWindows(CountSaver, reinterpret_cast<LPARAM>(&count));
    std::printf("found=1\n");
    PrintWindow(saver);
    std::printf("screen=%d,%d\ncount=%d\nforeground=%d\n", GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN), count.count, GetForegroundWindow() == saver ? 1 : 0);
    return 0;
}

// Puts the cursor at (x, y), so that the system and the display agree on where it is.
int PlaceCursor(int x, int y) {
    std::printf("placed=%d\n", SetCursorPos(x, y) ? 1 : 0);
    POINT at{};
    GetCursorPos(&at);
    std::printf("cursor=%ld,%ld\n", at.x, at.y);
    return 0;
}

// Another program comes to the front while the saver runs, as when the user switches to it.
int TakeForeground(DWORD timeoutMs) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ProbeOtherProgram";
    RegisterClassA(&wc);
    HWND other = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "Other", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100,
                                 nullptr, nullptr, wc.hInstance, nullptr);
    if (!other) return 2;
    SetForegroundWindow(other);
    const DWORD start = GetTickCount();
    while (FindWindowA(SAVER_CLASS, "Screen Saver") && GetTickCount() - start < timeoutMs) PumpFor(20);
    std::printf("foreground=%d\nsaver_gone=%d\n", GetForegroundWindow() == other ? 1 : 0,
                FindWindowA(SAVER_CLASS, "Screen Saver") ? 0 : 1);
    DestroyWindow(other);
    return 0;
}

// Plays the display settings: a window with a preview area, the saver started with /p and the
// area's handle, and the area closed again. Prints the preview window and the saver's exit code.
int HostPreview(const char* saverPath, int width, int height) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = AreaProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ProbePreviewArea";
    RegisterClassA(&wc);
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND area = CreateWindowExA(0, wc.lpszClassName, "Probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, wc.hInstance,
                                nullptr);
    if (!area) return 2;

    char commandLine[MAX_PATH + 64];
    std::snprintf(commandLine, sizeof commandLine, "\"%s\" /p %llu", saverPath,
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(area)));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return 3;
    }

    HWND preview = nullptr;
    const DWORD start = GetTickCount();
    while (!(preview = FindWindowExA(area, nullptr, SAVER_CLASS, "Preview")) && GetTickCount() - start < 20000) {
        PumpFor(20);
    }
    std::printf("found=%d\n", preview ? 1 : 0);
    if (preview) {
        WaitUntilShown(preview, false, 20000);
        PrintWindow(preview);
        RECT client{};
        GetClientRect(preview, &client);
        std::printf("client=%ld,%ld\nparent=%d\n", client.right, client.bottom, GetParent(preview) == area ? 1 : 0);
        // Input on a preview never ends it; a right click is the display settings' business.
        PostMessageA(preview, WM_KEYDOWN, 'X', 0);
        PostMessageA(preview, WM_LBUTTONDOWN, 0, 0);
        PostMessageA(preview, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(preview), MAKELPARAM(5, 6));
    }
    const DWORD inputAt = GetTickCount();
    while (!contextMenuFor && GetTickCount() - inputAt < 5000) PumpFor(20);
    PumpFor(300);
    std::printf("alive_after_input=%d\n", WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT ? 1 : 0);
    std::printf("context_menu_to_area=%d\ncontext_menu_at=%ld\n", contextMenuFor == area ? 1 : 0,
                static_cast<long>(contextMenuAt));

    DestroyWindow(area);
    const DWORD closeStart = GetTickCount();
    while (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT && GetTickCount() - closeStart < 20000) PumpFor(20);
    const DWORD waited = WaitForSingleObject(process.hProcess, 0);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    std::printf("ended=%d\nexit=%ld\n", waited == WAIT_OBJECT_0 ? 1 : 0, static_cast<long>(code));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

