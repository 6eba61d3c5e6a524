// The SDL driver of the window system: shows the program's windows full screen, in a plain
// window of a size fixed at start, or inside a window another program owns (an X window id).
// Its main thread owns SDL; other threads only draw and post, and wake it with an SDL event.
#pragma once

#include <cstdint>

#include "platform/soft/soft.h"

enum class SdlPlace { FullScreen, Window, Foreign };

// Where the program's top-level window is shown; full screen unless told otherwise. The size is
// the plain window's; the number is the foreign window's.
void SdlSetPlace(SdlPlace place, int32_t width = 800, int32_t height = 600, uintptr_t foreign = 0);
const SoftDriver* SdlDriver();

// The Win32 virtual-key code of an SDL key; 0 for a key that has none.
uint32_t SdlVirtualKey(int32_t keycode);
