// The squad text on any bytes: every page's entry is drawn in turn, as the squad scene draws
// them, until the text runs out.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_saver.h"
#include "scenes/squad_text.h"

namespace {

constexpr int PAGES = 30;  // more than the animation's 25, as a short text gives

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzSaver();
    SaverStateRecord& s = SaverState;
    std::vector<uint8_t> text(data, data + size);
    s.SquadText = text.empty() ? nullptr : text.data();
    s.SquadTextSize = static_cast<uint32_t>(text.size());
    s.SquadTextPos = 0;
    for (int page = 0; page < PAGES; ++page) {
        const uint32_t before = s.SquadTextPos;
        DrawSquadEntry();
        if (s.SquadTextPos > s.SquadTextSize || s.SquadTextPos < before) std::abort();
    }
    s.SquadText = nullptr;
    s.SquadTextSize = 0;
    return 0;
}
