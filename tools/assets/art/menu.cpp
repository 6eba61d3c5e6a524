// The menu bar: six raised white key caps on the club's blue, each with its function key and
// the scene it opens.
#include "tools/assets/art/art.h"
#include "tools/assets/art/finish.h"
#include "tools/assets/type.h"

RgbImage RenderMenu() {
    constexpr int32_t W = 800, H = 71, KEYS = 6, CAP_W = 122, GAP = 8;
    const char* const labels[KEYS] = {"Saver", "History", "Squad", "Stats", "Merchandise", "Quiz"};
    Canvas canvas = MakeCanvas(W, H, ToColour(NAVY));
    ShadeRect(canvas, 0, 0, W, H, [](int32_t, int32_t y) {
        return Mix(Rgb255(34, 70, 186), ToColour(NAVY), y / 70.0f);
    });
    FillRect(canvas, 0, 0, W, 2, Solid(ToColour(GOLD)));
    FillRect(canvas, 0, 2, W, 3.5f, Solid(Rgb255(255, 255, 255)));
    const int32_t left = (W - KEYS * CAP_W - (KEYS - 1) * GAP) / 2;
    const float top = 10, bottom = 63;
    for (int k = 0; k < KEYS; ++k) {
        float x0 = left + k * (CAP_W + GAP), x1 = x0 + CAP_W;
        Contour cap = RoundedRect(x0, top, x1, bottom, 9);
        DropShadow(canvas, cap, 2, 3, 2.5f, 0.8f);
        // The sides of the cap, darker toward the bottom, then the dished top face.
        FillPolygon(canvas, cap, [](const ShadePoint& p) {
            return Mix(Rgb255(236, 240, 252), Rgb255(128, 142, 188), (p.y - 10) / 53.0f);
        });
        FillPolygon(canvas, RoundedRect(x0 + 5, top + 3, x1 - 5, bottom - 8, 7), [](const ShadePoint& p) {
            return Mix(Rgb255(255, 255, 255), Rgb255(214, 222, 242), (p.y - 13) / 42.0f);
        });
    }
    RgbImage image = ToRgbImage(canvas, false);
    TextStyle key{"Liberation Sans", 13, true}, label{"Liberation Sans Narrow", 20, true};
    SetColour(key, {200, 150, 30});
    SetColour(label, ROYAL);
    for (int k = 0; k < KEYS; ++k) {
        int32_t x0 = left + k * (CAP_W + GAP);
        DrawText(image, x0 + 11, 26, key, "F" + std::to_string(k + 1));
        DrawTextCentred(image, x0 + CAP_W / 2, 47, label, labels[k]);
    }
    return image;
}
