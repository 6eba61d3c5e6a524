// Window classes and windows: making, destroying, finding them, their own DCs, the foreground,
// the cursor, and what the driver tells of them.
#include <strings.h>

#include <algorithm>
#include <utility>

#include "platform/soft/world.h"

namespace {

// wParam of MSG_ACTIVATEAPP when the program gains focus; a loss sends 0.
constexpr uint32_t MSG_ACTIVATE_ON = 1;

// Given to each window's DC, so any drawing tells the driver there is a new picture to present.
void SurfaceDrawn(void*) { SoftActiveDriver().surfaceDrawn(); }

// The first registered class whose name matches ignoring case; the lock must be held.
HostWndProc ProcOfClass(const char* className) {
    for (const SoftWindowClass& known : SoftWorldRecord().classes) {
        if (strcasecmp(known.name.c_str(), className) == 0) return known.proc;
    }
    return nullptr;
}

// A window the driver shows: top level, or inside another program's window.
bool ShownByDriver(const SoftWindow& window) {
    if (!window.parent) return true;
    const SoftWindow* parent = SoftFindWindow(window.parent);
    // A child whose parent is dead or unknown is not shown by the driver.
    return parent && parent->foreign;
}

// MSG_DESTROY runs with the lock released, and the window is looked up again afterwards because
// the handler may already have destroyed it. The record stays in the map, marked dead and keeping
// its DC, while its timers, queued messages and foreground status are dropped. Direct children are
// gathered under the lock and destroyed once the driver's surface is closed, so each child gets
// MSG_DESTROY after its parent.
void DestroyTree(uintptr_t id) {
    HostWndProc proc = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        SoftWindow* window = SoftFindWindow(SoftHandle(id));
        if (!window) return;
        proc = window->proc;
    }
    if (proc) proc(SoftHandle(id), MSG_DESTROY, 0, 0);
    std::vector<uintptr_t> children;
    bool shown = false;
    {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        SoftWorld& world = SoftWorldRecord();
        SoftWindow* window = SoftFindWindow(SoftHandle(id));
        if (!window) return;
        window->alive = false;
        shown = std::exchange(window->shown, false);
        for (auto& [childId, child] : world.windows) {
            if (child.alive && child.parent == SoftHandle(id)) children.push_back(childId);
        }
        std::erase_if(world.timers, [&](const SoftTimer& t) { return t.window == SoftHandle(id); });
        std::erase_if(world.queue, [&](const HostMessage& m) { return m.window == SoftHandle(id); });
        if (world.foreground == SoftHandle(id)) world.foreground = nullptr;
    }
    if (shown) SoftActiveDriver().closeSurface(SoftHandle(id));
    for (uintptr_t child : children) DestroyTree(child);
}

}  // namespace

// The map keeps dead windows with alive false; this lookup is what hides them from callers.
SoftWindow* SoftFindWindow(HostWindow window) {
    SoftWorld& world = SoftWorldRecord();
    auto it = world.windows.find(SoftId(window));
    return it == world.windows.end() || !it->second.alive ? nullptr : &it->second;
}

int HostRegisterClass(const HostWindowClass* windowClass) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    if (ProcOfClass(windowClass->className)) return 0;  // already registered
    SoftWorldRecord().classes.push_back(SoftWindowClass{windowClass->className, windowClass->proc});
    return 1;
}

HostWindow HostCreateWindow(uint32_t exStyle, const char* className, const char* title, uint32_t style, int32_t x,
                            int32_t y, int32_t width, int32_t height, HostWindow parent, HostModule) {
    HostWndProc proc = nullptr;
    uintptr_t id = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        SoftWorld& world = SoftWorldRecord();
        proc = ProcOfClass(className);
        // An unknown class, or a parent that is not a live window, fails before an id is taken.
        if (!proc || (parent && !SoftFindWindow(parent))) return nullptr;
        // Ids here count up from 0x1000 and are never handed out twice by this function.
        id = world.nextWindow++;
        SoftWindow& window = world.windows[id];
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
        // A window of zero or negative size gets no DC, so HostGetDC returns nullptr for it.
        if (width > 0 && height > 0) window.dc = SoftCreateWindowDC(width, height, SurfaceDrawn, nullptr);
    }
    const HostWindow handle = SoftHandle(id);
    // MSG_CREATE runs without the lock; a return of -1 destroys the window and fails the creation.
    if (proc(handle, MSG_CREATE, 0, 0) == -1) {
        HostDestroyWindow(handle);
        return nullptr;
    }
    // A hidden window is returned only if its handler did not destroy it during MSG_CREATE.
    if (!(style & SOFT_STYLE_VISIBLE)) return HostIsWindow(handle) ? handle : nullptr;
    bool shownByDriver = false;
    {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        const SoftWindow* window = SoftFindWindow(handle);
        if (!window) return nullptr;  // destroyed while it was being created
        shownByDriver = ShownByDriver(*window);
    }
    // Only a top-level window or a child of a foreign one gets a driver surface, and a failed open
    // destroys the window; other visible children only get MSG_SHOWWINDOW.
    if (shownByDriver) {
        if (!SoftActiveDriver().openSurface(handle, title ? title : "", width, height)) {
            HostDestroyWindow(handle);
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        if (SoftWindow* window = SoftFindWindow(handle)) window->shown = true;
    }
    proc(handle, MSG_SHOWWINDOW, 1, 0);
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWindow* window = SoftFindWindow(handle);
    if (!window) return nullptr;
    // Marked for painting only after creation and showing have both run.
    window->needsPaint = true;
    return handle;
}

int HostDestroyWindow(HostWindow window) {
    // Returns 0 for a dead or unknown window, and 1 once the tree under it is destroyed.
    if (!HostIsWindow(window)) return 0;
    DestroyTree(SoftId(window));
    return 1;
}

int HostIsWindow(HostWindow window) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    return SoftFindWindow(window) != nullptr;
}

HostWindow HostWindowFromNumber(uintptr_t number) { return SoftHandle(number); }

HostWindow HostFindWindow(const char* className, const char* title) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    for (auto& [id, window] : SoftWorldRecord().windows) {
        // The class matches ignoring case and the title exactly; the map is ordered by id, so the
        // oldest live match wins.
        if (window.alive && strcasecmp(window.className.c_str(), className) == 0 && window.title == title) {
            return SoftHandle(id);
        }
    }
    return nullptr;
}

HostWindow HostGetForegroundWindow() {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    return SoftWorldRecord().foreground;
}

int HostSetForegroundWindow(HostWindow window) {
    {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        const SoftWindow* found = SoftFindWindow(window);
        // The foreground is set even for a window the driver does not show; only a shown one is
        // raised, and the driver is called after the lock is released.
        if (!found) return 0;
        SoftWorldRecord().foreground = window;
        if (!found->shown) return 1;
    }
    SoftActiveDriver().raise(window);
    return 1;
}

HostWindow HostGetParent(HostWindow window) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    const SoftWindow* found = SoftFindWindow(window);
    return found ? found->parent : nullptr;
}

int HostGetClientRect(HostWindow window, HostRect* rect) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    const SoftWindow* found = SoftFindWindow(window);
    if (!found) return 0;
    *rect = HostRect{0, 0, found->width, found->height};
    return 1;
}

int HostGetSystemMetric(int32_t index) {
    int32_t width = 0, height = 0;
    // Index 0 gives the screen width and 1 its height; any other index, or a driver that cannot
    // tell the size, gives 0.
    if ((index != 0 && index != 1) || !SoftActiveDriver().screenSize(&width, &height)) return 0;
    return index == 0 ? width : height;
}

// Every window is on the one screen the driver knows, at the desktop's scale.
int32_t HostGetWindowDpi(HostWindow) { return SoftActiveDriver().screenDpi(); }

// A window keeps its own DC from its making to the end of the world.
HostDC HostGetDC(HostWindow window) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    const SoftWindow* found = SoftFindWindow(window);
    return found ? found->dc : nullptr;
}

// Nothing to give back: HostGetDC hands out the window's own DC, not a new one.
void HostReleaseDC(HostWindow, HostDC) {}

int HostGetCursorPos(HostPoint* point) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorld& world = SoftWorldRecord();
    // Asked of the driver once, then followed by the motion it reports.
    if (!world.cursorKnown) {
        if (!world.driver->cursorPosition(&world.cursor)) return 0;
        world.cursorKnown = true;
    }
    *point = world.cursor;
    return 1;
}

void HostHideCursor() {
    {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        ++SoftWorldRecord().cursorHides;
    }
    SoftActiveDriver().hideCursor();
}

// ---- from the driver ----

void SoftQueueInput(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    if (SoftFindWindow(window)) SoftWorldRecord().queue.push_back(HostMessage{window, message, wParam, lParam});
}

void SoftWindowExposed(HostWindow window) {
    HostDC dc = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        SoftWindow* found = SoftFindWindow(window);
        if (!found) return;
        // Marks the window for painting and its whole DC as changed.
        found->needsPaint = true;
        dc = found->dc;
    }
    SoftMarkAllDirty(dc);
}

void SoftFocusChanged(HostWindow window, bool gained) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorld& world = SoftWorldRecord();
    if (gained) {
        world.hadFocus = true;
        world.foreground = window;
        SoftQueueInput(window, MSG_ACTIVATEAPP, MSG_ACTIVATE_ON, 0);
        return;
    }
    // Only a focus the window really had can be lost to another program.
    if (world.hadFocus) SoftQueueInput(window, MSG_ACTIVATEAPP, 0, 0);
    // The foreground is cleared only if it was this window, so a loss reported after another
    // window gained focus leaves that one in place.
    if (world.foreground == window) world.foreground = nullptr;
}

void SoftSetCursor(HostPoint point) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorldRecord().cursor = point;
    // Once this is set, HostGetCursorPos stops asking the driver and reports this point.
    SoftWorldRecord().cursorKnown = true;
}

void SoftCloseAll() {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    // Each shown window is asked to close through its queue rather than destroyed here.
    for (HostWindow window : SoftShownWindows()) SoftQueueInput(window, MSG_CLOSE, 0, 0);
}

HostDC SoftWindowDC(HostWindow window) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    const SoftWindow* found = SoftFindWindow(window);
    return found ? found->dc : nullptr;
}

std::vector<HostWindow> SoftShownWindows() {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    std::vector<HostWindow> shown;
    for (auto& [id, window] : SoftWorldRecord().windows) {
        if (window.alive && window.shown) shown.push_back(SoftHandle(id));
    }
    return shown;
}

HostWindow SoftAddForeignWindow(uintptr_t number, int32_t width, int32_t height) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorld& world = SoftWorldRecord();
    // Number 0 takes a fresh id; any other number is used as given, replacing whatever record had
    // it and freeing that record's DC.
    if (number == 0) number = world.nextWindow++;
    SoftWindow& window = world.windows[number];
    SoftDeleteWindowDC(window.dc);
    window = SoftWindow{};
    window.className = "ForeignWindow";
    window.foreign = true;
    window.width = width;
    window.height = height;
    // Drawing on it stands for drawing on the other program's window.
    if (width > 0 && height > 0) window.dc = SoftCreateWindowDC(width, height, nullptr, nullptr);
    return SoftHandle(number);
}
