// Window device contexts of the headless world: one software surface per window, sized from
// the window, kept for reading back after the saver has let it go.
#include <map>
#include <mutex>

#include "platform/headless/headless.h"
#include "platform/soft/soft.h"

namespace {

struct WindowSurface {
    HostDC dc = nullptr;
    int32_t outstanding = 0;  // GetDC calls not yet released
};

std::mutex surfacesLock;
std::map<HostWindow, WindowSurface> surfaces;

HostDC SurfaceOf(HostWindow window) {
    std::lock_guard<std::mutex> lock(surfacesLock);
    auto it = surfaces.find(window);
    return it == surfaces.end() ? nullptr : it->second.dc;
}

}  // namespace

HostDC HostGetDC(HostWindow window) {
    HeadlessWindowInfo info;
    if (!HeadlessWindowInfoOf(window, &info) || !info.alive) return nullptr;
    std::lock_guard<std::mutex> lock(surfacesLock);
    WindowSurface& surface = surfaces[window];
    // A window asked for again after every DC was released (or a new world reusing the handle)
    // starts from a fresh black surface of its present size.
    if (surface.outstanding == 0) {
        if (surface.dc) SoftDeleteWindowDC(surface.dc);
        surface.dc = SoftCreateWindowDC(info.width, info.height, nullptr, nullptr);
        if (!surface.dc) {
            surfaces.erase(window);
            return nullptr;
        }
    }
    ++surface.outstanding;
    return surface.dc;
}

void HostReleaseDC(HostWindow window, HostDC dc) {
    std::lock_guard<std::mutex> lock(surfacesLock);
    auto it = surfaces.find(window);
    if (it != surfaces.end() && it->second.dc == dc && it->second.outstanding > 0) --it->second.outstanding;
}

void HeadlessResetSurfaces() {
    std::lock_guard<std::mutex> lock(surfacesLock);
    for (auto& [window, surface] : surfaces) SoftDeleteWindowDC(surface.dc);
    surfaces.clear();
}

bool HeadlessWriteWindowPng(HostWindow window, const std::string& path) {
    const HostDC dc = SurfaceOf(window);
    return dc && SoftWritePng(dc, path);
}

uint32_t HeadlessWindowPixel(HostWindow window, int32_t x, int32_t y) {
    const HostDC dc = SurfaceOf(window);
    return dc ? SoftGetPixel(dc, x, y) : 0;
}
