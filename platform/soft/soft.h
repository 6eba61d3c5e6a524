// The software window system: the host calls' Win32 meaning (classes, procedures, the queue,
// timers, focus, dialogs from templates, device contexts, resources, INI files), written once for
// Linux and the tests. What it cannot do itself it asks of a driver: a clock, a place to show a
// window's picture, and the input of the world outside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"

constexpr uint64_t SOFT_FOREVER = ~uint64_t{0};

// Milliseconds and waits. A real clock for drivers on a real display; the memory driver has a
// virtual one. Threads the program starts tell the clock, so a virtual one can know when every
// thread waits.
struct SoftClock {
    uint64_t (*now)();
    // Waits until the clock reaches wakeAt or done() holds (done reads atomics only). False when
    // nothing can ever happen again.
    bool (*waitUntil)(uint64_t wakeAt, const std::function<bool()>& done);
    // Something a waiter's done() looks at has changed.
    void (*notify)();
    // Around every thread of the program: joining before it starts, then from inside it.
    void* (*threadJoining)();
    void (*threadBegins)(void* token);
    void (*threadEnds)(void* token);
};
const SoftClock* SoftRealClock();
// A display driver's debug output: on standard error, only for those who ask for it with
// KELVARROW_DEBUG, so users' terminals stay clean.
void SoftDebugToStderr(const char* text);

// What a driver does: show the pictures of the program's windows, deliver input, tell the time.
struct SoftDriver {
    const SoftClock* clock;

    // ---- surfaces ----
    // A visible window that is top level or a child of another program's window has been made:
    // show its picture from now on. False when it cannot be shown (no display).
    bool (*openSurface)(HostWindow window, const char* title, int32_t width, int32_t height);
    void (*closeSurface)(HostWindow window);
    // Shows what was drawn since the last time; the clock time at which to call again when the
    // display is not ready for more yet (SOFT_FOREVER: nothing waits).
    uint64_t (*present)();
    // From any thread: a window's picture was drawn on.
    void (*surfaceDrawn)();
    bool (*screenSize)(int32_t* width, int32_t* height);
    // The dots per inch the desktop asks programs to draw at (96 at 100 % scaling).
    int32_t (*screenDpi)();

    // ---- input ----
    // Delivers input that has arrived (PeekMessage: what is there now).
    void (*pollInput)();
    // Delivers input due by `limit` for the message loop; true when it delivered some.
    bool (*deliverInput)(uint64_t limit);
    // The message loop has nothing to do: waits for input, wakeAt, or woken(). False when
    // nothing can ever happen again.
    bool (*waitInput)(uint64_t wakeAt, const std::function<bool()>& woken);
    // From any thread: a message was posted, the loop should look.
    void (*wake)();
    bool (*cursorPosition)(HostPoint* point);
    void (*hideCursor)();
    void (*raise)(HostWindow window);

    // ---- process ----
    void (*debugOutput)(const char* text);
    void (*exitProcess)(int32_t code);  // never returns (the attribute cannot go on a pointer)
    // Dialogs from templates can be shown and answered.
    bool showsDialogs;
};

// Puts the window system in its start state with this driver; the driver's own state is its own.
void SoftStart(const SoftDriver* driver);
const SoftDriver& SoftActiveDriver();

// ---- what drivers tell the window system ----
// Input for a window, queued as the message the window system would make of it.
void SoftQueueInput(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// The window's picture was lost (exposed): it is painted and shown whole again.
void SoftWindowExposed(HostWindow window);
// The window gained or lost the keyboard focus.
void SoftFocusChanged(HostWindow window, bool gained);
void SoftSetCursor(HostPoint point);
// The session ends: every window with a surface is asked to close.
void SoftCloseAll();
// The window's own DC; nullptr for a window without one.
HostDC SoftWindowDC(HostWindow window);
// The windows whose pictures a driver shows, in the order they were made.
std::vector<HostWindow> SoftShownWindows();

// ---- the world the program starts in (the Linux program and the tests set it) ----
void SoftSetCommandLine(const std::string& commandLine);
// Where a bare private-profile file name lives: the given folder, or with "" the user's own.
void SoftSetProfileDirectory(const std::string& directory);
std::string SoftProfilePath(const char* file);
// The user's own settings folder: $XDG_CONFIG_HOME/kelvarrow, by default ~/.config/kelvarrow.
std::string SoftUserProfileDirectory();
// A window that is not the program's, such as another program's preview area.
HostWindow SoftAddForeignWindow(uintptr_t number, int32_t width, int32_t height);

// Thrown inside a guarded body to stand for a fault that the platform handles.
struct SoftFault {};

// ---- resources compiled into the program (a table generated at build time) ----
struct EmbeddedResource {
    const char* type;  // "BITMAP", "Flic", "TEXTDATA"
    const char* name;
    const uint8_t* data;
    uint32_t size;
};
extern const EmbeddedResource EmbeddedResources[];
extern const uint32_t EmbeddedResourceCount;
// A resource seen before (or instead of) the one compiled in; data empty and hidden: missing.
void SoftAddResource(const std::string& type, const std::string& name, const std::vector<uint8_t>& data);
void SoftHideResource(const std::string& type, const std::string& name);
// A folder of files that stand in for resources compiled into the program: NAME.bmp (a bitmap
// file), NAME.flc, NAME.txt. check gives "" for a file that may be used and otherwise the one
// line that refuses it, which goes to standard error once; the compiled-in resource is used
// then. sharedColours is the colour table of the badge in use (256 entries of blue, green,
// red, 0), or nullptr while the badge itself is checked. An empty folder uses none.
using SoftResourceCheck = std::string (*)(const char* fileName, const uint8_t* data, size_t size,
                                          const uint8_t* sharedColours);
void SoftSetResourceFolder(const std::string& folder, SoftResourceCheck check);
// The compiled-in resource alone; nullptr when there is none.
const EmbeddedResource* FindEmbeddedResource(const char* name, const char* type);
// FindResource's matching: names and types without regard to case, the bitmap type as HOST_RT_BITMAP.
bool ResourceTypeMatches(const char* wanted, const char* stored);

// ---- dialog templates the program carries (the resource script is the original) ----
struct SoftDialogControl {
    int32_t id;  // -1: no id
    const char* className;
    const char* text;
    uint32_t style;
};
struct SoftDialogTemplate {
    int32_t id;
    const char* caption;
    std::vector<SoftDialogControl> controls;
};
// nullptr when the program carries no such template.
const SoftDialogTemplate* FindDialogTemplate(int32_t id);

// ---- software device contexts (32-bit RGB surfaces; every DC function of host.h but
// HostGetDC and HostReleaseDC, which the window system answers with a window's own DC) ----
// A window's DC over a new black surface. onDirty, when given, is called from the drawing
// thread each time a clean surface is first drawn on, so a driver can wake up to show it.
HostDC SoftCreateWindowDC(int32_t width, int32_t height, void (*onDirty)(void* context), void* context);
void SoftDeleteWindowDC(HostDC dc);
int SoftDCSize(HostDC dc, int32_t* width, int32_t* height);
// The pixel under (x, y) as 0x00BBGGRR; 0 outside the surface or for a bad DC.
uint32_t SoftGetPixel(HostDC dc, int32_t x, int32_t y);
// Takes the areas drawn since the last take (at most SOFT_DIRTY_AREAS, none overlapping) and
// copies their pixels (0x00RRGGBB) to the same places in `pixels`, a picture at least the
// surface's size whose rows are `pitch` bytes apart. Returns how many; 0 when nothing was drawn.
// Room for a photograph's wipe on a 4K screen (one row in 32 of 2160) beside a dozen sprites.
constexpr int32_t SOFT_DIRTY_AREAS = 96;
int SoftTakeDirty(HostDC dc, HostRect areas[SOFT_DIRTY_AREAS], void* pixels, int32_t pitch);
// The whole surface counts as drawn (an exposed window must be shown again).
void SoftMarkAllDirty(HostDC dc);
// Writes what the DC draws on as an 8-bit RGB PNG; 1 on success.
int SoftWritePng(HostDC dc, const std::string& path);
