#include "platform/sdl/desktop_dpi.h"

#include <X11/Xlib.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// Beyond this no screen is made; a larger value is a typing error, not a scale.
constexpr double MOST_DPI = 10000;

}  // namespace

int32_t DpiFromResource(const char* value) {
    if (!value) return PLAIN_DPI;
    char* end = nullptr;
    const double dpi = std::strtod(value, &end);
    if (end == value) return PLAIN_DPI;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (*end != '\0' || !std::isfinite(dpi) || dpi < 1 || dpi > MOST_DPI) return PLAIN_DPI;
    return static_cast<int32_t>(dpi);
}

int32_t DesktopDpi() {
    // The resources are the display's RESOURCE_MANAGER (what xrdb loads), read the way Xft reads
    // them. Wayland without an X server has none: the plain scale then.
    static const int32_t dpi = [] {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return PLAIN_DPI;
        const int32_t read = DpiFromResource(XGetDefault(display, "Xft", "dpi"));
        XCloseDisplay(display);
        return read;
    }();
    return dpi;
}
