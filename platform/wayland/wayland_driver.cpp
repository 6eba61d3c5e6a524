// The seatless Wayland driver. The main thread owns the connection: it shows what was drawn once
// the compositor has shown the last picture (or a refresh later), and otherwise sleeps in poll()
// on the connection and on an eventfd that other threads write to wake it.
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include "platform/wayland/wayland.h"
#include "xdg-shell-client.h"

namespace {

constexpr uint64_t REFRESH_MS = 16;
// A compositor that stops calling back (the surface hidden) still gets a picture now and then.
constexpr uint64_t FRAME_PATIENCE_MS = 250;

struct Shown {
    wl_surface* surface = nullptr;
    xdg_surface* shell = nullptr;
    xdg_toplevel* toplevel = nullptr;
    wl_buffer* buffer = nullptr;
    void* pixels = nullptr;
    size_t bytes = 0;
    int32_t width = 0, height = 0;
    bool configured = false;
    HostWindow window = nullptr;
};

struct Wl {
    wl_display* display = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
    wl_output* output = nullptr;
    bool seat = false;
    int32_t outputWidth = 0, outputHeight = 0;
    std::map<HostWindow, Shown*> shown;  // main thread only
    int wakeFd = -1;
    std::atomic<bool> drawn{false};
    wl_callback* frame = nullptr;  // the compositor has not shown the last picture yet
    uint64_t lastShown = 0;
    std::thread::id mainThread = std::this_thread::get_id();
};

Wl& W() {
    static auto* wl = new Wl;
    return *wl;
}

uint64_t Now() { return SoftRealClock()->now(); }

// ---- listeners ----

void OutputMode(void*, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        W().outputWidth = width;
        W().outputHeight = height;
    }
}
void OutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {}
void OutputDone(void*, wl_output*) {}
void OutputScale(void*, wl_output*, int32_t) {}
// Bound at version 2: the later events never come.
const wl_output_listener outputListener{OutputGeometry, OutputMode, OutputDone, OutputScale, nullptr, nullptr};

void ShellPing(void*, xdg_wm_base* shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); }
const xdg_wm_base_listener shellListener{ShellPing};

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    Wl& w = W();
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        w.compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        w.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
        w.shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
        xdg_wm_base_add_listener(w.shell, &shellListener, nullptr);
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && !w.output) {
        w.output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 2u)));
        wl_output_add_listener(w.output, &outputListener, nullptr);
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0) {
        w.seat = true;
    }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener{Global, GlobalRemove};

void SurfaceConfigure(void* data, xdg_surface* shell, uint32_t serial) {
    xdg_surface_ack_configure(shell, serial);
    auto* shown = static_cast<Shown*>(data);
    if (!shown->configured) {
        shown->configured = true;
        SoftWindowExposed(shown->window);
        W().drawn = true;
    }
}
const xdg_surface_listener surfaceListener{SurfaceConfigure};

// The picture keeps the size it was made at: full screen, the compositor centres it.
void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void ToplevelClose(void* data, xdg_toplevel*) {
    SoftQueueInput(static_cast<Shown*>(data)->window, MSG_CLOSE, 0, 0);
}
// Bound at version 1: the later events never come.
const xdg_toplevel_listener toplevelListener{ToplevelConfigure, ToplevelClose, nullptr, nullptr};

void FrameDone(void*, wl_callback* callback, uint32_t) {
    wl_callback_destroy(callback);
    if (W().frame == callback) W().frame = nullptr;
}
const wl_callback_listener frameListener{FrameDone};

// ---- the connection ----

bool Connect() {
    Wl& w = W();
    if (w.display) return true;
    w.display = wl_display_connect(nullptr);
    if (!w.display) return false;
    wl_registry* registry = wl_display_get_registry(w.display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip(w.display);  // the globals
    wl_display_roundtrip(w.display);  // the output's mode
    return true;
}

// The compositor's connection broke (it ended, or refused what was asked): the session the
// picture was shown in is gone.
[[noreturn]] void ConnectionLost() {
    std::fflush(stderr);
    std::_Exit(0);
}

// Takes what arrived on the connection without waiting.
void Dispatch() {
    Wl& w = W();
    while (wl_display_prepare_read(w.display) != 0) {
        if (wl_display_dispatch_pending(w.display) < 0) ConnectionLost();
    }
    pollfd fd{wl_display_get_fd(w.display), POLLIN, 0};
    if (poll(&fd, 1, 0) > 0) {
        if (wl_display_read_events(w.display) < 0) ConnectionLost();
    } else {
        wl_display_cancel_read(w.display);
    }
    if (wl_display_dispatch_pending(w.display) < 0) ConnectionLost();
}

// A shared-memory picture of the window's size in the window system's own pixel layout.
bool MakeBuffer(Shown* shown) {
    const int32_t pitch = shown->width * 4;
    shown->bytes = static_cast<size_t>(pitch) * shown->height;
    const int fd = memfd_create("kelvarrow-frame", MFD_CLOEXEC);
    if (fd < 0) return false;
    if (ftruncate(fd, static_cast<off_t>(shown->bytes)) != 0) {
        close(fd);
        return false;
    }
    shown->pixels = mmap(nullptr, shown->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (shown->pixels == MAP_FAILED) {
        shown->pixels = nullptr;
        close(fd);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(W().shm, fd, static_cast<int32_t>(shown->bytes));
    shown->buffer = wl_shm_pool_create_buffer(pool, 0, shown->width, shown->height, pitch, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return true;
}

void Destroy(Shown* shown) {
    if (shown->toplevel) xdg_toplevel_destroy(shown->toplevel);
    if (shown->shell) xdg_surface_destroy(shown->shell);
    if (shown->surface) wl_surface_destroy(shown->surface);
    if (shown->buffer) wl_buffer_destroy(shown->buffer);
    if (shown->pixels) munmap(shown->pixels, shown->bytes);
    delete shown;
}

// ---- the driver's operations ----

bool OpenSurface(HostWindow window, const char* title, int32_t width, int32_t height) {
    Wl& w = W();
    if (!Connect() || !w.compositor || !w.shm || !w.shell || width <= 0 || height <= 0) return false;
    auto* shown = new Shown;
    shown->window = window;
    shown->width = width;
    shown->height = height;
    if (!MakeBuffer(shown)) {
        Destroy(shown);
        return false;
    }
    shown->surface = wl_compositor_create_surface(w.compositor);
    shown->shell = xdg_wm_base_get_xdg_surface(w.shell, shown->surface);
    xdg_surface_add_listener(shown->shell, &surfaceListener, shown);
    shown->toplevel = xdg_surface_get_toplevel(shown->shell);
    xdg_toplevel_add_listener(shown->toplevel, &toplevelListener, shown);
    xdg_toplevel_set_title(shown->toplevel, title);
    xdg_toplevel_set_app_id(shown->toplevel, "kelvarrow-saver");
    xdg_toplevel_set_fullscreen(shown->toplevel, nullptr);
    wl_surface_commit(shown->surface);  // asks for the first configure, which allows a picture
    w.shown[window] = shown;
    wl_display_flush(w.display);
    return true;
}

void CloseSurface(HostWindow window) {
    auto it = W().shown.find(window);
    if (it == W().shown.end()) return;
    Destroy(it->second);
    W().shown.erase(it);
    wl_display_flush(W().display);
}

void Show(Shown* shown) {
    HostRect areas[SOFT_DIRTY_AREAS];
    const int count = SoftTakeDirty(SoftWindowDC(shown->window), areas, shown->pixels, shown->width * 4);
    if (count == 0) return;
    for (int i = 0; i < count; ++i) {
        const HostRect& a = areas[i];
        // The unused byte made opaque: a compositor that copies it into its own picture (weston's
        // software renderer does) would otherwise hand its screenshots a transparent screen.
        for (int32_t y = a.top; y < a.bottom; ++y) {
            uint32_t* row = static_cast<uint32_t*>(shown->pixels) + static_cast<size_t>(y) * shown->width;
            for (int32_t x = a.left; x < a.right; ++x) row[x] |= 0xFF000000u;
        }
        wl_surface_damage(shown->surface, a.left, a.top, a.right - a.left, a.bottom - a.top);
    }
    wl_surface_attach(shown->surface, shown->buffer, 0, 0);
    if (!W().frame) {
        W().frame = wl_surface_frame(shown->surface);
        wl_callback_add_listener(W().frame, &frameListener, nullptr);
    }
    wl_surface_commit(shown->surface);
}

// Shows every window whose surface changed once the compositor took the last picture.
uint64_t Present() {
    Wl& w = W();
    if (!w.display || !w.drawn.load()) return SOFT_FOREVER;
    const uint64_t now = Now();
    if (w.frame && now - w.lastShown < FRAME_PATIENCE_MS) return w.lastShown + FRAME_PATIENCE_MS;
    if (now - w.lastShown < REFRESH_MS) return w.lastShown + REFRESH_MS;
    w.drawn = false;
    if (w.frame) {
        wl_callback_destroy(w.frame);
        w.frame = nullptr;
    }
    for (auto& [window, shown] : w.shown) {
        if (shown->configured) Show(shown);
    }
    w.lastShown = now;
    if (wl_display_flush(w.display) < 0 && errno != EAGAIN) ConnectionLost();
    return SOFT_FOREVER;
}

void Wake() {
    if (std::this_thread::get_id() == W().mainThread || W().wakeFd < 0) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(W().wakeFd, &one, sizeof one);
}

void SurfaceDrawn() {
    W().drawn = true;
    Wake();
}

bool ScreenSize(int32_t* width, int32_t* height) {
    if (!Connect() || W().outputWidth <= 0 || W().outputHeight <= 0) return false;
    *width = W().outputWidth;
    *height = W().outputHeight;
    return true;
}

void PollInput() {
    if (W().display && std::this_thread::get_id() == W().mainThread) Dispatch();
}

// Nothing arrives as input here; the connection's own events are taken in passing.
bool DeliverInput(uint64_t) {
    PollInput();
    return false;
}

bool WaitInput(uint64_t wakeAt, const std::function<bool()>& woken) {
    Wl& w = W();
    const uint64_t now = Now();
    const int timeout = wakeAt == SOFT_FOREVER ? -1 : static_cast<int>(std::min<uint64_t>(wakeAt - std::min(wakeAt, now), INT32_MAX));
    if (!w.display) {
        if (timeout < 0) return false;
        usleep(static_cast<useconds_t>(timeout) * 1000);
        return true;
    }
    if (woken()) return true;
    while (wl_display_prepare_read(w.display) != 0) {
        if (wl_display_dispatch_pending(w.display) < 0) ConnectionLost();
    }
    wl_display_flush(w.display);
    pollfd fds[2] = {{wl_display_get_fd(w.display), POLLIN, 0}, {w.wakeFd, POLLIN, 0}};
    if (w.drawn.load() || woken()) {
        wl_display_cancel_read(w.display);
        return true;
    }
    const int ready = poll(fds, 2, timeout);
    if (ready > 0 && (fds[0].revents & (POLLERR | POLLHUP))) ConnectionLost();
    if (ready > 0 && (fds[0].revents & POLLIN)) {
        if (wl_display_read_events(w.display) < 0) ConnectionLost();
    } else {
        wl_display_cancel_read(w.display);
    }
    if (ready > 0 && (fds[1].revents & POLLIN)) {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t taken = read(w.wakeFd, &count, sizeof count);
    }
    if (wl_display_dispatch_pending(w.display) < 0) ConnectionLost();
    return true;
}

// No pointer: the cursor stays where the window system thinks it is.
bool CursorPosition(HostPoint* point) {
    *point = HostPoint{0, 0};
    return true;
}
void HideCursor() {}
void Raise(HostWindow) {}
// The surfaces are drawn at scale 1: a compositor at a larger scale enlarges them itself.
int32_t ScreenDpi() { return 96; }

[[noreturn]] void ExitProcess(int32_t code) {
    if (W().display) wl_display_flush(W().display);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

const SoftDriver waylandDriver{
    .clock = SoftRealClock(),
    .openSurface = OpenSurface,
    .closeSurface = CloseSurface,
    .present = Present,
    .surfaceDrawn = SurfaceDrawn,
    .screenSize = ScreenSize,
    .screenDpi = ScreenDpi,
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

WaylandSeat WaylandProbeSeat() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name || !Connect()) return WaylandSeat::NoCompositor;
    if (!W().seat) return WaylandSeat::Missing;
    // SDL serves a compositor with a seat, over a connection of its own.
    wl_display_disconnect(W().display);
    W().display = nullptr;
    W().compositor = nullptr;
    W().shm = nullptr;
    W().shell = nullptr;
    W().output = nullptr;
    return WaylandSeat::Offered;
}

const SoftDriver* WaylandDriver() {
    Wl& w = W();
    w.mainThread = std::this_thread::get_id();
    if (w.wakeFd < 0) w.wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return &waylandDriver;
}
