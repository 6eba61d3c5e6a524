// FLC animations in the subset the saver plays: header, prefix entry, a first frame with the
// palette and a run-length picture, one delta (or plain copy, where smaller) per later frame, and
// a ring frame that leads from the last frame back to the first.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assets/palette.h"

inline constexpr uint16_t FLC_TYPE = 0xAF12;
inline constexpr uint16_t FLC_PREFIX = 0xF100;
inline constexpr uint16_t FLC_FRAME = 0xF1FA;
inline constexpr uint16_t CHUNK_COLOR_256 = 4;
inline constexpr uint16_t CHUNK_DELTA_FLC = 7;
inline constexpr uint16_t CHUNK_BYTE_RUN = 15;
inline constexpr uint16_t CHUNK_FLI_COPY = 16;

using IndexFrame = std::vector<uint8_t>;  // width x height indices, top row first

// Chunk data (after the 6-byte chunk head) for one picture.
std::vector<uint8_t> EncodeByteRun(int32_t width, int32_t height, const IndexFrame& frame);
std::vector<uint8_t> EncodeDeltaFlc(int32_t width, int32_t height, const IndexFrame& previous,
                                    const IndexFrame& frame);

// The whole animation; every frame is width x height. speedMs goes into the header only.
std::vector<uint8_t> EncodeFlc(int32_t width, int32_t height, const std::vector<IndexFrame>& frames,
                               const Palette& palette, uint32_t speedMs);
