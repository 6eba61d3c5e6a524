// Finishing steps shared by the graphic-design pictures.
#pragma once

#include "tools/assets/image.h"
#include "tools/assets/paint/raster.h"
#include "tools/assets/type.h"

// Pixels the silhouette covers less than half become the key colour; the rest keep their paint
// (their soft edge was painted against a dark matte, which reads well over any background).
void ApplyKey(RgbImage& image, const Mask& silhouette);

// A smaller copy by area averaging, keeping the key: an output pixel is key when most of its
// source pixels are.
RgbImage ShrinkKeyed(const RgbImage& image, int32_t width, int32_t height);

// Pastes src at (x, y), leaving the destination where src has the key colour.
void PasteKeyed(RgbImage& dst, const RgbImage& src, int32_t x, int32_t y);

// The club's colours.
inline constexpr Rgb ROYAL{22, 54, 168};
inline constexpr Rgb NAVY{10, 22, 78};
inline constexpr Rgb GOLD{224, 178, 52};
inline constexpr Rgb AMBER{242, 160, 24};
inline Colour ToColour(Rgb c) { return Rgb255(c.r, c.g, c.b); }

// A rectangle with corners rounded by radius r.
Contour RoundedRect(float x0, float y0, float x1, float y1, float r);
// A blurred copy of the shape's coverage darkening the canvas: a soft drop shadow.
void DropShadow(Canvas& canvas, const Contour& shape, float dx, float dy, float blur, float strength);
// Sets a style's colour.
void SetColour(TextStyle& style, Rgb colour);
