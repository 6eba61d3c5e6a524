// PNG files the tool writes for people and desktops: the contact sheet and the Linux icon.
#pragma once

#include <cstdint>
#include <string>

// 8-bit RGB (or RGBA with alpha) pixels, rows top first and tightly packed. A low compression
// level writes quickly; 9 writes small. Returns false when the file cannot be written.
bool WritePngFile(const std::string& path, int32_t width, int32_t height, const uint8_t* pixels, bool alpha,
                  int compression);
