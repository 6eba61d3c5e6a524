// Inside the SDL2 binding: what its files share.
#pragma once

#include <cstdint>
#include <string>

// The command line the saver reads, made from the process's arguments.
void SdlSetCommandLine(const std::string& commandLine);
// Window mode: the saver runs in an ordinary window of a size fixed at start (800 x 600 unless
// asked otherwise) instead of full screen; the window's size is then the screen's.
void SdlSetWindowMode(bool on, int32_t width = 800, int32_t height = 600);
bool SdlWindowMode();
int32_t SdlWindowModeWidth();
int32_t SdlWindowModeHeight();
// The Win32 virtual-key code of an SDL key; 0 for a key that has none.
uint32_t SdlVirtualKey(int32_t keycode);
