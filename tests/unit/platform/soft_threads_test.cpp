// Two threads drawing on one window surface at once, as the window thread's repaint and the
// director's drawing do, while a third makes and drops objects.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "platform/soft/soft.h"

namespace {

TEST(SoftThreads, ConcurrentDrawingOnOneSurfaceKeepsEveryPictureAndTheWholeDirtyArea) {
    const HostDC window = SoftCreateWindowDC(256, 64, nullptr, nullptr);
    // A 64 x 64 top-down DIB whose pixel (x, y) has index x + y mod 256, colour (i, i, i).
    std::vector<uint8_t> info(40 + 1024, 0);
    const int32_t header[3] = {40, 64, -64};
    std::memcpy(info.data(), header, sizeof header);
    info[12] = 1;
    info[14] = 8;
    for (int i = 0; i < 256; ++i) info[40 + 4 * i] = info[41 + 4 * i] = info[42 + 4 * i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> bits(64 * 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) bits[y * 64 + x] = static_cast<uint8_t>(x + y);
    }
    const HostDC memory = HostCreateCompatibleDC(window);
    const HostObject image = HostCreateDIBitmap(window, info.data(), bits.data());
    const HostObject held = HostSelectObject(memory, image);
    const HostObject font = HostCreateFont(30, "Arial");
    const HostObject oldFont = HostSelectObject(window, font);
    HostSetTextColor(window, 0xFFFFFF);

    std::thread pictures([&] {
        for (int i = 0; i < 200; ++i) {
            HostSetDIBitsToDevice(window, 0, 0, 64, 64, 0, 0, 0, 64, bits.data(), info.data());
            HostBitBlt(window, 64, 0, 64, 64, memory, 0, 0);
        }
    });
    std::thread text([&] {
        for (int i = 0; i < 200; ++i) HostTextOut(window, 140, 10, "Varrow", 6);
    });
    std::thread objects([&] {
        for (int i = 0; i < 50; ++i) {
            const HostDC scratch = HostCreateCompatibleDC(window);
            const HostObject small = HostCreateFont(10 + i % 5, "Arial");
            const HostObject previous = HostSelectObject(scratch, small);
            int32_t width = 0, height = 0;
            HostGetTextExtent(scratch, "Kelvarrow", 9, &width, &height);
            HostSelectObject(scratch, previous);
            HostDeleteObject(small);
            HostDeleteDC(scratch);
        }
    });
    pictures.join();
    text.join();
    objects.join();

    for (int y = 0; y < 64; y += 7) {
        for (int x = 0; x < 128; x += 5) {
            const uint32_t level = static_cast<uint8_t>(x % 64 + y);
            EXPECT_EQ(SoftGetPixel(window, x, y), level * 0x010101u) << x << "," << y;
        }
    }
    // Whether the text's area joined the pictures' depends on which thread drew first; either
    // way the areas taken cover everything drawn.
    HostRect areas[SOFT_DIRTY_AREAS]{};
    std::vector<uint32_t> pixels(256 * 64);
    const int32_t count = SoftTakeDirty(window, areas, pixels.data(), 256 * 4);
    ASSERT_GE(count, 1);
    ASSERT_LE(count, 2);
    const auto covered = [&](int32_t x, int32_t y) {
        for (int32_t i = 0; i < count; ++i) {
            const HostRect& a = areas[i];
            if (x >= a.left && x < a.right && y >= a.top && y < a.bottom) return true;
        }
        return false;
    };
    for (int32_t y = 0; y < 64; y += 3) {
        for (int32_t x = 0; x < 128; x += 3) EXPECT_TRUE(covered(x, y)) << x << "," << y;
    }
    EXPECT_TRUE(covered(141, 20));  // the text

    HostSelectObject(window, oldFont);
    HostDeleteObject(font);
    HostSelectObject(memory, held);
    HostDeleteObject(image);
    HostDeleteDC(memory);
    SoftDeleteWindowDC(window);
}

}  // namespace
