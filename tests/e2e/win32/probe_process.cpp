// Probe command for the binding's process services: the version query, modules and libraries,
// threads, the clocks and the running-saver notice.
#include <windows.h>

#include <mmsystem.h>

#include <cstdio>

#include "platform/host.h"
#include "tests/e2e/win32/probe.h"

namespace {

// A manual-reset event that WaitForRelease blocks on. It is created before that thread starts and
// never set, so only termination ends the thread.
HANDLE release = nullptr;

// Returns its argument plus one as the thread's exit code; for example, 41 becomes 42.
uint32_t Answer(void* arg) { return *static_cast<uint32_t*>(arg) + 1; }

uint32_t WaitForRelease(void*) {
    WaitForSingleObject(release, INFINITE);
    return 1;
}

// If GetExitCodeThread fails, code stays 0.
DWORD ExitCodeOf(HostThread thread) {
    DWORD code = 0;
    GetExitCodeThread(reinterpret_cast<HANDLE>(thread), &code);
    return code;
}

// Reads the system's screen-saver-running flag, so the check does not depend on the binding's own
// view of it.
BOOL ScreenSaverRunning() {
    BOOL running = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
    return running;
}

}  // namespace

int CheckProcess() {
    uint32_t platform = 0;
    const int platformKnown = HostGetPlatformId(&platform);
    std::printf("platform_ok=%d\nplatform=%u\n", platformKnown, platform);
    std::printf("own_module=%d\n", HostGetModuleHandle(nullptr) == reinterpret_cast<HostModule>(GetModuleHandleA(nullptr)));
    std::printf("command_line=%d\n", HostGetCommandLine() == GetCommandLineA());

    // The loaded handle is compared with a lookup by name, and the procedure address with a direct
    // GetProcAddress on the same handle.
    HostModule library = HostLoadLibrary("MPR.DLL");
    std::printf("library_loaded=%d\n", library != nullptr);
    std::printf("library_named=%d\n", HostGetModuleHandle("MPR.DLL") == library);
    void* function = HostGetProcAddress(library, "WNetGetUserA");
    std::printf("function_found=%d\n",
                function && function == reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(library),
                                                                                "WNetGetUserA")));
    std::printf("function_missing=%d\n", HostGetProcAddress(library, "KelvarrowNothing") == nullptr);
    HostFreeLibrary(library);
    std::printf("library_missing=%d\n", HostLoadLibrary("KELVNONE.DLL") == nullptr);

    uint32_t question = 41;
    HostThread answering = HostCreateThread(Answer, &question);
    std::printf("thread_ended=%d\n", HostWaitThread(answering, 10000));
    std::printf("thread_result=%lu\n", static_cast<unsigned long>(ExitCodeOf(answering)));
    HostCloseThread(answering);

    // Because nothing sets the event, the 50 ms wait should time out. The thread is then
    // terminated with code 7, and its exit code should show 7.
    release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HostThread stuck = HostCreateThread(WaitForRelease, nullptr);
    std::printf("stuck_ended=%d\n", HostWaitThread(stuck, 50));
    HostTerminateThread(stuck, 7);
    std::printf("terminated_ended=%d\n", HostWaitThread(stuck, 10000));
    std::printf("terminated_result=%lu\n", static_cast<unsigned long>(ExitCodeOf(stuck)));
    HostCloseThread(stuck);
    // Closes the event only after the thread has been waited on.
    CloseHandle(release);

    // Under Wine the multimedia timer and the tick count run from the same start at the same
    // resolution, so this only shows that the clock keeps the multimedia timer's time.
    const uint32_t before = HostTimeGetTime();
    const DWORD reference = timeGetTime();
    // The subtraction is unsigned. If the reference were earlier than before, it would wrap to a
    // huge value and fail the check.
    std::printf("clock_near_multimedia_timer=%d\n", reference - before < 50);
    HostSleep(30);
    std::printf("sleep_waits=%d\n", HostTimeGetTime() - before >= 29);
    // Adding 50 turns the unsigned difference d into a window: the check passes when -50 <= d <
    // 50. For example, d = -3 wraps and then becomes 47.
    std::printf("tick_count_close=%d\n", HostGetTickCount() - GetTickCount() + 50 < 100);

    // Turns the flag on, reads it back through the system, then turns it off and reads it again.
    HostSetScreenSaverRunning(1);
    std::printf("saver_running_on=%d\n", ScreenSaverRunning());
    HostSetScreenSaverRunning(0);
    std::printf("saver_running_off=%d\n", ScreenSaverRunning());
    return 0;
}
