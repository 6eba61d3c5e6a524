// Hand-built bitmap and FLC resources for the loader and player tests.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

inline void PutLe(std::vector<uint8_t>* bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void SetLe(std::vector<uint8_t>* bytes, size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) (*bytes)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A bitmap resource: header of headerSize bytes (its first word its size), a 256-entry table
// with entry i = (blue, green, red) = (i, 255 - i, i / 2), and the pixels bottom row first.
// pixel(x, y) gives the picture's pixel with y counted from the top.
inline std::vector<uint8_t> BitmapResource(int32_t width, int32_t height, const std::function<uint8_t(int32_t, int32_t)>& pixel,
                                           uint32_t headerSize = 40) {
    std::vector<uint8_t> bytes;
    PutLe(&bytes, headerSize, 4);
    PutLe(&bytes, static_cast<uint32_t>(width), 4);
    PutLe(&bytes, static_cast<uint32_t>(height), 4);
    bytes.resize(headerSize, 0);
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<uint8_t>(i));
        bytes.push_back(static_cast<uint8_t>(255 - i));
        bytes.push_back(static_cast<uint8_t>(i / 2));
        bytes.push_back(0);
    }
    for (int32_t k = 0; k < height; ++k) {
        for (int32_t x = 0; x < width; ++x) bytes.push_back(pixel(x, height - 1 - k));
    }
    return bytes;
}

using Bytes = std::vector<uint8_t>;

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Bytes Words(std::initializer_list<uint16_t> words) {
    Bytes bytes;
    for (uint16_t w : words) PutLe(&bytes, w, 2);
    return bytes;
}

// A chunk: u32 size (including its 6-byte head), u16 type, data.
inline Bytes Chunk(uint16_t type, const Bytes& data) {
    Bytes bytes;
    PutLe(&bytes, static_cast<uint32_t>(data.size() + 6), 4);
    PutLe(&bytes, type, 2);
    return Concat({bytes, data});
}

// An entry of any type: u32 size, u16 type, then the body.
inline Bytes Entry(uint16_t type, const Bytes& body) { return Chunk(type, body); }

// A frame entry: u16 chunk count, 8 reserved bytes, the chunks.
inline Bytes Frame(const std::vector<Bytes>& chunks) {
    Bytes body;
    PutLe(&body, static_cast<uint32_t>(chunks.size()), 2);
    body.resize(10, 0);
    for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
    return Entry(0xF1FA, body);
}

// A whole animation: the 128-byte header (size, type 0xAF12, frame count, width, height),
// then the entries.
inline Bytes Flic(uint16_t width, uint16_t height, uint16_t frames, const std::vector<Bytes>& entries) {
    Bytes bytes;
    PutLe(&bytes, 0, 4);
    PutLe(&bytes, 0xAF12, 2);
    PutLe(&bytes, frames, 2);
    PutLe(&bytes, width, 2);
    PutLe(&bytes, height, 2);
    PutLe(&bytes, 8, 2);  // depth
    bytes.resize(128, 0);
    for (const Bytes& entry : entries) bytes.insert(bytes.end(), entry.begin(), entry.end());
    SetLe(&bytes, 0, static_cast<uint32_t>(bytes.size()), 4);
    return bytes;
}
