// Windows, messages, time, threads, libraries, registry and resources of the headless world.
#include "platform/headless/headless.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/headless/dialog_templates.h"
#include "platform/headless/virtual_time.h"
#include "platform/soft/soft.h"

namespace {

constexpr char SAVER_CLASS[] = "WindowsScreenSaverClass";
constexpr uintptr_t FIRST_WINDOW = 0x1000;
constexpr uintptr_t OWN_MODULE = 0x400000;
constexpr intptr_t STALLED_EXIT = -999;

struct Window {
    std::string className;
    std::string title;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    HostWindow parent = nullptr;
    HostWndProc proc = nullptr;
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool alive = true;
    bool needsPaint = false;
    // Dialogs and their controls
    int32_t id = 0;
    uint32_t checked = 0;
    int32_t rangeMin = 0, rangeMax = 100, position = 0;
    bool dialogEnded = false;
    intptr_t dialogResult = 0;
};

struct Timer {
    HostWindow window;
    uintptr_t id;
    uint32_t period;
    uint32_t due;
};

struct Event {
    uint32_t at;
    uint64_t order;
    std::function<void()> action;
};

struct Library {
    std::map<std::string, void*> functions;
    bool preloaded = false;
    int32_t refs = 0;
    int32_t loads = 0;
    uintptr_t handle = 0;
};

struct Resource {
    std::string type;
    std::string name;
    std::vector<uint8_t> data;
    bool hidden = false;
    EmbeddedResource view{};
};

struct World {
    std::map<uintptr_t, Window> windows;
    uintptr_t nextWindow = FIRST_WINDOW;
    std::vector<HostWindowClass> classes;
    std::deque<HostMessage> queue;
    std::map<uintptr_t, std::vector<HostMessage>> posted;
    std::vector<HostMessage> defaultProcessed;
    bool quitPosted = false;
    int32_t quitCode = 0;
    std::vector<Timer> timers;
    std::vector<Event> events;
    uint64_t eventOrder = 0;
    bool stalled = false;

    std::string commandLine;
    bool showGiven = false;
    int32_t show = 0;
    bool versionWorks = true;
    uint32_t platformId = 2;
    int32_t screenWidth = 800, screenHeight = 600;
    std::string profileDirectory;
    HostPoint cursor{400, 300};
    int32_t cursorHides = 0;
    HostWindow foreground = nullptr;

    std::map<std::string, Library> libraries;  // by upper-case name
    uintptr_t nextLibrary = 0x70000000;
    std::map<std::string, std::map<std::string, std::vector<uint8_t>>> registry;  // upper-case key, name
    int32_t registryOpens = 0;
    std::vector<int32_t> saverRunningCalls;
    std::deque<Resource> resources;  // deque: views into it stay put
    std::vector<HeadlessMessageBoxInfo> messageBoxes;
};

std::recursive_mutex worldLock;
World world;
// Bumped whenever a message is posted, so a loop waiting for its next event notices new work.
std::atomic<uint64_t> postings{0};
std::mutex debugLock;
std::string debugText;

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

uintptr_t Id(HostWindow window) { return reinterpret_cast<uintptr_t>(window); }
HostWindow Handle(uintptr_t id) { return reinterpret_cast<HostWindow>(id); }

Window* Find(HostWindow window) {
    auto it = world.windows.find(Id(window));
    return it == world.windows.end() || !it->second.alive ? nullptr : &it->second;
}

uint32_t Now() { return static_cast<uint32_t>(VirtualNow()); }

enum class Next { Nothing, Wait, Event, Timer };

// Takes the earliest scripted event or fires the earliest timer once the clock has reached it;
// before that, *due is when to wait for. The event's action is handed back to run outside the lock.
Next TakeNextEvent(std::function<void()>* action, HostMessage* timerMessage, uint32_t* due) {
    auto firstEvent = std::min_element(world.events.begin(), world.events.end(), [](const Event& a, const Event& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    auto firstTimer = std::min_element(world.timers.begin(), world.timers.end(),
                                       [](const Timer& a, const Timer& b) { return a.due < b.due; });
    const bool haveEvent = firstEvent != world.events.end();
    const bool haveTimer = firstTimer != world.timers.end();
    if (!haveEvent && !haveTimer) return Next::Nothing;

    const bool eventFirst = haveEvent && (!haveTimer || firstEvent->at <= firstTimer->due);
    *due = eventFirst ? firstEvent->at : firstTimer->due;
    if (*due > Now()) return Next::Wait;
    if (eventFirst) {
        *action = std::move(firstEvent->action);
        world.events.erase(firstEvent);
        return Next::Event;
    }
    *timerMessage = HostMessage{firstTimer->window, MSG_TIMER, firstTimer->id, 0};
    firstTimer->due = Now() + firstTimer->period;
    return Next::Timer;
}

}  // namespace

// ---- control ----

void HeadlessReset() {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world = World{};
    HeadlessResetSurfaces();
    VirtualReset(0);
    std::lock_guard<std::mutex> debug(debugLock);
    debugText.clear();
}

void HeadlessSetCommandLine(const std::string& commandLine) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world.commandLine = commandLine;
}

void HeadlessSetStartupShowState(bool given, int32_t show) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world.showGiven = given;
    world.show = show;
}

void HeadlessSetPlatform(bool queryWorks, uint32_t platformId) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world.versionWorks = queryWorks;
    world.platformId = platformId;
}

void HeadlessSetScreenSize(int32_t width, int32_t height) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world.screenWidth = width;
    world.screenHeight = height;
}

void HeadlessSetProfileDirectory(const std::string& directory) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world.profileDirectory = directory;
}

HostWindow HeadlessCreateForeignWindow(int32_t width, int32_t height, uintptr_t id) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    if (id == 0) id = world.nextWindow++;
    Window window;
    window.className = "ForeignWindow";
    window.width = width;
    window.height = height;
    world.windows[id] = window;
    return Handle(id);
}

void HeadlessSetForeground(HostWindow window) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world.foreground = window;
}

void HeadlessSetClock(uint32_t ms) { VirtualSetNow(ms); }

void HeadlessSetCursor(int32_t x, int32_t y) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world.cursor = HostPoint{x, y};
}

void HeadlessAddLibrary(const std::string& name, const std::map<std::string, void*>& functions, bool preloaded) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    Library& library = world.libraries[Upper(name)];
    library.functions = functions;
    library.preloaded = preloaded;
    library.handle = world.nextLibrary;
    world.nextLibrary += 0x10000;
}

void HeadlessSetRegistryValue(const std::string& key, const std::string& name, const std::vector<uint8_t>& data) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world.registry[Upper(key)][Upper(name)] = data;
}

void HeadlessAddResource(const std::string& type, const std::string& name, const std::vector<uint8_t>& data) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world.resources.push_front(Resource{type, name, data, false, {}});
    Resource& added = world.resources.front();
    added.view = EmbeddedResource{added.type.c_str(), added.name.c_str(), added.data.data(),
                                  static_cast<uint32_t>(added.data.size())};
}

void HeadlessHideResource(const std::string& type, const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world.resources.push_front(Resource{type, name, {}, true, {}});
}

void HeadlessAt(uint32_t ms, std::function<void()> action) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world.events.push_back(Event{ms, world.eventOrder++, std::move(action)});
}

void HeadlessPostToSaverAt(uint32_t ms, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    HeadlessAt(ms, [=] {
        if (HostWindow saver = HeadlessSaverWindow()) HostPostMessage(saver, message, wParam, lParam);
    });
}

void HeadlessKeyAt(uint32_t ms, uint32_t virtualKey) { HeadlessPostToSaverAt(ms, MSG_KEYDOWN, virtualKey, 1); }

void HeadlessMouseMoveAt(uint32_t ms, int32_t x, int32_t y) {
    HeadlessAt(ms, [=] {
        HeadlessSetCursor(x, y);
        if (HostWindow saver = HeadlessSaverWindow()) {
            HostPostMessage(saver, MSG_MOUSEMOVE, 0, static_cast<intptr_t>((y & 0xFFFF) << 16 | (x & 0xFFFF)));
        }
    });
}

uint32_t HeadlessNow() { return Now(); }

HostWindow HeadlessSaverWindow() {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    for (auto& [id, window] : world.windows) {
        if (window.alive && strcasecmp(window.className.c_str(), SAVER_CLASS) == 0) return Handle(id);
    }
    return nullptr;
}

std::string HeadlessDebugText() {
    std::lock_guard<std::mutex> debug(debugLock);
    return debugText;
}

bool HeadlessStalled() { return world.stalled; }
int32_t HeadlessCursorHides() { return world.cursorHides; }

int32_t HeadlessScreenSaverRunning() {
    return world.saverRunningCalls.empty() ? -1 : world.saverRunningCalls.back();
}

std::vector<int32_t> HeadlessScreenSaverRunningCalls() { return world.saverRunningCalls; }
int32_t HeadlessRegistryOpens() { return world.registryOpens; }

int32_t HeadlessLibraryLoads(const std::string& name) {
    auto it = world.libraries.find(Upper(name));
    return it == world.libraries.end() ? 0 : it->second.loads;
}

int32_t HeadlessLibraryRefs(const std::string& name) {
    auto it = world.libraries.find(Upper(name));
    return it == world.libraries.end() ? 0 : it->second.refs;
}

bool HeadlessWindowInfoOf(HostWindow handle, HeadlessWindowInfo* info) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    auto it = world.windows.find(Id(handle));
    if (it == world.windows.end()) return false;
    const Window& w = it->second;
    *info = HeadlessWindowInfo{w.className, w.title, w.style,  w.exStyle, w.parent,
                               w.x,         w.y,     w.width, w.height,  w.alive};
    return true;
}

std::vector<HostMessage> HeadlessPostedTo(HostWindow window) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    return world.posted[Id(window)];
}

std::vector<HostMessage> HeadlessDefaultProcessed() {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    return world.defaultProcessed;
}

// ---- process and command line ----

const char* HostGetCommandLine() { return world.commandLine.c_str(); }
const char* HostCharNext(const char* p) { return *p ? p + 1 : p; }

int HostGetStartupShowState(int32_t* show) {
    if (!world.showGiven) return 0;
    *show = world.show;
    return 1;
}

HostModule HostGetModuleHandle(const char* name) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    if (!name) return reinterpret_cast<HostModule>(OWN_MODULE);
    auto it = world.libraries.find(Upper(name));
    if (it == world.libraries.end() || (!it->second.preloaded && it->second.refs == 0)) return nullptr;
    return reinterpret_cast<HostModule>(it->second.handle);
}

void HostExitProcess(int32_t code) { throw HeadlessExit{code}; }

int HostGetPlatformId(uint32_t* platformId) {
    if (!world.versionWorks) return 0;
    *platformId = world.platformId;
    return 1;
}

int HostRunGuarded(void (*body)(void*), void* context) {
    try {
        body(context);
    } catch (const HeadlessFault&) {
        return 0;
    }
    return 1;
}

// ---- libraries ----

HostModule HostLoadLibrary(const char* name) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    auto it = world.libraries.find(Upper(name));
    if (it == world.libraries.end()) return nullptr;
    ++it->second.refs;
    ++it->second.loads;
    return reinterpret_cast<HostModule>(it->second.handle);
}

void* HostGetProcAddress(HostModule module, const char* name) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    for (auto& [libraryName, library] : world.libraries) {
        if (library.handle != reinterpret_cast<uintptr_t>(module)) continue;
        auto fn = library.functions.find(name);
        return fn == library.functions.end() ? nullptr : fn->second;
    }
    return nullptr;
}

void HostFreeLibrary(HostModule module) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    for (auto& [libraryName, library] : world.libraries) {
        if (library.handle == reinterpret_cast<uintptr_t>(module) && library.refs > 0) --library.refs;
    }
}

// ---- windows and messages ----

int HostRegisterClass(const HostWindowClass* windowClass) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    for (const HostWindowClass& known : world.classes) {
        if (strcasecmp(known.className, windowClass->className) == 0) return 0;  // already registered
    }
    world.classes.push_back(*windowClass);
    return 1;
}

HostWindow HostCreateWindow(uint32_t exStyle, const char* className, const char* title, uint32_t style, int32_t x,
                            int32_t y, int32_t width, int32_t height, HostWindow parent, HostModule) {
    HostWndProc proc = nullptr;
    uintptr_t id = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(worldLock);
        for (const HostWindowClass& known : world.classes) {
            if (strcasecmp(known.className, className) == 0) proc = known.proc;
        }
        if (!proc || (parent && !Find(parent))) return nullptr;
        id = world.nextWindow++;
        Window window;
        window.className = className;
        window.title = title ? title : "";
        window.style = style;
        window.exStyle = exStyle;
        window.parent = parent;
        window.proc = proc;
        window.x = x;
        window.y = y;
        window.width = width;
        window.height = height;
        world.windows[id] = window;
    }
    const HostWindow handle = Handle(id);
    if (proc(handle, MSG_CREATE, 0, 0) == -1) {
        HostDestroyWindow(handle);
        return nullptr;
    }
    if (!Find(handle)) return nullptr;  // destroyed while it was being created
    if (style & 0x10000000) {           // WS_VISIBLE
        proc(handle, MSG_SHOWWINDOW, 1, 0);
        if (Window* window = Find(handle)) window->needsPaint = true;
    }
    return Find(handle) ? handle : nullptr;
}

namespace {

// Window procedures run without the world's lock: a destroy handler may wait for a thread that
// itself needs the world.
void DestroyTree(uintptr_t id) {
    HostWndProc proc = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(worldLock);
        Window* window = Find(Handle(id));
        if (!window) return;
        proc = window->proc;
    }
    if (proc) proc(Handle(id), MSG_DESTROY, 0, 0);
    std::vector<uintptr_t> children;
    {
        std::lock_guard<std::recursive_mutex> lock(worldLock);
        Window* window = Find(Handle(id));
        if (!window) return;
        window->alive = false;
        for (auto& [childId, child] : world.windows) {
            if (child.alive && child.parent == Handle(id)) children.push_back(childId);
        }
        std::erase_if(world.timers, [&](const Timer& t) { return t.window == Handle(id); });
        std::erase_if(world.queue, [&](const HostMessage& m) { return m.window == Handle(id); });
        if (world.foreground == Handle(id)) world.foreground = nullptr;
    }
    for (uintptr_t child : children) DestroyTree(child);
}

}  // namespace

int HostDestroyWindow(HostWindow window) {
    if (!HostIsWindow(window)) return 0;
    DestroyTree(Id(window));
    return 1;
}

int HostIsWindow(HostWindow window) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    return Find(window) != nullptr;
}

HostWindow HostWindowFromNumber(uintptr_t number) { return Handle(number); }

HostWindow HostFindWindow(const char* className, const char* title) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    for (auto& [id, window] : world.windows) {
        if (window.alive && strcasecmp(window.className.c_str(), className) == 0 && window.title == title) {
            return Handle(id);
        }
    }
    return nullptr;
}

HostWindow HostGetForegroundWindow() { return world.foreground; }

int HostSetForegroundWindow(HostWindow window) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    if (!Find(window)) return 0;
    world.foreground = window;
    return 1;
}

HostWindow HostGetParent(HostWindow window) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    const Window* found = Find(window);
    return found ? found->parent : nullptr;
}

int HostGetClientRect(HostWindow window, HostRect* rect) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    const Window* found = Find(window);
    if (!found) return 0;
    *rect = HostRect{0, 0, found->width, found->height};
    return 1;
}

int HostGetSystemMetric(int32_t index) {
    if (index == 0) return world.screenWidth;
    if (index == 1) return world.screenHeight;
    return 0;
}

int HostGetMessage(HostMessage* message) {
    for (;;) {
        std::unique_lock<std::recursive_mutex> lock(worldLock);
        if (!world.queue.empty()) {
            *message = world.queue.front();
            world.queue.pop_front();
            return 1;
        }
        if (world.quitPosted) {
            world.quitPosted = false;
            *message = HostMessage{nullptr, MSG_QUIT, static_cast<uintptr_t>(world.quitCode), 0};
            return 0;
        }
        for (auto& [id, window] : world.windows) {
            if (window.alive && window.needsPaint) {
                *message = HostMessage{Handle(id), MSG_PAINT, 0, 0};
                return 1;
            }
        }
        std::function<void()> action;
        uint32_t due = 0;
        switch (TakeNextEvent(&action, message, &due)) {
        case Next::Nothing:
        case Next::Wait: {
            const bool nothing = world.events.empty() && world.timers.empty();
            const uint64_t seen = postings.load();
            lock.unlock();
            // Nothing can ever happen again: end the loop instead of hanging the test.
            if (!VirtualWaitUntil(nothing ? VIRTUAL_FOREVER : due, [seen] { return postings.load() != seen; })) {
                world.stalled = true;
                *message = HostMessage{nullptr, MSG_QUIT, static_cast<uintptr_t>(STALLED_EXIT), 0};
                return 0;
            }
            break;
        }
        case Next::Event:
            lock.unlock();
            action();
            break;
        case Next::Timer:
            return 1;
        }
    }
}

void HostTranslateMessage(const HostMessage*) {}

intptr_t HostDispatchMessage(const HostMessage* message) {
    HostWndProc proc = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(worldLock);
        const Window* window = Find(message->window);
        if (!window) return 0;
        proc = window->proc;
    }
    return proc ? proc(message->window, message->message, message->wParam, message->lParam) : 0;
}

int HostPeekMessage(HostMessage* message, HostWindow window, uint32_t first, uint32_t last, uint32_t flags) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    const auto matches = [&](HostWindow target, uint32_t number) {
        return (!window || target == window) && number >= first && number <= last;
    };
    for (auto it = world.queue.begin(); it != world.queue.end(); ++it) {
        if (!matches(it->window, it->message)) continue;
        *message = *it;
        if (flags & 1) world.queue.erase(it);
        return 1;
    }
    // Timer messages exist only when asked for, as on Win32.
    for (Timer& timer : world.timers) {
        if (matches(timer.window, MSG_TIMER) && timer.due <= Now()) {
            *message = HostMessage{timer.window, MSG_TIMER, timer.id, 0};
            if (flags & 1) timer.due = Now() + timer.period;
            return 1;
        }
    }
    return 0;
}

int HostPostMessage(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    if (!Find(window)) return 0;
    world.posted[Id(window)].push_back(HostMessage{window, message, wParam, lParam});
    if (world.windows[Id(window)].proc) world.queue.push_back(HostMessage{window, message, wParam, lParam});
    postings.fetch_add(1);
    VirtualNotify();
    return 1;
}

intptr_t HostSendMessage(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    HostMessage sent{window, message, wParam, lParam};
    return HostDispatchMessage(&sent);
}

void HostPostQuitMessage(int32_t code) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world.quitPosted = true;
    world.quitCode = code;
    postings.fetch_add(1);
    VirtualNotify();
}

intptr_t HostDefWindowProc(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    {
        std::lock_guard<std::recursive_mutex> lock(worldLock);
        world.defaultProcessed.push_back(HostMessage{window, message, wParam, lParam});
    }
    switch (message) {
    case MSG_CLOSE:
        HostDestroyWindow(window);
        return 0;
    case MSG_PAINT: {
        std::lock_guard<std::recursive_mutex> lock(worldLock);
        if (Window* found = Find(window)) found->needsPaint = false;
        return 0;
    }
    default:
        return 0;
    }
}

int HostGetCursorPos(HostPoint* point) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    *point = world.cursor;
    return 1;
}

void HostHideCursor() {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    ++world.cursorHides;
}

uintptr_t HostSetTimer(HostWindow window, uintptr_t id, uint32_t periodMs) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    if (!Find(window)) return 0;
    std::erase_if(world.timers, [&](const Timer& t) { return t.window == window && t.id == id; });
    world.timers.push_back(Timer{window, id, periodMs, Now() + periodMs});
    return id;
}

int HostKillTimer(HostWindow window, uintptr_t id) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    return std::erase_if(world.timers, [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

// ---- dialogs: the templates of dialog_templates.cpp as windows of controls, run by a modal
// loop over the same script as the message loop ----

namespace {

constexpr uint32_t BUTTON_TYPE_MASK = 0xF;
constexpr uint32_t AUTO_CHECK_BOX = 0x3;
constexpr uint32_t NOTIFY_CLICKED = 0;  // BN_CLICKED
constexpr int32_t COMMAND_CANCEL = 2;   // IDCANCEL
constexpr uint32_t TRACKBAR_GETPOS = 0x0400;
constexpr uint32_t TRACKBAR_SETPOS = 0x0405;
constexpr uint32_t TRACKBAR_SETRANGE = 0x0406;

Window* FindItem(HostWindow dialog, int32_t id) {
    for (auto& [childId, child] : world.windows) {
        if (child.alive && child.parent == dialog && child.id == id && id != -1) return &child;
    }
    return nullptr;
}

int32_t ClampToRange(const Window& item, int32_t position) {
    return std::clamp(position, item.rangeMin, std::max(item.rangeMin, item.rangeMax));
}

// Makes the dialog window and its controls; nullptr when there is no such template.
HostWindow MakeDialog(int32_t templateId, HostWindow owner, HostDlgProc proc) {
    const HeadlessTemplate* dialogTemplate = FindHeadlessTemplate(templateId);
    if (!dialogTemplate) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    const uintptr_t dialogId = world.nextWindow++;
    Window dialog;
    dialog.className = "#32770";
    dialog.title = dialogTemplate->caption;
    dialog.parent = owner;
    dialog.proc = proc;
    world.windows[dialogId] = dialog;
    for (const HeadlessControl& control : dialogTemplate->controls) {
        Window item;
        item.className = control.className;
        item.title = control.text;
        item.style = control.style;
        item.parent = Handle(dialogId);
        item.id = control.id;
        world.windows[world.nextWindow++] = item;
    }
    return Handle(dialogId);
}

bool DialogEnded(HostWindow dialog) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    auto it = world.windows.find(Id(dialog));
    return it == world.windows.end() || it->second.dialogEnded || !it->second.alive;
}

}  // namespace

intptr_t HostDialogBox(HostModule, int32_t templateId, HostWindow owner, HostDlgProc proc, intptr_t param) {
    const HostWindow dialog = MakeDialog(templateId, owner, proc);
    if (!dialog) return -1;
    proc(dialog, MSG_INITDIALOG, 0, param);
    bool cancelled = false;
    while (!DialogEnded(dialog)) {
        HostMessage message;
        if (HostGetMessage(&message)) {
            HostDispatchMessage(&message);
            continue;
        }
        {
            std::lock_guard<std::recursive_mutex> lock(worldLock);
            if (!world.stalled) {
                // A quit message ends the dialog and goes on to the loop outside it.
                world.quitPosted = true;
                world.quitCode = static_cast<int32_t>(message.wParam);
                break;
            }
            // The loop runs the script's events without returning, so the dialog may have
            // ended inside it.
            const Window& record = world.windows[Id(dialog)];
            if (record.dialogEnded || !record.alive) {
                world.stalled = false;
                break;
            }
            if (cancelled) break;  // it does not end on Cancel either: the world stays stalled
            world.stalled = false;
        }
        // The script has run out: the user is done and presses Esc.
        cancelled = true;
        HeadlessCancelDialog(dialog);
    }
    intptr_t result = -1;
    {
        std::lock_guard<std::recursive_mutex> lock(worldLock);
        const Window& record = world.windows[Id(dialog)];
        if (record.dialogEnded) result = record.dialogResult;
    }
    HostDestroyWindow(dialog);
    return result;
}

void HostInitCommonControls() {}

int HostEndDialog(HostWindow dialog, intptr_t result) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    Window* record = Find(dialog);
    if (!record || record->className != "#32770") return 0;
    record->dialogEnded = true;
    record->dialogResult = result;
    postings.fetch_add(1);
    VirtualNotify();
    return 1;
}

HostWindow HostGetDlgItem(HostWindow dialog, int32_t id) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    for (auto& [childId, child] : world.windows) {
        if (child.alive && child.parent == dialog && child.id == id && id != -1) return Handle(childId);
    }
    return nullptr;
}

int HostCheckDlgButton(HostWindow dialog, int32_t id, uint32_t check) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    Window* item = FindItem(dialog, id);
    if (!item) return 0;
    item->checked = check;
    return 1;
}

uint32_t HostIsDlgButtonChecked(HostWindow dialog, int32_t id) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    const Window* item = FindItem(dialog, id);
    return item ? item->checked : 0;
}

// The trackbar's messages; others are not modelled and give 0.
intptr_t HostSendDlgItemMessage(HostWindow dialog, int32_t id, uint32_t message, uintptr_t, intptr_t lParam) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    Window* item = FindItem(dialog, id);
    if (!item) return 0;
    switch (message) {
    case TRACKBAR_GETPOS:
        return item->position;
    case TRACKBAR_SETPOS:
        item->position = ClampToRange(*item, static_cast<int32_t>(lParam));
        return 0;
    case TRACKBAR_SETRANGE:
        item->rangeMin = static_cast<int16_t>(lParam & 0xFFFF);
        item->rangeMax = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
        item->position = ClampToRange(*item, item->position);
        return 0;
    default:
        return 0;
    }
}

int HostSetDlgItemText(HostWindow dialog, int32_t id, const char* text) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    Window* item = FindItem(dialog, id);
    if (!item) return 0;
    item->title = text;
    return 1;
}

// The user reads the box and presses OK.
int HostMessageBox(HostWindow owner, const char* text, const char* caption, uint32_t type) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world.messageBoxes.push_back(HeadlessMessageBoxInfo{owner, text ? text : "", caption ? caption : "", type});
    return 1;  // IDOK
}

HostWindow HeadlessDialog() {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    for (auto it = world.windows.rbegin(); it != world.windows.rend(); ++it) {
        if (it->second.alive && it->second.className == "#32770" && !it->second.dialogEnded) return Handle(it->first);
    }
    return nullptr;
}

void HeadlessClickDlgButton(HostWindow dialog, int32_t id) {
    HostWindow button = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(worldLock);
        Window* item = FindItem(dialog, id);
        if (!item) return;
        if ((item->style & BUTTON_TYPE_MASK) == AUTO_CHECK_BOX) item->checked = item->checked ? 0 : 1;
        button = HostGetDlgItem(dialog, id);
    }
    HostSendMessage(dialog, MSG_COMMAND, NOTIFY_CLICKED << 16 | static_cast<uint32_t>(id),
                    reinterpret_cast<intptr_t>(button));
}

void HeadlessMoveSlider(HostWindow dialog, int32_t id, int32_t position, uint32_t scrollCode) {
    HostWindow slider = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(worldLock);
        Window* item = FindItem(dialog, id);
        if (!item) return;
        item->position = ClampToRange(*item, position);
        slider = HostGetDlgItem(dialog, id);
    }
    HostSendMessage(dialog, MSG_HSCROLL, scrollCode, reinterpret_cast<intptr_t>(slider));
}

void HeadlessCancelDialog(HostWindow dialog) {
    HostSendMessage(dialog, MSG_COMMAND, COMMAND_CANCEL, reinterpret_cast<intptr_t>(HostGetDlgItem(dialog, COMMAND_CANCEL)));
}

std::string HeadlessDlgItemText(HostWindow dialog, int32_t id) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    const Window* item = FindItem(dialog, id);
    return item ? item->title : std::string();
}

std::vector<HeadlessMessageBoxInfo> HeadlessMessageBoxes() {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    return world.messageBoxes;
}

// ---- time, threads, debug output ----

uint32_t HostTimeGetTime() { return Now(); }
uint32_t HostGetTickCount() { return Now(); }

void HostSleep(uint32_t ms) {
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    VirtualWaitUntil(VirtualNow() + ms);
}

void HostDebugOutput(const char* text) {
    std::lock_guard<std::mutex> debug(debugLock);
    debugText += text;
}

namespace {

struct ThreadRecord {
    std::thread thread;
    std::atomic<bool> ended{false};
};

}  // namespace

HostThread HostCreateThread(HostThreadProc body, void* arg) {
    auto* record = new ThreadRecord;
    VirtualThread* timed = VirtualJoin();
    record->thread = std::thread([record, body, arg, timed] {
        VirtualBind(timed);
        body(arg);
        record->ended = true;
        VirtualLeave(timed);
    });
    return reinterpret_cast<HostThread>(record);
}

// The timeout is virtual time, which the thread's own waits move on.
int HostWaitThread(HostThread thread, uint32_t timeoutMs) {
    auto* record = reinterpret_cast<ThreadRecord*>(thread);
    VirtualWaitUntil(VirtualNow() + timeoutMs, [record] { return record->ended.load(); });
    return record->ended.load();
}

// A thread cannot be killed here; it is left to run out on its own.
void HostTerminateThread(HostThread, uint32_t) {}

void HostCloseThread(HostThread thread) {
    auto* record = reinterpret_cast<ThreadRecord*>(thread);
    if (record->ended.load()) {
        record->thread.join();
        delete record;
    } else {
        record->thread.detach();  // the record stays with the thread that still uses it
    }
}

// ---- desktop state ----

void HostSetScreenSaverRunning(int on) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    world.saverRunningCalls.push_back(on);
}

int HostRegOpenUserKey(const char* path, HostRegKey* key) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    ++world.registryOpens;
    auto it = world.registry.find(Upper(path));
    if (it == world.registry.end()) return 0;
    *key = reinterpret_cast<HostRegKey>(&it->second);
    return 1;
}

int HostRegQueryValue(HostRegKey key, const char* name, void* data, uint32_t* size) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    auto* values = reinterpret_cast<std::map<std::string, std::vector<uint8_t>>*>(key);
    auto it = values->find(Upper(name));
    if (it == values->end()) return 0;
    const bool fits = it->second.size() <= *size;
    if (fits) std::memcpy(data, it->second.data(), it->second.size());
    *size = static_cast<uint32_t>(it->second.size());
    return fits;
}

void HostRegCloseKey(HostRegKey) {}

std::string SoftProfilePath(const char* file) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    const std::string directory = world.profileDirectory.empty() ? SoftUserProfileDirectory() : world.profileDirectory;
    return directory + "/" + file;
}

// ---- resources ----

HostResource HostFindResource(HostModule, const char* name, const char* type) {
    std::lock_guard<std::recursive_mutex> lock(worldLock);
    if (!name || reinterpret_cast<uintptr_t>(name) < 0x10000) return nullptr;
    for (const Resource& resource : world.resources) {
        if (strcasecmp(resource.name.c_str(), name) != 0 || !ResourceTypeMatches(type, resource.type.c_str())) continue;
        if (resource.hidden) return nullptr;
        return reinterpret_cast<HostResource>(const_cast<EmbeddedResource*>(&resource.view));
    }
    return reinterpret_cast<HostResource>(const_cast<EmbeddedResource*>(FindEmbeddedResource(name, type)));
}
