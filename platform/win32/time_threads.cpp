// Time, sleep, threads and debugger output.
#include <windows.h>

#include <mmsystem.h>

#include "platform/host.h"
#include "platform/win32/win32.h"

namespace {

// Short sleeps must be short: at the default scheduler tick of 15.6 ms every 1 or 2 ms wait of
// the saver's pacing would stretch eightfold. The resolution is raised for the process's life.
struct TimerResolution {
    bool held = timeBeginPeriod(1) == TIMERR_NOERROR;
    ~TimerResolution() { EndTimerResolution(); }
} resolution;

}  // namespace

void EndTimerResolution() {
    if (!resolution.held) return;
    resolution.held = false;
    timeEndPeriod(1);
}

uint32_t HostTimeGetTime() { return timeGetTime(); }

uint32_t HostGetTickCount() { return GetTickCount(); }

void HostSleep(uint32_t ms) {
    WakeDrawnWindow();
    Sleep(ms);
}

void HostDebugOutput(const char* text) { OutputDebugStringA(text); }

HostThread HostCreateThread(HostThreadProc body, void* arg) {
    // x86-64 has one calling convention, so the saver's procedure is a thread procedure as it is.
    auto start = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void (*)()>(body));
    DWORD id = 0;
    return ToHost<HostThread>(CreateThread(nullptr, 0, start, arg, 0, &id));
}

int HostWaitThread(HostThread thread, uint32_t timeoutMs) {
    return WaitForSingleObject(ToWin<HANDLE>(thread), timeoutMs) == WAIT_OBJECT_0;
}

void HostTerminateThread(HostThread thread, uint32_t exitCode) { TerminateThread(ToWin<HANDLE>(thread), exitCode); }

void HostCloseThread(HostThread thread) { CloseHandle(ToWin<HANDLE>(thread)); }
