/*
 * Finishing steps for the generated pictures: keying by a coverage mask, shrinking and pasting
 * with the key colour treated as empty, rounded outlines, blurred drop shadows, and text colour.
 * The key colour marks empty pixels, so ApplyKey moves an inside pixel that matches it by chance
 * to {0, 254, 0}. ShrinkKeyed and PasteKeyed then skip key pixels instead of blending them.
 */
#include "tools/assets/art/finish.h"

#include <cmath>

#include "tools/assets/paint/filter.h"

void ApplyKey(RgbImage& image, const Mask& silhouette) {
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            // The mask is read row-major with the silhouette's own width, so it must be at least
            // as large as the image.
            float a = silhouette.a[static_cast<size_t>(y) * silhouette.width + x];
            Rgb c = GetPixel(image, x, y);
            if (a < 0.5f)
                SetPixel(image, x, y, KEY_RGB);
            else if (c.r == KEY_RGB.r && c.g == KEY_RGB.g && c.b == KEY_RGB.b)
                SetPixel(image, x, y, {0, 254, 0});  // never the key by accident inside
        }
}

RgbImage ShrinkKeyed(const RgbImage& image, int32_t width, int32_t height) {
    RgbImage out = MakeImage(width, height);
    out.photographic = image.photographic;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Each output pixel averages the source block [x0, x1) by [y0, y1); shrinking 256 wide
            // to 100 gives x = 1 the columns 2 to 4. When enlarging, a block can be empty, and
            // solid == 0 then makes it key.
            int32_t x0 = x * image.width / width, x1 = (x + 1) * image.width / width;
            int32_t y0 = y * image.height / height, y1 = (y + 1) * image.height / height;
            int32_t r = 0, g = 0, b = 0, solid = 0, keyed = 0;
            for (int32_t sy = y0; sy < y1; ++sy)
                for (int32_t sx = x0; sx < x1; ++sx) {
                    Rgb c = GetPixel(image, sx, sy);
                    if (c.r == KEY_RGB.r && c.g == KEY_RGB.g && c.b == KEY_RGB.b) {
                        ++keyed;
                        continue;
                    }
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++solid;
                }
            // Key wins only with a strict majority: 2 keyed and 2 solid source pixels give the
            // average of the 2 solid ones.
            if (solid == 0 || keyed > solid)
                SetPixel(out, x, y, KEY_RGB);
            else
                SetPixel(out, x, y, {static_cast<uint8_t>(r / solid), static_cast<uint8_t>(g / solid),
                                     static_cast<uint8_t>(b / solid)});
        }
    return out;
}

void PasteKeyed(RgbImage& dst, const RgbImage& src, int32_t x, int32_t y) {
    for (int32_t r = 0; r < src.height; ++r)
        for (int32_t c = 0; c < src.width; ++c) {
            Rgb p = GetPixel(src, c, r);
            if (p.r == KEY_RGB.r && p.g == KEY_RGB.g && p.b == KEY_RGB.b) continue;
            SetPixel(dst, x + c, y + r, p);
        }
}

Contour RoundedRect(float x0, float y0, float x1, float y1, float r) {
    Contour c;
    const float pi = 3.14159265f;
    const Vec2 centres[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= 8; ++i) {
            // Nine points per quarter arc, starting at the top of the top-right corner and running
            // clockwise on screen; the straight sides come from joining one arc's end to the next
            // arc's start.
            float a = -pi / 2 + (corner + i / 8.0f) * pi / 2;
            c.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
        }
    return c;
}

void DropShadow(Canvas& canvas, const Contour& shape, float dx, float dy, float blur, float strength) {
    // The mask is canvas-sized, so parts of the moved shape outside the canvas are dropped before
    // the blur.
    Mask mask = MakeMask(canvas.width, canvas.height);
    Contour moved = shape;
    for (Vec2& p : moved) p = p + Vec2{dx, dy};
    MaskPolygon(mask, moved);
    BlurMask(mask, blur);
    ApplyShadow(canvas, mask, Rgb255(0, 0, 20), strength);
}

void SetColour(TextStyle& style, Rgb colour) {
    style.r = colour.r;
    style.g = colour.g;
    style.b = colour.b;
}
