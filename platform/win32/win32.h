// What the files of the Win32 binding share among themselves.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/resource_folder/resource_folder.h"

static_assert(sizeof(void*) == 8, "the binding passes the saver's procedures to Win32 as they are: x86-64 only");

// The host's opaque handles are the Win32 handles themselves.
template <typename Host, typename Win>
Host ToHost(Win handle) {
    return reinterpret_cast<Host>(handle);
}
template <typename Win, typename Host>
Win ToWin(Host handle) {
    return reinterpret_cast<Win>(handle);
}

// Files in the folder named by KELVARROW_RESOURCES, else in the resources folder beside the
// program, stand in for the resources it carries once check passes them; a refused file is said
// in one line on the debugger channel and the carried resource is used.
void UseResourceFolder(ResourceFileCheck check);

// The 1 ms timer resolution taken at start-up is given back here; safe to call more than once.
void EndTimerResolution();

// Drawing on a window from a thread that is not the window's own is put on screen by some
// window systems (Wine's among them) only when the window's thread next waits for a message.
// The drawing calls note such a window; a pause of the drawing thread wakes its thread once.
void NoteWindowDrawing(HDC dc);
void WakeDrawnWindow();

// The saver runs on the primary monitor; every other one gets a window that shows the club on
// black while the saver's full-screen window lives (other_monitors.cpp).
void CoverOtherMonitors(HWND saver);
