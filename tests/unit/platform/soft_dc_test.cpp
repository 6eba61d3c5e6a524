// Software device contexts: DIB conversion, block copies, DIB output with scan bands, and the
// GDI rules of selection and deletion.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/host.h"
#include "platform/soft/soft.h"

namespace {

// An 8-bit DIB: BITMAPINFOHEADER and colour table, and its rows padded to 4 bytes.
struct Dib {
    // The 40-byte header followed by all 256 colour-table entries, 1064 bytes, whatever the
    // header's colour count says.
    std::vector<uint8_t> info;
    std::vector<uint8_t> bits;
    // Bytes per row: the width rounded up to a multiple of 4.
    int32_t stride = 0;
};

// Entry i of the colour table is (blue i, green 2i, red 3i) wrapped to a byte, so every index
// gives its own colour.
uint32_t TableColour(int index) {
    // Each channel is masked to a byte, so with index 100 red is 300 & 0xFF = 44.
    const uint32_t blue = index & 0xFF, green = (2 * index) & 0xFF, red = (3 * index) & 0xFF;
    return blue << 16 | green << 8 | red;  // 0x00BBGGRR
}

// Every byte of bits starts as padding, row padding included. A converter that read padding would
// show colour 0xEE instead of the expected one.
Dib MakeDib(int32_t width, int32_t height, uint32_t coloursUsed = 0, uint8_t padding = 0xEE) {
    Dib dib;
    dib.info.assign(40 + 256 * 4, 0);
    auto put32 = [&](size_t offset, int32_t value) { std::memcpy(dib.info.data() + offset, &value, 4); };
    // Standard BITMAPINFOHEADER offsets: size at 0, width at 4, height at 8 (negative means
    // top-down), planes at 12, bits per pixel at 14, colours used at 32. A colours-used of 0
    // leaves the full table in effect.
    put32(0, 40);
    put32(4, width);
    put32(8, height);
    dib.info[12] = 1;
    dib.info[14] = 8;
    put32(32, static_cast<int32_t>(coloursUsed));
    for (int i = 0; i < 256; ++i) {
        // The entry bytes go blue, green, red, matching the 0x00BBGGRR order TableColour builds.
        dib.info[40 + 4 * i] = static_cast<uint8_t>(i);
        dib.info[41 + 4 * i] = static_cast<uint8_t>(2 * i);
        dib.info[42 + 4 * i] = static_cast<uint8_t>(3 * i);
    }
    // For example, width 5 gives stride 8.
    dib.stride = (width + 3) / 4 * 4;
    dib.bits.assign(static_cast<size_t>(dib.stride) * std::abs(height), padding);
    return dib;
}

// The index stored for image pixel (x, y), y counted from the top of the picture.
uint8_t IndexAt(int32_t x, int32_t y) { return static_cast<uint8_t>(1 + x + 10 * y); }

void FillDib(Dib& dib, int32_t width, int32_t height) {
    const bool topDown = height < 0;
    const int32_t rows = std::abs(height);
    for (int32_t y = 0; y < rows; ++y) {
        // In a bottom-up image the top row is stored last. With 3 rows, image row 0 is memory row
        // 2.
        const int32_t memoryRow = topDown ? y : rows - 1 - y;
        for (int32_t x = 0; x < width; ++x) dib.bits[memoryRow * dib.stride + x] = IndexAt(x, y);
    }
}

// A memory DC holding a black bitmap of its own.
struct MemorySurface {
    HostDC dc = nullptr;
    HostObject bitmap = nullptr;
    HostObject previous = nullptr;

    MemorySurface(int32_t width, int32_t height) {
        // Passing nullptr as the DC to be compatible with is accepted, as every memory DC in these
        // tests shows.
        dc = HostCreateCompatibleDC(nullptr);
        bitmap = HostCreateCompatibleBitmap(dc, width, height);
        previous = HostSelectObject(dc, bitmap);
    }
    ~MemorySurface() {
        HostSelectObject(dc, previous);
        HostDeleteObject(bitmap);
        HostDeleteDC(dc);
    }
};

TEST(SoftDib, ConvertsThroughTheColourTableForEveryPaddingAndRowOrder) {
    // Widths 1 to 5 pad rows by 3, 2, 1, 0 and 3 bytes, so every padding amount is read.
    for (int32_t width = 1; width <= 5; ++width) {
        for (const bool topDown : {false, true}) {
            SCOPED_TRACE(testing::Message() << "width " << width << (topDown ? " top-down" : " bottom-up"));
            const int32_t height = topDown ? -3 : 3;
            Dib dib = MakeDib(width, height);
            FillDib(dib, width, height);
            MemorySurface memory(1, 1);
            const HostObject bitmap = HostCreateDIBitmap(memory.dc, dib.info.data(), dib.bits.data());
            ASSERT_NE(bitmap, nullptr);
            const HostObject held = HostSelectObject(memory.dc, bitmap);
            int32_t w = 0, h = 0;
            ASSERT_TRUE(SoftDCSize(memory.dc, &w, &h));
            EXPECT_EQ(w, width);
            // The height is given as -3 for top-down images, but the bitmap is 3 rows either way.
            EXPECT_EQ(h, 3);
            for (int32_t y = 0; y < 3; ++y) {
                for (int32_t x = 0; x < width; ++x) EXPECT_EQ(SoftGetPixel(memory.dc, x, y), TableColour(IndexAt(x, y)));
            }
            HostSelectObject(memory.dc, held);
            // Once deselected, a DIB bitmap deletes like any other.
            EXPECT_TRUE(HostDeleteObject(bitmap));
        }
    }
}

TEST(SoftDib, IndicesPastAShortColourTableAreBlack) {
    // A colours-used of 4 makes indices 0 to 3 valid. Index 4 falls past the table and is expected
    // to come out black.
    Dib dib = MakeDib(2, 1, 4);
    dib.bits[0] = 3;
    dib.bits[1] = 4;
    MemorySurface memory(1, 1);
    const HostObject bitmap = HostCreateDIBitmap(memory.dc, dib.info.data(), dib.bits.data());
    const HostObject held = HostSelectObject(memory.dc, bitmap);
    EXPECT_EQ(SoftGetPixel(memory.dc, 0, 0), TableColour(3));
    EXPECT_EQ(SoftGetPixel(memory.dc, 1, 0), 0u);
    HostSelectObject(memory.dc, held);
    HostDeleteObject(bitmap);
}

TEST(SoftDib, RefusesWhatItCannotConvert) {
    MemorySurface memory(1, 1);
    struct Case {
        const char* name;
        size_t offset;
        int32_t value;
    } cases[] = {
        {"24 bits per pixel", 14, 24}, {"RLE8 compression", 16, 1}, {"zero width", 4, 0},
        {"negative width", 4, -2},     {"zero height", 8, 0},       {"short header", 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dib dib = MakeDib(2, 2);
        // Bits per pixel is a two-byte field followed by compression at 16. A 4-byte write would
        // also change compression, so only the one byte is set.
        if (c.offset == 14) {
            dib.info[14] = static_cast<uint8_t>(c.value);
        } else {
            std::memcpy(dib.info.data() + c.offset, &c.value, 4);
        }
        EXPECT_EQ(HostCreateDIBitmap(memory.dc, dib.info.data(), dib.bits.data()), nullptr);
        // Drawing straight from the same header is refused as well, with 0 scan lines drawn.
        EXPECT_EQ(HostSetDIBitsToDevice(memory.dc, 0, 0, 2, 2, 0, 0, 0, 2, dib.bits.data(), dib.info.data()), 0);
    }
}

// Source pixel (x, y) of a 4 x 4 source: a colour no other pixel has and never black.
uint32_t SourceColour(int32_t x, int32_t y) { return 0x010101u * static_cast<uint32_t>(1 + x + 4 * y); }

void PaintSource(HostDC dc) {
    Dib dib = MakeDib(4, -4);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            const int index = 1 + x + 4 * y;
            // Entry i of the table is set to grey level i, the same level SourceColour gives the
            // pixel holding index i.
            dib.info[40 + 4 * index] = dib.info[41 + 4 * index] = dib.info[42 + 4 * index] = static_cast<uint8_t>(index);
            dib.bits[y * dib.stride + x] = static_cast<uint8_t>(index);
        }
    }
    // The return value counts the scan lines drawn, 4 here.
    ASSERT_EQ(HostSetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 0, 4, dib.bits.data(), dib.info.data()), 4);
}

TEST(SoftBitBlt, CopiesOnlyWhereSourceAndDestinationBothExist) {
    struct Case {
        const char* name;
        int32_t x, y, width, height, sourceX, sourceY;
    } cases[] = {
        {"inside", 1, 1, 3, 2, 0, 1},
        {"left of the destination", -2, 0, 4, 4, 0, 0},
        {"above the destination", 0, -3, 4, 4, 0, 0},
        {"past the destination's right and bottom", 4, 5, 4, 4, 0, 0},
        {"from left of and above the source", 1, 1, 4, 4, -1, -2},
        {"past the source's right and bottom", 0, 0, 6, 6, 2, 3},
        {"wholly outside", 7, 0, 3, 3, 0, 0},
        {"empty", 1, 1, 0, 4, 0, 0},
    };
    // New surfaces for each case, so anything not copied is the destination's starting black.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySurface source(4, 4);
        MemorySurface dest(6, 6);
        PaintSource(source.dc);
        // HostBitBlt returns 1 even when clipping leaves nothing to copy, as in the wholly outside
        // and empty cases.
        EXPECT_EQ(HostBitBlt(dest.dc, c.x, c.y, c.width, c.height, source.dc, c.sourceX, c.sourceY), 1);
        for (int32_t y = 0; y < 6; ++y) {
            for (int32_t x = 0; x < 6; ++x) {
                // The source pixel that lands on (x, y). For "from left of and above the source",
                // destination x 1 maps to source x -1, which is not copied, and x 2 maps to source
                // x 0.
                const int32_t sx = c.sourceX + x - c.x, sy = c.sourceY + y - c.y;
                const bool copied = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height && sx >= 0 &&
                                    sx < 4 && sy >= 0 && sy < 4;
                EXPECT_EQ(SoftGetPixel(dest.dc, x, y), copied ? SourceColour(sx, sy) : 0u) << x << "," << y;
            }
        }
    }
}

// A copy done in place from the top-left would read pixels it had already written. For example,
// (2,2) would get SourceColour(0,0) from the new (1,1) instead of SourceColour(1,1).
TEST(SoftBitBlt, OverlappingCopyWithinOneSurfaceReadsTheOriginal) {
    MemorySurface surface(4, 4);
    PaintSource(surface.dc);
    EXPECT_EQ(HostBitBlt(surface.dc, 1, 1, 3, 3, surface.dc, 0, 0), 1);
    for (int32_t y = 1; y < 4; ++y) {
        for (int32_t x = 1; x < 4; ++x) EXPECT_EQ(SoftGetPixel(surface.dc, x, y), SourceColour(x - 1, y - 1));
    }
    // (0,0) lies outside the destination rectangle and keeps its colour.
    EXPECT_EQ(SoftGetPixel(surface.dc, 0, 0), SourceColour(0, 0));
}

TEST(SoftBitBlt, FailsForBadArguments) {
    MemorySurface surface(4, 4);
    EXPECT_EQ(HostBitBlt(surface.dc, 0, 0, -1, 2, surface.dc, 0, 0), 0);
    EXPECT_EQ(HostBitBlt(surface.dc, 0, 0, 2, -1, surface.dc, 0, 0), 0);
    EXPECT_EQ(HostBitBlt(nullptr, 0, 0, 2, 2, surface.dc, 0, 0), 0);
    // A pointer that was never returned as a DC, here the test's own struct, is expected to be
    // refused.
    EXPECT_EQ(HostBitBlt(surface.dc, 0, 0, 2, 2, reinterpret_cast<HostDC>(&surface), 0, 0), 0);
}

TEST(SoftSetDIBits, DrawsTheRowsOfTheBandThatFallInTheSourceRectangle) {
    // Each case hands over a band of scan lines starting at startScan and scanLines long. Only the
    // rows of the band that fall inside the source rectangle are drawn.
    constexpr int32_t W = 3, H = 4;
    // expected[r]: the image row (from the top) that lands on destination row r, or -1.
    struct Case {
        const char* name;
        bool topDown;
        int32_t y, height, sourceY, startScan, scanLines;
        // For bottom-up images, startScan counts rows from the bottom. So startScan 2 starts the
        // band at image row 1, with row 0 above it.
        int32_t firstGivenRow;  // image row (from the top) of the first row in memory order given
        // The expected return value: the rows of the band that exist. "band longer than the image"
        // asks for 5 from scan 2 and gets 2, and "band past the image" gets 0.
        int returned;
        std::vector<int32_t> expected;
    } cases[] = {
        {"bottom-up, whole image", false, 0, H, 0, 0, H, 3, H, {0, 1, 2, 3, -1, -1}},
        {"bottom-up, lowest band of two rows", false, 0, H, 0, 0, 2, 3, 2, {-1, -1, 2, 3, -1, -1}},
        {"bottom-up, upper band of two rows", false, 0, H, 0, 2, 2, 1, 2, {0, 1, -1, -1, -1, -1}},
        {"bottom-up, band longer than the image", false, 0, H, 0, 2, 5, 1, 2, {0, 1, -1, -1, -1, -1}},
        {"bottom-up, band past the image", false, 0, H, 0, H, 2, 0, 0, {-1, -1, -1, -1, -1, -1}},
        {"bottom-up, source rows 1..2 from the bottom", false, 0, 2, 1, 0, H, 3, H, {1, 2, -1, -1, -1, -1}},
        {"bottom-up, moved down and clipped", false, 3, H, 0, 0, H, 3, H, {-1, -1, -1, 0, 1, 2}},
        {"bottom-up, moved above the top", false, -2, H, 0, 0, H, 3, H, {2, 3, -1, -1, -1, -1}},
        {"top-down, whole image", true, 0, H, 0, 0, H, 0, H, {0, 1, 2, 3, -1, -1}},
        {"top-down, counted from the end of the band", true, 1, H, H, H, H, 0, H, {-1, 0, 1, 2, 3, -1}},
        {"top-down, lower half by source y 0", true, 0, 2, 0, 0, H, 0, H, {2, 3, -1, -1, -1, -1}},
        {"top-down, upper half by source y 2", true, 0, 2, 2, 0, H, 0, H, {0, 1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dib dib = MakeDib(W, c.topDown ? -H : H);
        FillDib(dib, W, c.topDown ? -H : H);
        // The rows given start at the band's first row in memory order.
        const int32_t memoryRow = c.topDown ? c.firstGivenRow : H - 1 - c.firstGivenRow;
        // The band pointer is the start of the rows handed over. In "upper band of two rows" it
        // points at memory row 2, which holds image rows 1 and 0.
        const uint8_t* band = dib.bits.data() + static_cast<size_t>(memoryRow) * dib.stride;
        // Two destination rows beyond the image's height catch rows drawn too far, and those rows
        // must stay black.
        MemorySurface dest(W, 6);
        EXPECT_EQ(HostSetDIBitsToDevice(dest.dc, 0, c.y, W, c.height, 0, c.sourceY, c.startScan, c.scanLines, band,
                                        dib.info.data()),
                  c.returned);
        for (int32_t r = 0; r < 6; ++r) {
            for (int32_t x = 0; x < W; ++x) {
                // An expected row of -1 means nothing was drawn there, so the pixel is still
                // black.
                const uint32_t want = c.expected[r] < 0 ? 0u : TableColour(IndexAt(x, c.expected[r]));
                EXPECT_EQ(SoftGetPixel(dest.dc, x, r), want) << "row " << r << " column " << x;
            }
        }
    }
}

TEST(SoftSetDIBits, ClipsColumnsToTheImageAndTheDestination) {
    constexpr int32_t W = 5, H = 2;
    Dib dib = MakeDib(W, -H);
    FillDib(dib, W, -H);
    MemorySurface dest(4, 2);
    // Source columns 2..6 asked for at x -1: only 2..4 exist, and column 2 falls left of the
    // destination, so 3 and 4 land on 0 and 1.
    HostSetDIBitsToDevice(dest.dc, -1, 0, 5, H, 2, 0, 0, H, dib.bits.data(), dib.info.data());
    EXPECT_EQ(SoftGetPixel(dest.dc, 0, 0), TableColour(IndexAt(3, 0)));
    EXPECT_EQ(SoftGetPixel(dest.dc, 1, 1), TableColour(IndexAt(4, 1)));
    // Destination column 2 would take source column 5, which does not exist, so it stays black.
    EXPECT_EQ(SoftGetPixel(dest.dc, 2, 0), 0u);
    EXPECT_EQ(SoftGetPixel(dest.dc, 3, 1), 0u);
}

TEST(SoftObjects, SelectionReturnsThePreviousObject) {
    const HostDC dc = HostCreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    const HostObject first = HostCreateCompatibleBitmap(dc, 8, 8);
    const HostObject second = HostCreateCompatibleBitmap(dc, 4, 4);
    const HostObject initialBitmap = HostSelectObject(dc, first);
    // Every memory DC starts with a bitmap, a font and a palette selected, as the three NE checks
    // expect. Selecting one back returns the object it replaced.
    EXPECT_NE(initialBitmap, nullptr);  // a fresh memory DC holds a 1 x 1 bitmap
    EXPECT_EQ(HostSelectObject(dc, second), first);
    int32_t w = 0, h = 0;
    SoftDCSize(dc, &w, &h);
    // The DC's size follows whichever bitmap is selected, 4 x 4 here.
    EXPECT_EQ(w, 4);

    const HostObject font = HostCreateFont(20, "Arial");
    ASSERT_NE(font, nullptr);
    const HostObject initialFont = HostSelectObject(dc, font);
    EXPECT_NE(initialFont, nullptr);
    EXPECT_EQ(HostSelectObject(dc, initialFont), font);

    // A LOGPALETTE: version 0x300 and a count of 2, both little-endian words, then entries of red,
    // green, blue and flags: one red, one green.
    const uint8_t logPalette[4 + 8] = {0x00, 0x03, 2, 0, 255, 0, 0, 0, 0, 255, 0, 0};
    const HostObject palette = HostCreatePalette(logPalette);
    ASSERT_NE(palette, nullptr);
    const HostObject initialPalette = HostSelectPalette(dc, palette, 0);
    EXPECT_NE(initialPalette, nullptr);
    EXPECT_EQ(HostSelectObject(dc, palette), nullptr);  // palettes have their own selection
    EXPECT_EQ(HostSelectPalette(dc, initialPalette, 0), palette);

    // Putting the first bitmap back returns second, the last one selected.
    EXPECT_EQ(HostSelectObject(dc, initialBitmap), second);
    // Nothing is selected any more, so all four objects delete.
    for (HostObject object : {first, second, font, palette}) EXPECT_TRUE(HostDeleteObject(object));
    HostDeleteDC(dc);
}

TEST(SoftObjects, SelectedObjectsAreNotDeletedAndABitmapSitsInOneDC) {
    const HostDC one = HostCreateCompatibleDC(nullptr);
    const HostDC two = HostCreateCompatibleDC(one);
    const HostObject bitmap = HostCreateCompatibleBitmap(one, 2, 2);
    const HostObject font = HostCreateFont(12, "Arial");
    const HostObject oldBitmap = HostSelectObject(one, bitmap);
    const HostObject oldFont = HostSelectObject(two, font);

    // The bitmap is already selected into one, so selecting it into two fails with nullptr and
    // leaves it where it was.
    EXPECT_EQ(HostSelectObject(two, bitmap), nullptr);
    EXPECT_FALSE(HostDeleteObject(bitmap));
    EXPECT_FALSE(HostDeleteObject(font));
    // The failed deletes leave the bitmap selected and usable. Its pixels start black.
    EXPECT_EQ(SoftGetPixel(one, 1, 1), 0u);  // still drawable

    HostSelectObject(one, oldBitmap);
    HostSelectObject(two, oldFont);
    EXPECT_TRUE(HostDeleteObject(bitmap));
    EXPECT_TRUE(HostDeleteObject(font));
    // A second delete of the same object fails.
    EXPECT_FALSE(HostDeleteObject(bitmap));  // gone
    // A deleted bitmap cannot be selected.
    EXPECT_EQ(HostSelectObject(one, bitmap), nullptr);
    HostDeleteDC(one);
    HostDeleteDC(two);
}

TEST(SoftObjects, DeletingADCReleasesItsBitmap) {
    const HostDC dc = HostCreateCompatibleDC(nullptr);
    const HostObject bitmap = HostCreateCompatibleBitmap(dc, 2, 2);
    HostSelectObject(dc, bitmap);
    HostDeleteDC(dc);
    // A deleted DC is expected to read as black, not to fail in some other way.
    EXPECT_EQ(SoftGetPixel(dc, 0, 0), 0u);
    // Deleting the DC let go of its bitmap, so the bitmap can now be deleted.
    EXPECT_TRUE(HostDeleteObject(bitmap));
}

TEST(SoftObjects, WindowDCsHoldNoBitmap) {
    // A window DC draws onto its own fixed-size surface, with no bitmap selected.
    const HostDC window = SoftCreateWindowDC(10, 5, nullptr, nullptr);
    const HostObject bitmap = HostCreateCompatibleBitmap(window, 2, 2);
    EXPECT_EQ(HostSelectObject(window, bitmap), nullptr);
    // Only SoftDeleteWindowDC ends a window DC. After that SoftDCSize fails.
    HostDeleteDC(window);  // not a memory DC: it stays
    int32_t w = 0, h = 0;
    EXPECT_TRUE(SoftDCSize(window, &w, &h));
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 5);
    HostDeleteObject(bitmap);
    SoftDeleteWindowDC(window);
    EXPECT_FALSE(SoftDCSize(window, &w, &h));
}

TEST(SoftObjects, BitmapAndPaletteSizes) {
    const HostDC dc = HostCreateCompatibleDC(nullptr);
    struct Case {
        int32_t width, height;
        bool made;
        int32_t madeWidth, madeHeight;
    } cases[] = {{3, 2, true, 3, 2}, {0, 5, true, 1, 1}, {5, 0, true, 1, 1}, {-1, 5, false, 0, 0}, {70000, 2, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const HostObject bitmap = HostCreateCompatibleBitmap(dc, c.width, c.height);
        EXPECT_EQ(bitmap != nullptr, c.made);
        if (!bitmap) continue;
        const HostObject held = HostSelectObject(dc, bitmap);
        int32_t w = 0, h = 0;
        SoftDCSize(dc, &w, &h);
        EXPECT_EQ(w, c.madeWidth);
        EXPECT_EQ(h, c.madeHeight);
        HostSelectObject(dc, held);
        HostDeleteObject(bitmap);
    }
    // Version 0x200 and a count of 0 are both refused.
    const uint8_t badVersion[8] = {0x00, 0x02, 1, 0, 1, 2, 3, 0};
    const uint8_t noEntries[4] = {0x00, 0x03, 0, 0};
    EXPECT_EQ(HostCreatePalette(badVersion), nullptr);
    EXPECT_EQ(HostCreatePalette(noEntries), nullptr);
    HostDeleteDC(dc);
}

TEST(SoftSurface, TakesTheDirtyAreaOnce) {
    int wakes = 0;
    // The callback receives &wakes and counts each wake.
    const HostDC window = SoftCreateWindowDC(8, 6, [](void* count) { ++*static_cast<int*>(count); }, &wakes);
    MemorySurface source(4, 4);
    PaintSource(source.dc);
    HostBitBlt(window, 2, 1, 2, 2, source.dc, 0, 0);
    HostBitBlt(window, 5, 3, 1, 1, source.dc, 3, 3);
    EXPECT_EQ(wakes, 1);  // only the first write after a take wakes the binding

    // One slot for each area SoftTakeDirty can return. area names the first.
    HostRect areas[SOFT_DIRTY_AREAS]{};
    const HostRect& area = areas[0];
    // A destination wider than the surface: rows of 10 with the 8 pixels from the second on.
    std::vector<uint32_t> pixels(10 * 6, 0xABCDEF);
    const int32_t pitch = 10 * 4;
    // The destination starts one pixel into each 10-pixel row, with a pitch given in bytes (10 *
    // 4). The two blits cover (2,1) to (4,3) and (5,3) to (6,4), and they are expected to be taken
    // as one area, the union (2,1) to (6,4), with right and bottom exclusive.
    ASSERT_EQ(1, SoftTakeDirty(window, areas, pixels.data() + 1, pitch));
    EXPECT_EQ(area.left, 2);
    EXPECT_EQ(area.top, 1);
    EXPECT_EQ(area.right, 6);
    EXPECT_EQ(area.bottom, 4);
    const auto at = [&](int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * 10 + 1 + x]; };
    EXPECT_EQ(at(2, 1), SourceColour(0, 0));  // grey, so the same in either byte order
    EXPECT_EQ(at(5, 3), SourceColour(3, 3));
    EXPECT_EQ(at(4, 2), 0u);                  // inside the area, not drawn: the surface's black
    EXPECT_EQ(at(1, 1), 0xABCDEFu);           // outside the area: untouched
    EXPECT_EQ(at(2, 0), 0xABCDEFu);
    EXPECT_EQ(at(6, 3), 0xABCDEFu);
    // A take clears what it took, so nothing is left for the next one.
    EXPECT_EQ(0, SoftTakeDirty(window, areas, pixels.data() + 1, pitch));

    // Marks the whole 8 x 6 surface dirty. That is the first change since the take, so it wakes
    // the binding a second time.
    SoftMarkAllDirty(window);
    ASSERT_EQ(1, SoftTakeDirty(window, areas, pixels.data() + 1, pitch));
    EXPECT_EQ(area.right - area.left, 8);
    EXPECT_EQ(area.bottom - area.top, 6);
    EXPECT_EQ(at(0, 0), 0u);
    EXPECT_EQ(wakes, 2);
    SoftDeleteWindowDC(window);
}

// Small changes far apart are taken as areas of their own, near ones as one; with more than the
// surface keeps, areas join where it costs least. Every taken area carries its pixels and only
// those, and together they cover everything drawn.
TEST(SoftSurface, TakesFarAreasApartAndNearOnesTogether) {
    struct Blit {
        int32_t x, y;
    };
    // Up to 144 blits on a Fibonacci lattice: no two share a row or a column closely, so any two
    // joined would cost more than near ones do, and they all fit the surface.
    static_assert(SOFT_DIRTY_AREAS + 5 <= 144);
    // Blit i sits at x 10i and y 10 * (89i mod 144). 89 and 144 share no factor, so for fewer than
    // 145 blits every y is different. The largest corner is 1430 + 4 = 1434, inside the 1500-pixel
    // side.
    const auto scattered = [](int32_t count) {
        std::vector<Blit> blits;
        for (int32_t i = 0; i < count; ++i) blits.push_back(Blit{i * 10, i * 89 % 144 * 10});
        return blits;
    };
    const struct {
        const char* name;
        std::vector<Blit> blits;  // 4 x 4 each
        int expectedAreas;
    } cases[] = {
        {"far apart", {{0, 0}, {300, 200}}, 2},
        {"near", {{0, 0}, {10, 2}}, 1},
        {"overlapping", {{5, 5}, {7, 6}, {6, 8}}, 1},
        {"as many as kept", scattered(SOFT_DIRTY_AREAS), SOFT_DIRTY_AREAS},
        {"more than kept", scattered(SOFT_DIRTY_AREAS + 5), SOFT_DIRTY_AREAS},
    };
    constexpr int32_t SIDE = 1500;
    MemorySurface source(4, 4);
    PaintSource(source.dc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HostDC window = SoftCreateWindowDC(SIDE, SIDE, nullptr, nullptr);
        for (const Blit& b : c.blits) HostBitBlt(window, b.x, b.y, 4, 4, source.dc, 0, 0);
        // 0xABCDEF marks every pixel the take has not written.
        std::vector<uint32_t> taken(static_cast<size_t>(SIDE) * SIDE, 0xABCDEF);
        HostRect areas[SOFT_DIRTY_AREAS];
        const int count = SoftTakeDirty(window, areas, taken.data(), SIDE * 4);
        EXPECT_EQ(count, c.expectedAreas);
        const auto inside = [&](int32_t x, int32_t y) {
            for (int i = 0; i < count; ++i) {
                if (x >= areas[i].left && x < areas[i].right && y >= areas[i].top && y < areas[i].bottom) return true;
            }
            return false;
        };
        int64_t takenPixels = 0;
        for (int32_t y = 0; y < SIDE; ++y) {
            for (int32_t x = 0; x < SIDE; ++x) {
                const uint32_t pixel = taken[static_cast<size_t>(y) * SIDE + x];
                if (!inside(x, y)) {
                    // ASSERT stops at the first stray pixel, instead of reporting up to 2.25
                    // million failures.
                    ASSERT_EQ(pixel, 0xABCDEFu) << x << "," << y << " was taken outside every area";
                    continue;
                }
                ++takenPixels;
                ASSERT_EQ(pixel, SoftGetPixel(window, x, y)) << x << "," << y;  // greys read alike either way
            }
        }
        for (const Blit& b : c.blits) {
            EXPECT_TRUE(inside(b.x, b.y) && inside(b.x + 3, b.y + 3)) << b.x << "," << b.y;
            // The top-left pixel of each blit must hold the source's (0,0) grey.
            EXPECT_EQ(taken[static_cast<size_t>(b.y) * SIDE + b.x], SourceColour(0, 0));
        }
        // Far areas cost their own pixels, not the screen between them.
        EXPECT_LT(takenPixels, int64_t{SIDE} * SIDE / 4);
        EXPECT_EQ(SoftTakeDirty(window, areas, taken.data(), SIDE * 4), 0);
        SoftDeleteWindowDC(window);
    }
}

// A picture over the whole window is kept as 8 bits until something needs its pixels: taken by
// the binding, read back, or drawn over in part, it shows the same colours every way.
TEST(SoftSurface, AWholeWindowPictureReadsTheSameEveryWay) {
    constexpr int32_t W = 6, H = 4;
    const HostDC window = SoftCreateWindowDC(W, H, nullptr, nullptr);
    Dib dib = MakeDib(W, -H);
    FillDib(dib, W, -H);
    // Taken pixels arrive as 0x00RRGGBB. This swaps red and blue to compare them with
    // TableColour's 0x00BBGGRR.
    const auto asColourRef = [](uint32_t rgb) { return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF); };
    HostRect areas[SOFT_DIRTY_AREAS]{};
    const HostRect& area = areas[0];
    std::vector<uint32_t> taken(W * H, 0);

    // Covers the whole 6 x 4 window at once, the case the overview comment says is kept as 8 bits.
    ASSERT_EQ(HostSetDIBitsToDevice(window, 0, 0, W, H, 0, 0, 0, H, dib.bits.data(), dib.info.data()), H);
    ASSERT_EQ(1, SoftTakeDirty(window, areas, taken.data(), W * 4));
    EXPECT_EQ(area.right - area.left, W);
    EXPECT_EQ(area.bottom - area.top, H);
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) {
            EXPECT_EQ(asColourRef(taken[y * W + x]), TableColour(IndexAt(x, y))) << x << "," << y;
            // Reading back after the take gives the same colours the take delivered.
            EXPECT_EQ(SoftGetPixel(window, x, y), TableColour(IndexAt(x, y))) << x << "," << y;
        }
    }

    // Again over the whole window, then a corner drawn over it: the rest keeps the picture.
    ASSERT_EQ(HostSetDIBitsToDevice(window, 0, 0, W, H, 0, 0, 0, H, dib.bits.data(), dib.info.data()), H);
    MemorySurface source(4, 4);
    PaintSource(source.dc);
    // A 2 x 2 corner drawn over the picture, so the rest of the window keeps the picture's
    // colours.
    HostBitBlt(window, 0, 0, 2, 2, source.dc, 0, 0);
    // The corner lies inside the whole-window change, so a single area is taken.
    ASSERT_EQ(1, SoftTakeDirty(window, areas, taken.data(), W * 4));
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) {
            const uint32_t want = x < 2 && y < 2 ? SourceColour(x, y) : TableColour(IndexAt(x, y));
            EXPECT_EQ(SoftGetPixel(window, x, y), want) << x << "," << y;
            EXPECT_EQ(asColourRef(taken[y * W + x]), want) << x << "," << y;
        }
    }
    SoftDeleteWindowDC(window);
}

}  // namespace
