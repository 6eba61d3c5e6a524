// The FLC player on small hand-built animations: the four decoders and their edge cases,
// entries and chunks, the palette, the trace lines, and data that lies about its sizes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "draw/frame_fixture.h"
#include "media/flic.h"
#include "media/resource_builders.h"

namespace {

// The frame is cleared to this colour and ExpectDrawn takes every unlisted pixel to be it, so an
// expected colour of 1 cannot be told apart from a pixel left undrawn.
constexpr uint8_t BACKGROUND = 1;
// Animation pixel (0, 0) lands on frame pixel (300, 100); ExpectDrawn subtracts these to map frame
// pixels back.
constexpr int32_t ORIGIN_X = 300, ORIGIN_Y = 100;  // logical columns here are one pixel each

using Pixels = std::map<std::pair<int32_t, int32_t>, uint8_t>;  // animation (x, y) -> colour

// A 16-byte entry of type 0xF100 (6-byte head plus 10 zero bytes); playing it returns its size
// without counting a frame, so OpenAndPlay plays it ahead of the first frame.
Bytes Prefix() { return Entry(0xF100, Bytes(10, 0)); }

// Each test starts on an 800 x 600 frame filled with BACKGROUND, with the animation's origin set
// in SaverState, where the player reads it.
class FlicPlayer : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        MakeFrame(800, 600);
        ClearFrame(BACKGROUND);
        SaverState.FlicOriginX = ORIGIN_X;
        SaverState.FlicOriginY = ORIGIN_Y;
    }

    // Opens the animation and plays the prefix and the first frame.
    static void OpenAndPlay(const Bytes& flic) {
        HeadlessAddResource("Flic", "TESTFLIC", flic);
        ASSERT_TRUE(OpenFlic(nullptr, "TESTFLIC"));
        // Entries begin after the 128-byte header that Flic() writes.
        SaverState.FlicOffset = 128;
        // Each call returns the size of the entry it played, which moves the offset on: the first
        // call plays the prefix, the second the first frame.
        for (int i = 0; i < 2; ++i) SaverState.FlicOffset += PlayFlicFrame(SaverState.FlicOffset);
    }

    // Every frame pixel is the background except the animation pixels listed.
    static void ExpectDrawn(const Pixels& pixels) {
        // Scans the whole frame and not just the animation's rectangle, so a stray write anywhere
        // fails; ASSERT_EQ stops the scan at the first wrong pixel instead of reporting thousands.
        for (int32_t y = 0; y < 600; ++y) {
            for (int32_t x = 0; x < 800; ++x) {
                const auto it = pixels.find({x - ORIGIN_X, y - ORIGIN_Y});
                ASSERT_EQ(Pixel(x, y), it == pixels.end() ? BACKGROUND : it->second)
                    << "animation pixel " << x - ORIGIN_X << ", " << y - ORIGIN_Y;
            }
        }
    }
};

// Consecutive pixels on line y from column x: Row(0, 2, {8, 9}) gives (2, 0) = 8 and (3, 0) = 9,
// and an empty list gives no pixels at all.
Pixels Row(int32_t y, int32_t x, std::vector<uint8_t> colours) {
    Pixels pixels;
    for (uint8_t c : colours) pixels[{x++, y}] = c;
    return pixels;
}

// map::insert keeps a key already present, so where parts overlap the earlier part wins.
Pixels Merge(std::initializer_list<Pixels> parts) {
    Pixels all;
    for (const Pixels& p : parts) all.insert(p.begin(), p.end());
    return all;
}

// Each value keeps only its low byte, so a count written as 0xFD reaches the decoder as the signed
// byte -3.
Bytes Raw(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

TEST_F(FlicPlayer, DecodersDrawWhatTheirChunksSay) {
    const struct {
        const char* name;
        uint16_t width, height;
        std::vector<Bytes> chunks;
        Pixels expected;
    } cases[] = {
        {"byte run: -3 copies three bytes, 3 repeats one", 6, 1, {Chunk(FLIC_BYTE_RUN, Raw({0, 0xFD, 7, 8, 9, 3, 4}))},
         Row(0, 0, {7, 8, 9, 4, 4, 4})},
        {"byte run: a count of 0 writes nothing but uses its byte", 2, 2,
         {Chunk(FLIC_BYTE_RUN, Raw({0, 0, 99, 2, 5, 0, 0xFE, 6, 7}))}, Merge({Row(0, 0, {5, 5}), Row(1, 0, {6, 7})})},
        {"byte run: a run past the line stops at the animation's width", 3, 2,
         {Chunk(FLIC_BYTE_RUN, Raw({0, 5, 9, 0, 0xFB, 1, 2, 3, 4, 5}))},
         Merge({Row(0, 0, {9, 9, 9}), Row(1, 0, {1, 2, 3})})},
        {"copy: width x height bytes line by line", 3, 2, {Chunk(FLIC_COPY, Raw({1, 2, 3, 4, 5, 6}))},
         Merge({Row(0, 0, {1, 2, 3}), Row(1, 0, {4, 5, 6})})},
        {"delta: a line skip, a repeated pair, a literal pair", 8, 4,
         {Chunk(FLIC_DELTA_FLC, Concat({Words({1, 0xFFFE, 2}), Raw({1, 0xFE, 5, 9, 1, 1, 3, 4})}))},
         Merge({Row(2, 1, {5, 9, 5, 9}), Row(2, 6, {3, 4})})},
        {"delta: last pixel and an ignored opcode, then the next line", 8, 4,
         {Chunk(FLIC_DELTA_FLC, Concat({Words({2, 0x8020, 0x4000, 1}), Raw({0, 1, 6, 6}), Words({0})}))},
         Merge({Row(0, 0, {6, 6}), Row(0, 7, {0x20})})},
        {"delta: a packet count of 0 draws nothing on its line", 8, 4,
         {Chunk(FLIC_DELTA_FLC, Concat({Words({2, 0}), Words({1}), Raw({2, 0xFF, 8, 9})}))}, Row(1, 2, {8, 9})},
        {"zero chunks: nothing drawn", 4, 4, {}, {}},
        {"unknown chunks are skipped by their size", 2, 1,
         {Chunk(18, Raw({1, 2, 3, 4, 5})), Chunk(13, {}), Chunk(FLIC_COPY, Raw({7, 8}))}, Row(0, 0, {7, 8})},
        {"later chunks draw over earlier ones, inside the animation's width", 2, 1,
         {Chunk(FLIC_COPY, Raw({7, 8})), Chunk(FLIC_DELTA_FLC, Concat({Words({1, 1}), Raw({1, 0xFF, 4, 5})}))},
         Row(0, 0, {7, 4})},
    };
    // Cases share the frame and the frame counter, so both are reset; every case holds exactly one
    // frame entry, which is why the count must come out as 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame(BACKGROUND);
        SaverState.FlicFrameCount = 0;
        OpenAndPlay(Flic(c.width, c.height, 1, {Prefix(), Frame(c.chunks)}));
        EXPECT_EQ(SaverState.FlicFrameCount, 1);
        ExpectDrawn(c.expected);
    }
}

// Prefix 16 bytes, first frame 24 (16-byte head plus an 8-byte chunk), the stray entry 8, the
// empty frame 16: 128 + 64 = 192, the size of the whole resource.
TEST_F(FlicPlayer, EntriesAreWalkedByTheirSizesAndFramesCounted) {
    const Bytes prefix = Prefix();
    const Bytes first = Frame({Chunk(FLIC_COPY, Raw({1, 2}))});
    const Bytes second = Frame({});
    const Bytes flic = Flic(2, 1, 2, {prefix, first, Entry(0x1234, Raw({9, 9})), second});
    HeadlessAddResource("Flic", "TESTFLIC", flic);
    // OpenFlic returns 1 on success and records the size of the whole resource.
    ASSERT_EQ(OpenFlic(nullptr, "TESTFLIC"), 1);
    EXPECT_EQ(SaverState.FlicSize, flic.size());

    uint32_t offset = 128;
    EXPECT_EQ(PlayFlicFrame(offset), prefix.size());
    EXPECT_EQ(SaverState.FlicFrameCount, 0);
    offset += static_cast<uint32_t>(prefix.size());
    EXPECT_EQ(PlayFlicFrame(offset), first.size());
    EXPECT_EQ(SaverState.FlicFrameCount, 1);
    offset += static_cast<uint32_t>(first.size());
    EXPECT_EQ(PlayFlicFrame(offset), 8u);  // not a frame: skipped, not counted
    EXPECT_EQ(SaverState.FlicFrameCount, 1);
    offset += 8;
    EXPECT_EQ(PlayFlicFrame(offset), second.size());
    EXPECT_EQ(SaverState.FlicFrameCount, 2);
    offset += static_cast<uint32_t>(second.size());
    EXPECT_EQ(offset, flic.size());
    // At the end, and anywhere past it, PlayFlicFrame returns 0, so a caller adding the result to
    // its offset stays in place.
    EXPECT_EQ(PlayFlicFrame(offset), 0u);
    EXPECT_EQ(PlayFlicFrame(offset + 1000), 0u);
    EXPECT_EQ(SaverState.FlicFrameCount, 2);
}

// Each chunk logs its offset from the resource start and its type, plus a name for the three
// decoders; the unknown type 18 gets no name.
TEST_F(FlicPlayer, ChunksLeaveTraceLines) {
    OpenAndPlay(Flic(2, 1, 1, {Prefix(), Frame({Chunk(18, {}), Chunk(FLIC_BYTE_RUN, Raw({0, 2, 3})),
                                                Chunk(FLIC_COPY, Raw({1, 2})), Chunk(FLIC_DELTA_FLC, Words({0}))})}));
    // The frame starts after the header and the 16-byte prefix; its first chunk sits 16 bytes
    // further on, at 160.
    const uint32_t frame = 128 + 16;
    // Offsets step by each chunk's size: type 18 is 6 bytes (+16 to +22), the byte run 9 (to +31),
    // the copy 8 (to +39).
    const std::string expected = "\nHeader addr.: " + std::to_string(frame + 16) + "\nHeader type: 18\n\n" +
                                 "\nHeader addr.: " + std::to_string(frame + 22) + "\nHeader type: 15\n\nByte Run\n\n" +
                                 "\nHeader addr.: " + std::to_string(frame + 31) + "\nHeader type: 16\n\nFli Copy\n\n" +
                                 "\nHeader addr.: " + std::to_string(frame + 39) + "\nHeader type: 7\n\nDelta Flc\n\n";
    EXPECT_EQ(HeadlessDebugText(), expected);
}

TEST_F(FlicPlayer, ColourChunksSetTheTableAndTheScreenPaletteKeepsWhiteOnTop) {
    // Gives the player a window and device contexts, and each case then expects it to have made a
    // palette handle.
    MakeWindowAndDCs(800, 600);
    // Skip 0 and a count of 0, read as 256, then 256 (red, green, blue) triples with entry i = (i,
    // i / 2, 7), so entry 100 is stored as blue 7, green 50, red 100.
    Bytes all256 = Raw({0, 0});
    for (int i = 0; i < 256; ++i) {
        all256.push_back(static_cast<uint8_t>(i));
        all256.push_back(static_cast<uint8_t>(i / 2));
        all256.push_back(7);
    }
    const struct {
        const char* name;
        Bytes data;
        std::map<int, std::vector<uint8_t>> table;  // colour-table entries (blue, green, red)
    } cases[] = {
        {"a count of 0 sets all 256", Concat({Words({1}), all256}),
         {{0, {7, 0, 0}}, {100, {7, 50, 100}}, {255, {7, 127, 255}}}},
        {"skip 10, count 2 sets 10 and 11", Concat({Words({1}), Raw({10, 2, 1, 2, 3, 4, 5, 6})}),
         {{9, {9, 9, 9}}, {10, {3, 2, 1}}, {11, {6, 5, 4}}, {12, {12, 12, 12}}}},
        {"skips add up over packets", Concat({Words({2}), Raw({1, 1, 10, 20, 30, 2, 1, 40, 50, 60})}),
         {{1, {30, 20, 10}}, {2, {2, 2, 2}}, {4, {60, 50, 40}}}},
        {"entries past 255 are dropped", Concat({Words({1}), Raw({254, 3, 1, 1, 1, 2, 2, 2, 3, 3, 3})}),
         {{254, {1, 1, 1}}, {255, {2, 2, 2}}, {0, {0, 0, 0}}}},
        {"no packets still realises", Words({0}), {{9, {9, 9, 9}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t* table = SaverState.FrameDib.ColourTable;
        // Every case starts from a grey table with entry i = (i, i, i), so entries a chunk leaves
        // alone read back as their index. In the third case the first packet sets entry 1 and
        // leaves the index at 2, so the skip of 2 lands on 4 and entry 2 stays grey; in the
        // fourth, 254 and 255 are set and the third triple is dropped rather than wrapped to 0.
        for (int i = 0; i < 256; ++i) table[4 * i] = table[4 * i + 1] = table[4 * i + 2] = static_cast<uint8_t>(i);
        table[0] = table[1] = table[2] = 0;
        OpenAndPlay(Flic(2, 2, 1, {Prefix(), Frame({Chunk(FLIC_COLOR_256, c.data)})}));
        for (const auto& [index, bgr] : c.table) {
            EXPECT_EQ(std::vector<uint8_t>(table + 4 * index, table + 4 * index + 3), bgr) << "entry " << index;
        }
        // The logical palette follows the table, flags 4, with 255 white whatever the table says.
        const uint8_t* log = SaverState.LogPalette + 4;
        // The logical entries start 4 bytes in and run red, green, blue, flags, the table's bytes
        // in reverse order; only the first 255 follow the table.
        for (int i = 0; i < 255; ++i) {
            ASSERT_EQ(std::vector<uint8_t>(log + 4 * i, log + 4 * i + 4),
                      (std::vector<uint8_t>{table[4 * i + 2], table[4 * i + 1], table[4 * i], 4}));
        }
        // In the fourth case the table's entry 255 is (2, 2, 2), yet the logical entry is still
        // white.
        EXPECT_EQ(std::vector<uint8_t>(log + 4 * 255, log + 4 * 256), (std::vector<uint8_t>{255, 255, 255, 4}));
        EXPECT_NE(SaverState.PaletteHandle, nullptr);
    }
}

TEST_F(FlicPlayer, PixelsOffTheCanvasAreDropped) {
    SaverState.FlicOriginX = 100;
    SaverState.FlicOriginY = 590;
    Bytes data;
    for (int y = 0; y < 20; ++y) {
        // Each line is the unused leading byte, then five runs of 127 and one of 105, positive
        // counts repeating colour 6.
        data.push_back(0);
        data.insert(data.end(), {127, 6, 127, 6, 127, 6, 127, 6, 127, 6, 105, 6});  // 740 pixels of 6
    }
    OpenAndPlay(Flic(740, 20, 1, {Prefix(), Frame({Chunk(FLIC_BYTE_RUN, data)})}));
    for (int32_t y = 0; y < 600; ++y) {
        for (int32_t x = 0; x < 800; ++x) {
            ASSERT_EQ(Pixel(x, y), x >= 100 && y >= 590 ? 6 : BACKGROUND) << x << ", " << y;
        }
    }
}

TEST_F(FlicPlayer, OpeningAMissingAnimationKeepsTheOneBefore) {
    // With nothing open, a failed open returns 0 and leaves this trace line.
    EXPECT_EQ(OpenFlic(nullptr, "NOSUCHFLIC"), 0);
    EXPECT_EQ(HeadlessDebugText(), "\nFindResource failed.");
    HeadlessAddResource("Flic", "TESTFLIC", Flic(2, 2, 1, {Prefix()}));
    ASSERT_EQ(OpenFlic(nullptr, "TESTFLIC"), 1);
    const uint8_t* open = SaverState.FlicData;
    // Once an animation is open, a failed open returns 1 and FlicData stays on the old animation.
    EXPECT_EQ(OpenFlic(nullptr, "NOSUCHFLIC"), 1);
    EXPECT_EQ(SaverState.FlicData, open);
    EXPECT_EQ(OpenFlic(nullptr, "TESTFLIC_BITMAP"), 1);  // a bitmap of that name is no animation
}

// Data that lies about its sizes and counts: nothing is read past the resource (the sanitizer
// build checks), nothing is drawn outside the animation, and the player goes on.
TEST_F(FlicPlayer, InconsistentDataStopsTheFrameAndNothingElse) {
    // good is a 2 x 1 copy chunk; each copy below overwrites one field, either the chunk's size in
    // bytes 0 to 3 or, in a frame, the chunk count at byte 6 after the 4-byte size and 2-byte
    // type.
    const Bytes good = Chunk(FLIC_COPY, Raw({1, 2}));
    Bytes chunkTooLong = good;
    SetLe(&chunkTooLong, 0, 5000, 4);
    Bytes chunkTooShort = good;
    SetLe(&chunkTooShort, 0, 3, 4);
    Bytes frameTooLong = Frame({good});
    // The frame claims far more than the resource holds, yet its one chunk still draws, as the
    // case below expects.
    SetLe(&frameTooLong, 0, 0x7FFFFFF0, 4);
    Bytes manyChunks = Frame({good});
    SetLe(&manyChunks, 6, 60000, 2);
    const struct {
        const char* name;
        Bytes flic;
        Pixels expected;
        int32_t frames;
    } cases[] = {
        {"a chunk longer than its frame", Flic(2, 1, 1, {Prefix(), Frame({chunkTooLong})}), {}, 1},
        {"a chunk shorter than its head", Flic(2, 1, 1, {Prefix(), Frame({chunkTooShort, good})}), {}, 1},
        {"a frame longer than the animation", Flic(2, 1, 1, {Prefix(), frameTooLong}), Row(0, 0, {1, 2}), 1},
        {"more chunks than the frame holds", Flic(2, 1, 1, {Prefix(), manyChunks}), Row(0, 0, {1, 2}), 1},
        {"byte run ends mid-line", Flic(4, 2, 1, {Prefix(), Frame({Chunk(FLIC_BYTE_RUN, Raw({0, 0xFC, 5, 6}))})}),
         Row(0, 0, {}), 1},
        {"byte run ends after a run", Flic(4, 2, 1, {Prefix(), Frame({Chunk(FLIC_BYTE_RUN, Raw({0, 2, 5, 0xFE}))})}),
         Row(0, 0, {5, 5}), 1},
        {"copy shorter than the picture", Flic(3, 3, 1, {Prefix(), Frame({Chunk(FLIC_COPY, Raw({1, 2, 3, 4}))})}),
         Merge({Row(0, 0, {1, 2, 3}), Row(1, 0, {4})}), 1},
        {"delta with 65535 lines and no data",
         Flic(4, 4, 1, {Prefix(), Frame({Chunk(FLIC_DELTA_FLC, Words({65535, 1}))})}), {}, 1},
        {"delta literal past the data",
         Flic(4, 4, 1, {Prefix(), Frame({Chunk(FLIC_DELTA_FLC, Concat({Words({1, 1}), Raw({0, 100, 1, 2})}))})}), {}, 1},
        {"delta writes past the width and below the height are dropped",
         Flic(4, 2, 1, {Prefix(), Frame({Chunk(FLIC_DELTA_FLC, Concat({Words({2, 1}), Raw({2, 2, 1, 2, 3, 4}),
                                                                       Words({0xFFFF, 1}), Raw({0, 1, 5, 6})}))})}),
         Row(0, 2, {1, 2}), 1},
        {"delta skipping far below", Flic(4, 2, 1, {Prefix(), Frame({Chunk(FLIC_DELTA_FLC,
                                                                          Concat({Words({3, 0xC000, 0xC000, 1}),
                                                                                  Raw({0, 0xFF, 1, 1})}))})}),
         {}, 1},
        {"colour chunk cut inside an entry",
         Flic(2, 1, 1, {Prefix(), Frame({Chunk(FLIC_COLOR_256, Raw({1, 0, 0, 0, 1, 2, 3, 4})), good})}),
         Row(0, 0, {1, 2}), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame(BACKGROUND);
        SaverState.FlicFrameCount = 0;
        OpenAndPlay(c.flic);
        EXPECT_EQ(SaverState.FlicFrameCount, c.frames);
        ExpectDrawn(c.expected);
        // The player keeps going: past the end it stops moving.
        for (int i = 0; i < 4; ++i) SaverState.FlicOffset += PlayFlicFrame(SaverState.FlicOffset);
        EXPECT_EQ(PlayFlicFrame(SaverState.FlicOffset), 0u);
    }
}

TEST_F(FlicPlayer, HeadersThatLieAboutTheSizeAreBoundedByTheResource) {
    const struct {
        const char* name;
        Bytes data;
        // The resource with three bytes opens but has nothing at 128; the header claiming 100000
        // bytes has no entry after it; the cut head has 5 bytes where 6 are needed. The entry of
        // size 0xFFFF in a 136-byte resource gives only the 8 bytes left from 128.
        uint32_t firstEntry;  // what PlayFlicFrame(128) gives
    } cases[] = {
        {"empty", {}, 0},
        {"three bytes", Raw({0xFF, 0xFF, 0xFF}), 0},
        {"header only, claiming more", [] {
             Bytes b = Flic(2, 2, 1, {});
             SetLe(&b, 0, 100000, 4);
             return b;
         }(), 0},
        {"an entry head cut short", [] {
             Bytes b = Flic(2, 2, 1, {Raw({20, 0, 0, 0, 0xFA})});
             SetLe(&b, 0, 100000, 4);
             return b;
         }(), 0},
        {"an entry of size 0", Flic(2, 2, 1, {Raw({0, 0, 0, 0, 0xFA, 0xF1, 0, 0})}), 0},
        {"an entry claiming past the end", [] {
             Bytes b = Flic(2, 2, 1, {Raw({0xFF, 0xFF, 0, 0, 0x00, 0xF1, 0, 0})});
             return b;
         }(), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessAddResource("Flic", "ODDFLIC", c.data);
        // Cleared so a failed open finds no earlier animation to keep, which is why only the empty
        // resource opens as 0.
        SaverState.FlicData = nullptr;
        const int32_t opened = OpenFlic(nullptr, "ODDFLIC");
        EXPECT_EQ(opened, c.data.empty() ? 0 : 1);
        EXPECT_EQ(PlayFlicFrame(128), c.firstEntry);
        // None of these entries is a frame, so nothing is counted.
        EXPECT_EQ(SaverState.FlicFrameCount, 0);
    }
}

}  // namespace
