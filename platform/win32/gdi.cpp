// GDI: device contexts, bitmaps, palettes, fonts and text.
#include <windows.h>

#include <cstring>

#include "platform/host.h"
#include "platform/win32/win32.h"

namespace {

// Per drawing thread: the last DC asked about, and the foreign window drawn on since its last pause.
thread_local HDC lastDC = nullptr;
// This field is the window behind lastDC when another thread owns it, else null; it is recomputed
// only when the DC changes.
thread_local HWND lastForeignWindow = nullptr;
// This field keeps its value until WakeDrawnWindow clears it, so drawing to memory DCs in between
// does not lose it.
thread_local HWND drawnWindow = nullptr;

}  // namespace

void NoteWindowDrawing(HDC dc) {
    // Caching the last DC spares a WindowFromDC lookup on every draw call. A memory DC has no
    // window, so it never counts as foreign.
    if (dc != lastDC) {
        lastDC = dc;
        const HWND window = WindowFromDC(dc);
        const bool foreign = window && GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId();
        lastForeignWindow = foreign ? window : nullptr;
    }
    // This is set on every call, not only when the DC changes, so drawing resumed after
    // WakeDrawnWindow on the same DC marks the window again.
    if (lastForeignWindow) drawnWindow = lastForeignWindow;
}

void WakeDrawnWindow() {
    if (!drawnWindow) return;
    // WM_NULL does nothing itself but wakes the owning thread's message loop; clearing afterwards
    // limits this to one post for each pause.
    PostMessageA(drawnWindow, WM_NULL, 0, 0);
    drawnWindow = nullptr;
}

// Pair this with HostReleaseDC on the same window, not with HostDeleteDC.
HostDC HostGetDC(HostWindow window) { return ToHost<HostDC>(GetDC(ToWin<HWND>(window))); }

void HostReleaseDC(HostWindow window, HostDC dc) { ReleaseDC(ToWin<HWND>(window), ToWin<HDC>(dc)); }

HostDC HostCreateCompatibleDC(HostDC dc) { return ToHost<HostDC>(CreateCompatibleDC(ToWin<HDC>(dc))); }

void HostDeleteDC(HostDC dc) { DeleteDC(ToWin<HDC>(dc)); }

HostObject HostCreateCompatibleBitmap(HostDC dc, int32_t width, int32_t height) {
    return ToHost<HostObject>(CreateCompatibleBitmap(ToWin<HDC>(dc), width, height));
}

// The colour table is read as RGB values, and bits fill the new bitmap at once (CBM_INIT).
HostObject HostCreateDIBitmap(HostDC dc, const void* bitmapInfo, const uint8_t* bits) {
    const auto* info = static_cast<const BITMAPINFO*>(bitmapInfo);
    return ToHost<HostObject>(
        CreateDIBitmap(ToWin<HDC>(dc), &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS));
}

// This returns the object that was selected before, which should be selected back before the new
// one is deleted.
HostObject HostSelectObject(HostDC dc, HostObject object) {
    return ToHost<HostObject>(SelectObject(ToWin<HDC>(dc), ToWin<HGDIOBJ>(object)));
}

int HostDeleteObject(HostObject object) { return DeleteObject(ToWin<HGDIOBJ>(object)) != 0; }

int HostBitBlt(HostDC dest, int32_t x, int32_t y, int32_t width, int32_t height, HostDC source, int32_t sourceX,
               int32_t sourceY) {
    // The target window is noted before drawing, so it counts even if the blit then fails.
    NoteWindowDrawing(ToWin<HDC>(dest));
    return BitBlt(ToWin<HDC>(dest), x, y, width, height, ToWin<HDC>(source), sourceX, sourceY, SRCCOPY) != 0;
}

int HostSetDIBitsToDevice(HostDC dc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                          int32_t sourceY, int32_t startScan, int32_t scanLines, const uint8_t* bits,
                          const void* bitmapInfo) {
    NoteWindowDrawing(ToWin<HDC>(dc));
    return SetDIBitsToDevice(ToWin<HDC>(dc), x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), sourceX,
                             sourceY, static_cast<UINT>(startScan), static_cast<UINT>(scanLines), bits,
                             static_cast<const BITMAPINFO*>(bitmapInfo), DIB_RGB_COLORS);
}

HostObject HostCreatePalette(const void* logPalette) {
    return ToHost<HostObject>(CreatePalette(static_cast<const LOGPALETTE*>(logPalette)));
}

HostObject HostSelectPalette(HostDC dc, HostObject palette, int background) {
    return ToHost<HostObject>(SelectPalette(ToWin<HDC>(dc), ToWin<HPALETTE>(palette), background ? TRUE : FALSE));
}

// This returns how many palette entries were mapped into the system palette.
uint32_t HostRealizePalette(HostDC dc) { return RealizePalette(ToWin<HDC>(dc)); }

HostObject HostCreateFont(int32_t height, const char* face) {
    LOGFONTA font{};
    font.lfHeight = height;
    // At most 31 characters are copied; the last byte stays zero from the brace initialisation, so
    // a longer face name is cut but still terminated. The other fields stay zero, which leaves
    // width and weight at the defaults.
    std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
    return ToHost<HostObject>(CreateFontIndirectA(&font));
}

int HostGetTextExtent(HostDC dc, const char* text, int32_t length, int32_t* width, int32_t* height) {
    SIZE extent{};
    // On failure *width and *height are left untouched.
    if (!GetTextExtentPoint32A(ToWin<HDC>(dc), text, length, &extent)) return 0;
    *width = extent.cx;
    *height = extent.cy;
    return 1;
}

// length counts bytes, so text need not be terminated.
int HostTextOut(HostDC dc, int32_t x, int32_t y, const char* text, int32_t length) {
    NoteWindowDrawing(ToWin<HDC>(dc));
    return TextOutA(ToWin<HDC>(dc), x, y, text, length) != 0;
}

// The colour is a COLORREF, laid out as 0x00BBGGRR.
void HostSetTextColor(HostDC dc, uint32_t colour) { SetTextColor(ToWin<HDC>(dc), colour); }

void HostSetBkModeTransparent(HostDC dc) { SetBkMode(ToWin<HDC>(dc), TRANSPARENT); }

void HostSetTextAlignTopLeft(HostDC dc) { SetTextAlign(ToWin<HDC>(dc), TA_LEFT | TA_TOP); }
