// The monitors beside the primary one. The saver runs on the primary monitor; while its
// full-screen window lives, every other monitor gets a topmost window of this file's own that shows
// the club on black: the badge drifting slowly and now and then a photograph. Four steps a second,
// each one small block copy, so these windows cost next to nothing beside the saver itself.
//
// The windows are owned by the saver's window, so they go when it goes. Input on them is the
// saver's: it is handed to the saver's window, whose close rules (and password path) then apply
// as if it had come there. A change of the monitors is met by covering them afresh.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/host.h"
#include "platform/win32/win32.h"

namespace {

constexpr char MONITOR_CLASS[] = "KelvarrowMonitorClass";
constexpr UINT_PTR STEP_TIMER = 1;
constexpr UINT STEP_MS = 250;
constexpr int DESIGN_DPI = 96;
constexpr int BADGE_SIDE = 256;
constexpr int BADGE_STEP = 3;  // design pixels a step, in each direction
// The badge square carries a black border as wide as one step, so drawing it over its last place
// also wipes what it leaves behind.
constexpr int BADGE_SQUARE = BADGE_SIDE + 2 * BADGE_STEP;
constexpr int PHOTO_WIDTH = 800;
constexpr int PHOTO_HEIGHT = 600;
constexpr int PHOTO_COUNT = 20;
constexpr int BADGE_STEPS = 120;  // 30 s of the badge, then
constexpr int PHOTO_STEPS = 40;   // 10 s of a photograph
constexpr int COLOURS = 256;
constexpr int KEY_COLOUR = 250;

// A bitmap resource: header, 256 colours, rows of palette indices.
struct Picture {
    const BITMAPINFO* info = nullptr;
    const void* bits = nullptr;
    int width = 0;
    int height = 0;
};

struct MonitorWindow {
    int scale = 1;
    int width = 0;
    int height = 0;
    int x = 0;  // the badge square's top-left corner
    int y = 0;
    int dx = BADGE_STEP;
    int dy = BADGE_STEP;
    int step = 0;  // within one cycle of badge and photograph
    int photo = 1;
    HDC badgeDC = nullptr;
    HBITMAP badgeBitmap = nullptr;
    HGDIOBJ savedBitmap = nullptr;
};

HWND saverWindow = nullptr;
WNDPROC saverProc = nullptr;
std::vector<HWND> covers;

Picture FindPicture(const char* name) {
    // Through the host calls, so a picture from the resource folder shows here too.
    const HostResource found = HostFindResource(nullptr, name, HOST_RT_BITMAP);
    const uint8_t* data = found ? HostLockResource(HostLoadResource(nullptr, found)) : nullptr;
    const uint32_t size = data ? HostSizeofResource(nullptr, found) : 0;
    if (size < sizeof(BITMAPINFOHEADER)) return {};
    const auto* info = reinterpret_cast<const BITMAPINFO*>(data);
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    // Only what the drawing calls can read whole: 256 colours, 8 bits a pixel, rows padded to 4 bytes.
    const uint64_t needed = uint64_t{header.biSize} + COLOURS * sizeof(RGBQUAD) +
                            ((uint64_t(header.biWidth) + 3) & ~uint64_t{3}) * uint64_t(height);
    if (header.biBitCount != 8 || (header.biClrUsed != 0 && header.biClrUsed != COLOURS) || header.biWidth <= 0 ||
        height <= 0 || header.biSize < sizeof header || needed > size) {
        return {};
    }
    return Picture{info, data + header.biSize + COLOURS * sizeof(RGBQUAD), header.biWidth, height};
}

// The badge square: black, the badge in the middle with its key colour made black too.
void MakeBadgeSquare(MonitorWindow* state, HDC windowDC) {
    const int side = BADGE_SQUARE * state->scale;
    state->badgeDC = CreateCompatibleDC(windowDC);
    state->badgeBitmap = CreateCompatibleBitmap(windowDC, side, side);
    if (!state->badgeDC || !state->badgeBitmap) return;
    state->savedBitmap = SelectObject(state->badgeDC, state->badgeBitmap);
    PatBlt(state->badgeDC, 0, 0, side, side, BLACKNESS);
    const Picture badge = FindPicture("BADGE");
    if (!badge.info) return;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[COLOURS];
    } info;
    info.header = badge.info->bmiHeader;
    info.header.biSize = sizeof info.header;
    const auto* colours = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(badge.info) +
                                                           badge.info->bmiHeader.biSize);
    std::copy(colours, colours + COLOURS, info.colours);
    info.colours[KEY_COLOUR] = RGBQUAD{0, 0, 0, 0};
    const int border = BADGE_STEP * state->scale;
    StretchDIBits(state->badgeDC, border, border, BADGE_SIDE * state->scale, BADGE_SIDE * state->scale, 0, 0,
                  badge.width, badge.height, badge.bits, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                  SRCCOPY);
}

void DrawBadge(const MonitorWindow* state, HDC dc) {
    const int side = BADGE_SQUARE * state->scale;
    BitBlt(dc, state->x, state->y, side, side, state->badgeDC, 0, 0, SRCCOPY);
}

// The photograph at the monitor's design scale, smaller if that does not fit, centred on black.
void DrawPhoto(const MonitorWindow* state, HDC dc) {
    PatBlt(dc, 0, 0, state->width, state->height, BLACKNESS);
    char name[16];
    std::snprintf(name, sizeof name, "ACTION%d", state->photo);
    const Picture photo = FindPicture(name);
    if (!photo.info) return;
    int width = PHOTO_WIDTH * state->scale;
    int height = PHOTO_HEIGHT * state->scale;
    if (width > state->width || height > state->height) {
        width = std::min(state->width, state->height * PHOTO_WIDTH / PHOTO_HEIGHT);
        height = width * PHOTO_HEIGHT / PHOTO_WIDTH;
    }
    StretchDIBits(dc, (state->width - width) / 2, (state->height - height) / 2, width, height, 0, 0, photo.width,
                  photo.height, photo.bits, photo.info, DIB_RGB_COLORS, SRCCOPY);
}

bool ShowingPhoto(const MonitorWindow* state) { return state->step >= BADGE_STEPS; }

// Moves the badge one step, bouncing off the monitor's edges.
void MoveBadge(MonitorWindow* state) {
    const int side = BADGE_SQUARE * state->scale;
    const int right = std::max(state->width - side, 0);
    const int bottom = std::max(state->height - side, 0);
    state->x += state->dx * state->scale;
    state->y += state->dy * state->scale;
    if (state->x <= 0 || state->x >= right) state->dx = state->x <= 0 ? BADGE_STEP : -BADGE_STEP;
    if (state->y <= 0 || state->y >= bottom) state->dy = state->y <= 0 ? BADGE_STEP : -BADGE_STEP;
    state->x = std::clamp(state->x, 0, right);
    state->y = std::clamp(state->y, 0, bottom);
}

void Step(HWND window, MonitorWindow* state) {
    state->step = (state->step + 1) % (BADGE_STEPS + PHOTO_STEPS);
    const HDC dc = GetDC(window);
    if (state->step == BADGE_STEPS) {
        state->photo = std::rand() % PHOTO_COUNT + 1;
        DrawPhoto(state, dc);
    } else if (state->step == 0) {
        PatBlt(dc, 0, 0, state->width, state->height, BLACKNESS);
        DrawBadge(state, dc);
    } else if (!ShowingPhoto(state)) {
        MoveBadge(state);
        DrawBadge(state, dc);
    }
    ReleaseDC(window, dc);
}

void Create(HWND window) {
    auto* state = new MonitorWindow;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    RECT client{};
    GetClientRect(window, &client);
    state->width = client.right;
    state->height = client.bottom;
    state->scale = std::max(HostGetWindowDpi(ToHost<HostWindow>(window)) / DESIGN_DPI, 1);
    const int side = BADGE_SQUARE * state->scale;
    state->x = std::max(state->width - side, 0) / 2;
    state->y = std::max(state->height - side, 0) / 2;
    const HDC dc = GetDC(window);
    MakeBadgeSquare(state, dc);
    ReleaseDC(window, dc);
    SetTimer(window, STEP_TIMER, STEP_MS, nullptr);
}

void Destroy(HWND window, MonitorWindow* state) {
    KillTimer(window, STEP_TIMER);
    if (state->badgeDC && state->savedBitmap) SelectObject(state->badgeDC, state->savedBitmap);
    if (state->badgeBitmap) DeleteObject(state->badgeBitmap);
    if (state->badgeDC) DeleteDC(state->badgeDC);
    delete state;
    std::erase(covers, window);
}

LRESULT CALLBACK MonitorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<MonitorWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
    case WM_CREATE:
        Create(window);
        return 0;
    case WM_NCDESTROY:
        if (state) Destroy(window, state);
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        if (state && ShowingPhoto(state)) {
            DrawPhoto(state, dc);
        } else if (state) {
            DrawBadge(state, dc);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_TIMER:
        if (state && wParam == STEP_TIMER) Step(window, state);
        return 0;
    case WM_SETCURSOR:
        SetCursor(nullptr);
        return TRUE;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (IsWindow(saverWindow)) return SendMessageA(saverWindow, message, wParam, lParam);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

BOOL CALLBACK CoverMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info) || (info.dwFlags & MONITORINFOF_PRIMARY)) return TRUE;
    const RECT& area = info.rcMonitor;
    const HWND cover = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, MONITOR_CLASS, "Kelvarrow",
                                       WS_POPUP, area.left, area.top, area.right - area.left,
                                       area.bottom - area.top, saverWindow, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (cover) {
        covers.push_back(cover);
        ShowWindow(cover, SW_SHOWNOACTIVATE);
    }
    return TRUE;
}

void CoverMonitors() {
    for (const HWND cover : std::vector<HWND>(covers)) DestroyWindow(cover);
    EnumDisplayMonitors(nullptr, nullptr, CoverMonitor, 0);
}

// In front of the saver's own window procedure: only the changes of the monitors are looked at.
LRESULT CALLBACK WatchDisplays(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC proc = saverProc;
    if (message == WM_DISPLAYCHANGE) CoverMonitors();
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
        saverWindow = nullptr;
        saverProc = nullptr;
    }
    return CallWindowProcA(proc, window, message, wParam, lParam);
}

}  // namespace

void CoverOtherMonitors(HWND saver) {
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = MonitorProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = MONITOR_CLASS;
        return RegisterClassA(&wc) != 0;
    }();
    if (!registered || saverWindow || !IsWindow(saver)) return;
    saverWindow = saver;
    saverProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(saver, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchDisplays)));
    std::srand(GetTickCount());
    CoverMonitors();
}
