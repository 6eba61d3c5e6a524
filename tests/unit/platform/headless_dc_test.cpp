// The headless world's window DCs: sized from the window, readable and writable as PNG after
// the saver lets them go, fresh for a new world.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/soft/soft.h"

namespace {

uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 | uint32_t{bytes[offset + 2]} << 8 |
           bytes[offset + 3];
}

TEST(HeadlessDC, WindowSurfaceHasTheWindowsSizeAndOutlivesTheRelease) {
    HeadlessReset();
    const HostWindow window = HeadlessCreateForeignWindow(152, 112);
    const HostDC dc = HostGetDC(window);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(HostGetDC(window), dc);  // one DC per window
    int32_t width = 0, height = 0;
    ASSERT_TRUE(SoftDCSize(dc, &width, &height));
    EXPECT_EQ(width, 152);
    EXPECT_EQ(height, 112);

    HostSetTextColor(dc, 0xFFFFFF);
    ASSERT_TRUE(HostTextOut(dc, 0, 0, "\xA3", 1));
    const HostDC memory = HostCreateCompatibleDC(dc);
    const HostObject bitmap = HostCreateCompatibleBitmap(dc, 1, 1);
    const HostObject old = HostSelectObject(memory, bitmap);
    HostBitBlt(dc, 151, 111, 1, 1, memory, 0, 0);  // black corner
    HostReleaseDC(window, dc);
    HostReleaseDC(window, dc);

    int lit = 0;
    for (int32_t y = 0; y < 112; ++y) {
        for (int32_t x = 0; x < 152; ++x) lit += HeadlessWindowPixel(window, x, y) != 0;
    }
    EXPECT_GT(lit, 0);
    EXPECT_EQ(HeadlessWindowPixel(window, 151, 111), 0u);

    const std::string path = testing::TempDir() + "/headless_window.png";
    ASSERT_TRUE(HeadlessWriteWindowPng(window, path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(BigEndian(png, 16), 152u);
    EXPECT_EQ(BigEndian(png, 20), 112u);
    std::remove(path.c_str());

    HostSelectObject(memory, old);
    HostDeleteObject(bitmap);
    HostDeleteDC(memory);
}

TEST(HeadlessDC, ANewWorldStartsBlack) {
    HeadlessReset();
    HostWindow window = HeadlessCreateForeignWindow(20, 10);
    HostDC dc = HostGetDC(window);
    HostSetTextColor(dc, 0xFFFFFF);
    HostTextOut(dc, 0, -4, "WWWW", 4);
    HostReleaseDC(window, dc);

    HeadlessReset();
    window = HeadlessCreateForeignWindow(30, 10);  // the same handle again
    dc = HostGetDC(window);
    int32_t width = 0, height = 0;
    SoftDCSize(dc, &width, &height);
    EXPECT_EQ(width, 30);
    for (int32_t x = 0; x < 30; ++x) EXPECT_EQ(HeadlessWindowPixel(window, x, 2), 0u);
    HostReleaseDC(window, dc);
}

TEST(HeadlessDC, NoDCForAWindowThatIsNotThere) {
    HeadlessReset();
    EXPECT_EQ(HostGetDC(reinterpret_cast<HostWindow>(0x5555)), nullptr);
    EXPECT_FALSE(HeadlessWriteWindowPng(reinterpret_cast<HostWindow>(0x5555), testing::TempDir() + "/none.png"));
    EXPECT_EQ(HeadlessWindowPixel(reinterpret_cast<HostWindow>(0x5555), 0, 0), 0u);
}

}  // namespace

// A test that never released its window's DC must not hand its surface, at its old size, to the
// next world's window under the same handle.
TEST(HeadlessDC, ANewWorldStartsFromFreshSurfacesEvenWithADCStillHeld) {
    HeadlessReset();
    const HostWindow small = HeadlessCreateForeignWindow(40, 30);
    ASSERT_NE(HostGetDC(small), nullptr);  // never released
    HeadlessReset();
    const HostWindow big = HeadlessCreateForeignWindow(200, 100);
    ASSERT_EQ(big, small);  // the handle comes round again
    const HostDC dc = HostGetDC(big);
    int32_t width = 0, height = 0;
    ASSERT_TRUE(SoftDCSize(dc, &width, &height));
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    HostReleaseDC(big, dc);
}
