// Everything but windows for the Linux program: command line and process, time, threads, debug
// output, and the Windows services Linux does not have (libraries, registry, password hooks,
// dialogs), which fail the way a missing service fails on Windows.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <system_error>
#include <thread>

#include "platform/sdl/sdl.h"
#include "platform/soft/soft.h"

namespace {

constexpr uintptr_t OWN_MODULE = 0x400000;
constexpr uint32_t PLATFORM_ID_NT = 2;

std::string& CommandLine() {
    static std::string* line = new std::string;
    return *line;
}

bool windowMode = false;
int32_t windowWidth = 800;
int32_t windowHeight = 600;

struct ThreadRecord {
    std::thread thread;
    std::promise<uint32_t> ended;
    std::shared_future<uint32_t> result;
};

}  // namespace

void SdlSetCommandLine(const std::string& commandLine) { CommandLine() = commandLine; }
void SdlSetWindowMode(bool on, int32_t width, int32_t height) {
    windowMode = on;
    windowWidth = width;
    windowHeight = height;
}
bool SdlWindowMode() { return windowMode; }
int32_t SdlWindowModeWidth() { return windowWidth; }
int32_t SdlWindowModeHeight() { return windowHeight; }

// ---- process and command line ----

const char* HostGetCommandLine() { return CommandLine().c_str(); }
const char* HostCharNext(const char* p) { return *p ? p + 1 : p; }
int HostGetStartupShowState(int32_t*) { return 0; }

HostModule HostGetModuleHandle(const char* name) {
    return name ? nullptr : reinterpret_cast<HostModule>(OWN_MODULE);
}

void HostExitProcess(int32_t code) {
    SDL_Quit();
    std::fflush(stdout);
    std::fflush(stderr);
    // No static destructors: a director thread that did not stop may still be drawing.
    std::_Exit(code);
}

// A Windows NT family system as far as the saver is concerned: no password hook of its own.
int HostGetPlatformId(uint32_t* platformId) {
    *platformId = PLATFORM_ID_NT;
    return 1;
}

int HostRunGuarded(void (*body)(void*), void* context) {
    body(context);
    return 1;
}

// ---- libraries: none to load on Linux ----

HostModule HostLoadLibrary(const char*) { return nullptr; }
void* HostGetProcAddress(HostModule, const char*) { return nullptr; }
void HostFreeLibrary(HostModule) {}

// ---- dialogs: none yet, so DialogBox fails as it does for a missing template ----

// There is no configuration dialog on Linux yet: say where the settings are kept, and fail as a
// dialog that cannot be made does.
intptr_t HostDialogBox(HostModule, int32_t, HostWindow, HostDlgProc, intptr_t) {
    std::fprintf(stderr, "kelvarrow-saver: no settings dialog on Linux; edit %s\n",
                 SoftProfilePath("KELVRSS.INI").c_str());
    return -1;
}
void HostInitCommonControls() {}
int HostEndDialog(HostWindow, intptr_t) { return 0; }
HostWindow HostGetDlgItem(HostWindow, int32_t) { return nullptr; }
int HostCheckDlgButton(HostWindow, int32_t, uint32_t) { return 0; }
uint32_t HostIsDlgButtonChecked(HostWindow, int32_t) { return 0; }
intptr_t HostSendDlgItemMessage(HostWindow, int32_t, uint32_t, uintptr_t, intptr_t) { return 0; }
int HostSetDlgItemText(HostWindow, int32_t, const char*) { return 0; }
int HostMessageBox(HostWindow, const char*, const char*, uint32_t) { return 0; }

// ---- time, threads, debug output ----

uint32_t HostTimeGetTime() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

uint32_t HostGetTickCount() { return HostTimeGetTime(); }

void HostSleep(uint32_t ms) {
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Diagnostics only for those who ask for them, so users' terminals stay clean.
void HostDebugOutput(const char* text) {
    static const bool wanted = std::getenv("KELVARROW_DEBUG") != nullptr;
    if (wanted) std::fputs(text, stderr);
}

HostThread HostCreateThread(HostThreadProc body, void* arg) {
    auto* record = new ThreadRecord;
    record->result = record->ended.get_future().share();
    try {
        record->thread = std::thread([record, body, arg] { record->ended.set_value(body(arg)); });
    } catch (const std::system_error&) {
        delete record;
        return nullptr;
    }
    return reinterpret_cast<HostThread>(record);
}

int HostWaitThread(HostThread thread, uint32_t timeoutMs) {
    auto* record = reinterpret_cast<ThreadRecord*>(thread);
    return record->result.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready;
}

// A thread cannot be killed safely here; it is left to run out on its own.
void HostTerminateThread(HostThread, uint32_t) {}

void HostCloseThread(HostThread thread) {
    auto* record = reinterpret_cast<ThreadRecord*>(thread);
    if (record->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        record->thread.join();
        delete record;
    } else {
        record->thread.detach();  // the record stays with the thread that still uses it
    }
}

// ---- desktop state: no registry; the desktop's own saver is kept off by SDL ----

void HostSetScreenSaverRunning(int) {}
int HostRegOpenUserKey(const char*, HostRegKey*) { return 0; }
int HostRegQueryValue(HostRegKey, const char*, void*, uint32_t*) { return 0; }
void HostRegCloseKey(HostRegKey) {}

std::string SoftProfilePath(const char* file) { return SoftUserProfileDirectory() + "/" + file; }

// ---- resources compiled into the program ----

HostResource HostFindResource(HostModule, const char* name, const char* type) {
    return reinterpret_cast<HostResource>(const_cast<EmbeddedResource*>(FindEmbeddedResource(name, type)));
}
