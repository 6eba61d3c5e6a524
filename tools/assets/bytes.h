// Little-endian byte output for the file writers.
#pragma once

#include <cstdint>
#include <vector>

// Appends the low 16 bits, low byte first.
inline void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Overwrites bytes already in the vector, for counts and sizes known only after later data is
// written; the bytes up to at + 1 must already exist.
inline void SetU16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

inline void SetU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    SetU16(out, at, v & 0xFFFF);
    SetU16(out, at + 2, v >> 16);
}
