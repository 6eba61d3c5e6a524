// The photograph on a frame of any shape. It is drawn at one scale across and down; on a wider
// or taller frame the picture goes on past its edges: the painter's side strips where they
// continue it, then (or where there are none) a mirrored copy of what is there, blurred and
// darkened as television does with narrow pictures. That wide picture is made once per
// photograph and frame size; each slice of the wipe only samples it.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/saver_state.h"
#include "draw/sprites.h"
#include "media/bitmap_bytes.h"
#include "media/bitmaps.h"

namespace {

// Beyond this many source pixels on a side, the outermost one repeats: only frames more than
// eight times as wide as high would reach it.
constexpr int32_t MAX_REACH = 4 * PHOTO_WIDTH;
constexpr int32_t BLUR_RADIUS = 6;
constexpr int32_t DARKEN_PERCENT = 60;
constexpr int32_t SIDES_WIDTH = 2 * PHOTO_SIDE_WIDTH;

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The photograph with what the frame shows beyond its edges, stored as the resource is: rows
// bottom first; source column u of the photograph is column u + left, stored row v is row v + bottom.
struct WidePicture {
    const uint8_t* photoData = nullptr;  // which resource and frame it was made for
    uint64_t photoSize = 0;
    int32_t frameWidth = 0, frameHeight = 0;
    int32_t left = 0, right = 0, bottom = 0, top = 0;
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> rowKnown;  // 0 where the photograph's resource ended before the row
};
WidePicture Wide;

// Nearest palette entry of each 15-bit colour, for the blurred copy; the key colour is never
// chosen. Made again when the palette changes.
struct NearestTable {
    uint8_t palette[256][3] = {};
    bool made = false;
    std::vector<uint8_t> entry;
};
NearestTable Nearest;

const std::vector<uint8_t>& NearestEntries() {
    const auto& master = SaverState.MasterPalette;
    bool same = Nearest.made;
    for (int i = 0; i < 256 && same; ++i) {
        same = std::memcmp(Nearest.palette[i], master[i], 3) == 0;
    }
    if (same) return Nearest.entry;
    for (int i = 0; i < 256; ++i) std::memcpy(Nearest.palette[i], master[i], 3);
    Nearest.entry.assign(1u << 15, 0);
    for (uint32_t c = 0; c < (1u << 15); ++c) {
        const int r = static_cast<int>((c >> 10) & 31) * 255 / 31;
        const int g = static_cast<int>((c >> 5) & 31) * 255 / 31;
        const int b = static_cast<int>(c & 31) * 255 / 31;
        int best = 0;
        int bestDistance = 1 << 30;
        for (int i = 0; i < 256; ++i) {
            if (i == KEY_COLOUR) continue;
            const int dr = r - master[i][0], dg = g - master[i][1], db = b - master[i][2];
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) bestDistance = d, best = i;
        }
        Nearest.entry[c] = static_cast<uint8_t>(best);
    }
    Nearest.made = true;
    return Nearest.entry;
}

uint8_t& WideAt(int32_t x, int32_t k) { return Wide.pixels[static_cast<size_t>(k) * Wide.width + x]; }

// Folds a position outside [a, b) back into it, as mirrors at both ends would.
int32_t Mirror(int32_t x, int32_t a, int32_t b) {
    const int32_t n = b - a;
    const int32_t d = x < a ? a - 1 - x : x - b;
    const int32_t t = d % (2 * n);
    const int32_t inward = t < n ? t : 2 * n - 1 - t;
    return x < a ? a + inward : b - 1 - inward;
}

// Box blur of one line of colour sums, in place, with the ends held.
void BlurLine(int32_t* line, int32_t count, int32_t stride, std::vector<int32_t>& scratch) {
    scratch.resize(static_cast<size_t>(count));
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t i = 0; i < count; ++i) scratch[i] = line[static_cast<size_t>(i) * stride];
        int32_t sum = 0;
        for (int32_t j = -BLUR_RADIUS; j <= BLUR_RADIUS; ++j) sum += scratch[std::clamp(j, 0, count - 1)];
        for (int32_t i = 0; i < count; ++i) {
            line[static_cast<size_t>(i) * stride] = sum / (2 * BLUR_RADIUS + 1);
            sum += scratch[std::min(i + BLUR_RADIUS + 1, count - 1)] - scratch[std::max(i - BLUR_RADIUS, 0)];
        }
    }
}

// Blurs and darkens the rectangle [x0, x1) x [k0, k1) of the wide picture, which holds a
// mirrored copy, and brings it back to the palette with the error carried to the neighbours
// (a dark blur has few palette colours near it; without that it would come out in blotches).
void Soften(int32_t x0, int32_t x1, int32_t k0, int32_t k1) {
    const int32_t w = x1 - x0, h = k1 - k0;
    if (w <= 0 || h <= 0) return;
    const auto& palette = SaverState.MasterPalette;
    const std::vector<uint8_t>& nearest = NearestEntries();
    std::vector<int32_t> channels[3];
    std::vector<int32_t> scratch;
    for (int ch = 0; ch < 3; ++ch) {
        std::vector<int32_t>& channel = channels[ch];
        channel.resize(static_cast<size_t>(w) * h);
        for (int32_t k = 0; k < h; ++k) {
            for (int32_t x = 0; x < w; ++x) channel[static_cast<size_t>(k) * w + x] = palette[WideAt(x0 + x, k0 + k)][ch];
        }
        for (int32_t k = 0; k < h; ++k) BlurLine(channel.data() + static_cast<size_t>(k) * w, w, 1, scratch);
        for (int32_t x = 0; x < w; ++x) BlurLine(channel.data() + x, h, w, scratch);
    }
    // Errors of this row and the next, 16 times the colour, one pixel of room at each end.
    std::vector<int32_t> error[2] = {std::vector<int32_t>(3 * (static_cast<size_t>(w) + 2)),
                                     std::vector<int32_t>(3 * (static_cast<size_t>(w) + 2))};
    for (int32_t k = 0; k < h; ++k) {
        std::vector<int32_t>& here = error[k & 1];
        std::vector<int32_t>& below = error[(k + 1) & 1];
        std::fill(below.begin(), below.end(), 0);
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(k) * w + x;
            int32_t want[3];
            uint32_t colour = 0;
            for (int ch = 0; ch < 3; ++ch) {
                want[ch] = std::clamp(channels[ch][i] * DARKEN_PERCENT / 100 + here[3 * (x + 1) + ch] / 16, 0, 255);
                colour |= static_cast<uint32_t>(want[ch] * 31 / 255) << (5 * (2 - ch));
            }
            const uint8_t entry = nearest[colour];
            WideAt(x0 + x, k0 + k) = entry;
            for (int ch = 0; ch < 3; ++ch) {
                const int32_t e = want[ch] - palette[entry][ch];
                here[3 * (x + 2) + ch] += 7 * e;
                below[3 * x + ch] += 3 * e;
                below[3 * (x + 1) + ch] += 5 * e;
                below[3 * (x + 2) + ch] += e;
            }
        }
    }
}

// How alike two columns of a picture are: the mean difference of their colours, over every
// row. Columns are given as stored rows and a column in each.
int64_t ColumnDifference(const std::vector<const uint8_t*>& rowsA, int32_t a, const std::vector<const uint8_t*>& rowsB,
                         int32_t b) {
    const auto& palette = SaverState.MasterPalette;
    int64_t sum = 0;
    for (size_t k = 0; k < rowsA.size(); ++k) {
        const uint8_t* p = palette[rowsA[k][a]];
        const uint8_t* q = palette[rowsB[k][b]];
        sum += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
    }
    return rowsA.empty() ? 0 : sum / static_cast<int64_t>(rowsA.size());
}

// The side strips when they continue this photograph: across each seam the colours change no
// more than between neighbouring columns of the photograph itself (with room for grain). Strips
// painted for another picture, as when the photograph alone was replaced, are passed over.
bool StripsFit(const std::vector<const uint8_t*>& photoRows, const std::vector<const uint8_t*>& sideRows) {
    const int64_t leftSeam = ColumnDifference(sideRows, PHOTO_SIDE_WIDTH - 1, photoRows, 0);
    const int64_t leftInside = ColumnDifference(photoRows, 0, photoRows, 1);
    const int64_t rightSeam = ColumnDifference(photoRows, PHOTO_WIDTH - 1, sideRows, PHOTO_SIDE_WIDTH);
    const int64_t rightInside = ColumnDifference(photoRows, PHOTO_WIDTH - 2, photoRows, PHOTO_WIDTH - 1);
    return leftSeam <= 2 * leftInside + 24 && rightSeam <= 2 * rightInside + 24;
}

// The photograph's side strips, when the program carries them whole for it.
bool ReadSides(HostModule module, const char* name, const std::vector<const uint8_t*>& photoRows,
               std::vector<uint8_t>* sides) {
    const std::string sidesName = std::string(name) + "SIDES";
    if (!HostFindResource(module, sidesName.c_str(), HOST_RT_BITMAP)) return false;
    BitmapBytes bitmap;
    if (OpenBitmap(module, sidesName.c_str(), &bitmap) != Opened::Ready) return false;
    std::vector<const uint8_t*> rows(PHOTO_HEIGHT);
    bool whole = true;
    for (int32_t k = 0; k < PHOTO_HEIGHT && whole; ++k) {
        rows[k] = StoredRow(bitmap, static_cast<uint64_t>(k), SIDES_WIDTH);
        whole = rows[k] != nullptr;
    }
    if (whole && StripsFit(photoRows, rows)) {
        sides->resize(static_cast<size_t>(SIDES_WIDTH) * PHOTO_HEIGHT);
        for (int32_t k = 0; k < PHOTO_HEIGHT; ++k) std::memcpy(sides->data() + static_cast<size_t>(k) * SIDES_WIDTH, rows[k], SIDES_WIDTH);
    } else {
        whole = false;
    }
    HostFreeResource(bitmap.global);
    return whole;
}

// Makes the wide picture of the open photograph for a w x h frame.
void MakeWide(HostModule module, const char* name, const BitmapBytes& photo, int32_t w, int32_t h) {
    const PhotoPlace place = PlacePhotograph(w, h);
    const int32_t bottomGap = h - place.top - place.height;
    Wide.photoData = photo.data;
    Wide.photoSize = photo.size;
    Wide.frameWidth = w;
    Wide.frameHeight = h;
    Wide.left = static_cast<int32_t>(std::min<int64_t>(-FloorDiv(-int64_t{place.left} * PHOTO_WIDTH, place.width), MAX_REACH));
    Wide.right = static_cast<int32_t>(std::min<int64_t>(
        FloorDiv(int64_t{w - 1 - place.left} * PHOTO_WIDTH, place.width) - (PHOTO_WIDTH - 1), MAX_REACH));
    Wide.bottom = static_cast<int32_t>(std::min<int64_t>(-FloorDiv(-int64_t{bottomGap} * PHOTO_HEIGHT, place.height), MAX_REACH));
    Wide.top = static_cast<int32_t>(std::min<int64_t>(
        FloorDiv(int64_t{h - 1 - bottomGap} * PHOTO_HEIGHT, place.height) - (PHOTO_HEIGHT - 1), MAX_REACH));
    Wide.left = std::max(Wide.left, 0), Wide.right = std::max(Wide.right, 0);
    Wide.bottom = std::max(Wide.bottom, 0), Wide.top = std::max(Wide.top, 0);
    Wide.width = Wide.left + PHOTO_WIDTH + Wide.right;
    Wide.height = Wide.bottom + PHOTO_HEIGHT + Wide.top;
    Wide.pixels.assign(static_cast<size_t>(Wide.width) * Wide.height, 0);
    Wide.rowKnown.assign(static_cast<size_t>(Wide.height), 1);

    std::vector<const uint8_t*> photoRows;
    for (int32_t k = 0; k < PHOTO_HEIGHT; ++k) {
        const uint8_t* row = StoredRow(photo, static_cast<uint64_t>(k), PHOTO_WIDTH);
        if (row) {
            std::memcpy(&WideAt(Wide.left, Wide.bottom + k), row, PHOTO_WIDTH);
            photoRows.push_back(row);
        } else {
            Wide.rowKnown[static_cast<size_t>(Wide.bottom + k)] = 0;
        }
    }
    if (Wide.left == 0 && Wide.right == 0 && Wide.bottom == 0 && Wide.top == 0) return;

    // Painted strips first, as far as the frame reaches.
    int32_t first = Wide.left, last = Wide.left + PHOTO_WIDTH;  // columns of picture, not of copy
    std::vector<uint8_t> sides;
    if ((Wide.left > 0 || Wide.right > 0) && photoRows.size() == PHOTO_HEIGHT &&
        ReadSides(module, name, photoRows, &sides)) {
        const int32_t leftTaken = std::min(Wide.left, PHOTO_SIDE_WIDTH);
        const int32_t rightTaken = std::min(Wide.right, PHOTO_SIDE_WIDTH);
        for (int32_t k = 0; k < PHOTO_HEIGHT; ++k) {
            const uint8_t* row = sides.data() + static_cast<size_t>(k) * SIDES_WIDTH;
            std::memcpy(&WideAt(Wide.left - leftTaken, Wide.bottom + k), row + PHOTO_SIDE_WIDTH - leftTaken,
                        static_cast<size_t>(leftTaken));
            std::memcpy(&WideAt(last, Wide.bottom + k), row + PHOTO_SIDE_WIDTH, static_cast<size_t>(rightTaken));
        }
        first -= leftTaken;
        last += rightTaken;
    }
    // Then the mirrored copy across, and up and down.
    for (int32_t k = Wide.bottom; k < Wide.bottom + PHOTO_HEIGHT; ++k) {
        for (int32_t x = 0; x < first; ++x) WideAt(x, k) = WideAt(Mirror(x, first, last), k);
        for (int32_t x = last; x < Wide.width; ++x) WideAt(x, k) = WideAt(Mirror(x, first, last), k);
    }
    const int32_t lowest = Wide.bottom, highest = Wide.bottom + PHOTO_HEIGHT;
    for (int32_t k = 0; k < Wide.height; ++k) {
        if (k >= lowest && k < highest) continue;
        std::memcpy(&WideAt(0, k), &WideAt(0, Mirror(k, lowest, highest)), static_cast<size_t>(Wide.width));
    }
    Soften(0, first, lowest, highest);
    Soften(last, Wide.width, lowest, highest);
    Soften(0, Wide.width, 0, lowest);
    Soften(0, Wide.width, highest, Wide.height);
}

// Column of the wide picture under each column of the frame, kept for the next call.
std::vector<int32_t> BackdropColumns;

}  // namespace

PhotoPlace PlacePhotograph(int32_t w, int32_t h) {
    const int64_t across = int64_t{w} * PHOTO_HEIGHT, down = int64_t{h} * PHOTO_WIDTH;
    if (across > down) {  // wider than 4:3: full height, centred across
        const auto width = static_cast<int32_t>(std::max<int64_t>((down + PHOTO_HEIGHT / 2) / PHOTO_HEIGHT, 1));
        return PhotoPlace{(w - width) / 2, 0, width, h};
    }
    if (across < down) {
        const auto height = static_cast<int32_t>(std::max<int64_t>((across + PHOTO_WIDTH / 2) / PHOTO_WIDTH, 1));
        return PhotoPlace{0, (h - height) / 2, w, height};
    }
    return PhotoPlace{0, 0, w, h};
}

int32_t LoadBackdrop(HostModule module, uint8_t* dest, int32_t w, int32_t h, const char* name, int32_t startRow,
                     int32_t interlaced) {
    BitmapBytes photo;
    const Opened opened = OpenBitmap(module, name, &photo);
    if (opened != Opened::Ready) return opened == Opened::Missing ? 1 : 0;
    if (!dest || w <= 0 || h <= 0) {
        HostFreeResource(photo.global);
        return w < 0 || h < 0 ? 0 : 1;
    }

    const int64_t step = interlaced ? BACKDROP_SLICE_STEP : 1;
    int64_t r = interlaced ? startRow : 0;
    // The first slice of a photograph (or the whole of it) makes its wide picture; the others
    // use it while it is still this photograph's on this frame.
    if (r <= 0 || Wide.photoData != photo.data || Wide.photoSize != photo.size || Wide.frameWidth != w ||
        Wide.frameHeight != h) {
        MakeWide(module, name, photo, w, h);
    }
    if (r < 0) r += (-r + step - 1) / step * step;  // the first row of the slice on the buffer

    // Source row and column by exact arithmetic, truncated: dividing first and then multiplying
    // lands just below whole numbers, which at 800 x 600 would drop some source columns and
    // rows and double their neighbours instead of copying one to one.
    const PhotoPlace place = PlacePhotograph(w, h);
    const int32_t bottomGap = h - place.top - place.height;
    const auto width = static_cast<size_t>(w);
    BackdropColumns.resize(width);
    for (int32_t c = 0; c < w; ++c) {
        const int64_t u = FloorDiv(int64_t{c - place.left} * PHOTO_WIDTH, place.width);
        BackdropColumns[static_cast<size_t>(c)] = static_cast<int32_t>(std::clamp<int64_t>(u + Wide.left, 0, Wide.width - 1));
    }
    bool complete = true;
    int32_t previousSource = -1;
    for (; r < h; r += step) {
        const int64_t v = FloorDiv((r - bottomGap) * PHOTO_HEIGHT, place.height);
        const auto k = static_cast<int32_t>(std::clamp<int64_t>(v + Wide.bottom, 0, Wide.height - 1));
        uint8_t* out = dest + static_cast<size_t>(h - 1 - r) * width;
        if (!Wide.rowKnown[static_cast<size_t>(k)]) {
            complete = false;
            continue;
        }
        if (k == previousSource && step == 1) {
            std::memcpy(out, out + width, width);  // the row below came from the same source row
            continue;
        }
        const uint8_t* source = &WideAt(0, k);
        for (size_t c = 0; c < width; ++c) out[c] = source[BackdropColumns[c]];
        previousSource = k;
    }
    HostFreeResource(photo.global);
    return complete ? 1 : 0;
}
