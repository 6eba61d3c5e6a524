#include "platform/sdl/sdl_foreign.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Display* watching = nullptr;
pid_t parentAtStart = 0;
// The xscreensaver daemon's own little window, which carries its version: the daemon runs the
// saver through a helper process that outlives it, so its death shows as this window going.
Window daemonWindow = 0;
std::atomic<unsigned long> lostWindow{0};  // the last window or drawable an X error named

// X errors come asynchronously, often long after the call: a window that vanished under the
// program is noted and looked at on the next round instead of ending the process in Xlib.
int OnXError(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) lostWindow = error->resourceid;
    return 0;
}

// The display is gone (the X server ended): so is the session the saver was shown in.
int OnXIOError(Display*) {
    std::fflush(stderr);
    std::_Exit(0);
}

Window FindDaemonWindow(Display* display) {
    const Atom version = XInternAtom(display, "_SCREENSAVER_VERSION", False);
    Window root = 0, parent = 0, found = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, children[i], version, 0, 0, False, XA_STRING, &type, &format, &items, &after,
                               &value) == Success && type == XA_STRING) {
            found = children[i];
        }
        if (value) XFree(value);
    }
    if (children) XFree(children);
    return found;
}

// xscreensaver runs savers through a helper, xscreensaver-gfx, which outlives a daemon that was
// killed and starts the saver again and again on the blanked screen.
bool StartedByDaemonsHelper() {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/comm", static_cast<int>(getppid()));
    std::FILE* file = std::fopen(path, "r");
    if (!file) return false;
    char name[32] = {};
    const bool read = std::fgets(name, sizeof name, file) != nullptr;
    std::fclose(file);
    return read && std::strncmp(name, "xscreensaver-gf", 15) == 0;  // comm keeps 15 characters
}

// A helper whose daemon was killed keeps the screen blanked and starts the saver again and again;
// told to end, it gives the desktop back.
void EndOrphanedHelper() {
    if (StartedByDaemonsHelper()) kill(getppid(), SIGTERM);
}

bool Exists(Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(watching, window, &attributes) != 0;
}

}  // namespace

SdlForeign ForeignOpen(uintptr_t* window, int32_t* width, int32_t* height, std::string* error) {
    parentAtStart = getppid();
    if (!watching) watching = XOpenDisplay(nullptr);
    if (!watching) {
        const char* name = std::getenv("DISPLAY");
        *error = std::string("cannot open the display ") + (name && *name ? name : "(DISPLAY is not set)");
        return SdlForeign::Refused;
    }
    XSetErrorHandler(OnXError);
    if (*window == 0) *window = DefaultRootWindow(watching);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(watching, static_cast<Window>(*window), &attributes)) {
        char text[64];
        std::snprintf(text, sizeof text, "there is no window 0x%lx", static_cast<unsigned long>(*window));
        *error = text;
        return SdlForeign::Refused;
    }
    *width = attributes.width;
    *height = attributes.height;
    daemonWindow = FindDaemonWindow(watching);
    if (!daemonWindow && StartedByDaemonsHelper()) {
        *error = "the xscreensaver daemon is gone";
        EndOrphanedHelper();
        return SdlForeign::DaemonGone;
    }
    return SdlForeign::Open;
}

void ForeignTrapErrors() {
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXIOError);
}

ForeignChange ForeignLook(uintptr_t window, int32_t* width, int32_t* height) {
    if (lostWindow.load() == window || getppid() != parentAtStart || !watching) return ForeignChange::Gone;
    if (daemonWindow && !Exists(daemonWindow)) {
        EndOrphanedHelper();
        return ForeignChange::Gone;
    }
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(watching, static_cast<Window>(window), &attributes)) return ForeignChange::Gone;
    if (attributes.width == *width && attributes.height == *height) return ForeignChange::Same;
    *width = attributes.width;
    *height = attributes.height;
    return ForeignChange::Resized;
}
