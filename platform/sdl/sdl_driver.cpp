// The SDL driver. The main thread turns SDL events into the window system's input and shows what
// was drawn on a window's surface at most once per display refresh; otherwise it sleeps in
// SDL_WaitEventTimeout, so an idle saver costs no processor time.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/desktop_dpi.h"
#include "platform/sdl/sdl.h"
#include "platform/sdl/sdl_foreign.h"

namespace {

constexpr int DEFAULT_REFRESH_HZ = 60;
constexpr uintptr_t MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08, MK_MBUTTON = 0x10;
constexpr uint32_t VK_MENU = 18;
constexpr uint32_t VK_F10 = 121;
constexpr uint32_t NO_VIRTUAL_KEY = 0xFF;
// How often another program's window is looked at: gone or resized, the saver follows in seconds.
constexpr uint64_t FOREIGN_LOOK_MS = 1000;

struct Sdl {
    std::mutex lock;  // guards `shown` for the drawing thread's lookups
    std::map<HostWindow, SDL_Window*> shown;
    SdlPlace place = SdlPlace::FullScreen;
    int32_t width = 800, height = 600;
    uintptr_t foreign = 0;
    uint64_t lastLook = 0;
    bool foreignEnding = false;  // the windows were asked to close: the foreign window went or changed
    bool foreignResized = false;
    bool videoTried = false;
    bool videoReady = false;
    Uint32 wakeEvent = 0;
    std::thread::id mainThread = std::this_thread::get_id();
    uint64_t lastShown = 0;
    uint64_t refreshMs = 1000 / DEFAULT_REFRESH_HZ;
    std::atomic<bool> drawn{false};  // a window surface was drawn on since it was last shown
    // Wayland tells a program where the pointer is only once it enters one of its windows: the
    // first place seen there is where it was all along, so places count from it.
    bool pointerFromEntry = false;
    bool pointerSeen = false;
    HostPoint pointerOrigin{};
    HostPoint pointer{};
    std::vector<uint32_t> staging;
};

Sdl& S() {
    static auto* sdl = new Sdl;
    return *sdl;
}

uint64_t Now() { return SoftRealClock()->now(); }
bool OnMainThread() { return std::this_thread::get_id() == S().mainThread; }

bool EnsureVideo() {
    Sdl& s = S();
    if (!s.videoTried) {
        s.videoTried = true;
        // The program takes SIGTERM and SIGINT itself. In a daemon's window the daemon decides
        // when the screen saves, not SDL.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (s.place == SdlPlace::Foreign || s.place == SdlPlace::DaemonScreen) {
            SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        }
        // Left to itself SDL would fall back on drivers that show nothing anybody sees.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, SdlVideoDriverName());
        s.videoReady = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (s.videoReady) s.wakeEvent = SDL_RegisterEvents(1);
        if (s.videoReady && s.place == SdlPlace::Foreign) ForeignTrapErrors();
        // On X11 the surface goes straight to the window system; a GL context would only add
        // threads and copies to a picture drawn in software. Other drivers need SDL's own way.
        const char* driver = s.videoReady ? SDL_GetCurrentVideoDriver() : nullptr;
        if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        s.pointerFromEntry = driver && std::strcmp(driver, "wayland") == 0;
        if (!s.videoReady) HostDebugOutput((std::string("SDL: ") + SDL_GetError() + "\n").c_str());
    }
    return s.videoReady;
}

HostWindow WindowOfSdl(Uint32 sdlId) {
    std::lock_guard<std::mutex> lock(S().lock);
    for (auto& [window, sdl] : S().shown) {
        if (SDL_GetWindowID(sdl) == sdlId) return window;
    }
    return nullptr;
}

intptr_t ClientPoint(int32_t x, int32_t y) { return static_cast<intptr_t>((y & 0xFFFF) << 16 | (x & 0xFFFF)); }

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
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0 || virtualKey == VK_MENU;
    // lParam as Win32 builds it: repeat count, scan code, Alt context, previous key state.
    intptr_t lParam = 1 | static_cast<intptr_t>(key.keysym.scancode & 0xFF) << 16;
    if (alt) lParam |= intptr_t{1} << 29;
    if (key.repeat) lParam |= intptr_t{1} << 30;
    if (key.type == SDL_KEYUP) {
        SoftQueueInput(window, MSG_KEYUP, virtualKey, lParam | intptr_t{3} << 30);
        return;
    }
    SoftQueueInput(window, alt || virtualKey == VK_F10 ? MSG_SYSKEYDOWN : MSG_KEYDOWN, virtualKey, lParam);
}

void WindowEvent(const SDL_WindowEvent& event) {
    const HostWindow window = WindowOfSdl(event.windowID);
    if (!window) return;
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        SoftWindowExposed(window);
        S().drawn = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        SoftFocusChanged(window, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        SoftFocusChanged(window, false);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        SoftQueueInput(window, MSG_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

HostPoint PointerAt(int32_t x, int32_t y) {
    Sdl& s = S();
    if (s.pointerFromEntry) {
        if (!s.pointerSeen) s.pointerOrigin = HostPoint{x, y};
        s.pointerSeen = true;
        x -= s.pointerOrigin.x;
        y -= s.pointerOrigin.y;
    }
    return s.pointer = HostPoint{x, y};
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        KeyMessage(event.key);
        break;
    case SDL_MOUSEMOTION:
        if (HostWindow window = WindowOfSdl(event.motion.windowID)) {
            int left = 0, top = 0;
            SDL_GetWindowPosition(SDL_GetWindowFromID(event.motion.windowID), &left, &top);
            SoftSetCursor(PointerAt(left + event.motion.x, top + event.motion.y));
            SoftQueueInput(window, MSG_MOUSEMOVE, MouseKeys(event.motion.state),
                           ClientPoint(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONDOWN: {
        const HostWindow window = WindowOfSdl(event.button.windowID);
        const uint32_t message = event.button.button == SDL_BUTTON_LEFT    ? MSG_LBUTTONDOWN
                                 : event.button.button == SDL_BUTTON_RIGHT ? MSG_RBUTTONDOWN
                                 : event.button.button == SDL_BUTTON_MIDDLE ? MSG_MBUTTONDOWN
                                                                            : 0;
        if (window && message) {
            SoftQueueInput(window, message, MouseKeys(SDL_GetMouseState(nullptr, nullptr)),
                           ClientPoint(event.button.x, event.button.y));
        }
        break;
    }
    case SDL_WINDOWEVENT:
        WindowEvent(event.window);
        break;
    case SDL_QUIT:
        SoftCloseAll();  // a signal or the session ending
        break;
    default:
        break;
    }
}

uint64_t RefreshMsOf(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int hz = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate
                                                                                          : DEFAULT_REFRESH_HZ;
    return static_cast<uint64_t>(std::max(1, 1000 / hz));
}

// Copies the areas drawn since the last time onto the SDL window and updates only them: straight
// into the window's own pixels when they have the surface's layout, through a staging copy
// otherwise.
void ShowSurface(SDL_Window* sdl, HostDC dc) {
    SDL_Surface* target = SDL_GetWindowSurface(sdl);
    int32_t width = 0, height = 0;
    if (!target || !SoftDCSize(dc, &width, &height)) return;
    const bool direct = target->format->format == SDL_PIXELFORMAT_RGB888 && target->w >= width && target->h >= height;
    HostRect areas[SOFT_DIRTY_AREAS];
    SDL_Rect rects[SOFT_DIRTY_AREAS];
    int count = 0;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    if (direct) {
        count = SoftTakeDirty(dc, areas, target->pixels, target->pitch);
    } else {
        std::vector<uint32_t>& staging = S().staging;
        staging.resize(static_cast<size_t>(width) * height);
        count = SoftTakeDirty(dc, areas, staging.data(), width * 4);
    }
    int shown = 0;
    for (int i = 0; i < count; ++i) {
        const HostRect& area = areas[i];
        const int right = std::min(area.right, target->w);
        const int bottom = std::min(area.bottom, target->h);
        if (right <= area.left || bottom <= area.top) continue;
        if (!direct) {
            auto* base = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(area.top) * target->pitch +
                         area.left * target->format->BytesPerPixel;
            SDL_ConvertPixels(right - area.left, bottom - area.top, SDL_PIXELFORMAT_RGB888,
                              S().staging.data() + static_cast<size_t>(area.top) * width + area.left, width * 4,
                              target->format->format, base, target->pitch);
        }
        rects[shown++] = SDL_Rect{area.left, area.top, right - area.left, bottom - area.top};
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (shown > 0) SDL_UpdateWindowSurfaceRects(sdl, rects, shown);
}

// ---- the driver's operations ----

bool OpenSurface(HostWindow window, const char* title, int32_t width, int32_t height) {
    Sdl& s = S();
    if (!EnsureVideo()) return false;
    SDL_Window* sdl = nullptr;
    switch (s.place) {
    case SdlPlace::FullScreen:
    case SdlPlace::DaemonScreen:
        sdl = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
        break;
    case SdlPlace::Window:
        sdl = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_HIDDEN);
        break;
    case SdlPlace::Foreign:
        sdl = SDL_CreateWindowFrom(reinterpret_cast<const void*>(s.foreign));
        break;
    }
    if (!sdl) return false;
    {
        std::lock_guard<std::mutex> lock(s.lock);
        s.shown[window] = sdl;
    }
    s.refreshMs = RefreshMsOf(sdl);
    SDL_ShowWindow(sdl);
    SoftMarkAllDirty(SoftWindowDC(window));
    s.drawn = true;
    return true;
}

void CloseSurface(HostWindow window) {
    SDL_Window* sdl = nullptr;
    {
        std::lock_guard<std::mutex> lock(S().lock);
        auto it = S().shown.find(window);
        if (it == S().shown.end()) return;
        sdl = it->second;
        S().shown.erase(it);
    }
    SDL_DestroyWindow(sdl);
}

// Shows every window whose surface changed, unless the last showing was less than a display
// refresh ago; then says when it can.
uint64_t Present() {
    Sdl& s = S();
    if (!s.drawn.load()) return SOFT_FOREVER;
    const uint64_t now = Now();
    if (now - s.lastShown < s.refreshMs) return s.lastShown + s.refreshMs;
    s.drawn = false;
    std::vector<std::pair<SDL_Window*, HostWindow>> shown;
    {
        std::lock_guard<std::mutex> lock(s.lock);
        for (auto& [window, sdl] : s.shown) shown.emplace_back(sdl, window);
    }
    for (auto& [sdl, window] : shown) ShowSurface(sdl, SoftWindowDC(window));
    s.lastShown = Now();
    return SOFT_FOREVER;
}

// From any thread: makes the main thread's wait return.
void Wake() {
    if (OnMainThread()) return;
    SDL_Event event{};
    event.type = S().wakeEvent;
    if (event.type != 0 && event.type != static_cast<Uint32>(-1)) SDL_PushEvent(&event);
}

void SurfaceDrawn() {
    S().drawn = true;
    Wake();
}

// The screen is the desktop's size, or the window's in window mode.
bool ScreenSize(int32_t* width, int32_t* height) {
    if (S().place == SdlPlace::Window) {
        *width = S().width;
        *height = S().height;
        return true;
    }
    SDL_DisplayMode mode{};
    if (!EnsureVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    *width = mode.w;
    *height = mode.h;
    return true;
}

// Another program's window is looked at about once a second: when it is gone (or the program
// that started this one) the saver ends; when its size changed, the saver starts again at the
// new size.
void WatchForeign() {
    Sdl& s = S();
    if (s.place != SdlPlace::Foreign || s.foreignEnding || Now() - s.lastLook < FOREIGN_LOOK_MS) return;
    s.lastLook = Now();
    const ForeignChange change = ForeignLook(s.foreign, &s.width, &s.height);
    if (change == ForeignChange::Same) return;
    s.foreignResized = change == ForeignChange::Resized;
    s.foreignEnding = true;
    SoftCloseAll();
}

bool PumpEvents() {
    if (!S().videoReady || !OnMainThread()) return false;
    WatchForeign();
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
        any = true;
    }
    return any;
}

void PollInput() { PumpEvents(); }
bool DeliverInput(uint64_t) { return PumpEvents(); }

bool WaitInput(uint64_t wakeAt, const std::function<bool()>&) {
    WatchForeign();
    const uint64_t now = Now();
    if (S().place == SdlPlace::Foreign) wakeAt = std::min(wakeAt, S().lastLook + FOREIGN_LOOK_MS);
    const int timeout = wakeAt == SOFT_FOREVER ? -1 : static_cast<int>(std::min<uint64_t>(wakeAt - std::min(wakeAt, now), INT32_MAX));
    if (!S().videoReady) {
        // No display: only timers can still happen; without any, nothing ever will.
        if (timeout < 0) return false;
        SDL_Delay(static_cast<Uint32>(timeout));
        return true;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout)) HandleEvent(event);
    return true;
}

bool CursorPosition(HostPoint* point) {
    if (!EnsureVideo()) return false;
    if (S().pointerFromEntry) {
        *point = S().pointer;
        return true;
    }
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    *point = HostPoint{x, y};
    return true;
}

void HideCursor() {
    if (EnsureVideo()) SDL_ShowCursor(SDL_DISABLE);
}

void Raise(HostWindow window) {
    std::lock_guard<std::mutex> lock(S().lock);
    auto it = S().shown.find(window);
    if (it != S().shown.end()) SDL_RaiseWindow(it->second);
}

[[noreturn]] void ExitProcess(int32_t code) {
    SDL_Quit();
    std::fflush(stdout);
    std::fflush(stderr);
    // No static destructors: a director thread that did not stop may still be drawing.
    std::_Exit(code);
}

const SoftDriver sdlDriver{
    .clock = SoftRealClock(),
    .openSurface = OpenSurface,
    .closeSurface = CloseSurface,
    .present = Present,
    .surfaceDrawn = SurfaceDrawn,
    .screenSize = ScreenSize,
    .screenDpi = DesktopDpi,
    .pollInput = PollInput,
    .deliverInput = DeliverInput,
    .waitInput = WaitInput,
    .wake = Wake,
    .cursorPosition = CursorPosition,
    .hideCursor = HideCursor,
    .raise = Raise,
    .debugOutput = SoftDebugToStderr,
    .exitProcess = ExitProcess,
    .showsDialogs = false,
};

}  // namespace

void SdlSetPlace(SdlPlace place, int32_t width, int32_t height, uintptr_t foreign) {
    S().place = place;
    S().width = width;
    S().height = height;
    S().foreign = foreign;
}

const char* SdlVideoDriverName() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return chosen;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (!x || !*x) && wayland && *wayland ? "wayland" : "x11";
}

bool SdlOpenDisplay(std::string* error) {
    if (EnsureVideo()) return true;
    const bool wayland = std::strcmp(SdlVideoDriverName(), "wayland") == 0;
    const char* name = std::getenv(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
    *error = std::string("cannot open the display ") +
             (name && *name ? name : wayland ? "(WAYLAND_DISPLAY is not set)" : "(DISPLAY is not set)") + ": " +
             SDL_GetError();
    return false;
}

SdlForeign SdlOpenForeign(uintptr_t* window, int32_t* width, int32_t* height, std::string* error) {
    const SdlForeign opened = ForeignOpen(window, width, height, error);
    if (opened != SdlForeign::Open) return opened;
    SdlSetPlace(SdlPlace::Foreign, *width, *height, *window);
    S().lastLook = Now();
    return SdlOpenDisplay(error) ? SdlForeign::Open : SdlForeign::Refused;
}

bool SdlForeignResized(int32_t* width, int32_t* height) {
    Sdl& s = S();
    if (!s.foreignResized) return false;
    s.foreignResized = false;
    s.foreignEnding = false;
    *width = s.width;
    *height = s.height;
    return true;
}

const SoftDriver* SdlDriver() { return &sdlDriver; }
