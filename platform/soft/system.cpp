// The system services of the window system: the world's start, the command line and process,
// libraries and registry values (a table the world is given: none on Linux), time and threads on
// the driver's clock, debug output, and where settings files live.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/soft/world.h"

namespace {

// State of one thread made by HostCreateThread, whose address is the HostThread handle; only the
// thread itself sets ended, when its body returns, and other threads read it.
struct ThreadRecord {
    std::thread thread;
    std::atomic<bool> ended{false};
};

}  // namespace

std::atomic<uint64_t> SoftPostings{0};

// Recursive, because locked calls lock again on the same thread: SoftCloseAll holds it while
// SoftShownWindows and SoftQueueInput each take it once more.
std::recursive_mutex& SoftWorldLock() {
    static auto* lock = new std::recursive_mutex;  // never destroyed: threads may outlive main
    return *lock;
}

SoftWorld& SoftWorldRecord() {
    static auto* world = new SoftWorld;
    return *world;
}

// Resets the whole world and keeps only the driver, so a command line, libraries or registry
// values given before this call are wiped and must be set after it.
void SoftStart(const SoftDriver* driver) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorld& world = SoftWorldRecord();
    for (auto& [id, window] : world.windows) SoftDeleteWindowDC(window.dc);
    world = SoftWorld{};
    world.driver = driver;
}

const SoftDriver& SoftActiveDriver() { return *SoftWorldRecord().driver; }

// Goes through unsigned char so bytes above 127 never reach toupper as negative values; library,
// registry and value names are all looked up in this form, so "abc.dll" and "ABC.DLL" find the
// same entry.
std::string SoftUpper(std::string text) {
    for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

// The driver's millisecond clock cut to 32 bits, so the value wraps to 0 after 4294967295.
uint32_t SoftNow() { return static_cast<uint32_t>(SoftActiveDriver().clock->now()); }

void SoftSetCommandLine(const std::string& commandLine) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorldRecord().commandLine = commandLine;
}

void SoftSetProfileDirectory(const std::string& directory) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorldRecord().profileDirectory = directory;
}

// With no directory set, the user's profile directory is used; a set "/tmp/p" with file "a.ini"
// gives "/tmp/p/a.ini".
std::string SoftProfilePath(const char* file) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    const std::string& directory = SoftWorldRecord().profileDirectory;
    return (directory.empty() ? SoftUserProfileDirectory() : directory) + "/" + file;
}

// ---- process and command line ----

const char* HostGetCommandLine() { return SoftWorldRecord().commandLine.c_str(); }
const char* HostCharNext(const char* p) { return *p ? p + 1 : p; }

int HostGetStartupShowState(int32_t* show) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    if (!SoftWorldRecord().showGiven) return 0;
    *show = SoftWorldRecord().show;
    return 1;
}

HostModule HostGetModuleHandle(const char* name) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    if (!name) return reinterpret_cast<HostModule>(SOFT_OWN_MODULE);
    const SoftWorld& world = SoftWorldRecord();
    auto it = world.libraries.find(SoftUpper(name));
    // A known library counts as loaded only if it was preloaded or still has loads not yet freed.
    if (it == world.libraries.end() || (!it->second.preloaded && it->second.refs == 0)) return nullptr;
    return reinterpret_cast<HostModule>(it->second.handle);
}

void HostExitProcess(int32_t code) {
    SoftActiveDriver().exitProcess(code);
    std::abort();  // a driver's exit never comes back
}

int HostGetPlatformId(uint32_t* platformId) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    if (!SoftWorldRecord().versionWorks) return 0;
    *platformId = SoftWorldRecord().platformId;
    return 1;
}

int HostRunGuarded(void (*body)(void*), void* context) {
    try {
        body(context);
    } catch (const SoftFault&) {
        return 0;
    }
    return 1;
}

// ---- libraries ----

HostModule HostLoadLibrary(const char* name) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorld& world = SoftWorldRecord();
    auto it = world.libraries.find(SoftUpper(name));
    if (it == world.libraries.end()) return nullptr;
    // refs comes back down in HostFreeLibrary, while loads only grows and counts every load made.
    ++it->second.refs;
    ++it->second.loads;
    return reinterpret_cast<HostModule>(it->second.handle);
}

void* HostGetProcAddress(HostModule module, const char* name) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    // Finds the library by handle, then the function by its name exactly as given: unlike library
    // names, function names are not upper-cased.
    for (auto& [libraryName, library] : SoftWorldRecord().libraries) {
        if (library.handle != reinterpret_cast<uintptr_t>(module)) continue;
        auto fn = library.functions.find(name);
        return fn == library.functions.end() ? nullptr : fn->second;
    }
    return nullptr;
}

void HostFreeLibrary(HostModule module) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    for (auto& [libraryName, library] : SoftWorldRecord().libraries) {
        // refs stops at 0, so extra frees are ignored; at 0 a library that was not preloaded is no
        // longer found by HostGetModuleHandle.
        if (library.handle == reinterpret_cast<uintptr_t>(module) && library.refs > 0) --library.refs;
    }
}

// ---- time, threads, debug output ----

uint32_t HostTimeGetTime() { return SoftNow(); }
uint32_t HostGetTickCount() { return SoftNow(); }

void HostSleep(uint32_t ms) {
    // A zero sleep only gives up the rest of the time slice; any other value waits that many
    // milliseconds on the driver's clock, with an empty condition passed.
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    const SoftClock& clock = *SoftActiveDriver().clock;
    clock.waitUntil(clock.now() + ms, {});
}

void HostDebugOutput(const char* text) { SoftActiveDriver().debugOutput(text); }

void SoftDebugToStderr(const char* text) {
    static const bool wanted = std::getenv("KELVARROW_DEBUG") != nullptr;
    if (wanted) std::fputs(text, stderr);
}

HostThread HostCreateThread(HostThreadProc body, void* arg) {
    const SoftClock* clock = SoftActiveDriver().clock;
    auto* record = new ThreadRecord;
    // The clock is told of the thread before it starts, and a failed start calls threadEnds, so
    // each threadJoining is matched by one threadEnds.
    void* token = clock->threadJoining();
    try {
        record->thread = std::thread([record, body, arg, clock, token] {
            clock->threadBegins(token);
            body(arg);
            // ended is set before threadEnds and notify, so a waiter woken by them already sees
            // it.
            record->ended = true;
            clock->threadEnds(token);
            clock->notify();
        });
    } catch (const std::system_error&) {
        clock->threadEnds(token);
        delete record;
        return nullptr;
    }
    return reinterpret_cast<HostThread>(record);
}

// The timeout is on the driver's clock, which the thread's own waits may move on.
int HostWaitThread(HostThread thread, uint32_t timeoutMs) {
    auto* record = reinterpret_cast<ThreadRecord*>(thread);
    const SoftClock& clock = *SoftActiveDriver().clock;
    clock.waitUntil(clock.now() + timeoutMs, [record] { return record->ended.load(); });
    return record->ended.load();
}

// A thread cannot be killed safely here; it is left to run out on its own.
void HostTerminateThread(HostThread, uint32_t) {}

void HostCloseThread(HostThread thread) {
    auto* record = reinterpret_cast<ThreadRecord*>(thread);
    // An ended thread is joined, which waits at most for the few steps left after ended was set,
    // and then its record is freed.
    if (record->ended.load()) {
        record->thread.join();
        delete record;
    } else {
        record->thread.detach();  // the record stays with the thread that still uses it
    }
}

// ---- desktop state: what the world was given ----

void HostSetScreenSaverRunning(int on) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorldRecord().saverRunningCalls.push_back(on);
}

int HostRegOpenUserKey(const char* path, HostRegKey* key) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorld& world = SoftWorldRecord();
    ++world.registryOpens;
    auto it = world.registry.find(SoftUpper(path));
    if (it == world.registry.end()) return 0;
    *key = reinterpret_cast<HostRegKey>(&it->second);
    return 1;
}

int HostRegQueryValue(HostRegKey key, const char* name, void* data, uint32_t* size) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    auto* values = reinterpret_cast<std::map<std::string, std::vector<uint8_t>>*>(key);
    auto it = values->find(SoftUpper(name));
    if (it == values->end()) return 0;
    // Copies only when the whole value fits, but *size always becomes the value's length: a 4-byte
    // buffer for an 8-byte value returns 0, copies nothing and sets *size to 8.
    const bool fits = it->second.size() <= *size;
    if (fits) std::memcpy(data, it->second.data(), it->second.size());
    *size = static_cast<uint32_t>(it->second.size());
    return fits;
}

void HostRegCloseKey(HostRegKey) {}
