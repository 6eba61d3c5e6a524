// The one boundary between the saver and the system it runs on.
//
// The saver itself never includes <windows.h>, SDL or FreeType; it calls these operations, grouped
// by service below. Two implementations stand behind them: platform/win32 (the real thing) and
// platform/soft (a software window system for Linux and the tests, with an SDL driver and a
// memory driver). Messages, virtual-key codes, styles and results keep their Win32 numbers and
// meanings, so the Win32 binding passes them straight through and the soft one synthesises them.
#pragma once

#include <cstddef>
#include <cstdint>

// Opaque handles. On Win32 they are the HWND, HDC, HGDIOBJ, ... values themselves.
struct HostWindowTag;
struct HostModuleTag;
struct HostDCTag;
struct HostObjectTag;
struct HostResourceTag;
struct HostGlobalTag;
struct HostThreadTag;
struct HostRegKeyTag;
using HostWindow = HostWindowTag*;
using HostModule = HostModuleTag*;
using HostDC = HostDCTag*;
using HostObject = HostObjectTag*;  // bitmap, font or palette
using HostResource = HostResourceTag*;
using HostGlobal = HostGlobalTag*;  // a loaded resource
using HostThread = HostThreadTag*;
using HostRegKey = HostRegKeyTag*;

#if defined(_WIN32) && !defined(_WIN64)
#define HOST_WINAPI __stdcall
#else
#define HOST_WINAPI
#endif

using HostWndProc = intptr_t (*)(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);
using HostDlgProc = intptr_t (*)(HostWindow dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
using HostThreadProc = uint32_t (*)(void* arg);

struct HostPoint {
    int32_t x;
    int32_t y;
};

struct HostRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct HostMessage {
    HostWindow window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

struct HostWindowClass {
    uint32_t style;
    HostWndProc proc;
    HostModule instance;
    int32_t iconId;     // icon resource of the module; missing is fine
    int32_t stockBrush; // GetStockObject index for the background
    const char* className;
};

// Message numbers (Win32 values).
constexpr uint32_t MSG_CREATE = 0x0001;
constexpr uint32_t MSG_DESTROY = 0x0002;
constexpr uint32_t MSG_PAINT = 0x000F;
constexpr uint32_t MSG_CLOSE = 0x0010;
constexpr uint32_t MSG_QUIT = 0x0012;
constexpr uint32_t MSG_SHOWWINDOW = 0x0018;
constexpr uint32_t MSG_ACTIVATEAPP = 0x001C;
constexpr uint32_t MSG_SETCURSOR = 0x0020;
constexpr uint32_t MSG_HELP = 0x0053;
constexpr uint32_t MSG_CONTEXTMENU = 0x007B;
constexpr uint32_t MSG_SETTEXT = 0x000C;
constexpr uint32_t MSG_KEYDOWN = 0x0100;
constexpr uint32_t MSG_KEYUP = 0x0101;
constexpr uint32_t MSG_SYSKEYDOWN = 0x0104;
constexpr uint32_t MSG_INITDIALOG = 0x0110;
constexpr uint32_t MSG_COMMAND = 0x0111;
constexpr uint32_t MSG_SYSCOMMAND = 0x0112;
constexpr uint32_t MSG_TIMER = 0x0113;
constexpr uint32_t MSG_HSCROLL = 0x0114;
constexpr uint32_t MSG_MOUSEMOVE = 0x0200;
constexpr uint32_t MSG_LBUTTONDOWN = 0x0201;
constexpr uint32_t MSG_RBUTTONDOWN = 0x0204;
constexpr uint32_t MSG_MBUTTONDOWN = 0x0207;

constexpr uint32_t SYSCMD_NEXTWINDOW = 0xF040;
constexpr uint32_t SYSCMD_PREVWINDOW = 0xF050;
constexpr uint32_t SYSCMD_SCREENSAVE = 0xF140;

// Virtual-key codes (Win32 values).
constexpr uint32_t KEY_ESCAPE = 27;
constexpr uint32_t KEY_SPACE = 32;
constexpr uint32_t KEY_A = 65;
constexpr uint32_t KEY_B = 66;
constexpr uint32_t KEY_C = 67;
constexpr uint32_t KEY_F1 = 112;
constexpr uint32_t KEY_F6 = 117;

// Window styles (Win32 values).
constexpr uint32_t CLASS_STYLE_SAVER = 0x2B;  // CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW
constexpr uint32_t WINDOW_EX_TOPMOST = 0x00000008;
constexpr uint32_t WINDOW_STYLE_FULLSCREEN = 0x96000000;  // POPUP | VISIBLE | CLIPSIBLINGS | CLIPCHILDREN
constexpr uint32_t WINDOW_STYLE_PREVIEW = 0x52000000;     // CHILD | VISIBLE | CLIPCHILDREN
constexpr int32_t STOCK_BLACK_BRUSH = 4;

constexpr uint32_t PEEK_REMOVE_NOYIELD = 3;  // PM_REMOVE | PM_NOYIELD
constexpr uint32_t PLATFORM_ID_WIN95 = 1;    // VER_PLATFORM_WIN32_WINDOWS

// ======== System ========
// The process, its command line and the libraries it may load; time in milliseconds that wraps
// at 2^32, sleeps that give the processor away, threads, debug output, and what the desktop is
// told or asked (the saver-running flag, the user's registry values). A service the system lacks
// fails the way a missing one fails on Windows (no library, no registry key).

const char* HostGetCommandLine();
const char* HostCharNext(const char* p);
// Show state from the start-up information: 1 and *show set when the starter gave one.
int HostGetStartupShowState(int32_t* show);
HostModule HostGetModuleHandle(const char* name);  // nullptr: the program's own module
[[noreturn]] void HostExitProcess(int32_t code);
// The platform id of the version query; 0 when the query failed.
int HostGetPlatformId(uint32_t* platformId);
// Runs body; 1 when it returned, 0 when a fault inside it was handled by the platform's
// unhandled-exception filter and the body abandoned.
int HostRunGuarded(void (*body)(void*), void* context);

HostModule HostLoadLibrary(const char* name);
void* HostGetProcAddress(HostModule module, const char* name);
void HostFreeLibrary(HostModule module);

uint32_t HostTimeGetTime();   // milliseconds, wraps at 2^32
uint32_t HostGetTickCount();  // milliseconds, wraps at 2^32
void HostSleep(uint32_t ms);  // 0 yields the rest of the time slice
void HostDebugOutput(const char* text);
HostThread HostCreateThread(HostThreadProc body, void* arg);
int HostWaitThread(HostThread thread, uint32_t timeoutMs);  // 1 when it has ended
void HostTerminateThread(HostThread thread, uint32_t exitCode);
void HostCloseThread(HostThread thread);

// SystemParametersInfo(SPI_SCREENSAVERRUNNING): tells the system a saver runs.
void HostSetScreenSaverRunning(int on);
int HostRegOpenUserKey(const char* path, HostRegKey* key);  // under HKEY_CURRENT_USER; 1 on success
int HostRegQueryValue(HostRegKey key, const char* name, void* data, uint32_t* size);  // 1 on success
void HostRegCloseKey(HostRegKey key);

// ======== Windows and messages ========
// Window classes and windows, one message queue per program with Win32's order (posted messages,
// quit, paint, timers), the foreground window, the cursor, timers, and modal dialogs built from
// the program's templates. Window procedures run on the thread that reads the queue; posting and
// drawing may come from any thread.

int HostRegisterClass(const HostWindowClass* windowClass);
HostWindow HostCreateWindow(uint32_t exStyle, const char* className, const char* title, uint32_t style,
                            int32_t x, int32_t y, int32_t width, int32_t height, HostWindow parent,
                            HostModule instance);
int HostDestroyWindow(HostWindow window);
int HostIsWindow(HostWindow window);
HostWindow HostWindowFromNumber(uintptr_t number);
HostWindow HostFindWindow(const char* className, const char* title);
HostWindow HostGetForegroundWindow();
int HostSetForegroundWindow(HostWindow window);
HostWindow HostGetParent(HostWindow window);
int HostGetClientRect(HostWindow window, HostRect* rect);
int HostGetSystemMetric(int32_t index);  // 0: screen width, 1: screen height
int HostGetMessage(HostMessage* message);  // 0 on the quit message; *message holds it
void HostTranslateMessage(const HostMessage* message);
intptr_t HostDispatchMessage(const HostMessage* message);
int HostPeekMessage(HostMessage* message, HostWindow window, uint32_t first, uint32_t last, uint32_t flags);
int HostPostMessage(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t HostSendMessage(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void HostPostQuitMessage(int32_t code);
intptr_t HostDefWindowProc(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);
int HostGetCursorPos(HostPoint* point);
void HostHideCursor();  // SetCursor(none)
uintptr_t HostSetTimer(HostWindow window, uintptr_t id, uint32_t periodMs);
int HostKillTimer(HostWindow window, uintptr_t id);

// Dialogs
intptr_t HostDialogBox(HostModule instance, int32_t templateId, HostWindow owner, HostDlgProc proc, intptr_t param);
void HostInitCommonControls();
int HostEndDialog(HostWindow dialog, intptr_t result);
HostWindow HostGetDlgItem(HostWindow dialog, int32_t id);
int HostCheckDlgButton(HostWindow dialog, int32_t id, uint32_t check);
uint32_t HostIsDlgButtonChecked(HostWindow dialog, int32_t id);
intptr_t HostSendDlgItemMessage(HostWindow dialog, int32_t id, uint32_t message, uintptr_t wParam, intptr_t lParam);
int HostSetDlgItemText(HostWindow dialog, int32_t id, const char* text);
int HostMessageBox(HostWindow owner, const char* text, const char* caption, uint32_t type);
// Dots per inch of the monitor the window is on; 96 where the system does not scale.
int32_t HostGetWindowDpi(HostWindow window);

// ======== Drawing ========
// Device contexts with GDI's semantics: a window's DC draws on what the user sees, memory DCs on
// bitmaps; palettes, fonts and text, block copies and DIBs. Two threads may draw on one window.

// Bitmap information blocks are BITMAPINFOHEADER followed by the colour table (blue, green, red, 0);
// DIB rows are padded to 4 bytes and a negative height means top row first.
HostDC HostGetDC(HostWindow window);
void HostReleaseDC(HostWindow window, HostDC dc);
HostDC HostCreateCompatibleDC(HostDC dc);
void HostDeleteDC(HostDC dc);
HostObject HostCreateCompatibleBitmap(HostDC dc, int32_t width, int32_t height);
// CreateDIBitmap(dc, header, CBM_INIT, bits, info, DIB_RGB_COLORS)
HostObject HostCreateDIBitmap(HostDC dc, const void* bitmapInfo, const uint8_t* bits);
HostObject HostSelectObject(HostDC dc, HostObject object);  // bitmap or font; the previous one
int HostDeleteObject(HostObject object);
int HostBitBlt(HostDC dest, int32_t x, int32_t y, int32_t width, int32_t height, HostDC source, int32_t sourceX,
               int32_t sourceY);  // SRCCOPY
int HostSetDIBitsToDevice(HostDC dc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                          int32_t sourceY, int32_t startScan, int32_t scanLines, const uint8_t* bits,
                          const void* bitmapInfo);
// LOGPALETTE: u16 version 0x300, u16 count, then (red, green, blue, flags) entries.
HostObject HostCreatePalette(const void* logPalette);
HostObject HostSelectPalette(HostDC dc, HostObject palette, int background);
uint32_t HostRealizePalette(HostDC dc);
// An "Arial"-like font: face name and cell height (positive: cell height, GDI's rule), all else default.
HostObject HostCreateFont(int32_t height, const char* face);
int HostGetTextExtent(HostDC dc, const char* text, int32_t length, int32_t* width, int32_t* height);
int HostTextOut(HostDC dc, int32_t x, int32_t y, const char* text, int32_t length);
void HostSetTextColor(HostDC dc, uint32_t colour);  // 0x00BBGGRR
void HostSetBkModeTransparent(HostDC dc);
void HostSetTextAlignTopLeft(HostDC dc);

// ======== Settings and resources ========
// Private-profile (INI) files, whose folder for a bare file name the platform decides, and the
// resources carried inside the program (pictures, animations, texts), read in place.

uint32_t HostGetPrivateProfileInt(const char* section, const char* key, int32_t defaultValue, const char* file);
int HostWritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

// Bitmap resources have this type (RT_BITMAP); other types are named ("Flic", "TEXTDATA").
#define HOST_RT_BITMAP (reinterpret_cast<const char*>(static_cast<uintptr_t>(2)))
HostResource HostFindResource(HostModule module, const char* name, const char* type);
HostGlobal HostLoadResource(HostModule module, HostResource resource);
const uint8_t* HostLockResource(HostGlobal global);
uint32_t HostSizeofResource(HostModule module, HostResource resource);
void HostFreeResource(HostGlobal global);
