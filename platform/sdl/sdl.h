// The SDL driver of the window system: shows the program's windows full screen, in a plain
// window of a size fixed at start, or inside a window another program owns (an X window id).
// Its main thread owns SDL; other threads only draw and post, and wake it with an SDL event.
#pragma once

#include <cstdint>
#include <string>

#include "platform/soft/soft.h"

// DaemonScreen: full screen in a screen-saver daemon's stead (a Wayland compositor it runs), which
// decides when the screen saves.
enum class SdlPlace { FullScreen, Window, Foreign, DaemonScreen };

// Where the program's top-level window is shown; full screen unless told otherwise. The size is
// the plain window's; the number is the foreign window's.
void SdlSetPlace(SdlPlace place, int32_t width = 800, int32_t height = 600, uintptr_t foreign = 0);
const SoftDriver* SdlDriver();

// The video driver SDL is given: SDL_VIDEODRIVER's, else X when DISPLAY is set, else Wayland when
// WAYLAND_DISPLAY is.
const char* SdlVideoDriverName();
// Starts SDL's video on the display; false, with the reason, when there is none.
bool SdlOpenDisplay(std::string* error);
// Shows the program inside another program's X window (0: the screen's root window, replaced by
// its id), whose size it gives. Refused, with the reason, without a display or such a window;
// DaemonGone when the xscreensaver daemon that should run it has died (nothing to show then).
// The window is then looked at about once a second: the saver ends when it is gone or the
// process that started this one ends, and its windows close when it is resized.
enum class SdlForeign { Open, Refused, DaemonGone };
SdlForeign SdlOpenForeign(uintptr_t* window, int32_t* width, int32_t* height, std::string* error);
// True once after the windows closed because the foreign window changed size, with the new size.
bool SdlForeignResized(int32_t* width, int32_t* height);

// The Win32 virtual-key code of an SDL key; 0 for a key that has none.
uint32_t SdlVirtualKey(int32_t keycode);
