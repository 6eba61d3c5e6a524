// The resources the program carries, read back as tests need them, and a carried bitmap as the
// .bmp file an artist saves.
#pragma once

#include "media/resource_builders.h"
#include "media/resource_checks.h"
#include "platform/host.h"

inline Bytes BuiltIn(const char* name, const char* type) {
    HostResource found = HostFindResource(nullptr, name, type);
    if (!found) return {};
    const uint8_t* data = HostLockResource(HostLoadResource(nullptr, found));
    return Bytes(data, data + HostSizeofResource(nullptr, found));
}

// A bitmap resource as a .bmp file: the 14-byte file header in front.
inline Bytes BitmapFile(const Bytes& resource) {
    Bytes file = {'B', 'M'};
    PutLe(&file, static_cast<uint32_t>(resource.size() + BITMAP_FILE_HEADER_BYTES), 4);
    PutLe(&file, 0, 4);
    const uint32_t headerSize = resource[0] | resource[1] << 8 | resource[2] << 16 | resource[3] << 24;
    PutLe(&file, static_cast<uint32_t>(BITMAP_FILE_HEADER_BYTES + headerSize + COLOUR_TABLE_BYTES), 4);
    return Concat({file, resource});
}
