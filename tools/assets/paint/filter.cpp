/*
 * Blurs and darkens whole canvases in place. BlurCanvas and BlurMask hand row-major buffers to
 * BoxBlur, which sweeps BoxLine along every row and then every column, three times over.
 * MotionBlur averages samples along a segment into a copy. ApplyShadow and Vignette scale colours
 * by a mask or by distance from the centre.
 */
#include "tools/assets/paint/filter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One box pass over n values spaced stride apart, radius r, edges clamped.
template <class T>
void BoxLine(T* data, int32_t n, int32_t stride, int32_t r, std::vector<T>& tmp) {
    if (r <= 0 || n <= 1) return;
    tmp.resize(n);
    for (int32_t i = 0; i < n; ++i) tmp[i] = data[static_cast<size_t>(i) * stride];
    // The first window is centred on index 0, and positions past either end clamp to the end
    // values: for r = 1 over [a, b, c] the outputs are (2a+b)/3, (a+b+c)/3 and (a+2c)/3. Sums read
    // from the copy in tmp, so outputs already written never enter later sums.
    T sum = tmp[0] * static_cast<float>(r + 1);
    for (int32_t i = 1; i <= r; ++i) sum = sum + tmp[std::min(i, n - 1)];
    float inv = 1.0f / (2 * r + 1);
    for (int32_t i = 0; i < n; ++i) {
        data[static_cast<size_t>(i) * stride] = sum * inv;
        // Slide one step: add the value entering on the right and drop the one leaving on the
        // left, so a pass costs the same whatever r is.
        sum = sum + tmp[std::min(i + r + 1, n - 1)] - tmp[std::max(i - r, 0)];
    }
}

template <class T>
void BoxBlur(std::vector<T>& px, int32_t w, int32_t h, float radius) {
    // Three passes of a box of half-width r approximate a gaussian of sigma ~ r.
    int32_t r = std::max(1, static_cast<int32_t>(std::lround(radius * 0.58f)));
    std::vector<T> tmp;
    // r is at least 1, so every call blurs: radius 4 gives lround(2.32) = 2, a window of 5 values.
    for (int pass = 0; pass < 3; ++pass) {
        for (int32_t y = 0; y < h; ++y) BoxLine(&px[static_cast<size_t>(y) * w], w, 1, r, tmp);
        for (int32_t x = 0; x < w; ++x) BoxLine(&px[x], h, w, r, tmp);
    }
}

}  // namespace

void BlurCanvas(Canvas& canvas, float radius) {
    if (radius < 0.5f) return;
    // Blur premultiplied colour and coverage alike so edges of layers fade, not darken.
    BoxBlur(canvas.px, canvas.width, canvas.height, radius);
    // The coverage plane is blurred only when the canvas carries one.
    if (!canvas.alpha.empty()) BoxBlur(canvas.alpha, canvas.width, canvas.height, radius);
}

void BlurMask(Mask& mask, float radius) {
    if (radius < 0.5f) return;
    BoxBlur(mask.a, mask.width, mask.height, radius);
}

void MotionBlur(Canvas& canvas, float dx, float dy) {
    float len = std::sqrt(dx * dx + dy * dy);
    int steps = std::max(2, static_cast<int>(len));
    // Samples come from the untouched canvas, so pixels already smeared never feed later ones.
    Canvas out = canvas;
    bool layer = !canvas.alpha.empty();
    for (int32_t y = 0; y < canvas.height; ++y)
        for (int32_t x = 0; x < canvas.width; ++x) {
            Colour sum;
            float asum = 0.0f;
            int count = 0;
            for (int s = 0; s < steps; ++s) {
                // t runs evenly from -0.5 to 0.5, centring the streak on the pixel: dx = 10, dy =
                // 0 gives 10 samples from x-5 to x+5 after rounding.
                float t = static_cast<float>(s) / (steps - 1) - 0.5f;
                int32_t sx = static_cast<int32_t>(std::lround(x + dx * t));
                int32_t sy = static_cast<int32_t>(std::lround(y + dy * t));
                // The count rises before the bounds check, so samples off the canvas add nothing
                // yet still divide the sum, fading streaks near the edges.
                ++count;
                if (!InCanvas(canvas, sx, sy)) continue;
                size_t i = static_cast<size_t>(sy) * canvas.width + sx;
                sum = sum + canvas.px[i];
                if (layer) asum += canvas.alpha[i];
            }
            size_t i = static_cast<size_t>(y) * canvas.width + x;
            out.px[i] = sum * (1.0f / count);
            if (layer) out.alpha[i] = asum / count;
        }
    canvas = std::move(out);
}

void ApplyShadow(Canvas& canvas, const Mask& mask, Colour tint, float strength) {
    // Only the area canvas and mask share is touched, and the mask is indexed by its own width;
    // coverage times strength is capped at 1, and pixels at zero or below are skipped.
    int32_t w = std::min(canvas.width, mask.width), h = std::min(canvas.height, mask.height);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            float a = mask.a[static_cast<size_t>(y) * mask.width + x] * strength;
            if (a <= 0.0f) continue;
            Colour& p = At(canvas, x, y);
            p = p * Mix(Colour{1.0f, 1.0f, 1.0f}, tint, std::min(a, 1.0f));
        }
}

void Vignette(Canvas& canvas, float strength, float margin) {
    float cx = canvas.width * 0.5f, cy = canvas.height * 0.5f;
    float half = cx - margin;
    float norm = 1.0f / (half * half + cy * cy);
    for (int32_t y = 0; y < canvas.height; ++y)
        for (int32_t x = 0; x < canvas.width; ++x) {
            float d = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) * norm;
            // d is 1 at the corners of the picture proper, so for strength 0.3 they keep 0.7 of
            // their colour; with a margin dd stops at 1.5, leaving the widened edges no darker
            // than 0.55 of theirs.
            float dd = margin > 0.0f ? std::min(d * d, 1.5f) : d * d;
            At(canvas, x, y) = At(canvas, x, y) * (1.0f - strength * dd);
        }
}
