// The animation player on any bytes: input byte 0 picks the frame geometry, bytes 1..4 the
// animation's origin (two little-endian int16), the rest is the animation resource. Every
// entry is played until the player stops moving.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_frame.h"
#include "media/flic.h"
#include "platform/headless/headless.h"

namespace {

constexpr size_t SETUP_BYTES = 5;
constexpr int MAX_ENTRIES = 256;

int16_t Int16At(const uint8_t* bytes) { return static_cast<int16_t>(bytes[0] | bytes[1] << 8); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < SETUP_BYTES) return 0;
    HeadlessReset();
    UseFuzzFrame(data[0]);
    SaverStateRecord& s = SaverState;
    s.FlicOriginX = Int16At(data + 1);
    s.FlicOriginY = Int16At(data + 3);
    s.FlicData = nullptr;
    s.FlicSize = 0;
    HeadlessAddResource("Flic", "FUZZFLIC", std::vector<uint8_t>(data + SETUP_BYTES, data + size));
    if (!OpenFlic(nullptr, "FUZZFLIC")) return 0;
    s.FlicOffset = 128;
    for (int i = 0; i < MAX_ENTRIES; ++i) {
        const uint32_t step = PlayFlicFrame(s.FlicOffset);
        if (step == 0) break;
        s.FlicOffset += step;
    }
    return 0;
}
