// Windows and messages on SDL2. The main thread owns SDL: it turns SDL events into the Win32
// messages the saver reads, fires timers, and shows what was drawn on a window's surface at
// most once per display refresh. Otherwise it sleeps in SDL_WaitEventTimeout, so an idle saver
// costs no processor time. Other threads only draw on surfaces and post messages; both wake
// the main thread with an SDL event.
#include <SDL.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sdl/sdl.h"
#include "platform/soft/soft.h"

namespace {

// Window handles are numbers counted up from here and never reused, because nextWindow only grows;
// a handle is a number cast to a pointer and is never dereferenced.
constexpr uintptr_t FIRST_WINDOW = 0x1000;
// Style bit that HostCreateWindow tests to show a new window at once.
constexpr uint32_t STYLE_VISIBLE = 0x10000000;
// Used when SDL gives no refresh rate: 60 Hz makes refreshMs 1000 / 60 = 16 in integer arithmetic.
constexpr int DEFAULT_REFRESH_HZ = 60;
// wParam of MSG_ACTIVATEAPP when focus is gained; a focus loss sends 0.
constexpr uint32_t MSG_ACTIVATE_ON = 1;
// Win32 button and modifier flags that MouseKeys puts in the wParam of mouse messages.
constexpr uintptr_t MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08, MK_MBUTTON = 0x10;
constexpr uint32_t VK_MENU = 18;
constexpr uint32_t VK_F10 = 121;
// Key code given for keys that SdlVirtualKey maps to 0, so they still arrive as key presses.
constexpr uint32_t NO_VIRTUAL_KEY = 0xFF;

// One per handle. After destruction the entry stays in the map with alive false, so Find treats it
// as gone. The size is fixed when the window is made, and needsPaint makes HostGetMessage hand out
// MSG_PAINT until the default procedure clears it.
struct Window {
    std::string className;
    std::string title;
    HostWindow parent = nullptr;
    HostWndProc proc = nullptr;
    int32_t width = 0, height = 0;
    bool alive = true;
    bool needsPaint = false;
    SDL_Window* sdl = nullptr;
    HostDC dc = nullptr;
};

// A registered class name and its procedure; names are compared without regard to case.
struct WindowClass {
    std::string name;
    HostWndProc proc;
};

// due is an absolute time on HostTimeGetTime's 32-bit clock, which wraps; it is always compared
// through a signed difference.
struct Timer {
    HostWindow window;
    uintptr_t id;
    uint32_t period;
    uint32_t due;
};

// Shared by every thread behind one recursive lock, which is recursive because helpers such as
// Queue lock again while their callers already hold it. drawn is atomic because the drawing thread
// sets it without the lock.
struct State {
    std::recursive_mutex lock;
    std::vector<WindowClass> classes;
    std::map<uintptr_t, Window> windows;
    uintptr_t nextWindow = FIRST_WINDOW;
    std::deque<HostMessage> queue;
    bool quitPosted = false;
    int32_t quitCode = 0;
    std::vector<Timer> timers;
    HostWindow foreground = nullptr;
    // Where the pointer is on the screen: asked of the window system once, then followed by
    // the motion events (SDL's global query can answer from a stale cache).
    HostPoint cursor{0, 0};
    bool cursorKnown = false;
    // Set on the first focus gain and never cleared.
    bool hadFocus = false;
    // HostTimeGetTime of the last time surfaces were shown, used to hold showing to one per
    // display refresh.
    uint32_t lastShown = 0;
    uint32_t refreshMs = 1000 / DEFAULT_REFRESH_HZ;
    std::atomic<bool> drawn{false};  // a window surface was drawn on since it was last shown
    // SDL video is started at most once; a failure is remembered and not retried.
    bool videoTried = false;
    bool videoReady = false;
    // Registered event type used only to end the main thread's wait: 0 until registered, and
    // (Uint32)-1 if registration failed.
    Uint32 wakeEvent = 0;
    // The thread that first called S(); only it polls SDL events.
    std::thread::id mainThread = std::this_thread::get_id();
};

// Created on first use and never freed. The first call also records which thread is the main
// thread.
State& S() {
    static State* state = new State;
    return *state;
}

uintptr_t Id(HostWindow window) { return reinterpret_cast<uintptr_t>(window); }
HostWindow Handle(uintptr_t id) { return reinterpret_cast<HostWindow>(id); }

// The lock must be held.
Window* Find(HostWindow window) {
    // Dead entries stay in the map, so alive is checked as well as presence.
    auto it = S().windows.find(Id(window));
    return it == S().windows.end() || !it->second.alive ? nullptr : &it->second;
}

bool OnMainThread() { return std::this_thread::get_id() == S().mainThread; }

// The first call starts SDL; every later call returns the remembered result, so a failure stays a
// failure.
bool EnsureVideo() {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    if (!s.videoTried) {
        s.videoTried = true;
        s.videoReady = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (s.videoReady) s.wakeEvent = SDL_RegisterEvents(1);
        // On X11 the surface goes straight to the window system; a GL context would only add
        // threads and copies to a picture drawn in software. Other drivers need SDL's own way.
        const char* driver = s.videoReady ? SDL_GetCurrentVideoDriver() : nullptr;
        // Asks SDL for a plain window surface on X11, as the comment above explains.
        if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Reaches stderr only when HostDebugOutput is enabled.
        if (!s.videoReady) HostDebugOutput((std::string("SDL: ") + SDL_GetError() + "\n").c_str());
    }
    return s.videoReady;
}

// From any thread: makes the main thread's wait return.
void WakeMain(void*) {
    // Nothing is pushed when the event type was never registered (0) or registration failed (-1).
    SDL_Event event{};
    event.type = S().wakeEvent;
    if (event.type != 0 && event.type != static_cast<Uint32>(-1)) SDL_PushEvent(&event);
}

// From the drawing thread, when a window surface that was shown is drawn on again.
void SurfaceDrawn(void*) {
    // The flag is set before the wake, so ShowChanged sees it when the main thread wakes.
    S().drawn = true;
    WakeMain(nullptr);
}

// Messages for unknown or destroyed windows are dropped. The main thread is not woken, because
// this runs from its own event handling.
void Queue(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    if (Find(window)) S().queue.push_back(HostMessage{window, message, wParam, lParam});
}

// Linear search; null for events of windows that are not this program's or are destroyed.
HostWindow WindowOfSdl(Uint32 sdlId) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    for (auto& [id, window] : s.windows) {
        if (window.alive && window.sdl && SDL_GetWindowID(window.sdl) == sdlId) return Handle(id);
    }
    return nullptr;
}

// Packs x into the low 16 bits and y into the high 16, as Win32 does; negative values keep their
// low bits, so x = -1, y = 2 gives 0x0002FFFF.
intptr_t ClientPoint(int32_t x, int32_t y) { return static_cast<intptr_t>((y & 0xFFFF) << 16 | (x & 0xFFFF)); }

// Button flags come from the caller's state; Shift and Ctrl come from SDL's current modifier
// state.
uintptr_t MouseKeys(uint32_t buttons) {
    uintptr_t keys = 0;
    if (buttons & SDL_BUTTON_LMASK) keys |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK) keys |= MK_RBUTTON;
    if (buttons & SDL_BUTTON_MMASK) keys |= MK_MBUTTON;
    const SDL_Keymod mod = SDL_GetModState();
    if (mod & KMOD_SHIFT) keys |= MK_SHIFT;
    if (mod & KMOD_CTRL) keys |= MK_CONTROL;
    return keys;
}

void KeyMessage(const SDL_KeyboardEvent& key) {
    const HostWindow window = WindowOfSdl(key.windowID);
    if (!window) return;
    uint32_t virtualKey = SdlVirtualKey(key.keysym.sym);
    if (virtualKey == 0) virtualKey = NO_VIRTUAL_KEY;  // still a key press; the saver treats it as one
    // Pressing Alt on its own also sets the Alt context.
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0 || virtualKey == VK_MENU;
    // lParam as Win32 builds it: repeat count, scan code, Alt context, previous key state.
    intptr_t lParam = 1 | static_cast<intptr_t>(key.keysym.scancode & 0xFF) << 16;
    // Bit 29 is the Win32 context code that marks Alt.
    if (alt) lParam |= intptr_t{1} << 29;
    // Bit 30 marks a key that was already down, which is true of an auto-repeat.
    if (key.repeat) lParam |= intptr_t{1} << 30;
    if (key.type == SDL_KEYUP) {
        // A key release always sets bits 30 and 31 (was down, is going up): scancode 4 gives 1 | 4
        // << 16 | 3 << 30.
        Queue(window, MSG_KEYUP, virtualKey, lParam | intptr_t{3} << 30);
        return;
    }
    // Alt combinations and F10 come as system keys, as on Win32.
    Queue(window, alt || virtualKey == VK_F10 ? MSG_SYSKEYDOWN : MSG_KEYDOWN, virtualKey, lParam);
}

void WindowEvent(const SDL_WindowEvent& event) {
    const HostWindow window = WindowOfSdl(event.windowID);
    if (!window) return;
    State& s = S();
    switch (event.event) {
    // The whole surface is marked dirty so the next showing copies all of it, and needsPaint makes
    // the loop hand out MSG_PAINT.
    case SDL_WINDOWEVENT_EXPOSED: {
        HostDC dc = nullptr;
        {
            std::lock_guard<std::recursive_mutex> lock(s.lock);
            if (Window* found = Find(window)) {
                found->needsPaint = true;
                dc = found->dc;
            }
        }
        SoftMarkAllDirty(dc);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        s.hadFocus = true;
        // The focused window becomes the foreground window that HostGetForegroundWindow reports.
        s.foreground = window;
        Queue(window, MSG_ACTIVATEAPP, MSG_ACTIVATE_ON, 0);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST: {
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        // Only a focus the window really had can be lost to another program.
        if (s.hadFocus) Queue(window, MSG_ACTIVATEAPP, 0, 0);
        // The foreground is cleared only if it is still this window, not if another one has taken
        // it.
        if (s.foreground == window) s.foreground = nullptr;
        break;
    }
    case SDL_WINDOWEVENT_CLOSE:
        // With the default procedure this ends in HostDestroyWindow.
        Queue(window, MSG_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

// Wake events fall through to default and are ignored; their only job was to end the wait in
// HostGetMessage.
void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        KeyMessage(event.key);
        break;
    case SDL_MOUSEMOTION:
        if (HostWindow window = WindowOfSdl(event.motion.windowID)) {
            int left = 0, top = 0;
            // The stored cursor is in screen coordinates: the window's position plus the position
            // within the window.
            SDL_GetWindowPosition(SDL_GetWindowFromID(event.motion.windowID), &left, &top);
            {
                std::lock_guard<std::recursive_mutex> lock(S().lock);
                S().cursor = HostPoint{left + event.motion.x, top + event.motion.y};
                S().cursorKnown = true;
            }
            Queue(window, MSG_MOUSEMOVE, MouseKeys(event.motion.state), ClientPoint(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONDOWN: {
        const HostWindow window = WindowOfSdl(event.button.windowID);
        // Buttons other than left, right and middle give 0 and are dropped; button releases are
        // not translated.
        const uint32_t message = event.button.button == SDL_BUTTON_LEFT    ? MSG_LBUTTONDOWN
                                 : event.button.button == SDL_BUTTON_RIGHT ? MSG_RBUTTONDOWN
                                 : event.button.button == SDL_BUTTON_MIDDLE ? MSG_MBUTTONDOWN
                                                                            : 0;
        if (window && message) {
            // The button state is read at handling time rather than from the event.
            Queue(window, message, MouseKeys(SDL_GetMouseState(nullptr, nullptr)),
                  ClientPoint(event.button.x, event.button.y));
        }
        break;
    }
    case SDL_WINDOWEVENT:
        WindowEvent(event.window);
        break;
    case SDL_QUIT: {
        // A signal or the session ending: every window is asked to close.
        State& s = S();
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        for (auto& [id, window] : s.windows) {
            // Only windows with an SDL window get MSG_CLOSE.
            if (window.alive && window.sdl) s.queue.push_back(HostMessage{Handle(id), MSG_CLOSE, 0, 0});
        }
        break;
    }
    default:
        break;
    }
}

// Events are polled only on the main thread, the one that started SDL video, and only after video
// has started.
void PumpEvents() {
    if (!S().videoReady || !OnMainThread()) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

// Milliseconds per refresh: 144 Hz gives 1000 / 144 = 6, and at least 1 ms above 1000 Hz.
uint32_t RefreshMsOf(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int hz = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate
                                                                                          : DEFAULT_REFRESH_HZ;
    return static_cast<uint32_t>(std::max(1, 1000 / hz));
}

// Copies what was drawn since the last time onto the SDL window: straight into the window's
// own pixels when they have the surface's layout, through a staging copy otherwise.
void ShowSurface(SDL_Window* sdl, HostDC dc) {
    SDL_Surface* target = SDL_GetWindowSurface(sdl);
    int32_t width = 0, height = 0;
    if (!target || !SoftDCSize(dc, &width, &height)) return;
    // The direct path needs a 32-bit RGB888 window surface at least as large as the software
    // surface.
    const bool direct = target->format->format == SDL_PIXELFORMAT_RGB888 && target->w >= width && target->h >= height;
    HostRect area{};
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    bool taken = false;
    if (direct) {
        taken = SoftTakeDirty(dc, &area, target->pixels, target->pitch);
    } else {
        // A staging buffer reused across calls and windows, resized to each surface's size; only
        // the main thread shows surfaces.
        static std::vector<uint32_t> staging;
        staging.resize(static_cast<size_t>(width) * height);
        taken = SoftTakeDirty(dc, &area, staging.data(), width * 4);
        // The dirty area is clipped to the window surface, which may be smaller than the software
        // surface.
        area.right = std::min(area.right, target->w);
        area.bottom = std::min(area.bottom, target->h);
        if (taken && area.right > area.left && area.bottom > area.top) {
            auto* base = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(area.top) * target->pitch +
                         area.left * target->format->BytesPerPixel;
            // Only the dirty rectangle is converted into the window surface's pixel format.
            SDL_ConvertPixels(area.right - area.left, area.bottom - area.top, SDL_PIXELFORMAT_RGB888,
                              staging.data() + static_cast<size_t>(area.top) * width + area.left, width * 4,
                              target->format->format, base, target->pitch);
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    // When nothing was taken or the area is empty, the window is not updated.
    if (!taken || area.right <= area.left || area.bottom <= area.top) return;
    const SDL_Rect rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
    SDL_UpdateWindowSurfaceRects(sdl, &rect, 1);
}

// Shows every window whose surface changed, unless the last showing was less than a display
// refresh ago. Returns how long to wait before something drawn can be shown (UINT32_MAX: nothing).
uint32_t ShowChanged() {
    State& s = S();
    // Nothing drawn: no wake-up is asked for.
    if (!s.drawn.load()) return UINT32_MAX;
    // The unsigned subtraction stays correct when the millisecond clock wraps.
    const uint32_t since = HostTimeGetTime() - s.lastShown;
    // With refreshMs 16 and a showing 10 ms ago, the caller waits 6 ms more.
    if (since < s.refreshMs) return s.refreshMs - since;
    // Cleared before copying, so a drawing made during the copy sets it again and is shown on the
    // next round.
    s.drawn = false;
    std::vector<std::pair<SDL_Window*, HostDC>> shown;
    {
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        for (auto& [id, window] : s.windows) {
            if (window.alive && window.sdl && window.dc) shown.emplace_back(window.sdl, window.dc);
        }
    }
    for (auto& [sdl, dc] : shown) ShowSurface(sdl, dc);
    s.lastShown = HostTimeGetTime();
    return UINT32_MAX;
}

// A timer that is due: its index, or -1 with *wait lowered to the time until the next one.
long DueTimer(uint32_t now, uint32_t* wait) {
    State& s = S();
    for (size_t i = 0; i < s.timers.size(); ++i) {
        // A signed difference handles the wrap: due 5 against now 0xFFFFFFF0 leaves 21 ms.
        const int32_t left = static_cast<int32_t>(s.timers[i].due - now);
        // The first due timer in list order wins, not the earliest. The caller must hold the lock.
        if (left <= 0) return static_cast<long>(i);
        *wait = std::min(*wait, static_cast<uint32_t>(left));
    }
    return -1;
}

}  // namespace

// ---- windows ----

int HostRegisterClass(const HostWindowClass* windowClass) {
    // A name already registered, in any case, is refused with 0 and the first registration is
    // kept.
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    for (const WindowClass& known : s.classes) {
        if (strcasecmp(known.name.c_str(), windowClass->className) == 0) return 0;
    }
    s.classes.push_back(WindowClass{windowClass->className, windowClass->proc});
    return 1;
}

HostWindow HostCreateWindow(uint32_t, const char* className, const char* title, uint32_t style, int32_t x, int32_t y,
                            int32_t width, int32_t height, HostWindow parent, HostModule) {
    State& s = S();
    HostWndProc proc = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        for (const WindowClass& known : s.classes) {
            if (strcasecmp(known.name.c_str(), className) == 0) proc = known.proc;
        }
    }
    // Children of other programs' windows (a preview) are not made on Linux yet.
    if (!proc || parent || width <= 0 || height <= 0 || !EnsureVideo()) return nullptr;
    // Window mode centres an ordinary window; otherwise it fills the desktop, and x and y apply
    // only there.
    const bool windowed = SdlWindowMode();
    // Always created hidden; STYLE_VISIBLE shows it only after MSG_CREATE has succeeded.
    const Uint32 flags = windowed ? SDL_WINDOW_HIDDEN : SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sdl = SDL_CreateWindow(title ? title : "", windowed ? SDL_WINDOWPOS_CENTERED : x,
                                       windowed ? SDL_WINDOWPOS_CENTERED : y, width, height, flags);
    if (!sdl) return nullptr;
    // Drawing on the new surface calls SurfaceDrawn, which wakes the main loop.
    const HostDC dc = SoftCreateWindowDC(width, height, SurfaceDrawn, nullptr);
    if (!dc) {
        SDL_DestroyWindow(sdl);
        return nullptr;
    }
    uintptr_t id = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        id = s.nextWindow++;
        Window& window = s.windows[id];
        window.className = className;
        window.title = title ? title : "";
        window.proc = proc;
        window.width = width;
        window.height = height;
        window.sdl = sdl;
        window.dc = dc;
        // refreshMs is shared by all windows and follows the window created last.
        s.refreshMs = RefreshMsOf(sdl);
    }
    const HostWindow handle = Handle(id);
    // A procedure that answers MSG_CREATE with -1 cancels the creation, as on Win32.
    if (proc(handle, MSG_CREATE, 0, 0) == -1) {
        HostDestroyWindow(handle);
        return nullptr;
    }
    if (!HostIsWindow(handle)) return nullptr;  // destroyed while it was being created
    if (style & STYLE_VISIBLE) {
        SDL_ShowWindow(sdl);
        // A new window's first showing copies the whole surface.
        SoftMarkAllDirty(dc);
        proc(handle, MSG_SHOWWINDOW, 1, 0);
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        if (Window* window = Find(handle)) window->needsPaint = true;
    }
    // The MSG_SHOWWINDOW handler may have destroyed the window.
    return HostIsWindow(handle) ? handle : nullptr;
}

// Returns 0 for an unknown or already destroyed window. It also returns 1 when the window was
// destroyed from inside its own MSG_DESTROY handler.
int HostDestroyWindow(HostWindow window) {
    State& s = S();
    HostWndProc proc = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        Window* found = Find(window);
        if (!found) return 0;
        proc = found->proc;
    }
    // The procedure runs without the lock: a destroy handler waits for a thread that may post.
    if (proc) proc(window, MSG_DESTROY, 0, 0);
    SDL_Window* sdl = nullptr;
    HostDC dc = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        Window* found = Find(window);
        if (!found) return 1;
        // The entry stays in the map marked dead.
        found->alive = false;
        sdl = std::exchange(found->sdl, nullptr);
        dc = std::exchange(found->dc, nullptr);
        // Pending timers and queued messages for the window go with it.
        std::erase_if(s.timers, [&](const Timer& t) { return t.window == window; });
        std::erase_if(s.queue, [&](const HostMessage& m) { return m.window == window; });
        if (s.foreground == window) s.foreground = nullptr;
    }
    // The surface and SDL window are freed after the lock is released.
    SoftDeleteWindowDC(dc);
    if (sdl) SDL_DestroyWindow(sdl);
    return 1;
}

int HostIsWindow(HostWindow window) {
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    return Find(window) != nullptr;
}

// No check is made here; every later call passes the handle through Find.
HostWindow HostWindowFromNumber(uintptr_t number) { return Handle(number); }

HostWindow HostFindWindow(const char* className, const char* title) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    for (auto& [id, window] : s.windows) {
        // The class is compared without regard to case, the title exactly.
        if (window.alive && strcasecmp(window.className.c_str(), className) == 0 && window.title == title) {
            return Handle(id);
        }
    }
    return nullptr;
}

HostWindow HostGetForegroundWindow() {
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    return S().foreground;
}

int HostSetForegroundWindow(HostWindow window) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    Window* found = Find(window);
    if (!found) return 0;
    if (found->sdl) SDL_RaiseWindow(found->sdl);
    // The foreground is recorded even though raising the window does not ensure focus.
    s.foreground = window;
    return 1;
}

HostWindow HostGetParent(HostWindow window) {
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    const Window* found = Find(window);
    return found ? found->parent : nullptr;
}

int HostGetClientRect(HostWindow window, HostRect* rect) {
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    const Window* found = Find(window);
    if (!found) return 0;
    *rect = HostRect{0, 0, found->width, found->height};
    return 1;
}

// The screen is the desktop's size, or the window's in window mode.
int HostGetSystemMetric(int32_t index) {
    // Index 0 is the screen width and 1 the height; any other index gives 0.
    if (index != 0 && index != 1) return 0;
    if (SdlWindowMode()) return index == 0 ? SdlWindowModeWidth() : SdlWindowModeHeight();
    SDL_DisplayMode mode{};
    // Only display 0 is asked.
    if (!EnsureVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
    return index == 0 ? mode.w : mode.h;
}

HostDC HostGetDC(HostWindow window) {
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    const Window* found = Find(window);
    return found ? found->dc : nullptr;
}

// The window keeps its own DC until it is destroyed.
void HostReleaseDC(HostWindow, HostDC) {}

// ---- messages ----

int HostGetMessage(HostMessage* message) {
    // Order of priority: queued messages, then quit, then paint, then timers. When none is ready,
    // changed surfaces are shown and the loop waits until the next timer or showing slot, or for
    // an event.
    State& s = S();
    for (;;) {
        PumpEvents();
        uint32_t wait = UINT32_MAX;
        {
            std::lock_guard<std::recursive_mutex> lock(s.lock);
            if (!s.queue.empty()) {
                *message = s.queue.front();
                s.queue.pop_front();
                return 1;
            }
            // Quit is reported once, only when the queue is empty, and returns 0 to end the
            // caller's loop.
            if (s.quitPosted) {
                s.quitPosted = false;
                *message = HostMessage{nullptr, MSG_QUIT, static_cast<uintptr_t>(static_cast<intptr_t>(s.quitCode)), 0};
                return 0;
            }
            // MSG_PAINT repeats until the default procedure clears needsPaint.
            for (auto& [id, window] : s.windows) {
                if (window.alive && window.needsPaint) {
                    *message = HostMessage{Handle(id), MSG_PAINT, 0, 0};
                    return 1;
                }
            }
            const uint32_t now = HostTimeGetTime();
            const long due = DueTimer(now, &wait);
            if (due >= 0) {
                Timer& timer = s.timers[static_cast<size_t>(due)];
                *message = HostMessage{timer.window, MSG_TIMER, timer.id, 0};
                // The next due time counts from now, so missed periods are not caught up.
                timer.due = now + timer.period;
                return 1;
            }
        }
        wait = std::min(wait, ShowChanged());
        if (!s.videoReady) {
            // No display: only timers can still happen; without any the loop ends as failed.
            if (wait == UINT32_MAX) {
                *message = HostMessage{nullptr, MSG_QUIT, static_cast<uintptr_t>(intptr_t{-1}), 0};
                return 0;
            }
            HostSleep(wait);
            continue;
        }
        SDL_Event event;
        // -1 waits without limit; other waits are capped at INT32_MAX.
        const int timeout = wait == UINT32_MAX ? -1 : static_cast<int>(std::min<uint32_t>(wait, INT32_MAX));
        // One event is handled, then PumpEvents takes the rest on the next pass.
        if (SDL_WaitEventTimeout(&event, timeout)) HandleEvent(event);
    }
}

// No character messages are made, so there is nothing to translate.
void HostTranslateMessage(const HostMessage*) {}

// The procedure runs without the lock; messages for destroyed windows give 0.
intptr_t HostDispatchMessage(const HostMessage* message) {
    HostWndProc proc = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(S().lock);
        const Window* window = Find(message->window);
        if (!window) return 0;
        proc = window->proc;
    }
    return proc ? proc(message->window, message->message, message->wParam, message->lParam) : 0;
}

// A null window matches every window, and the message range is inclusive. Bit 1 of flags removes
// what is returned. Queued messages are tried before due timers.
int HostPeekMessage(HostMessage* message, HostWindow window, uint32_t first, uint32_t last, uint32_t flags) {
    PumpEvents();
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    const auto matches = [&](HostWindow target, uint32_t number) {
        return (!window || target == window) && number >= first && number <= last;
    };
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
        if (!matches(it->window, it->message)) continue;
        *message = *it;
        // The function returns at once, so the erased iterator is never used again.
        if (flags & 1) s.queue.erase(it);
        return 1;
    }
    // Timer messages exist only when asked for, as on Win32.
    const uint32_t now = HostTimeGetTime();
    // Paint and quit are not looked at here.
    for (Timer& timer : s.timers) {
        if (matches(timer.window, MSG_TIMER) && static_cast<int32_t>(timer.due - now) <= 0) {
            *message = HostMessage{timer.window, MSG_TIMER, timer.id, 0};
            if (flags & 1) timer.due = now + timer.period;
            return 1;
        }
    }
    return 0;
}

// Returns 0 for an unknown window. Only other threads wake the main thread, because the main loop
// checks the queue before it waits.
int HostPostMessage(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    {
        std::lock_guard<std::recursive_mutex> lock(S().lock);
        if (!Find(window)) return 0;
        S().queue.push_back(HostMessage{window, message, wParam, lParam});
    }
    if (!OnMainThread()) WakeMain(nullptr);
    return 1;
}

// The procedure runs at once on the calling thread, bypassing the queue.
intptr_t HostSendMessage(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const HostMessage sent{window, message, wParam, lParam};
    return HostDispatchMessage(&sent);
}

// Does not wake the main thread; the quit is seen on the loop's next pass.
void HostPostQuitMessage(int32_t code) {
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    S().quitPosted = true;
    S().quitCode = code;
}

// MSG_CLOSE destroys the window, and MSG_PAINT clears needsPaint, which stops further paints;
// every other message returns 0.
intptr_t HostDefWindowProc(HostWindow window, uint32_t message, uintptr_t, intptr_t) {
    switch (message) {
    case MSG_CLOSE:
        HostDestroyWindow(window);
        return 0;
    case MSG_PAINT: {
        std::lock_guard<std::recursive_mutex> lock(S().lock);
        if (Window* found = Find(window)) found->needsPaint = false;
        return 0;
    }
    default:
        return 0;
    }
}

// ---- cursor and timers ----

int HostGetCursorPos(HostPoint* point) {
    if (!EnsureVideo()) return 0;
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    if (!s.cursorKnown) {
        int x = 0, y = 0;
        // The window system is asked only once; motion events keep the position up to date after
        // that.
        SDL_GetGlobalMouseState(&x, &y);
        s.cursor = HostPoint{x, y};
        s.cursorKnown = true;
    }
    *point = s.cursor;
    return 1;
}

void HostHideCursor() {
    if (EnsureVideo()) SDL_ShowCursor(SDL_DISABLE);
}

// Setting an existing window and id pair again replaces that timer and restarts its period. A
// period of 0 is due on every pass.
uintptr_t HostSetTimer(HostWindow window, uintptr_t id, uint32_t periodMs) {
    State& s = S();
    {
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        if (!Find(window)) return 0;
        std::erase_if(s.timers, [&](const Timer& t) { return t.window == window && t.id == id; });
        s.timers.push_back(Timer{window, id, periodMs, HostTimeGetTime() + periodMs});
    }
    if (!OnMainThread()) WakeMain(nullptr);
    return id;
}

// Returns 1 when a timer was removed and 0 when none matched.
int HostKillTimer(HostWindow window, uintptr_t id) {
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    return std::erase_if(S().timers, [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}
