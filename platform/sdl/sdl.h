// Inside the SDL2 binding: what its files share.
#pragma once

#include <cstdint>
#include <string>

// The command line the saver reads, made from the process's arguments.
void SdlSetCommandLine(const std::string& commandLine);
// Window mode: the saver runs in an ordinary 800 x 600 window instead of full screen.
void SdlSetWindowMode(bool on);
bool SdlWindowMode();
// The Win32 virtual-key code of an SDL key; 0 for a key that has none.
uint32_t SdlVirtualKey(int32_t keycode);
