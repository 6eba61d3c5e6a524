// The bitmap loaders on any bytes: input byte 0 picks the picture's width, byte 1 its height,
// byte 2 the palette flag (bit 0) and the backdrop slice (the rest, -64..63), byte 3 whether
// the backdrop is interlaced (bit 7) and its geometry; the rest is the bitmap resource.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_frame.h"
#include "platform/headless/headless.h"

namespace {

constexpr size_t SETUP_BYTES = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < SETUP_BYTES) return 0;
    HeadlessReset();
    HeadlessAddResource("BITMAP", "FUZZPIC", std::vector<uint8_t>(data + SETUP_BYTES, data + size));
    const int32_t width = 1 + data[0] % 64;
    const int32_t height = 1 + data[1] % 64;
    std::vector<uint8_t> picture(static_cast<size_t>(width) * height);
    LoadBitmapResource(nullptr, picture.data(), width, height, "FUZZPIC", data[2] & 1);

    const FuzzGeometry g = FUZZ_GEOMETRIES[(data[3] & 0x7F) % FUZZ_GEOMETRY_COUNT];
    std::vector<uint8_t> backdrop(static_cast<size_t>(g.width) * g.height);
    const int32_t slice = static_cast<int8_t>(data[2]) >> 1;  // -64..63, beyond the 32 slices too
    LoadBackdrop(nullptr, backdrop.data(), g.width, g.height, "FUZZPIC", slice, data[3] & 0x80 ? 1 : 0);
    return 0;
}
