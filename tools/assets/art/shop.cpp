// The shop pages, set like a late-1990s matchday programme: a blue masthead with the badge,
// white cards with drawings and gold price flashes, a navy footer line.
#include <cmath>
#include <string>

#include "tools/assets/art/art.h"
#include "tools/assets/art/finish.h"
#include "tools/assets/art/merchandise.h"
#include "tools/assets/paint/filter.h"
#include "tools/assets/paint/noise.h"
#include "tools/assets/type.h"

namespace {

// Page size, the masthead's height and the y where the footer band starts; PageCanvas and
// PageLettering place everything by these.
constexpr int32_t W = 700, H = 416, HEAD = 58, FOOT = 392;

Canvas PageCanvas() {
    Canvas canvas = MakeCanvas(W, H, Rgb255(236, 240, 250));
    // The body between masthead and footer is a gradient divided over 340 for a 334-pixel band, so
    // the bottom row reaches about 0.98 of the darker colour. Value noise varies the brightness
    // slightly.
    ShadeRect(canvas, 0, HEAD, W, FOOT, [](int32_t x, int32_t y) {
        float n = ValueNoise(x * 0.4f, y * 0.4f, 7) * 0.025f;
        return Mix(Rgb255(240, 243, 252), Rgb255(214, 222, 244), (y - HEAD) / 340.0f) * (0.99f + n);
    });
    ShadeRect(canvas, 0, 0, W, HEAD, [](int32_t, int32_t y) {
        return Mix(Rgb255(40, 82, 204), Rgb255(12, 30, 112), y / 58.0f);
    });
    // The rules and the footer are painted after both shadings so they sit on top. The footer's
    // gold edge goes on last so the navy does not cover it.
    FillRect(canvas, 0, HEAD, W, HEAD + 3, Solid(ToColour(GOLD)));
    FillRect(canvas, 0, FOOT, W, H, Solid(ToColour(NAVY)));
    FillRect(canvas, 0, FOOT, W, FOOT + 2, Solid(ToColour(GOLD)));
    return canvas;
}

void PageLettering(RgbImage& image, const std::string& heading, const std::string& subheading,
                   const std::string& footer) {
    PasteKeyed(image, ShrinkKeyed(RenderBadge(), 54, 54), 8, 2);
    TextStyle head{"Liberation Sans", 30, true}, sub{"Liberation Serif", 16, true, true},
        foot{"Liberation Sans", 13, true};
    SetColour(sub, {255, 214, 96});
    DrawTextShadowed(image, 72, 34, head, heading, {0, 0, 30}, 2, 2, 1);
    DrawText(image, 74, 52, sub, subheading);
    DrawTextCentred(image, W / 2, FOOT + 17, foot, footer);
}

Contour Card(float x0, float y0, float x1, float y1) { return RoundedRect(x0, y0, x1, y1, 8); }

void PaintCard(Canvas& canvas, float x0, float y0, float x1, float y1) {
    // Shadow first, then the whole card in the border colour, then an inner card inset 1.5 pixels,
    // which leaves a 1.5-pixel border. The inner gradient runs from white at y0 to the pale blue
    // at y1.
    DropShadow(canvas, Card(x0, y0, x1, y1), 2, 3, 3, 0.35f);
    FillPolygon(canvas, Card(x0, y0, x1, y1), Solid(Rgb255(150, 164, 210)));
    FillPolygon(canvas, Card(x0 + 1.5f, y0 + 1.5f, x1 - 1.5f, y1 - 1.5f), [y0, y1](const ShadePoint& p) {
        return Mix(Rgb255(255, 255, 255), Rgb255(236, 240, 250), (p.y - y0) / (y1 - y0));
    });
}

// A gold price flash: a many-pointed star.
void PaintFlash(Canvas& canvas, float cx, float cy, float r) {
    Contour star;
    for (int i = 0; i < 32; ++i) {
        // Thirty-two vertices, each a sixteenth of a half turn apart, alternate between full and
        // 0.84 radius, giving sixteen shallow points.
        float a = 3.14159265f * i / 16, rr = i % 2 ? r * 0.84f : r;
        star.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    DropShadow(canvas, star, 2, 2, 2, 0.4f);
    FillPolygon(canvas, star, [cx, cy, r](const ShadePoint& p) {
        // t measures position along the down-right diagonal: 0.5 at the centre, 0 at (cx - r, cy)
        // and 1 at (cx + r, cy). It is clamped so the far corners stay between the two golds.
        float t = ((p.x - cx) + (p.y - cy)) / (2 * r) + 0.5f;
        return Mix(Rgb255(255, 224, 110), Rgb255(220, 160, 30), std::clamp(t, 0.0f, 1.0f));
    });
}

void LetterFlash(RgbImage& image, int32_t cx, int32_t cy, const std::string& price, int32_t size) {
    TextStyle style{"Liberation Sans", size, true};
    SetColour(style, NAVY);
    // Lowering the baseline by 7/20 of the size brings the lettering's middle near cy; at size 15,
    // integer division gives 5 pixels.
    DrawTextCentred(image, cx, cy + size * 7 / 20, style, price);
}

// One sale item: a painter called with the canvas, a position and a scale, plus the three strings
// lettered on its card.
struct Item {
    void (*draw)(Canvas&, float, float, float);
    const char* name;
    const char* description;
    const char* price;
};

// These wrappers fix DrawShirt's kit so that shirts fit Item's three-argument painter slot.
void DrawHomeShirt(Canvas& c, float x, float y, float s) { DrawShirt(c, x, y, s, ShirtKit::Home); }
void DrawAwayShirt(Canvas& c, float x, float y, float s) { DrawShirt(c, x, y, s, ShirtKit::Away); }
// Used for the item whose picture is pasted in as an image after flattening instead of being
// painted.
void DrawNothing(Canvas&, float, float, float) {}

// Each \xA3 escape ends its string literal, so the digits after it are not read as further hex
// digits of the same escape.
const char* const FOOTER =
    "Mail order 01632 960419  \xB7  Postage and packing \xA3" "3.50 per order, free over \xA3" "50";

}  // namespace

RgbImage RenderMerch() {
    const Item items[4] = {
        {DrawHomeShirt, "Home Shirt", "Royal blue with white sleeves and collar. Adult S to XXL. Junior sizes \xA3" "29.99.", "\xA3" "39.99"},
        {DrawAwayShirt, "Away Shirt", "Amber with blue trim, as worn on our travels. Adult S to XXL.", "\xA3" "39.99"},
        {DrawShorts, "Home Shorts", "White with royal blue side stripes. Junior and adult sizes.", "\xA3" "14.99"},
        {DrawSocks, "Home Socks", "Royal blue with the white turnover. Junior and adult sizes.", "\xA3" "6.99"},
    };
    Canvas canvas = PageCanvas();
    for (int i = 0; i < 4; ++i) {
        // Two columns 342 apart and two rows 161 apart, each card 334 by 153, leave 8-pixel gaps;
        // i = 3 gives a card from (354, 231) to (688, 384). The lettering loop repeats this
        // formula and must stay in step with it.
        float x = 12 + (i % 2) * 342, y = 70 + (i / 2) * 161;
        PaintCard(canvas, x, y, x + 334, y + 153);
        // Pictures and flashes go on the canvas; names, descriptions and prices are drawn later on
        // the flattened image.
        items[i].draw(canvas, x + 78, y + 78, 1.05f);
        PaintFlash(canvas, x + 126, y + 118, 33);
    }
    RgbImage image = ToRgbImage(canvas, false);
    PageLettering(image, "THE VARROW SHOP", "The 1998/99 kits, as worn at Kellside", FOOTER);
    TextStyle name{"Liberation Sans", 19, true}, body{"Liberation Sans", 13};
    SetColour(name, ROYAL);
    SetColour(body, {40, 48, 80});
    for (int i = 0; i < 4; ++i) {
        int32_t x = 12 + (i % 2) * 342, y = 70 + (i / 2) * 161;
        DrawText(image, x + 158, y + 30, name, items[i].name);
        // A width of 164 from x + 158 ends 12 pixels inside the card's 334-pixel width.
        DrawParagraph(image, x + 158, y + 40, 164, body, items[i].description, 16);
        LetterFlash(image, x + 126, y + 118, items[i].price, 15);
    }
    return image;
}

RgbImage RenderMerch2() {
    const Item items[6] = {
        {DrawScarf, "Bar Scarf", "Blue and white, fringed", "\xA3" "7.99"},
        {DrawBobbleHat, "Bobble Hat", "Knitted, one size", "\xA3" "6.50"},
        {DrawNothing, "Club Badge", "Enamel pin badge", "\xA3" "2.50"},
        {DrawBookCover, "Over the Bridge", "The club history, 240 pages", "\xA3" "12.95"},
        {DrawVideoCase, "Season Highlights", "Video, every goal of 1997/98", "\xA3" "12.99"},
        {DrawProgramme, "Matchday Programme", "Every home game", "\xA3" "1.50"},
    };
    Canvas canvas = PageCanvas();
    for (int i = 0; i < 6; ++i) {
        // Three columns 228 apart with cards 220 wide, on the same 161-pixel rows as RenderMerch.
        // This formula is repeated in the lettering loop and in the fixed positions below.
        float x = 12 + (i % 3) * 228, y = 70 + (i / 3) * 161;
        PaintCard(canvas, x, y, x + 220, y + 153);
        items[i].draw(canvas, x + 92, y + 66, 0.78f);
        PaintFlash(canvas, x + 180, y + 40, 28);
    }
    RgbImage image = ToRgbImage(canvas, false);
    PageLettering(image, "THE VARROW SHOP", "Souvenirs, books and video for every supporter", FOOTER);
    // The enamel badge is the badge itself, small.
    PasteKeyed(image, ShrinkKeyed(RenderBadge(), 96, 96), 12 + 2 * 228 + 44, 70 + 18);
    // Lettering on the covers.
    TextStyle cover{"Liberation Serif", 10, true};
    SetColour(cover, GOLD);
    // The second row of cards starts at y 231 with x at 12, 240 and 468, and + 92, + 66 is where
    // their painters were called. These offsets therefore land the words on the book, the video
    // case and the programme.
    DrawTextCentred(image, 12 + 92 + 3, 231 + 66 - 26, cover, "OVER THE");
    DrawTextCentred(image, 12 + 92 + 3, 231 + 66 - 15, cover, "BRIDGE");
    TextStyle video{"Liberation Sans", 10, true};
    DrawTextCentred(image, 240 + 92, 231 + 66 + 37, video, "97/98");
    DrawTextCentred(image, 468 + 92, 231 + 66 - 31, video, "VARROW");
    TextStyle name{"Liberation Sans", 16, true}, body{"Liberation Sans", 12};
    SetColour(name, ROYAL);
    SetColour(body, {40, 48, 80});
    for (int i = 0; i < 6; ++i) {
        int32_t x = 12 + (i % 3) * 228, y = 70 + (i / 3) * 161;
        DrawTextCentred(image, x + 110, y + 130, name, items[i].name);
        DrawTextCentred(image, x + 110, y + 146, body, items[i].description);
        LetterFlash(image, x + 180, y + 40, items[i].price, 14);
    }
    return image;
}

namespace {

struct InfoBox {
    float x0, y0, x1, y1;
    const char* title;
    const char* text;
};

}  // namespace

RgbImage RenderShopInfo() {
    const InfoBox boxes[4] = {
        {12, 70, 344, 236, "OPENING HOURS",
         "Monday to Friday: 9.30am to 5.00pm\nSaturday: 9.30am to 12.30pm\nHome match days: from 10.00am "
         "until kick-off, and for an hour after the final whistle\nClosed on Sundays"},
        {12, 244, 344, 384, "FIND US",
         "The Varrow Shop, Kellside, Bridge Street, Kelvarrow KV4 2BR\nUnder the Main Stand: cross the "
         "Old Bridge and follow Bridge Street up the hill."},
        {356, 70, 688, 180, "TELEPHONE",
         "Shop: 01632 960418\nMail order line: 01632 960419\nFax: 01632 960420"},
        {356, 188, 688, 384, "MAIL ORDER",
         "Write to Varrow Mail Order, Freepost KV1883, Kelvarrow KV4 2BR. Cheques and postal orders "
         "payable to \"Kelvarrow Football Club\"; Access and Visa taken by telephone.\nPostage and "
         "packing \xA3" "3.50 per order, free over \xA3" "50. Please allow 28 days for delivery."},
    };
    Canvas canvas = PageCanvas();
    for (const InfoBox& b : boxes) {
        PaintCard(canvas, b.x0, b.y0, b.x1, b.y1);
        // A 170 by 24 title tab sits at each box's top-left corner; (p.y - b.y0 - 8) / 24 runs
        // from 0 to 1 down the tab.
        FillPolygon(canvas, RoundedRect(b.x0 + 8, b.y0 + 8, b.x0 + 178, b.y0 + 32, 5), [&](const ShadePoint& p) {
            return Mix(Rgb255(44, 86, 210), Rgb255(14, 34, 124), (p.y - b.y0 - 8) / 24);
        });
    }
    RgbImage image = ToRgbImage(canvas, false);
    PageLettering(image, "THE VARROW SHOP", "Opening hours, where to find us and mail order",
                  "Shirts, scarves, books and video: the complete range is overleaf");
    TextStyle title{"Liberation Sans", 15, true}, body{"Liberation Sans", 14};
    SetColour(body, {30, 38, 76});
    for (const InfoBox& b : boxes) {
        DrawText(image, static_cast<int32_t>(b.x0) + 16, static_cast<int32_t>(b.y0) + 26, title, b.title);
        // Paragraphs a little apart.
        std::string text = b.text;
        int32_t y = static_cast<int32_t>(b.y0) + 42;
        size_t start = 0;
        // Each newline starts a new paragraph. The <= test lets the segment after the last newline
        // be drawn, and start = end + 1 then passes the size and stops the loop: for "a\nb", "a"
        // starts at 0, "b" at 2, then start 4 ends it.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            // y moves down by what DrawParagraph returns plus 5 pixels; the width leaves a
            // 16-pixel margin on each side of the box.
            y += DrawParagraph(image, static_cast<int32_t>(b.x0) + 16, y,
                               static_cast<int32_t>(b.x1 - b.x0) - 32, body, text.substr(start, end - start), 18) + 5;
            start = end + 1;
        }
    }
    return image;
}
