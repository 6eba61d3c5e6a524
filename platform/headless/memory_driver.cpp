// The memory driver: pictures stay in the window system's surfaces, the clock is virtual, input
// comes from the script, debug output is kept, and ending the process ends the run with an
// exception the caller catches.
#include <algorithm>
#include <mutex>

#include "platform/headless/headless.h"
#include "platform/headless/virtual_time.h"
#include "platform/soft/world.h"

namespace {

// A scripted input. `at` is the virtual millisecond it is due; `order` breaks ties, so events due
// at the same millisecond run in the order HeadlessAt added them.
struct Event {
    uint32_t at;
    uint64_t order;
    std::function<void()> action;
};

// State shared by the driver's callbacks and the Headless* calls, always read and written under
// `lock`; HeadlessReset restores the defaults below.
struct Memory {
    std::mutex lock;
    std::vector<Event> events;
    uint64_t eventOrder = 0;
    int32_t screenWidth = 800, screenHeight = 600;
    int32_t screenDpi = 96;
    std::string debugText;
};

// Allocated once and never deleted, so no destructor runs for it when the process ends.
Memory& M() {
    static auto* memory = new Memory;
    return *memory;
}

// The earliest scripted event; events.end() when there is none. The lock must be held.
std::vector<Event>::iterator FirstEvent() {
    // A linear scan for the earliest (at, order) pair. For example, with (5, 2), (3, 1) and (5, 0)
    // it picks (3, 1); among the two due at 5, order 0 comes first.
    return std::min_element(M().events.begin(), M().events.end(), [](const Event& a, const Event& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
}

// A thread joins the virtual clock before it is started and binds to its record when it begins, so
// the clock cannot move past a thread that has not run yet.
void* ThreadJoining() { return VirtualJoin(); }
void ThreadBegins(void* token) { VirtualBind(static_cast<VirtualThread*>(token)); }
void ThreadEnds(void* token) { VirtualLeave(static_cast<VirtualThread*>(token)); }
uint64_t Now() { return VirtualNow(); }
bool WaitUntil(uint64_t wakeAt, const std::function<bool()>& done) { return VirtualWaitUntil(wakeAt, done); }

const SoftClock virtualClock{Now, WaitUntil, VirtualNotify, ThreadJoining, ThreadBegins, ThreadEnds};

// Surfaces always open and nothing is shown: the pictures stay in the window DCs for reading back.
bool OpenSurface(HostWindow, const char*, int32_t, int32_t) { return true; }
void CloseSurface(HostWindow) {}
uint64_t Present() { return SOFT_FOREVER; }
void Nothing() {}

bool ScreenSize(int32_t* width, int32_t* height) {
    std::lock_guard<std::mutex> lock(M().lock);
    *width = M().screenWidth;
    *height = M().screenHeight;
    return true;
}

int32_t ScreenDpi() {
    std::lock_guard<std::mutex> lock(M().lock);
    return M().screenDpi;
}

// One scripted event at a time, so what it posts is handled before the next one runs.
bool DeliverInput(uint64_t limit) {
    std::function<void()> action;
    {
        std::lock_guard<std::mutex> lock(M().lock);
        auto first = FirstEvent();
        // An event runs only once it is due by both the caller's limit and the virtual clock. With
        // the clock at 100 and a limit of 50, an event at 60 waits and one at 40 runs.
        if (first == M().events.end() || first->at > std::min(limit, VirtualNow())) return false;
        // The action is taken out and erased before the lock drops and it runs, so the action may
        // call HeadlessAt, which takes the same lock.
        action = std::move(first->action);
        M().events.erase(first);
    }
    action();
    return true;
}

bool WaitInput(uint64_t wakeAt, const std::function<bool()>& woken) {
    {
        std::lock_guard<std::mutex> lock(M().lock);
        auto first = FirstEvent();
        // The wait is cut short at the next scripted event, so the clock jumps there: asked for
        // 1000 with an event at 250, it wakes at 250.
        if (first != M().events.end()) wakeAt = std::min<uint64_t>(wakeAt, first->at);
    }
    return VirtualWaitUntil(wakeAt, woken);
}

bool NoCursor(HostPoint*) { return false; }
void NoWindow(HostWindow) {}

void DebugOutput(const char* text) {
    std::lock_guard<std::mutex> lock(M().lock);
    M().debugText += text;
}

// Ending the process throws instead, so the run unwinds to whoever catches HeadlessExit.
[[noreturn]] void ExitProcess(int32_t code) { throw HeadlessExit{code}; }

const SoftDriver memoryDriver{
    .clock = &virtualClock,
    .openSurface = OpenSurface,
    .closeSurface = CloseSurface,
    .present = Present,
    .surfaceDrawn = Nothing,
    .screenSize = ScreenSize,
    .screenDpi = ScreenDpi,
    .pollInput = Nothing,
    .deliverInput = DeliverInput,
    .waitInput = WaitInput,
    .wake = Nothing,
    .cursorPosition = NoCursor,
    .hideCursor = Nothing,
    .raise = NoWindow,
    .debugOutput = DebugOutput,
    .exitProcess = ExitProcess,
    .showsDialogs = true,
};

}  // namespace

// Memory state is cleared first, then the soft world starts on this driver and keeps its log. The
// cursor goes to the centre of the default 800 x 600 screen, and the clock restarts at 0 with the
// calling thread as its only thread.
void HeadlessReset() {
    {
        std::lock_guard<std::mutex> lock(M().lock);
        M().events.clear();
        M().screenWidth = 800;
        M().screenHeight = 600;
        M().screenDpi = 96;
        M().debugText.clear();
    }
    SoftStart(&memoryDriver);
    {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        SoftWorldRecord().keepLog = true;
    }
    SoftSetCursor(HostPoint{400, 300});
    VirtualReset(0);
}

void HeadlessSetScreenSize(int32_t width, int32_t height) {
    std::lock_guard<std::mutex> lock(M().lock);
    M().screenWidth = width;
    M().screenHeight = height;
}

void HeadlessSetScreenDpi(int32_t dpi) {
    std::lock_guard<std::mutex> lock(M().lock);
    M().screenDpi = dpi;
}

void HeadlessAt(uint32_t ms, std::function<void()> action) {
    std::lock_guard<std::mutex> lock(M().lock);
    // eventOrder is never reset; only the relative order of events matters, so it can keep growing
    // across runs.
    M().events.push_back(Event{ms, M().eventOrder++, std::move(action)});
}

std::string HeadlessDebugText() {
    std::lock_guard<std::mutex> lock(M().lock);
    return M().debugText;
}

void HeadlessForgetLogs() {
    {
        std::lock_guard<std::mutex> lock(M().lock);
        // Swapping with an empty string frees the buffer, which clear() would keep.
        std::string().swap(M().debugText);  // its memory too
    }
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorld& world = SoftWorldRecord();
    // The same swap releases the capacity of the posted queues and the default-processed record.
    std::map<uintptr_t, std::vector<HostMessage>>().swap(world.posted);
    std::vector<HostMessage>().swap(world.defaultProcessed);
}

// Truncated to 32 bits, so it wraps at 2^32 like HostTimeGetTime.
uint32_t HeadlessNow() { return static_cast<uint32_t>(VirtualNow()); }
void HeadlessSetClock(uint32_t ms) { VirtualSetNow(ms); }
