// The process: its command line and start-up information, its module, its end, the version
// query, and libraries looked up by name.
#include <windows.h>

#include "platform/host.h"
#include "platform/win32/win32.h"

const char* HostGetCommandLine() { return GetCommandLineA(); }

const char* HostCharNext(const char* p) { return CharNextA(p); }

// Returns 1 and stores the show state only when the launcher set STARTF_USESHOWWINDOW; otherwise
// it returns 0 and leaves *show untouched, so the caller keeps its own default.
int HostGetStartupShowState(int32_t* show) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    if (!(startup.dwFlags & STARTF_USESHOWWINDOW)) return 0;
    *show = startup.wShowWindow;
    return 1;
}

HostModule HostGetModuleHandle(const char* name) { return ToHost<HostModule>(GetModuleHandleA(name)); }

// The timer resolution is given back first because ExitProcess does not return; the signed code
// passes bit for bit into UINT, so -1 ends the process with 0xFFFFFFFF.
void HostExitProcess(int32_t code) {
    EndTimerResolution();
    ExitProcess(static_cast<UINT>(code));
}

// Returns 0 with *platformId untouched when the query fails; the record's size field must be
// filled before the call, and the static_assert pins the record to the 148-byte ANSI layout.
int HostGetPlatformId(uint32_t* platformId) {
    OSVERSIONINFOA version{};
    static_assert(sizeof version == 148, "the version record the query expects");
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version)) return 0;
    *platformId = version.dwPlatformId;
    return 1;
}

HostModule HostLoadLibrary(const char* name) { return ToHost<HostModule>(LoadLibraryA(name)); }

void* HostGetProcAddress(HostModule module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(ToWin<HMODULE>(module), name));
}

void HostFreeLibrary(HostModule module) { FreeLibrary(ToWin<HMODULE>(module)); }
