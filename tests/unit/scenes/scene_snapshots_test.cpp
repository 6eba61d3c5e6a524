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

// One stop of the tour: its name and two hashes. The defaulted equality compares all three, so a
// renamed stop counts as changed even when its pixels match.
struct Snapshot {
    std::string stop;
    uint64_t frame, screen;
    bool operator==(const Snapshot&) const = default;
};

// A frame size and the snapshots expected at it, listed in the order the tour reaches its stops
// and compared index by index.
struct Case {
    int32_t width, height;
    std::vector<Snapshot> expected;
};

// FNV-1a, 64 bits.
struct Hash {
    // Each 32-bit word goes in as four bytes, low byte first: 0x11223344 feeds 0x44, 0x33, 0x22,
    // then 0x11. Each byte is XORed in, then multiplied by the prime, and unsigned arithmetic
    // wraps the product modulo 2^64.
    uint64_t value = 14695981039346656037ull;
    void Add(uint32_t word) {
        for (int32_t i = 0; i < 4; ++i, word >>= 8) value = (value ^ (word & 0xFF)) * 1099511628211ull;
    }
};

// Every pixel of a device context's surface, read at once.
void AddSurface(Hash* hash, HostDC dc, int32_t width, int32_t height) {
    // One word per pixel. The row stride passed below is width * 4 bytes, so rows are packed with
    // no padding.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    HostRect areas[SOFT_DIRTY_AREAS];
    // Marking the whole surface dirty makes the next take copy every pixel. The take must report
    // exactly one area, so the whole surface lands in the buffer as one block. On failure the
    // ASSERT returns before hashing, and the test fails.
    SoftMarkAllDirty(dc);
    ASSERT_EQ(SoftTakeDirty(dc, areas, pixels.data(), width * 4), 1);
    for (const uint32_t pixel : pixels) hash->Add(pixel);
}

// The frame hash covers FrameWidth * FrameHeight words of the frame buffer. The screen hash chains
// the window DC, at the window's own size, and then the memory DC, at frame size, into one value,
// so a change in either surface changes it.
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

// Formats each snapshot as an initializer line in the layout of CASES below, with hashes as 16
// zero-padded hex digits. snprintf truncates a line that would pass 160 characters rather than
// overrun the buffer.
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

// The four records stops share one frame hash at each size and differ only in the screen hash:
// their bodies reach only the device contexts. Likewise, several quiz stops at one size share a
// frame hash while the screen hash moves.
const Case CASES[] = {
    {800, 600,
     {
         {"attract step 1", 0x887096659e7b19e1ull, 0xe1495468472ddb8dull},
         {"attract step 100", 0x15fb5fb758ecca2bull, 0x66853a2e92ec781full},
         {"attract step 470", 0x1e58abc177fca75cull, 0x38e66e8d4716d406ull},
         {"attract step 490", 0xa317afb17c73fb5dull, 0x661a4c7c218e6872ull},
         {"attract step 520", 0x2bb536badd806791ull, 0x0684426c12167b5bull},
         {"history page 1", 0x1637fb944dc75203ull, 0x2f13437b933ac525ull},
         {"history page 2", 0x2053be19044e2e41ull, 0xe2c8fbe538e302c5ull},
         {"history page 3", 0x060635bba815af7eull, 0xa40530b989305aedull},
         {"history page 4", 0x41fb27fd0736a304ull, 0xcd44005c1e2f5a69ull},
         {"history page 5", 0x09146cae21491006ull, 0xd3905a2bf51df239ull},
         {"history page 6", 0xf102efa996f4f8a7ull, 0x9f683e980d6f0031ull},
         {"history page 7", 0x9d89c170e5569bacull, 0x1bb5a6dfdb70df7dull},
         {"squad page 1", 0xd3903feabf5b1e44ull, 0x85cf7b99624fbeedull},
         {"squad ball", 0x6faa3c931fb82318ull, 0xaaa241d4377f4d5bull},
         {"squad page 2", 0xfc1264a934c7877bull, 0x389305155f0337f5ull},
         {"squad page 25", 0x31050518a6e5ec30ull, 0x19c71e43dc48fc21ull},
         {"squad staff", 0x457483043715decaull, 0xc5488b4d80f7a475ull},
         {"records page 0", 0x0aba96aa99a7b243ull, 0xd86b854fb1b6a0b5ull},
         {"records page 1", 0x0aba96aa99a7b243ull, 0x6fe202d9fc193085ull},
         {"records page 2", 0x0aba96aa99a7b243ull, 0x7283ebc566f99f5dull},
         {"records page 3", 0x0aba96aa99a7b243ull, 0xc6a467357c4e6ed9ull},
         {"shop page 0", 0x42d4cfc3ad0585cbull, 0x3139d7952751604dull},
         {"shop page 1", 0x060028b813f78bf0ull, 0x3a2cd46a71ebc6e5ull},
         {"shop page 2", 0xed57ece5df759d92ull, 0x1157bd1011b615c9ull},
         {"shop page 3", 0xb4b03ebf9bd55f3bull, 0x619cbeca23e5dfcdull},
         {"quiz menu", 0x1c93399a12dfdef1ull, 0x8eb988d66c2ea4fdull},
         {"quiz menu spun", 0x1222596943967694ull, 0xa982e21c8cac4c89ull},
         {"quiz question 1", 0xd86749a134364be1ull, 0xf47b2a76e5a2bc29ull},
         {"quiz question 1 typed", 0xd86749a134364be1ull, 0xcf18fcd61a7c9e15ull},
         {"quiz question 1 kick frame 1", 0xd86749a134364be1ull, 0x12a948a3b4b0852eull},
         {"quiz question 1 kick frame 5", 0x2bb1f81f8ff26d12ull, 0x8bfa50e614359252ull},
         {"quiz question 1 kick frame 9", 0x52d8b6d8af715ceaull, 0x630a9d119703fb46ull},
         {"quiz question 1 kick frame 13", 0xb148904cc9d2b223ull, 0x45ba5d680fa890f6ull},
         {"quiz question 1 kick frame 17", 0xe7398da592e2fdefull, 0xa8b97e82e0fad9ceull},
         {"quiz question 1 kick frame 21", 0x6e9aa0e4d614c9bcull, 0xb112302935b6b5e6ull},
         {"quiz question 1 kick frame 25", 0x5216b613f9bfa396ull, 0x9801ccdcd6e73da6ull},
         {"quiz question 1 kick frame 29", 0x89c7dd0388223443ull, 0x118830d2dad1b672ull},
         {"quiz question 1 kick frame 33", 0xa4e94b1a72ea40c3ull, 0x116d9da57a6f78f6ull},
         {"quiz question 1 kick frame 37", 0xa4e94b1a72ea40c3ull, 0x59b919aa89ebc42dull},
         {"quiz question 1 explained", 0xa4e94b1a72ea40c3ull, 0x0773f2eec7f6f785ull},
         {"quiz question 2", 0xd86749a134364be1ull, 0x550fdf75093bb2d9ull},
         {"quiz question 2 typed", 0xd86749a134364be1ull, 0xb9acbb9bea89b2e8ull},
         {"quiz question 2 explained", 0x860f37555fc4c663ull, 0x3c100e36ced86181ull},
         {"quiz result", 0xa4e94b1a72ea40c3ull, 0x9ac1b3284f21f391ull},
     }},
    {1024, 768,
     {
         {"attract step 1", 0x4ad41403d3d6ee98ull, 0x070ea0060ea81ba5ull},
         {"attract step 100", 0xe0a6dfa97979305aull, 0xdd59a2a6ad872309ull},
         {"attract step 470", 0xf3fd4d9a3fcaf911ull, 0xf5fb2b376062c8c1ull},
         {"attract step 490", 0xf832c5f4911dbbe7ull, 0xa075669706e8a2d2ull},
         {"attract step 520", 0x995b5307cbf24d3full, 0x6cbcfffa57761e05ull},
         {"history page 1", 0xc2988cb70a1b3282ull, 0x68235b33f9650775ull},
         {"history page 2", 0xd2cf9c269a0a0e9full, 0x76d5eced3f6d5cf5ull},
         {"history page 3", 0x6dfdbfe5210dae10ull, 0x0219ed4ed7703211ull},
         {"history page 4", 0xccdeb8c2904a17c2ull, 0x7c177eb97f144dedull},
         {"history page 5", 0x6e1304e058007bf9ull, 0x9639fc642c853b5dull},
         {"history page 6", 0xf782b57917591d98ull, 0x9a70cfb53c8800edull},
         {"history page 7", 0xc6114143037abe6bull, 0xe5787e45aeb86405ull},
         {"squad page 1", 0xf29a149b38937279ull, 0xeed855a6d6d25291ull},
         {"squad ball", 0x3c13284d132dcadfull, 0xb83cee7d2ecdd3adull},
         {"squad page 2", 0x410666f78207f0c8ull, 0x43930cb5794dcce9ull},
         {"squad page 25", 0x2b5a72758697b2d5ull, 0x08b39a12eaf647bdull},
         {"squad staff", 0x0cd6256ba3d5c183ull, 0x824c2bcdfe1459c1ull},
         {"records page 0", 0x65379fa9a8c83ffbull, 0x757b168a0f174ab9ull},
         {"records page 1", 0x65379fa9a8c83ffbull, 0x9f6237fcde6b5f69ull},
         {"records page 2", 0x65379fa9a8c83ffbull, 0x34e2ff204fc02285ull},
         {"records page 3", 0x65379fa9a8c83ffbull, 0x2a08515a628cddf5ull},
         {"shop page 0", 0xf79da6099f7073bfull, 0xcf4a45a44e876d25ull},
         {"shop page 1", 0xea4ca527b2220adfull, 0xe63b2e412ea983d5ull},
         {"shop page 2", 0x9e4e59431bc06915ull, 0x8fab6ae68ef54ba9ull},
         {"shop page 3", 0x1ddc7e2f0320742aull, 0x4820de83ba7ec9e5ull},
         {"quiz menu", 0x2eafa83d9e9e08d7ull, 0x92325f5421cc40e1ull},
         {"quiz menu spun", 0xe2a53eb75599748dull, 0x4e26ebbad6fca25bull},
         {"quiz question 1", 0x82371cac62a97387ull, 0xb48346b113598485ull},
         {"quiz question 1 typed", 0x82371cac62a97387ull, 0x8ba263a697e34135ull},
         {"quiz question 1 kick frame 1", 0x82371cac62a97387ull, 0x549c8d70e7840fdcull},
         {"quiz question 1 kick frame 5", 0xd5307eac12dd7f6full, 0x5ee54fa4e8c261e0ull},
         {"quiz question 1 kick frame 9", 0x805a6c993489772eull, 0x76a86402d21cd518ull},
         {"quiz question 1 kick frame 13", 0x9a28778cd4b23730ull, 0xe88cc1bde6619d80ull},
         {"quiz question 1 kick frame 17", 0xa99ca20ce771e654ull, 0x1256db3ed3b5064cull},
         {"quiz question 1 kick frame 21", 0x79c08d866e713dfcull, 0x42fadb0658a4f198ull},
         {"quiz question 1 kick frame 25", 0x660751f0798391fbull, 0x4063a25eeb83e0b4ull},
         {"quiz question 1 kick frame 29", 0x8e3a880ebc416827ull, 0xceacd080150ddb28ull},
         {"quiz question 1 kick frame 33", 0xc3b4dc426642a4e2ull, 0x0d6fce53e8c331acull},
         {"quiz question 1 kick frame 37", 0xc3b4dc426642a4e2ull, 0xe6fabdad7b92ccbdull},
         {"quiz question 1 explained", 0xc3b4dc426642a4e2ull, 0x49640753605c99b7ull},
         {"quiz question 2", 0x82371cac62a97387ull, 0xe844bfd693649ba9ull},
         {"quiz question 2 typed", 0x82371cac62a97387ull, 0xb949711eb977b1e8ull},
         {"quiz question 2 explained", 0xe2d8456e9af24b2aull, 0xc4c8dfa5ad3281cdull},
         {"quiz result", 0xc3b4dc426642a4e2ull, 0xc953faf63b2162c9ull},
     }},
};

// Lets gtest show the parameter as "800 x 600" in failure messages instead of a dump of its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.width << " x " << c.height; }

// The running saver fixture, run once for each entry of CASES.
class SceneSnapshots : public RunningSaver, public ::testing::WithParamInterface<Case> {};

TEST_P(SceneSnapshots, EveryStopLooksAsBefore) {
    const Case& c = GetParam();
    // The settings file is written before Start so that the stretch setting is in force when the
    // saver sizes its frame. The two asserts below check that the frame matches the window
    // exactly.
    WriteSettingsFile(profileDirectory, "Stretch=1\n");
    HostWindow window = Start(c.width, c.height);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(SaverState.FrameWidth, c.width);
    ASSERT_EQ(SaverState.FrameHeight, c.height);
    std::vector<Snapshot> taken;
    // The tour calls back at each stop, so taken follows the tour's order, which must match the
    // order of the expected list.
    TourEveryScene([&](const std::string& stop) { taken.push_back(Take(stop, window)); });
    std::string changed;
    // Runs to the longer of the two lists so that extra or missing stops are reported too. A
    // stop's name comes from the taken list where it has one, and otherwise from the expected
    // list.
    for (size_t i = 0; i < std::max(taken.size(), c.expected.size()); ++i) {
        if (i >= taken.size() || i >= c.expected.size() || !(taken[i] == c.expected[i])) {
            changed += " " + (i < taken.size() ? taken[i].stop : c.expected[i].stop) + ";";
        }
    }
    // On any change, the whole taken table is printed in the form of CASES, ready to paste in
    // place of the old entries.
    EXPECT_TRUE(changed.empty()) << "changed:" << changed << "\ntaken at " << c.width << " x " << c.height << ":\n"
                                 << Table(taken);
}

// Names each instance after its size, such as "800x600", which uses only characters gtest accepts
// in test names.
std::string SizeName(const ::testing::TestParamInfo<Case>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// One instance for each size in CASES.
INSTANTIATE_TEST_SUITE_P(Stretched, SceneSnapshots, ::testing::ValuesIn(CASES), SizeName);

}  // namespace
