// Another program's X window, the one a screen-saver daemon hands over: whether it is still
// there and its size, looked at through a connection of the driver's own, and the X errors that
// drawing on it raises once it is gone, which must not end the program.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sdl/sdl.h"

enum class ForeignChange { Same, Resized, Gone };

// Opens the watching connection; window 0 stands for the screen's root window and is replaced by
// its id. Refused, with the reason, when there is no display or no such window.
SdlForeign ForeignOpen(uintptr_t* window, int32_t* width, int32_t* height, std::string* error);
// X errors and a lost connection handled from now on (after SDL has put in its own handlers).
void ForeignTrapErrors();
// Whether the window was lost (an X error said so, or it is not there any more), the process
// that started this one or the xscreensaver daemon that was running at the start is gone, or
// its size is no longer width x height (then set to the new). A daemon's helper left behind by
// its daemon is told to end.
ForeignChange ForeignLook(uintptr_t window, int32_t* width, int32_t* height);
