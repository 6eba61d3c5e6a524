// Lettering for the pictures: FreeType text through fontconfig, wrapped and blended.
#include <gtest/gtest.h>

#include <string>

#include "tools/assets/type.h"

namespace {

// Columns and rows that carry any ink on a black picture.
struct Ink {
    // Sentinels: left and top start at 1 << 30 and right and bottom at -1, so the first inked
    // pixel replaces them all. If nothing is drawn, right stays -1, which the test checks before
    // looking at any bounds.
    int32_t left = 1 << 30, right = -1, top = 1 << 30, bottom = -1, partial = 0;
};

// Only the red channel is read, so any text colour with red ink works on the black picture. A
// pixel counts as partial when its red is from 1 to 254, which is how blended edges show up.
Ink FindInk(const RgbImage& image) {
    Ink ink;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            Rgb p = GetPixel(image, x, y);
            if (p.r == 0) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ink.partial += p.r < 255;
        }
    return ink;
}

TEST(AssetType, TextLandsOnItsBaselineWithSmoothEdges) {
    struct Case {
        TextStyle style;
        std::string text;
    };
    const Case cases[] = {
        {{"Liberation Sans", 20, true}, "KELVARROW"},
        {{"Liberation Serif", 15, false, true}, "Kellside in 1898"},
        {{"Liberation Sans Narrow", 18, true}, "Merchandise"},
        {{"Liberation Sans", 16}, "\xA3" "39.99"},  // Latin-1: the pound sign has a glyph
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RgbImage image = MakeImage(400, 80);
        // The returned advance must equal TextWidth for the same style and text, so layout code
        // can measure a string before drawing it.
        const int32_t advance = DrawText(image, 20, 50, c.style, c.text);
        EXPECT_EQ(advance, TextWidth(c.style, c.text));
        Ink ink = FindInk(image);
        ASSERT_GE(ink.right, 0) << "nothing drawn";
        EXPECT_NEAR(ink.left, 20, 3);
        // The right edge allows one more pixel of slack than the left, because the last glyph's
        // ink need not end exactly at the advance.
        EXPECT_NEAR(ink.right, 20 + advance, 4);
        // Capitals reach up by the ascent and stop at the baseline (no descenders here).
        EXPECT_NEAR(ink.top, 50 - TextAscent(c.style), 2);
        // The baseline is y = 50, so the lowest inked row of text without descenders is 49, within
        // one row.
        EXPECT_NEAR(ink.bottom, 49, 1);
        EXPECT_GT(ink.partial, 0) << "edges are anti-aliased";
    }
}

TEST(AssetType, ParagraphWrapsInsideItsWidth) {
    const TextStyle body{"Liberation Serif", 15};
    const std::string text =
        "Kelvarrow Football Club was founded in the back room of the Bridge Inn by workers of the mills "
        "and members of the cricket club.\n\nA second paragraph after a blank line.";
    for (int32_t width : {120, 200, 330}) {
        SCOPED_TRACE(width);
        RgbImage image = MakeImage(400, 400);
        int32_t height = DrawParagraph(image, 10, 10, width, body, text, 19);
        EXPECT_EQ(height, ParagraphHeight(width, body, text, 19));
        // The height is a whole number of 19-pixel line pitches; the blank line between paragraphs
        // counts as one pitch.
        EXPECT_EQ(height % 19, 0);
        EXPECT_GE(height, 19 * 5);  // at least two lines, the gap and the last paragraph
        Ink ink = FindInk(image);
        EXPECT_LE(ink.right, 10 + width);
        EXPECT_LT(ink.bottom, 10 + height);
        EXPECT_GE(ink.left, 10);
    }
    // Narrower columns need more lines.
    EXPECT_GT(ParagraphHeight(120, body, text, 19), ParagraphHeight(330, body, text, 19));
}

TEST(AssetType, DrawingPastTheEdgesIsClipped) {
    const TextStyle big{"Liberation Sans", 40, true};
    struct Case {
        int32_t x, y;
        bool visible;
    };
    // The first three positions leave the text partly off the left, top and bottom-right edges.
    // The fourth puts it wholly outside, where no pixel may change.
    for (const Case& c : {Case{-30, 20, true}, Case{50, 5, true}, Case{70, 60, true}, Case{-500, -500, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const RgbImage blank = MakeImage(80, 40, {10, 20, 30});
        RgbImage image = blank;
        DrawText(image, c.x, c.y, big, "Varrow");
        DrawTextShadowed(image, c.x, c.y, big, "Varrow", {0, 0, 0}, 3, 3, 2);
        DrawTextOutlined(image, c.x, c.y, big, "Varrow", {200, 150, 30}, 2);
        // All three drawing calls write into the same image, so a visible case only needs some
        // byte to differ from the blank picture.
        EXPECT_EQ(image.rgb != blank.rgb, c.visible);
    }
}

}  // namespace
