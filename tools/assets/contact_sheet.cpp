/*
 * Builds a proof sheet in two passes. The first pass flows items left to right into rows, wrapping
 * before any item would cross the 1640-pixel width, and records each item's position and scale.
 * The second pass makes a sheet just tall enough for those rows, writes each label and fills each
 * thumbnail by averaging palette colours, and the result is saved as an RGB PNG.
 */
#include "tools/assets/contact_sheet.h"

#include <algorithm>

#include "tools/assets/png_file.h"
#include "tools/assets/type.h"

namespace {

constexpr int32_t SHEET_WIDTH = 1640, GAP = 8, LABEL = 18;

struct Placed {
    int32_t x, y, scale;
};

}  // namespace

bool WriteContactSheet(const std::string& path, const std::vector<SheetItem>& items,
                       const Palette& palette) {
    std::vector<Placed> placed;
    int32_t x = GAP, y = GAP, rowHeight = 0;
    for (const SheetItem& item : items) {
        // Items 200 or more pixels wide are halved: 700 by 416 becomes 350 by 208, plus the
        // 18-pixel label band.
        int32_t scale = item.width >= 200 ? 2 : 1;
        int32_t w = item.width / scale, h = item.height / scale + LABEL;
        // The x > GAP test lets an item wider than the sheet start a row, instead of wrapping and
        // leaving an empty row.
        if (x + w + GAP > SHEET_WIDTH && x > GAP) {
            x = GAP;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        placed.push_back({x, y, scale});
        x += w + GAP;
        rowHeight = std::max(rowHeight, h);
    }
    RgbImage sheet = MakeImage(SHEET_WIDTH, y + rowHeight + GAP, {64, 64, 72});
    TextStyle label{"Liberation Sans", 13};
    for (size_t n = 0; n < items.size(); ++n) {
        const SheetItem& item = items[n];
        const Placed& at = placed[n];
        DrawText(sheet, at.x, at.y + 13, label, item.label);
        // Box-filtered in the palette's colours, so dithering reads as it will on screen.
        for (int32_t ty = 0; ty < item.height / at.scale; ++ty)
            for (int32_t tx = 0; tx < item.width / at.scale; ++tx) {
                // Sums a scale-by-scale block of palette colours and averages it. With integer
                // halving, an odd last column or row of the source is never sampled.
                int32_t r = 0, g = 0, b = 0;
                for (int32_t sy = 0; sy < at.scale; ++sy)
                    for (int32_t sx = 0; sx < at.scale; ++sx) {
                        size_t i = static_cast<size_t>(ty * at.scale + sy) * item.width + tx * at.scale + sx;
                        const Rgb& c = palette[(*item.indices)[i]];
                        r += c.r;
                        g += c.g;
                        b += c.b;
                    }
                int32_t n2 = at.scale * at.scale;
                SetPixel(sheet, at.x + tx, at.y + LABEL + ty,
                         {static_cast<uint8_t>(r / n2), static_cast<uint8_t>(g / n2),
                          static_cast<uint8_t>(b / n2)});
            }
    }
    // A proof sheet: quick to write matters more than size.
    return WritePngFile(path, sheet.width, sheet.height, sheet.rgb.data(), false, 3);
}
