// A small Windows program that looks at the saver from inside Wine: finds its windows, hosts a
// preview, and runs the binding's fault guard on bodies that fault in different ways. It prints
// what it saw as key=value lines; the test scripts decide what is right.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/host.h"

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

// Plays the display settings: a window with a preview area, the saver started with /p and the
// area's handle, and the area closed again. Prints the preview window and the saver's exit code.
int HostPreview(const char* saverPath, int width, int height) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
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
        // Input on a preview never ends it.
        PostMessageA(preview, WM_KEYDOWN, 'X', 0);
        PostMessageA(preview, WM_LBUTTONDOWN, 0, 0);
    }
    PumpFor(300);
    std::printf("alive_after_input=%d\n", WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT ? 1 : 0);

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

// ---- bodies for the fault guard ----

volatile int* volatile nowhere = nullptr;
volatile int hundred = 100;
volatile int zero = 0;
volatile int finished = 0;

void Plain(void*) { finished = 1; }
void ReadNull(void*) {
    std::printf("read=%d\n", *nowhere);
    finished = 1;
}
void WriteNull(void*) {
    *nowhere = 1;
    finished = 1;
}
void DivideByZero(void*) {
    std::printf("quotient=%d\n", hundred / zero);
    finished = 1;
}
void DebugOutput(void*) {
    OutputDebugStringA("probe: a line on the debugger channel\n");
    finished = 1;
}
void CaughtException(void*) {
    try {
        throw std::runtime_error("inside");
    } catch (const std::exception&) {
        finished = 1;
    }
}
void ThrowOut(void*) { throw std::runtime_error("out of the body"); }
void Breakpoint(void*) {
    DebugBreak();
    finished = 1;
}
void InnerFault(void*) {
    std::printf("inner=%d\n", HostRunGuarded(WriteNull, nullptr));
    finished = 1;
}
DWORD WINAPI FaultingThread(void*) {
    *nowhere = 2;
    return 0;
}
void FaultOnAnotherThread(void*) {
    HANDLE thread = CreateThread(nullptr, 0, FaultingThread, nullptr, 0, nullptr);
    WaitForSingleObject(thread, 10000);
    finished = 1;
}

void Report(const char* label, void (*body)(void*)) {
    finished = 0;
    const int guarded = HostRunGuarded(body, nullptr);
    std::printf("%sguarded=%d\n%sfinished=%d\n", label, guarded, label, finished);
    std::fflush(stdout);
}

int RunGuardCase(const char* name) {
    struct Case {
        const char* name;
        void (*body)(void*);
    };
    static const Case cases[] = {
        {"plain", Plain},
        {"read-null", ReadNull},
        {"write-null", WriteNull},
        {"divide-by-zero", DivideByZero},
        {"debug-output", DebugOutput},
        {"caught-exception", CaughtException},
        {"breakpoint", Breakpoint},
        {"nested", InnerFault},
        {"other-thread", FaultOnAnotherThread},
    };
    for (const Case& c : cases) {
        if (std::strcmp(c.name, name) == 0) {
            Report("", c.body);
            return 0;
        }
    }
    if (std::strcmp(name, "again") == 0) {
        // A guard that has been used is as good as new.
        Report("first_", ReadNull);
        Report("second_", WriteNull);
        Report("third_", Plain);
        return 0;
    }
    if (std::strcmp(name, "fault-after") == 0 || std::strcmp(name, "thrown-through") == 0) {
        // Once a guard is over, a fault is the system's business again.
        if (name[0] == 'f') {
            Report("", Plain);
        } else {
            try {
                HostRunGuarded(ThrowOut, nullptr);
            } catch (const std::exception&) {
                std::printf("caught=1\n");
            }
        }
        std::fflush(stdout);
        *nowhere = 3;
        std::printf("survived=1\n");
        return 0;
    }
    std::printf("unknown case %s\n", name);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc >= 3 && std::strcmp(argv[1], "find-saver") == 0) return FindSaver(std::strtoul(argv[2], nullptr, 10));
    if (argc >= 5 && std::strcmp(argv[1], "preview") == 0) {
        return HostPreview(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
    if (argc >= 3 && std::strcmp(argv[1], "guard") == 0) return RunGuardCase(argv[2]);
    std::printf("usage: probe find-saver MS | preview SCR WIDTH HEIGHT | guard CASE\n");
    return 2;
}
