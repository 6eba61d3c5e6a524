// A bitmap resource opened for reading, shared by the loaders of this folder.
#pragma once

#include <cstdint>

#include "platform/host.h"

// A locked bitmap resource and where its pixels start; pixelsAt is past the end when the
// resource is too short to hold even the headers.
struct BitmapBytes {
    HostGlobal global = nullptr;
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    uint64_t tableAt = 0;
    uint64_t pixelsAt = 0;
};

enum class Opened { Missing, Failed, Ready };

// Finds, loads and locks the resource; a missing one writes "\nFindResource failed.". A Ready
// resource is given back with HostFreeResource(bitmap.global).
Opened OpenBitmap(HostModule module, const char* name, BitmapBytes* bitmap);
// The stored row k (counted from the picture's bottom) of a picture `width` bytes wide, or
// nullptr when the resource ends before it does.
const uint8_t* StoredRow(const BitmapBytes& bitmap, uint64_t k, uint64_t width);
