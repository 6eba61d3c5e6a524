// The desktop's scale as X clients read it: the Xft.dpi resource (192 at 200 %).
#pragma once

#include <cstdint>

constexpr int32_t PLAIN_DPI = 96;

// Xft.dpi from the display's resources, read once; PLAIN_DPI without a display or a usable value.
int32_t DesktopDpi();
// The dots per inch a resource value gives (fractions dropped); PLAIN_DPI for nullptr, text that
// is not a number, and numbers no screen has.
int32_t DpiFromResource(const char* value);
