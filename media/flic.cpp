// Opening an animation and walking its entries and chunks.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/saver_state.h"
#include "draw/picture.h"
#include "media/flic.h"

namespace {

constexpr char FIND_FAILED[] = "\nFindResource failed.";

// A 16-bit field of the open animation's header; 0 when the animation is shorter.
int32_t HeaderWord(uint32_t at) {
    const SaverStateRecord& s = SaverState;
    // Reads the two bytes little-endian, low byte first, and only when both lie inside FlicSize.
    return s.FlicData && s.FlicSize >= at + 2 ? s.FlicData[at] | s.FlicData[at + 1] << 8 : 0;
}

// Copies sizeof(T) bytes in host byte order, so an unaligned offset is fine; there is no bounds
// check here, so each caller first checks that the bytes lie before PlayableEnd or FlicSize.
template <typename T>
T ReadFlic(uint32_t offset) {
    T value;
    std::memcpy(&value, SaverState.FlicData + offset, sizeof value);
    return value;
}

// The end of what may be played: the header's size, but never past the resource.
uint32_t PlayableEnd() {
    const SaverStateRecord& s = SaverState;
    // Without data, or with fewer than the four size bytes, the end is 0, so PlayFlicFrame and
    // DecodeFlicChunk read nothing.
    if (!s.FlicData || s.FlicSize < sizeof(uint32_t)) return 0;
    return std::min(ReadFlic<uint32_t>(0), s.FlicSize);
}

}  // namespace

int32_t OpenFlic(HostModule module, const char* name) {
    SaverStateRecord& s = SaverState;
    // A null name skips the lookup and is handled like a name that is not found.
    const HostResource resource = name ? HostFindResource(module, name, "Flic") : nullptr;
    if (!resource) {
        HostDebugOutput(FIND_FAILED);
        // FlicData, FlicResource and FlicSize are left untouched here, so the result is 1 only
        // when an earlier call opened an animation.
        return s.FlicData ? 1 : 0;
    }
    s.FlicResource = HostLoadResource(module, resource);
    s.FlicData = s.FlicResource ? HostLockResource(s.FlicResource) : nullptr;
    s.FlicSize = s.FlicData ? HostSizeofResource(module, resource) : 0;
    return s.FlicData ? 1 : 0;
}

uint32_t PlayFlicFrame(uint32_t offset) {
    SaverStateRecord& s = SaverState;
    const uint32_t end = PlayableEnd();
    if (offset >= end || end - offset < FLIC_ENTRY_HEAD) return 0;
    // The stated size is clipped to what is left: an entry that claims 5000 bytes with 3000 left
    // counts as 3000, so the next offset lands exactly on the end.
    const uint32_t size = std::min(ReadFlic<uint32_t>(offset), end - offset);
    if (size < FLIC_ENTRY_HEAD) return 0;
    // Entries that are not frames are not decoded; returning their size lets the caller step over
    // them.
    if (ReadFlic<uint16_t>(offset + 4) != FLIC_FRAME_TYPE) return size;

    const uint32_t entryEnd = offset + size;
    // The chunk count needs two bytes after the entry head; a shorter entry plays as a frame with
    // no chunks, and it is still counted and drawn.
    const uint32_t chunks = size >= FLIC_ENTRY_HEAD + 2 ? ReadFlic<uint16_t>(offset + FLIC_ENTRY_HEAD) : 0;
    uint32_t chunkOffset = offset + FLIC_FRAME_HEAD;
    for (uint32_t n = 0; n < chunks && chunkOffset < entryEnd; ++n) {
        const uint32_t chunkSize = DecodeFlicChunk(chunkOffset, entryEnd);
        // A 0 size means the chunk did not fit; the rest of the frame is dropped, because the next
        // chunk's position cannot be known.
        if (chunkSize == 0) break;
        chunkOffset += chunkSize;
    }
    // The count and TellPictureDrawn happen even when the decoding stopped early.
    s.FlicFrameCount += 1;
    TellPictureDrawn(FlicPlace());
    return size;
}

uint32_t DecodeFlicChunk(uint32_t chunkOffset, uint32_t limit) {
    // The caller's limit is narrowed to PlayableEnd, so a chunk never reaches past the resource
    // even when its frame's size says it does.
    limit = std::min(limit, PlayableEnd());
    if (chunkOffset >= limit || limit - chunkOffset < FLIC_ENTRY_HEAD) return 0;
    const uint32_t size = ReadFlic<uint32_t>(chunkOffset);
    const uint16_t type = ReadFlic<uint16_t>(chunkOffset + 4);
    char line[64];
    std::snprintf(line, sizeof line, "\nHeader addr.: %d\nHeader type: %d\n\n", static_cast<int>(chunkOffset),
                  static_cast<int>(type));
    HostDebugOutput(line);
    // The type is printed before the size is checked, so a chunk that does not fit is still
    // reported.
    if (size < FLIC_ENTRY_HEAD || size > limit - chunkOffset) return 0;

    const uint32_t data = chunkOffset + FLIC_ENTRY_HEAD;
    const uint32_t dataEnd = chunkOffset + size;
    switch (type) {
        case FLIC_COLOR_256: DecodeFlicColour(data, dataEnd); break;
        case FLIC_DELTA_FLC: DecodeFlicDelta(data, dataEnd); break;
        case FLIC_BYTE_RUN: DecodeFlicByteRun(data, dataEnd); break;
        case FLIC_COPY: DecodeFlicCopy(data, dataEnd); break;
        default: break;  // other chunk types are skipped by their size
    }
    return size;
}

void PlayNextFlicEntry() {
    SaverStateRecord& s = SaverState;
    // Adding 0 at the end leaves FlicOffset where it is, so later calls keep returning without
    // drawing.
    s.FlicOffset += PlayFlicFrame(s.FlicOffset);
}

PicturePlace FlicPlace() {
    const SaverStateRecord& s = SaverState;
    const int32_t width = HeaderWord(FLIC_WIDTH_AT);
    const int32_t height = HeaderWord(FLIC_HEIGHT_AT);
    // A box size of 0 or less falls back to the animation's own size.
    PicturePlace place = PlacePicture(s.FlicOriginX, s.FlicOriginY, s.FlicBoxWidth > 0 ? s.FlicBoxWidth : width,
                                      s.FlicBoxHeight > 0 ? s.FlicBoxHeight : height);
    // PlacePicture places the box, then the size is set back to the animation's own, so the
    // decoders clip each pixel to the animation's width x height.
    place.w = width;
    place.h = height;
    return place;
}

int32_t FlicFrameTotal() { return HeaderWord(FLIC_FRAMES_AT); }
