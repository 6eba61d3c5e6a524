// The quiz's title banner and its three choice strips.
#include "tools/assets/art/art.h"
#include "tools/assets/art/finish.h"
#include "tools/assets/type.h"

// The outer contour is both filled in navy and marked into the silhouette. The three rectangles
// after it are inset by 2, 5 and 11 pixels, which leaves a navy rim, a gold band and a white band
// around the blue field.
RgbImage RenderQuizBanner() {
    constexpr int32_t W = 672, H = 151;
    Canvas canvas = MakeCanvas(W, H, ToColour(NAVY));
    Mask silhouette = MakeMask(W, H);
    Contour outer = RoundedRect(58, 18, 670, 134, 22);
    MaskPolygon(silhouette, outer);
    FillPolygon(canvas, outer, Solid(ToColour(NAVY)));
    FillPolygon(canvas, RoundedRect(60, 20, 668, 132, 20), Solid(ToColour(GOLD)));
    FillPolygon(canvas, RoundedRect(63, 23, 665, 129, 17), Solid(Rgb255(255, 255, 255)));
    FillPolygon(canvas, RoundedRect(69, 29, 659, 123, 12), [](const ShadePoint& p) {
        // The field runs from y 29 to 123, so dividing by its height of 94 takes the mix from 0 at
        // the top edge to 1 at the bottom.
        return Mix(Rgb255(44, 86, 210), Rgb255(12, 30, 116), (p.y - 29) / 94.0f);
    });
    // Diagonal pitch stripes, faint, behind the lettering.
    ShadeRect(canvas, 150, 32, 656, 120, [&](int32_t x, int32_t y) {
        Colour c = At(canvas, x, y);
        // Reads back the pixel already painted and brightens it by 7% on alternate 22-pixel bands
        // of x + y. For example, x + y from 0 to 21 is brightened and 22 to 43 is left alone.
        return ((x + y) / 22) % 2 == 0 ? c * 1.07f : c;
    });
    RgbImage image = ToRgbImage(canvas, false);
    ApplyKey(image, silhouette);
    // The badge stands over the banner's left end.
    RgbImage badge = ShrinkKeyed(RenderBadge(), 150, 150);
    // The badge is pasted after ApplyKey, so its part left of the outer contour's x 58 is not
    // removed by the silhouette.
    PasteKeyed(image, badge, 0, 0);
    TextStyle title{"Liberation Sans", 50, true}, subtitle{"Liberation Serif", 21, true, true};
    SetColour(subtitle, GOLD);
    DrawTextShadowed(image, 168, 84, title, "THE VARROW QUIZ", {0, 0, 30}, 3, 3, 2);
    DrawTextShadowed(image, 170, 112, subtitle, "Answer right and the penalty goes in!", {0, 0, 30}, 2, 2, 1);
    return image;
}

RgbImage RenderQuizType() {
    constexpr int32_t W = 412, STRIP = 20;
    const char* const letters[3] = {"A", "B", "C"};
    const char* const rest[3] = {" for the quick quiz (10 questions)",
                                 " for the medium quiz (30 questions)",
                                 " for the tough quiz (60 questions)"};
    Canvas canvas = MakeCanvas(W, 3 * STRIP, ToColour(NAVY));
    Mask silhouette = MakeMask(W, 3 * STRIP);
    for (int s = 0; s < 3; ++s) {
        float y0 = s * STRIP;
        // Each pill's corner radius is half the 20-pixel strip, so its ends are full semicircles.
        Contour pill = RoundedRect(0, y0, W, y0 + STRIP, 10);
        MaskPolygon(silhouette, pill);
        FillPolygon(canvas, pill, Solid(ToColour(NAVY)));
        FillPolygon(canvas, RoundedRect(1, y0 + 1, W - 1, y0 + STRIP - 1, 9), [y0](const ShadePoint& p) {
            return Mix(Rgb255(52, 94, 214), Rgb255(16, 40, 140), (p.y - y0) / 20.0f);
        });
    }
    RgbImage image = ToRgbImage(canvas, false);
    ApplyKey(image, silhouette);
    TextStyle plain{"Liberation Sans", 14, true}, letter = plain;
    SetColour(letter, {255, 206, 72});
    for (int s = 0; s < 3; ++s) {
        std::string press = "Press ", key = letters[s];
        int32_t total = TextWidth(plain, press + key + rest[s]);
        // The whole line is measured first so it can be centred; a 300-pixel line gives x = 56.
        // DrawText returns its advance, which chains the three pieces.
        int32_t x = (W - total) / 2, baseline = s * STRIP + 15;
        x += DrawText(image, x, baseline, plain, press);
        x += DrawText(image, x, baseline, letter, key);
        DrawText(image, x, baseline, plain, rest[s]);
    }
    return image;
}
