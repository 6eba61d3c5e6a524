// Every scene at 800 x 600 and stretched to 1024 x 768 looks exactly as it did when these
// hashes were taken: the frame's pixels, and what the user sees (the window, text included, and
// the memory DC behind it). Drawing may change for other screen shapes; on these two it must not.
// A change that is meant to show differently here prints the new table to paste.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "core/saver_state.h"
#include "platform/headless/headless.h"
#include "platform/soft/soft.h"
#include "support/running_saver.h"
#include "scenes/scene_tour.h"

namespace {

struct Snapshot {
    std::string stop;
    uint64_t frame, screen;
    bool operator==(const Snapshot&) const = default;
};

struct Case {
    int32_t width, height;
    std::vector<Snapshot> expected;
};

// FNV-1a, 64 bits.
struct Hash {
    uint64_t value = 14695981039346656037ull;
    void Add(uint32_t word) {
        for (int32_t i = 0; i < 4; ++i, word >>= 8) value = (value ^ (word & 0xFF)) * 1099511628211ull;
    }
};

// Every pixel of a device context's surface, read at once.
void AddSurface(Hash* hash, HostDC dc, int32_t width, int32_t height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    HostRect areas[SOFT_DIRTY_AREAS];
    SoftMarkAllDirty(dc);
    ASSERT_EQ(SoftTakeDirty(dc, areas, pixels.data(), width * 4), 1);
    for (const uint32_t pixel : pixels) hash->Add(pixel);
}

Snapshot Take(const std::string& stop, HostWindow window) {
    const SaverStateRecord& s = SaverState;
    Hash frame;
    for (size_t i = 0; i < static_cast<size_t>(s.FrameWidth) * s.FrameHeight; ++i) frame.Add(s.FrameBuffer[i]);
    Hash screen;
    HeadlessWindowInfo info{};
    HeadlessWindowInfoOf(window, &info);
    AddSurface(&screen, s.WindowDC, info.width, info.height);
    AddSurface(&screen, s.MemoryDC, s.FrameWidth, s.FrameHeight);
    return {stop, frame.value, screen.value};
}

std::string Table(const std::vector<Snapshot>& snapshots) {
    std::string text;
    char line[160];
    for (const Snapshot& shot : snapshots) {
        std::snprintf(line, sizeof line, "         {\"%s\", 0x%016llxull, 0x%016llxull},\n", shot.stop.c_str(),
                      static_cast<unsigned long long>(shot.frame), static_cast<unsigned long long>(shot.screen));
        text += line;
    }
    return text;
}

const Case CASES[] = {
    {800, 600,
     {
         {"attract step 1", 0xa853ae5527b72234ull, 0x5cf13bd4ca02e299ull},
         {"attract step 100", 0x86e87f65cc7cb8e0ull, 0xb3081cce2420e47bull},
         {"attract step 470", 0x416449b6889e7216ull, 0xd69623cf96c1e52cull},
         {"attract step 490", 0xc8e105760598b20eull, 0xd18a2ada0d1cdf77ull},
         {"attract step 520", 0x97eeaa2f7485c309ull, 0xeb189f1e3f79d36aull},
         {"history page 1", 0xedc1bccf1222acd1ull, 0x9506b563d2411a05ull},
         {"history page 2", 0xcae5c8fe6373ea00ull, 0xbf43afacc4915c31ull},
         {"history page 3", 0xa635ce309d61389full, 0xbf9b1a46f2a74445ull},
         {"history page 4", 0x04213265acb9b338ull, 0x5a0c0f638ecfce75ull},
         {"history page 5", 0x97fbf2fe188f3642ull, 0xf362c383ad14cfedull},
         {"history page 6", 0x48fc85934a609a26ull, 0x91c8b5cd240f114dull},
         {"history page 7", 0xbb66b280f4c0e499ull, 0x5d381ea42b3ca58dull},
         {"squad page 1", 0xc601e39d64d0aed3ull, 0x6f509acf2476a251ull},
         {"squad ball", 0x89318b5ff060aa80ull, 0xd0b312bfa1914cc6ull},
         {"squad page 2", 0x23cfce66432a8243ull, 0xe29f6fd14f128ee5ull},
         {"squad page 25", 0x2b7a5d9037be1212ull, 0xd3dc6f36b88020bdull},
         {"squad staff", 0x94c87a9f59cf4dc5ull, 0xdbd74eb5731f70f5ull},
         {"records page 0", 0x88e94c459c7a664aull, 0x7f9f79849ca08d95ull},
         {"records page 1", 0x88e94c459c7a664aull, 0xdc11c64a78a1eff5ull},
         {"records page 2", 0x88e94c459c7a664aull, 0x7600827db8bc8429ull},
         {"records page 3", 0x88e94c459c7a664aull, 0xc2ac074bde4a2d25ull},
         {"shop page 0", 0xb5485a1582d73055ull, 0xd315f4e2c82a46c5ull},
         {"shop page 1", 0x364c0eeeec98191cull, 0x7621c3b391ded289ull},
         {"shop page 2", 0x108131b6604efc9dull, 0x1d25c97f851006b9ull},
         {"shop page 3", 0x4962a584c994addfull, 0x88fb39d56d71fb61ull},
         {"quiz menu", 0x35a7aecb246ff3b6ull, 0xb5ee94314b3d73a5ull},
         {"quiz menu spun", 0x02aea29f5bd955b6ull, 0x5c15d82d2e76ee69ull},
         {"quiz question 1", 0xecaf2e7491c382a4ull, 0x36ad68c2c3dd7601ull},
         {"quiz question 1 typed", 0xecaf2e7491c382a4ull, 0xe1a58b48524babd9ull},
         {"quiz question 1 kick frame 1", 0xecaf2e7491c382a4ull, 0x6d25147876637925ull},
         {"quiz question 1 kick frame 5", 0x558f81be483a6f3cull, 0x53bde66c4449f9cdull},
         {"quiz question 1 kick frame 9", 0x4b2b6f81bf200d37ull, 0x1cd07e6169503dbdull},
         {"quiz question 1 kick frame 13", 0x02d8a6e66f8b7c18ull, 0xb84e7865677776e1ull},
         {"quiz question 1 kick frame 17", 0xebac814f15385affull, 0x36e36d065ccabe59ull},
         {"quiz question 1 kick frame 21", 0x8f278607dc5a7eccull, 0x92884d2fdbaf8321ull},
         {"quiz question 1 kick frame 25", 0x8465a5183bae1491ull, 0x80349fc0299a89a1ull},
         {"quiz question 1 kick frame 29", 0x9b93a06979073265ull, 0xe75b4f64dbfb6c9dull},
         {"quiz question 1 kick frame 33", 0x833f5c6ba3ae445dull, 0xa542a42c0e048621ull},
         {"quiz question 1 kick frame 37", 0x833f5c6ba3ae445dull, 0x7e17fe5c71586845ull},
         {"quiz question 1 explained", 0x833f5c6ba3ae445dull, 0x0bd6674833d0a961ull},
         {"quiz question 2", 0xecaf2e7491c382a4ull, 0xad40c9ccc4b4e521ull},
         {"quiz question 2 typed", 0xecaf2e7491c382a4ull, 0x94a1f464be41c0d0ull},
         {"quiz question 2 explained", 0xec8f89ac9f36fa58ull, 0xa71e93cfbb7bd1fdull},
         {"quiz result", 0x833f5c6ba3ae445dull, 0x3d9b239a061bce75ull},
     }},
    {1024, 768,
     {
         {"attract step 1", 0x2e7bcdbf3c2e7626ull, 0x005e209b2b17f591ull},
         {"attract step 100", 0xed1da02e99ca7f1full, 0x358c75f5279a3cb1ull},
         {"attract step 470", 0xded562177450312full, 0xbe97bfa1977461d1ull},
         {"attract step 490", 0xb84c9899ae5dc289ull, 0x484f48ae13ecc740ull},
         {"attract step 520", 0xebaf7ddb9d3f1835ull, 0xc5e02bff96cf7505ull},
         {"history page 1", 0x00c717e93c1f4172ull, 0xe57510d79b438ee1ull},
         {"history page 2", 0xa1da8c17543b48afull, 0xf4d238fe08c03909ull},
         {"history page 3", 0xdd88cde4636226a7ull, 0x5ae32a394912d8d9ull},
         {"history page 4", 0x9cc7950c4cf1cc26ull, 0x796210a5711f1861ull},
         {"history page 5", 0x3580c0552d859888ull, 0x13a9c4c6c25d5bf5ull},
         {"history page 6", 0x118ddc441e20d04dull, 0x6be94cf6f5e68585ull},
         {"history page 7", 0x6178d8fbcf11f486ull, 0x4df8e5632c86e0fdull},
         {"squad page 1", 0xe1b78f1d4c70be74ull, 0x1932417ed2816159ull},
         {"squad ball", 0x1b1eed26e32b224aull, 0x5b2774026d826d52ull},
         {"squad page 2", 0x58e8d82c4df182f6ull, 0xf0a6a2be67fdcccdull},
         {"squad page 25", 0x0b09ce366cb51e28ull, 0x68e416a7d5b076e5ull},
         {"squad staff", 0xd3f6dbcdd3ab2f5full, 0x3e3d2369a5a52a6dull},
         {"records page 0", 0x11035b8085327be7ull, 0x70dae38d1cdae6f5ull},
         {"records page 1", 0x11035b8085327be7ull, 0x63b72a0ff20e4cf5ull},
         {"records page 2", 0x11035b8085327be7ull, 0x9176072227ee4239ull},
         {"records page 3", 0x11035b8085327be7ull, 0xd48928ec6d318bcdull},
         {"shop page 0", 0xc146c1986737648aull, 0x5fbf58cb6a761bc5ull},
         {"shop page 1", 0x5a1f2525147a797aull, 0xb9f45ec911c0cb21ull},
         {"shop page 2", 0x3026b570c94f70faull, 0x8e227728a5fb676dull},
         {"shop page 3", 0xce657c043086def0ull, 0x7ac284a7a672ce85ull},
         {"quiz menu", 0xc33b8884124caf06ull, 0xac04de6d0b1efae9ull},
         {"quiz menu spun", 0xe1f0fff49b13dd1eull, 0x0ae291c02f60b7daull},
         {"quiz question 1", 0x51f082152baf16a6ull, 0xaa1394683fbb59e5ull},
         {"quiz question 1 typed", 0x51f082152baf16a6ull, 0x24e47c6b49a32b25ull},
         {"quiz question 1 kick frame 1", 0x51f082152baf16a6ull, 0x300722e42ee26ff6ull},
         {"quiz question 1 kick frame 5", 0xdca1a96156c848f8ull, 0xcbea935b348be2e2ull},
         {"quiz question 1 kick frame 9", 0x1749ec26efaf8f54ull, 0x234935984c59ceaeull},
         {"quiz question 1 kick frame 13", 0x711a88e2b475d397ull, 0x90db25ef4cd1524aull},
         {"quiz question 1 kick frame 17", 0x46728a2f7821a927ull, 0x60bf560fe85d9646ull},
         {"quiz question 1 kick frame 21", 0xc1e0676d66e691baull, 0xf3fd3ad487309012ull},
         {"quiz question 1 kick frame 25", 0xaa466853f0ea033aull, 0xca5aeb1bf3197f82ull},
         {"quiz question 1 kick frame 29", 0xf2b36ac05faa3efdull, 0xe9c5b984bc72a8d2ull},
         {"quiz question 1 kick frame 33", 0x1b7b9f7e8acf981bull, 0x08767d9b9256672aull},
         {"quiz question 1 kick frame 37", 0x1b7b9f7e8acf981bull, 0x311871abf2314f5dull},
         {"quiz question 1 explained", 0x1b7b9f7e8acf981bull, 0x0ef6d655e7c32b45ull},
         {"quiz question 2", 0x51f082152baf16a6ull, 0xf0737f839ceeeb51ull},
         {"quiz question 2 typed", 0x51f082152baf16a6ull, 0x035fdd96cbcb9ae0ull},
         {"quiz question 2 explained", 0x6e053cede91fa2d4ull, 0x7dbc151f71bcaae9ull},
         {"quiz result", 0x1b7b9f7e8acf981bull, 0x9f83aded703d7c2dull},
     }},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.width << " x " << c.height; }

class SceneSnapshots : public RunningSaver, public ::testing::WithParamInterface<Case> {};

TEST_P(SceneSnapshots, EveryStopLooksAsBefore) {
    const Case& c = GetParam();
    WriteSettingsFile(profileDirectory, "Stretch=1\n");
    HostWindow window = Start(c.width, c.height);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(SaverState.FrameWidth, c.width);
    ASSERT_EQ(SaverState.FrameHeight, c.height);
    std::vector<Snapshot> taken;
    TourEveryScene([&](const std::string& stop) { taken.push_back(Take(stop, window)); });
    std::string changed;
    for (size_t i = 0; i < std::max(taken.size(), c.expected.size()); ++i) {
        if (i >= taken.size() || i >= c.expected.size() || !(taken[i] == c.expected[i])) {
            changed += " " + (i < taken.size() ? taken[i].stop : c.expected[i].stop) + ";";
        }
    }
    EXPECT_TRUE(changed.empty()) << "changed:" << changed << "\ntaken at " << c.width << " x " << c.height << ":\n"
                                 << Table(taken);
}

std::string SizeName(const ::testing::TestParamInfo<Case>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(Stretched, SceneSnapshots, ::testing::ValuesIn(CASES), SizeName);

}  // namespace
