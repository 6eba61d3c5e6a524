// The resource checks on any bytes: the input is a file name, a NUL, and the file. A file the
// checks pass must then load or play in full through the saver's own loaders: a picture
// loads, an animation plays at least the frames its header counts, a question text gives
// every record the quiz can ask.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/saver_state.h"
#include "fuzz/fuzz_frame.h"
#include "media/bitmaps.h"
#include "media/flic.h"
#include "media/resource_checks.h"
#include "platform/headless/headless.h"
#include "scenes/quiz_data.h"

namespace {

void LoadsAsPicture(const ResourceRule& rule, const uint8_t* file, size_t size) {
    HeadlessAddResource("BITMAP", "FUZZPIC",
                        std::vector<uint8_t>(file + BITMAP_FILE_HEADER_BYTES, file + size));
    std::vector<uint8_t> picture(static_cast<size_t>(rule.width) * rule.height);
    if (LoadBitmapResource(nullptr, picture.data(), rule.width, rule.height, "FUZZPIC", 0) != 1) std::abort();
}

void PlaysInFull(const uint8_t* file, size_t size) {
    UseFuzzFrame(0);
    SaverStateRecord& s = SaverState;
    s.FlicOriginX = 0;
    s.FlicOriginY = 0;
    s.FlicData = nullptr;
    HeadlessAddResource("Flic", "FUZZFLIC", std::vector<uint8_t>(file, file + size));
    if (!OpenFlic(nullptr, "FUZZFLIC")) std::abort();
    s.FlicOffset = FLIC_HEADER_SIZE;
    s.FlicFrameCount = 0;
    while (s.FlicFrameCount < FlicFrameTotal()) {
        const uint32_t step = PlayFlicFrame(s.FlicOffset);
        if (step == 0) std::abort();  // ended before the frames its header counts
        s.FlicOffset += step;
    }
}

void IndexesEveryQuestion(const ResourceRule& rule, const uint8_t* file, size_t size) {
    SaverStateRecord& s = SaverState;
    s.QuestionText = file;
    s.QuestionTextSize = static_cast<uint32_t>(size);
    BuildQuestionIndex();
    if (s.QuestionCount < rule.minCount) std::abort();
    s.QuestionText = nullptr;
    s.QuestionTextSize = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    if (!nul) return 0;
    const std::string name(reinterpret_cast<const char*>(data), static_cast<size_t>(nul - data));
    // The file in a block of its own size, so a read past it is caught.
    const std::vector<uint8_t> file(nul + 1, data + size);
    const std::string line = CheckResourceFile(name.c_str(), file.data(), file.size(), nullptr);
    if (!line.empty()) {
        if (line.find_first_of("\r\n") != std::string::npos) std::abort();
        return 0;
    }
    const ResourceRule* rule = FindResourceRule(name.c_str());
    if (!rule) std::abort();
    HeadlessReset();
    switch (rule->kind) {
    case RESOURCE_PICTURE: LoadsAsPicture(*rule, file.data(), file.size()); break;
    case RESOURCE_ANIMATION: PlaysInFull(file.data(), file.size()); break;
    case RESOURCE_TEXT:
        if (std::strcmp(rule->name, "QUESTIONDATA") == 0) IndexesEveryQuestion(*rule, file.data(), file.size());
        break;
    }
    return 0;
}
