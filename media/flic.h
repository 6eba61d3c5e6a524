// The FLC animation player: one frame at a time, decoded straight onto the frame at FlicPlace.
// Nothing is read outside the open resource (FlicSize bytes) and nothing is drawn outside the
// animation's own rectangle or the frame; a chunk whose data is short or inconsistent ends the
// decoding of its frame.
#pragma once

#include <cstdint>

#include "draw/picture.h"
#include "platform/host.h"

constexpr uint32_t FLIC_HEADER_SIZE = 128;
constexpr uint32_t FLIC_FRAMES_AT = 6;
constexpr uint32_t FLIC_WIDTH_AT = 8;
constexpr uint32_t FLIC_HEIGHT_AT = 10;
constexpr uint16_t FLIC_FRAME_TYPE = 0xF1FA;
constexpr uint32_t FLIC_ENTRY_HEAD = 6;     // u32 size, u16 type
constexpr uint32_t FLIC_FRAME_HEAD = 16;    // entry head, u16 chunk count, 8 reserved bytes
constexpr uint16_t FLIC_COLOR_256 = 4;
constexpr uint16_t FLIC_DELTA_FLC = 7;
constexpr uint16_t FLIC_BYTE_RUN = 15;
constexpr uint16_t FLIC_COPY = 16;

// What the debugger output says when an animation cannot be opened.
inline constexpr char FLC_INIT_FAILED[] = "\n\n** Failed to init FLC resource! **\n\n";

// Opens the "Flic" resource `name`: FlicData, FlicResource and FlicSize. When it is not found
// the animation open before stays, and the result says whether there is one.
int32_t OpenFlic(HostModule module, const char* name);
// Plays the entry at offset: a frame is decoded and counted, any other entry skipped. Returns
// the entry's size (what the caller adds to FlicOffset), 0 at or past the end.
uint32_t PlayFlicFrame(uint32_t offset);
// Plays the entry at FlicOffset and moves FlicOffset past it.
void PlayNextFlicEntry();
// Where the open animation's frames are drawn: its own width x height at the frame's one scale,
// its corner at (FlicOriginX, FlicOriginY) of a box that is FlicBoxWidth x FlicBoxHeight (its own
// size when those are 0). Frames of one box land on the same pixels as a picture of that box.
PicturePlace FlicPlace();
// The frame count in the open animation's header (its 16-bit field at byte 6); 0 without one.
int32_t FlicFrameTotal();
// Decodes the chunk at chunkOffset, which must end by limit. Returns its size, or 0 when it
// does not fit (the frame's decoding stops there).
uint32_t DecodeFlicChunk(uint32_t chunkOffset, uint32_t limit);
// The decoders, given their data from dataOffset up to dataEnd.
void DecodeFlicColour(uint32_t dataOffset, uint32_t dataEnd);
void DecodeFlicByteRun(uint32_t dataOffset, uint32_t dataEnd);
void DecodeFlicCopy(uint32_t dataOffset, uint32_t dataEnd);
void DecodeFlicDelta(uint32_t dataOffset, uint32_t dataEnd);
