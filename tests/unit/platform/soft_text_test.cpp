// Text on software DCs: the face found for "Arial", GDI's cell-height rule, extents, and where
// and how the glyphs land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/soft/soft.h"
#include "platform/soft/soft_gdi.h"

namespace {

// A window-sized surface with a font of the given height selected.
struct TextSurface {
    // previous holds whatever the font displaced in the DC, so the destructor can put it back
    // before the font is deleted.
    HostDC dc = nullptr;
    HostObject font = nullptr;
    HostObject previous = nullptr;

    // Nothing here is checked: a test that depends on the font existing asserts that font is
    // non-null itself.
    TextSurface(int32_t height, const char* face = "Arial", int32_t width = 400, int32_t surfaceHeight = 200) {
        dc = SoftCreateWindowDC(width, surfaceHeight, nullptr, nullptr);
        font = HostCreateFont(height, face);
        previous = HostSelectObject(dc, font);
    }
    // The order matters: the previous object is reselected first so the DC never holds the font
    // while it is deleted, and the DC goes last.
    ~TextSurface() {
        HostSelectObject(dc, previous);
        HostDeleteObject(font);
        SoftDeleteWindowDC(dc);
    }
    // Starting at -1 makes a failed measurement visible as a width of -1, as well as through the
    // EXPECT.
    int32_t Width(const std::string& text) const {
        int32_t width = -1, height = -1;
        EXPECT_TRUE(HostGetTextExtent(dc, text.data(), static_cast<int32_t>(text.size()), &width, &height));
        return width;
    }
};

// The height given to HostCreateFont comes back unchanged as the extent's height, so 13 measures
// 13 rows tall, across small, boundary (95, 96) and large sizes.
TEST(SoftText, PositiveHeightIsTheCellHeight) {
    for (const int32_t height : {8, 13, 40, 95, 96, 200}) {
        SCOPED_TRACE(height);
        TextSurface surface(height);
        ASSERT_NE(surface.font, nullptr);
        int32_t width = 0, cell = 0;
        ASSERT_TRUE(HostGetTextExtent(surface.dc, "Kelvarrow", 9, &width, &cell));
        EXPECT_EQ(cell, height);
        EXPECT_GT(width, 0);
    }
}

TEST(SoftText, ExtentGrowsWithLengthAndHeight) {
    const std::string name = "Kelvarrow";
    TextSurface surface(40);
    int32_t previous = 0;
    // Each longer prefix of the name must be strictly wider than the one before, so "Ke" must be
    // wider than "K", and so on up to the full nine letters.
    for (size_t length = 1; length <= name.size(); ++length) {
        const int32_t width = surface.Width(name.substr(0, length));
        EXPECT_GT(width, previous) << length;
        previous = width;
    }
    // An empty string measures zero wide, but the call still succeeds.
    EXPECT_EQ(surface.Width(""), 0);

    int32_t smaller = 0;
    // The heights ascend, so at each step the whole name must be strictly wider than it was at the
    // previous height.
    for (const int32_t height : {10, 20, 40, 80, 95, 96, 120}) {
        TextSurface sized(height);
        const int32_t width = sized.Width(name);
        EXPECT_GT(width, smaller) << height;
        smaller = width;
    }
}

// Both surfaces measure the same string, and the only difference between them is the height.
TEST(SoftText, NameAt95IsNarrowerThanAt96) {
    TextSurface at95(95);
    TextSurface at96(96);
    EXPECT_LT(at95.Width("Kelvarrow"), at96.Width("Kelvarrow"));
}

TEST(SoftText, ArialIsTheMetricCompatibleLiberationSans) {
    TextSurface arial(96, "Arial");
    TextSurface liberation(96, "Liberation Sans");
    TextSurface serif(96, "Liberation Serif");
    const std::string text = "Kelvarrow Football Club";
    // Equal widths for the long string show that "Arial" resolves to Liberation Sans, while the
    // serif face gives a different width.
    EXPECT_EQ(arial.Width(text), liberation.Width(text));
    EXPECT_NE(arial.Width(text), serif.Width(text));
}

TEST(SoftText, DrawnTextLandsInsideItsExtentInTheTextColour) {
    struct Case {
        const char* name;
        uint32_t colour;  // 0x00BBGGRR
        int32_t height;
        std::string text;
    } cases[] = {
        {"white name", 0xFFFFFF, 40, "Kelvarrow"},
        {"red, small", 0x0000FF, 13, "Varrow 1-0"},
        {"pound sign", 0xFFFFFF, 60, "\xA3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextSurface surface(c.height);
        // With a transparent background and top-left alignment, untouched pixels stay 0 and y is
        // the top of the text cell, which is what the bounds below assume.
        HostSetTextColor(surface.dc, c.colour);
        HostSetBkModeTransparent(surface.dc);
        HostSetTextAlignTopLeft(surface.dc);
        const int32_t x = 30, y = 20;
        int32_t width = 0, height = 0;
        ASSERT_TRUE(HostGetTextExtent(surface.dc, c.text.data(), static_cast<int32_t>(c.text.size()), &width, &height));
        ASSERT_TRUE(HostTextOut(surface.dc, x, y, c.text.data(), static_cast<int32_t>(c.text.size())));
        int lit = 0;
        bool full = false;
        // The loop scans the whole 400 x 200 surface, so a stray pixel anywhere is caught, not
        // only one near the text.
        for (int32_t py = 0; py < 200; ++py) {
            for (int32_t px = 0; px < 400; ++px) {
                const uint32_t pixel = SoftGetPixel(surface.dc, px, py);
                if (pixel == 0) continue;
                ++lit;
                full = full || pixel == c.colour;
                EXPECT_GE(py, y);
                EXPECT_LT(py, y + height);
                // A glyph pixel may only scale the colour's channels: for red 0x0000FF, 0x000080
                // passes, but any green or blue bit fails.
                EXPECT_EQ(pixel & ~c.colour, 0u) << "a channel the text colour does not have";
                // Only the anti-aliased edge of a last glyph may reach one pixel past the advance.
                EXPECT_GE(px, x);
                EXPECT_LE(px, x + width);
                // In the column just past the advance only part coverage is allowed, so a pixel
                // there must never reach the full colour.
                if (px == x + width) {
                    EXPECT_NE(pixel, c.colour) << py;
                }
            }
        }
        EXPECT_GT(lit, 0);
        EXPECT_TRUE(full) << "no pixel fully covered";
    }
}

TEST(SoftText, BlendsOverWhatIsThereAndClipsAtTheEdges) {
    // Blue over red at the same place: an edge pixel the glyphs cover in part keeps some of the
    // red under it, a pixel they cover fully is the blue alone.
    {
        TextSurface surface(40, "Arial", 300, 60);
        HostSetBkModeTransparent(surface.dc);
        // In 0x00BBGGRR, 0x0000FF is red and 0xFF0000 is blue; red is drawn first, then blue over
        // it.
        HostSetTextColor(surface.dc, 0x0000FF);
        EXPECT_TRUE(HostTextOut(surface.dc, 10, 10, "Kelvarrow", 9));
        HostSetTextColor(surface.dc, 0xFF0000);
        EXPECT_TRUE(HostTextOut(surface.dc, 10, 10, "Kelvarrow", 9));
        int mixed = 0, blue = 0;
        for (int32_t py = 0; py < 60; ++py) {
            for (int32_t px = 0; px < 300; ++px) {
                const uint32_t pixel = SoftGetPixel(surface.dc, px, py);
                // Mixed counts pixels with both the red and the blue channel set, which only
                // blending of a part-covered edge over the red can give.
                mixed += (pixel & 0xFF) != 0 && (pixel & 0xFF0000) != 0;
                blue += pixel == 0xFF0000;
            }
        }
        EXPECT_GT(mixed, 0) << "the edges replace what was there instead of blending over it";
        EXPECT_GT(blue, 0);
    }
    // Most of the text falls outside a small surface on every side: what is inside is exactly
    // that part of the same text drawn whole on a large surface, and nothing else changes.
    TextSurface small(40, "Arial", 60, 30);
    TextSurface large(40, "Arial", 300, 200);
    for (TextSurface* surface : {&small, &large}) HostSetTextColor(surface->dc, 0xFFFFFF);
    const int32_t dx = 100, dy = 100;  // where the small surface lies on the large one
    // The text starts at (-20, -15) and runs past the left and top edges; the "WWW" at (40, 20)
    // runs past the right and bottom of the 60 x 30 surface.
    EXPECT_TRUE(HostTextOut(small.dc, -20, -15, "Kelvarrow Kelvarrow", 19));
    EXPECT_TRUE(HostTextOut(small.dc, 40, 20, "WWW", 3));
    // These are the same two calls shifted by (dx, dy), so small pixel (px, py) corresponds to
    // large pixel (dx + px, dy + py).
    EXPECT_TRUE(HostTextOut(large.dc, dx - 20, dy - 15, "Kelvarrow Kelvarrow", 19));
    EXPECT_TRUE(HostTextOut(large.dc, dx + 40, dy + 20, "WWW", 3));
    int lit = 0;
    for (int32_t py = 0; py < 30; ++py) {
        for (int32_t px = 0; px < 60; ++px) {
            const uint32_t pixel = SoftGetPixel(small.dc, px, py);
            lit += pixel != 0;
            // ASSERT stops at the first mismatch instead of reporting up to 1800 of them.
            ASSERT_EQ(pixel, SoftGetPixel(large.dc, dx + px, dy + py)) << px << ", " << py;
        }
    }
    EXPECT_GT(lit, 0);
    // The large surface holds text beyond each edge of the small one: the clip cut something.
    bool beyond[4] = {};  // left, top, right, bottom
    for (int32_t py = 0; py < 200; ++py) {
        for (int32_t px = 0; px < 300; ++px) {
            if (SoftGetPixel(large.dc, px, py) == 0) continue;
            // Any lit pixel outside the 60 x 30 window at (100, 100) sets the flag for the edge it
            // lies beyond.
            beyond[0] = beyond[0] || px < dx;
            beyond[1] = beyond[1] || py < dy;
            beyond[2] = beyond[2] || px >= dx + 60;
            beyond[3] = beyond[3] || py >= dy + 30;
        }
    }
    for (int edge = 0; edge < 4; ++edge) EXPECT_TRUE(beyond[edge]) << "edge " << edge;
}

TEST(SoftText, FailsWithoutAUsableFontOrText) {
    // A height of 100000 gives no font at all rather than a huge one.
    EXPECT_EQ(HostCreateFont(100000, "Arial"), nullptr);
    TextSurface surface(20);
    int32_t width = 0, height = 0;
    // A negative length, a null string and a null DC are each refused with false.
    EXPECT_FALSE(HostGetTextExtent(surface.dc, "abc", -1, &width, &height));
    EXPECT_FALSE(HostTextOut(surface.dc, 0, 0, nullptr, 3));
    EXPECT_FALSE(HostTextOut(nullptr, 0, 0, "abc", 3));
}

TEST(SoftText, AFreshDCMeasuresWithTheSystemFont) {
    const HostDC dc = HostCreateCompatibleDC(nullptr);
    int32_t width = 0, height = 0;
    EXPECT_TRUE(HostGetTextExtent(dc, "abc", 3, &width, &height));
    EXPECT_GT(width, 0);
    // With no font selected, the DC measures with the system font, whose cell is 16 rows tall.
    EXPECT_EQ(height, 16);
    HostDeleteDC(dc);
}

TEST(SoftText, CodePage1252) {
    const struct {
        uint8_t byte;
        uint32_t unicode;
    } cases[] = {{'A', 'A'}, {0x80, 0x20AC}, {0x85, 0x2026}, {0x92, 0x2019}, {0x9F, 0x0178},
                 {0x81, 0x81}, {0xA3, 0xA3},  {0xE9, 0xE9},   {0xFF, 0xFF}};
    // In the 0x80 to 0x9F range, bytes map to their code page 1252 characters, and an undefined
    // one such as 0x81 maps to itself; all other bytes keep their own value.
    for (const auto& c : cases) EXPECT_EQ(SoftCp1252ToUnicode(c.byte), c.unicode) << int{c.byte};
}

}  // namespace
