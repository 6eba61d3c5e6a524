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


namespace {

constexpr char MONITOR_CLASS[] = "KelvarrowMonitorClass";

struct Monitors {
    RECT primary{};
    RECT others[8]{};
    int otherCount = 0;
    int count = 0;
};

BOOL CALLBACK NoteMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    auto* monitors = reinterpret_cast<Monitors*>(param);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoA(monitor, &info);
    ++monitors->count;
    if (info.dwFlags & MONITORINFOF_PRIMARY) {
        monitors->primary = info.rcMonitor;
    } else if (monitors->otherCount < 8) {
        monitors->others[monitors->otherCount++] = info.rcMonitor;
    }
    return TRUE;
}

struct Covers {
    HWND windows[8]{};
    int count = 0;
};

BOOL CALLBACK NoteCover(HWND window, LPARAM param) {
    auto* covers = reinterpret_cast<Covers*>(param);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, MONITOR_CLASS) == 0 && covers->count < 8) covers->windows[covers->count++] = window;
    return TRUE;
}

Covers FindCovers(int wanted, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    Covers covers;
    do {
        covers = Covers{};
        EnumWindows(NoteCover, reinterpret_cast<LPARAM>(&covers));
        if (covers.count >= wanted) break;
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return covers;
}

void PrintRect(const char* key, const RECT& rect) {
    std::printf("%s=%ld,%ld,%ld,%ld\n", key, rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace

// The monitors as the system sees them and the saver's windows on them: the saver on the primary
// one, one window of the monitor class on each other one. With "display-change" the saver is
// told that the monitors changed, and the windows are described again.
int DescribeMonitors(DWORD timeoutMs, bool displayChange) {
    Monitors monitors;
    EnumDisplayMonitors(nullptr, nullptr, NoteMonitor, reinterpret_cast<LPARAM>(&monitors));
    std::printf("monitors=%d\n", monitors.count);
    PrintRect("primary", monitors.primary);
    for (int i = 0; i < monitors.otherCount; ++i) PrintRect("other", monitors.others[i]);

    const DWORD start = GetTickCount();
    HWND saver = nullptr;
    while (!(saver = FindWindowA(SAVER_CLASS, "Screen Saver")) && GetTickCount() - start < timeoutMs) Sleep(50);
    std::printf("found=%d\n", saver ? 1 : 0);
    if (!saver) return 1;
    WaitUntilShown(saver, true, timeoutMs);
    RECT saverRect{};
    GetWindowRect(saver, &saverRect);
    PrintRect("saver", saverRect);

    Covers covers = FindCovers(monitors.otherCount, timeoutMs);
    if (displayChange) {
        const HWND before = covers.count ? covers.windows[0] : nullptr;
        DWORD_PTR result = 0;
        SendMessageTimeoutA(saver, WM_DISPLAYCHANGE, 32,
                            MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)), SMTO_BLOCK,
                            timeoutMs, &result);
        covers = FindCovers(monitors.otherCount, timeoutMs);
        std::printf("renewed=%d\n", covers.count && covers.windows[0] != before && !IsWindow(before) ? 1 : 0);
    }
    std::printf("covers=%d\n", covers.count);
    for (int i = 0; i < covers.count; ++i) {
        const HWND cover = covers.windows[i];
        WaitUntilShown(cover, false, timeoutMs);
        RECT rect{};
        GetWindowRect(cover, &rect);
        PrintRect("cover", rect);
        const LONG exStyle = GetWindowLongA(cover, GWL_EXSTYLE);
        std::printf("cover_owner=%d\ncover_visible=%d\ncover_topmost=%d\ncover_taskbar=%d\n",
                    GetWindow(cover, GW_OWNER) == saver ? 1 : 0, IsWindowVisible(cover) ? 1 : 0,
                    (exStyle & WS_EX_TOPMOST) ? 1 : 0, (exStyle & WS_EX_TOOLWINDOW) ? 0 : 1);
    }
    std::printf("foreground=%d\n", GetForegroundWindow() == saver ? 1 : 0);
    return 0;
}
