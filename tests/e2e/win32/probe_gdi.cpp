// Probe command for the binding's GDI operations: 8-bit top-down DIBs into bitmaps and onto
// devices, block copies, fonts and their measurements, transparent top-left text, palettes.
#include <windows.h>

#include <cstdio>

#include "platform/host.h"
#include "tests/e2e/win32/probe.h"

namespace {

// Holds a BITMAPINFOHEADER with its 256-entry colour table right behind it, which is how an 8-bit
// BITMAPINFO is laid out. That lets one pointer serve both HostCreateDIBitmap and
// HostSetDIBitsToDevice.
struct Dib {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

// Three pixels wide, so each row carries one byte of padding; top row first.
constexpr uint8_t IMAGE[] = {1, 2, 3, 0, 3, 2, 1, 0};

// Builds a 3x2 picture. The negative height makes it top-down, so the first row of IMAGE is y = 0.
// Only entries 1 to 3 are set; value-initialisation leaves the rest zero. For example, pixel (0,0)
// is index 1: blue 0x30, green 0x20, red 0x10. GetPixel's COLORREF puts red in the low byte, so
// that pixel prints as 0x302010.
Dib MakeDib() {
    Dib dib{};
    dib.header.biSize = sizeof dib.header;
    dib.header.biWidth = 3;
    dib.header.biHeight = -2;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 8;
    dib.header.biCompression = BI_RGB;
    dib.colours[1] = RGBQUAD{0x30, 0x20, 0x10, 0};  // blue, green, red
    dib.colours[2] = RGBQUAD{0x60, 0x50, 0x40, 0};
    dib.colours[3] = RGBQUAD{0x90, 0x80, 0x70, 0};
    return dib;
}

// Treats the raw HDC value as the binding's handle. The reverse cast on the target DC relies on
// the same equivalence, so Win32 and binding calls can be mixed on one DC.
HostDC Host(HDC dc) { return reinterpret_cast<HostDC>(dc); }

// If GetPixel fails it returns CLR_INVALID, and that prints as 0xffffffff, not as a six-digit
// colour.
void PrintPixel(const char* name, HDC dc, int x, int y) {
    std::printf("%s=0x%06lx\n", name, static_cast<unsigned long>(GetPixel(dc, x, y)));
}

}  // namespace

// Uses a Win32 memory DC as the source and a binding-made DC as the target, so handles are
// exercised in both directions. Each result goes to stdout as a key=value line.
int CheckGdi() {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HDC target = reinterpret_cast<HDC>(HostCreateCompatibleDC(Host(screen)));
    const Dib dib = MakeDib();

    HostObject image = HostCreateDIBitmap(Host(screen), &dib, IMAGE);
    std::printf("dib_made=%d\n", image != nullptr);
    // Keeps the DC's original bitmap so it can be put back before deletion, because an object
    // still selected into a DC cannot be deleted.
    HostObject originalImage = HostSelectObject(Host(memory), image);
    PrintPixel("dib_0_0", memory, 0, 0);
    PrintPixel("dib_2_0", memory, 2, 0);
    PrintPixel("dib_2_1", memory, 2, 1);

    HostObject canvas = HostCreateCompatibleBitmap(Host(screen), 64, 32);
    HostObject originalCanvas = HostSelectObject(Host(target), canvas);
    // Clears the canvas so pixels the DIB does not cover read black. For example, set_9_20, just
    // left of the image, should stay black.
    PatBlt(target, 0, 0, 64, 32, BLACKNESS);
    std::printf("set_dib_lines=%d\n", HostSetDIBitsToDevice(Host(target), 10, 20, 3, 2, 0, 0, 0, 2, IMAGE, &dib));
    PrintPixel("set_10_20", target, 10, 20);
    PrintPixel("set_10_21", target, 10, 21);
    PrintPixel("set_12_20", target, 12, 20);
    PrintPixel("set_9_20", target, 9, 20);
    // Copies 2x1 pixels from (1,1) of the image, which is row 1 at x = 1 and 2 (indices 2 and 1),
    // to (40,5) and (41,5). Pixel (42,5) lies outside the copy and should stay black.
    std::printf("blt=%d\n", HostBitBlt(Host(target), 40, 5, 2, 1, Host(memory), 1, 1));
    PrintPixel("blt_40_5", target, 40, 5);
    PrintPixel("blt_41_5", target, 41, 5);
    PrintPixel("blt_42_5", target, 42, 5);

    HostObject font = HostCreateFont(20, "Arial");
    HostObject originalFont = HostSelectObject(Host(target), font);
    int32_t width = 0;
    int32_t height = 0;
    std::printf("extent_ok=%d\n", HostGetTextExtent(Host(target), "Kelvarrow", 9, &width, &height));
    int32_t shortWidth = 0;
    int32_t shortHeight = 0;
    // Measures only the first 3 characters. Comparing this width with the full 9-character extent
    // shows whether the length argument is honoured.
    HostGetTextExtent(Host(target), "Kelvarrow", 3, &shortWidth, &shortHeight);
    std::printf("text_height=%d\ntext_wider_than_prefix=%d\nprefix_positive=%d\n", height, width > shortWidth,
                shortWidth > 0);

    // Opaque text would paint its cell red; baseline alignment would put the glyph above y = 2.
    RECT all{0, 0, 64, 32};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(target, &all, blue);
    // Sets an opaque red background and baseline alignment directly through Win32. The binding's
    // transparent-mode and top-left calls that follow must override both.
    SetBkColor(target, RGB(255, 0, 0));
    SetTextAlign(target, TA_BASELINE);
    // 0x00FFFFFF is white as a COLORREF, which is the colour the scan below counts.
    HostSetTextColor(Host(target), 0x00FFFFFF);
    HostSetBkModeTransparent(Host(target));
    HostSetTextAlignTopLeft(Host(target));
    std::printf("text_out=%d\n", HostTextOut(Host(target), 2, 2, "W", 1));
    int white = 0;
    int red = 0;
    // Starts at 99, so if no white pixel is found the check top < 22 fails.
    int top = 99;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const COLORREF c = GetPixel(target, x, y);
            if (c == RGB(255, 255, 255)) {
                ++white;
                if (y < top) top = y;
            }
            if (c == RGB(255, 0, 0)) ++red;
        }
    }
    // A glyph top at or below y = 2 and above 22 fits a 20-pixel font drawn from a top-left origin
    // at (2,2).
    std::printf("text_drawn=%d\ntext_cell_painted=%d\ntext_top_below_origin=%d\n", white > 0, red > 0,
                top >= 2 && top < 22);

    // Matches LOGPALETTE's layout, but with room for all 256 entries instead of the header's
    // single one.
    struct {
        WORD version;
        WORD count;
        PALETTEENTRY entries[256];
    } logPalette{0x300, 256, {}};
    for (int i = 0; i < 256; ++i) {
        // Fills entry i with red i, green 255 - i, blue i/2. For example, i = 10 gives 10, 245, 5.
        logPalette.entries[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
    }
    HostObject palette = HostCreatePalette(&logPalette);
    PALETTEENTRY back[256] = {};
    // Reads entries only if the palette was made. Otherwise entries is 0, and same starts false.
    const UINT entries = palette ? GetPaletteEntries(reinterpret_cast<HPALETTE>(palette), 0, 256, back) : 0;
    bool same = entries == 256;
    // Compares only the colour bytes and ignores the flags. The loop stops at the first mismatch.
    for (UINT i = 0; same && i < 256; ++i) {
        same = back[i].peRed == logPalette.entries[i].peRed && back[i].peGreen == logPalette.entries[i].peGreen &&
               back[i].peBlue == logPalette.entries[i].peBlue;
    }
    std::printf("palette_entries=%u\npalette_same=%d\n", entries, same);
    // A fresh DC is expected to hold the stock default palette. The returned previous palette is
    // kept so it can be put back.
    HostObject previous = HostSelectPalette(Host(target), palette, 0);
    std::printf("palette_previous_default=%d\n", previous == reinterpret_cast<HostObject>(GetStockObject(DEFAULT_PALETTE)));
    HostRealizePalette(Host(target));
    // Putting the previous palette back returns whatever was selected, which should be the probe's
    // palette.
    std::printf("palette_selected=%d\n",
                HostSelectPalette(Host(target), previous, 0) == palette);

    // Restores the originals first, so the font, canvas and image are no longer selected when they
    // are deleted. The && chain stops at the first failed delete.
    HostSelectObject(Host(target), originalFont);
    HostSelectObject(Host(target), originalCanvas);
    HostSelectObject(Host(memory), originalImage);
    std::printf("deleted=%d\n", HostDeleteObject(font) && HostDeleteObject(canvas) && HostDeleteObject(image) &&
                                    HostDeleteObject(palette));
    DeleteObject(blue);
    // The target came from the binding, so the binding releases it. The memory DC and screen DC go
    // back through Win32.
    HostDeleteDC(Host(target));
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return 0;
}
