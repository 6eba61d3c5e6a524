// The pictures and animations compiled into the program: every one the saver names is there at
// its size, all share the master palette, and the key colour appears only where it is meant.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/soft/soft.h"

namespace {

// Palette index that marks see-through pixels; the first test pins entry 250 to pure green and
// forbids that colour at any other index, so a green pixel can only come from this index.
constexpr uint8_t KEY = 250;

// Little-endian reads from resource bytes. The top byte is cast before the 24-bit shift so a byte
// of 128 or more cannot shift into the sign bit of int; bytes 40,0,0,0 read as 40.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

struct Rgb {
    int r, g, b;
};

// Where the key colour belongs in a picture.
enum class Key { None, Some, Corners };

// One expected bitmap: its resource name, its size in pixels and where the key index may appear.
struct BitmapCase {
    std::string name;
    int32_t width, height;
    Key key;
    int32_t cell = 0;  // width of one sprite frame, when the picture is a strip of them
};

// Twelve named pictures plus ACTION1 to ACTION20, 32 cases in all, each checked for size, palette
// and key use by the second test.
std::vector<BitmapCase> Bitmaps() {
    std::vector<BitmapCase> cases = {
        {"BADGE", 256, 256, Key::Corners},      {"BALLANIM", 1600, 80, Key::Corners, 80},
        {"ESCMESS", 368, 24, Key::None},        {"MENU", 800, 71, Key::None},
        {"QUIZBANNER", 672, 151, Key::Corners}, {"QUIZTYPE", 412, 60, Key::Corners},
        {"PENALTY", 320, 240, Key::None},       {"STAFF", 632, 438, Key::None},
        {"SHOPPIC", 700, 416, Key::Some},       {"MERCH", 700, 416, Key::None},
        {"MERCH2", 700, 416, Key::None},        {"SHOPINFO", 700, 416, Key::None},
    };
    for (int n = 1; n <= 20; ++n) cases.push_back({"ACTION" + std::to_string(n), 800, 600, Key::None});
    return cases;
}

// A bitmap resource as the saver reads it: header, 256-entry table, packed bottom-up rows.
struct Bitmap {
    // Colours held red, green, blue, reordered from the stored blue, green, red, reserved entries.
    std::vector<Rgb> table;
    std::vector<uint8_t> pixels;  // top row first
    int32_t width = 0, height = 0;
    // Reads from the top-down copy, so y = 0 is the picture's top row, not the first stored row.
    uint8_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Checks the 40-byte info header and unpacks the table and rows into out. Header mismatches are
// recorded but loading goes on; it returns false only when the resource is missing or its byte
// count is wrong, since the copies below would read out of bounds.
bool LoadBitmap(const char* name, int32_t width, int32_t height, Bitmap& out) {
    const EmbeddedResource* r = FindEmbeddedResource(name, HOST_RT_BITMAP);
    if (!r) {
        ADD_FAILURE() << name << " is not embedded";
        return false;
    }
    // Header size, width, height, bits per pixel (8) and compression (0, none) at their standard
    // info-header offsets.
    EXPECT_EQ(U32(r->data), 40u) << name;
    EXPECT_EQ(static_cast<int32_t>(U32(r->data + 4)), width) << name;
    EXPECT_EQ(static_cast<int32_t>(U32(r->data + 8)), height) << name << " (positive: bottom-up)";
    EXPECT_EQ(U16(r->data + 14), 8) << name;
    EXPECT_EQ(U32(r->data + 16), 0u) << name << " is compressed";
    // Header, 256 four-byte table entries, then one byte per pixel with no row padding, which fits
    // only because every listed width is a multiple of four. BADGE: 40 + 1024 + 65536 = 66600
    // bytes.
    if (r->size != 40u + 1024u + static_cast<uint32_t>(width * height)) {
        ADD_FAILURE() << name << " holds " << r->size << " bytes";
        return false;
    }
    out.width = width;
    out.height = height;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* e = r->data + 40 + 4 * i;
        out.table.push_back({e[2], e[1], e[0]});
    }
    out.pixels.resize(static_cast<size_t>(width) * height);
    // Rows are stored bottom-up, so top row y reads stored row height - 1 - y; for a height of 24,
    // y = 0 reads stored row 23.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            out.pixels[static_cast<size_t>(y) * width + x] =
                r->data[40 + 1024 + static_cast<size_t>(height - 1 - y) * width + x];
    return true;
}

// Both tables must hold 256 entries; no size check is made here.
bool SameTable(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
    for (int i = 0; i < 256; ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
    return true;
}

// BADGE's table is the reference every other picture and animation must match. It returns empty
// when BADGE fails to load, which the callers' size assertions turn into a stop.
std::vector<Rgb> MasterTable() {
    Bitmap badge;
    if (!LoadBitmap("BADGE", 256, 256, badge)) return {};
    return badge.table;
}

TEST(EmbeddedBitmaps, MasterPaletteHasItsFixedEntries) {
    std::vector<Rgb> table = MasterTable();
    ASSERT_EQ(table.size(), 256u);
    struct Fixed {
        int index;
        Rgb colour;
    };
    // Fixed entries: black at 0, white at 255, green at the key index, and one set colour at 169.
    for (const Fixed& f : {Fixed{0, {0, 0, 0}}, Fixed{169, {144, 143, 246}}, Fixed{250, {0, 255, 0}},
                           Fixed{255, {255, 255, 255}}}) {
        EXPECT_EQ(table[f.index].r, f.colour.r) << f.index;
        EXPECT_EQ(table[f.index].g, f.colour.g) << f.index;
        EXPECT_EQ(table[f.index].b, f.colour.b) << f.index;
    }
    for (int i = 0; i < 256; ++i) {
        if (i != KEY) {
            EXPECT_FALSE(table[i].r == 0 && table[i].g == 255 && table[i].b == 0) << i;
        }
    }
}

// Every listed picture must share BADGE's table exactly and use the key index as its Key value
// says.
TEST(EmbeddedBitmaps, EachHasItsSizeThePaletteAndKeyWhereMeant) {
    std::vector<Rgb> master = MasterTable();
    ASSERT_EQ(master.size(), 256u);
    for (const BitmapCase& c : Bitmaps()) {
        SCOPED_TRACE(c.name);
        Bitmap bitmap;
        if (!LoadBitmap(c.name.c_str(), c.width, c.height, bitmap)) continue;
        EXPECT_TRUE(SameTable(bitmap.table, master)) << "colour table differs from BADGE's";
        size_t keyed = 0;
        // Counts key-index pixels over the whole picture.
        for (uint8_t p : bitmap.pixels) keyed += p == KEY;
        switch (c.key) {
            case Key::None:  // opaque pictures are copied whole: a key pixel would show green
                EXPECT_EQ(keyed, 0u);
                break;
            // Pictures with some see-through area: more than 2% and fewer than half of the pixels;
            // for SHOPPIC's 291200 pixels, between 5824 and 145600.
            case Key::Some:
                EXPECT_GT(keyed, bitmap.pixels.size() / 50);
                EXPECT_LT(keyed, bitmap.pixels.size() / 2);
                break;
            case Key::Corners:
                // Every cell must have key pixels at its four corners. With cell 0 the single cell
                // is the whole width; BALLANIM steps x0 by 80 over 20 cells, with x1 = x0 + 79.
                for (int32_t x0 = 0; x0 < c.width; x0 += c.cell ? c.cell : c.width) {
                    int32_t x1 = x0 + (c.cell ? c.cell : c.width) - 1;
                    EXPECT_EQ(bitmap.At(x0, 0), KEY) << "x " << x0;
                    EXPECT_EQ(bitmap.At(x1, 0), KEY) << "x " << x1;
                    EXPECT_EQ(bitmap.At(x0, c.height - 1), KEY) << "x " << x0;
                    EXPECT_EQ(bitmap.At(x1, c.height - 1), KEY) << "x " << x1;
                }
                break;
        }
    }
}

// Each of BALLANIM's 20 cells of 80 x 80 must hold a disc: key outside, solid inside, partly dark,
// and different from the next cell.
TEST(EmbeddedBitmaps, BallFramesAreSolidRoundBallsThatTurn) {
    Bitmap ball;
    ASSERT_TRUE(LoadBitmap("BALLANIM", 1600, 80, ball));
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        int32_t x0 = frame * 80;
        size_t solid = 0, dark = 0;
        for (int32_t y = 0; y < 80; ++y)
            for (int32_t x = 0; x < 80; ++x) {
                uint8_t p = ball.At(x0 + x, y);
                // Doubled offsets from the cell centre to the pixel centre avoid half-pixels.
                // Inside means closer than 35 pixels, outside farther than 40; the ring between is
                // left unchecked for the ball's edge. At (0,39), dx = -79 and dy = -1 give 6242,
                // so neither test applies.
                int dx = 2 * x + 1 - 80, dy = 2 * y + 1 - 80;
                bool inside = dx * dx + dy * dy < 70 * 70, outside = dx * dx + dy * dy > 80 * 80;
                if (inside) {
                    EXPECT_NE(p, KEY) << x << "," << y;
                }
                if (outside) {
                    EXPECT_EQ(p, KEY) << x << "," << y;
                }
                if (p != KEY) {
                    ++solid;
                    const Rgb& c = ball.table[p];
                    // Dark means the three channels sum to under 150.
                    dark += c.r + c.g + c.b < 150;
                }
            }
        // Black panels cover roughly a fifth of a panelled ball's face.
        EXPECT_GT(dark, solid / 10);
        EXPECT_LT(dark, solid / 2);
        // Consecutive frames differ (the ball turns), the loop closes on frame 0.
        int32_t next = ((frame + 1) % 20) * 80;
        size_t changed = 0;
        for (int32_t y = 0; y < 80; ++y)
            for (int32_t x = 0; x < 80; ++x) changed += ball.At(x0 + x, y) != ball.At(next + x, y);
        // More than 200 of the cell's 6400 pixels must change from one frame to the next.
        EXPECT_GT(changed, 200u);
    }
}

// The page gradients are built from the palette's nearest colours, so the palette must hold
// colours close to every step of them, or the panels band.
TEST(EmbeddedBitmaps, PaletteFollowsThePageGradientsClosely) {
    std::vector<Rgb> table = MasterTable();
    ASSERT_EQ(table.size(), 256u);
    struct Ramp {
        Rgb from, to;
        int steps;
    };
    const Ramp ramps[] = {{{247, 247, 255}, {0, 0, 181}, 256},
                          {{255, 255, 255}, {70, 70, 215}, 256},
                          {{160, 168, 239}, {143, 143, 223}, 64},
                          {{173, 173, 247}, {74, 74, 214}, 128}};
    for (const Ramp& ramp : ramps) {
        int previous = -1, distinct = 0;
        for (int i = 0; i < ramp.steps; ++i) {
            // Linear steps in integer arithmetic, truncated toward zero. Step 128 of the first
            // ramp: r = 247 - 31616 / 255 = 124, g = 124, b = 255 - 9472 / 255 = 218.
            Rgb want{ramp.from.r + (ramp.to.r - ramp.from.r) * i / (ramp.steps - 1),
                     ramp.from.g + (ramp.to.g - ramp.from.g) * i / (ramp.steps - 1),
                     ramp.from.b + (ramp.to.b - ramp.from.b) * i / (ramp.steps - 1)};
            int best = 0, bestDistance = 1 << 30;
            for (int k = 0; k < 256; ++k) {
                int d = std::abs(table[k].r - want.r) + std::abs(table[k].g - want.g) +
                        std::abs(table[k].b - want.b);
                // Using <= means ties go to the highest index.
                if (d <= bestDistance) {
                    bestDistance = d;
                    best = k;
                }
            }
            // Sum of channel differences to the nearest entry, at most 24 for every step.
            EXPECT_LE(bestDistance, 24) << "step " << i << " of a ramp from " << ramp.from.r;
            // Counts how often the nearest index changes along the ramp: at least 16 changes for
            // ramps of 128 or more steps, 3 for the 64-step ramp.
            distinct += best != previous;
            previous = best;
        }
        EXPECT_GE(distinct, ramp.steps >= 128 ? 16 : 3) << "ramp from " << ramp.from.r;
    }
}

struct FlicCase {
    const char* name;
    int32_t width, height, frames;
};

TEST(EmbeddedFlics, HeaderPrefixAndPaletteAsThePlayerExpects) {
    std::vector<Rgb> master = MasterTable();
    ASSERT_EQ(master.size(), 256u);
    const FlicCase cases[] = {{"HISTORYFLIC", 740, 460, 7},
                              {"SQUADFLIC", 310, 400, 25},
                              {"GOALFLIC", 320, 240, 36},
                              {"SAVEFLIC", 320, 240, 36},
                              {"POSTFLIC", 320, 240, 36}};
    for (const FlicCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Animations are looked up under the "Flic" resource type instead of the bitmap type.
        const EmbeddedResource* r = FindEmbeddedResource(c.name, "Flic");
        if (!r) {
            ADD_FAILURE() << "not embedded";
            continue;
        }
        const uint8_t* d = r->data;
        // The 128-byte file header plus one 16-byte entry header must fit before any fields are
        // read.
        ASSERT_GT(r->size, 128u + 16u);
        // Header fields: total size equal to the resource size, the expected magic, frame count,
        // width and height.
        EXPECT_EQ(U32(d), r->size);
        EXPECT_EQ(U16(d + 4), 0xAF12);
        EXPECT_EQ(U16(d + 6), c.frames);
        EXPECT_EQ(U16(d + 8), c.width);
        EXPECT_EQ(U16(d + 10), c.height);
        // The first entry after the header is the prefix entry; its size at offset 128 leads to
        // the first frame.
        EXPECT_EQ(U16(d + 128 + 4), 0xF100);
        // Walk the entries: frames of 0xF1FA up to the end, one more than the header's count
        // (the ring frame), each chunk inside its frame.
        uint32_t offset = 128 + U32(d + 128), frames = 0;
        bool paletteSeen = false;
        while (offset + 16 <= r->size) {
            uint32_t size = U32(d + offset);
            // A size of at least 16 guarantees the walk advances, and the bound keeps every entry
            // inside the resource.
            ASSERT_GE(size, 16u);
            ASSERT_LE(offset + size, r->size);
            ASSERT_EQ(U16(d + offset + 4), 0xF1FA) << "entry at " << offset;
            uint32_t chunk = offset + 16;
            // The entry's chunk count sits at offset 6; each chunk's size leads to the next.
            for (int k = 0; k < U16(d + offset + 6); ++k) {
                uint32_t chunkSize = U32(d + chunk);
                ASSERT_LE(chunk + chunkSize, offset + size);
                uint16_t type = U16(d + chunk + 4);
                // The first frame may only hold colour (4) or byte-run (15) chunks; later frames
                // use only kinds 7 or 16.
                if (frames == 0) {
                    EXPECT_TRUE(type == 4 || type == 15) << "first frame chunk " << type;
                } else {
                    EXPECT_TRUE(type == 7 || type == 16) << "later frame chunk " << type;
                }
                if (type == 4) {
                    paletteSeen = true;
                    // Colour chunk as read here: one packet, skip 0, a count byte of 0 standing
                    // for all 256 colours, then 768 bytes of red, green, blue compared with the
                    // master table.
                    const uint8_t* p = d + chunk + 6;
                    ASSERT_EQ(U16(p), 1);
                    EXPECT_EQ(p[2], 0);
                    EXPECT_EQ(p[3], 0);  // all 256 colours
                    bool same = true;
                    for (int i = 0; i < 256; ++i)
                        same &= p[4 + 3 * i] == master[i].r && p[5 + 3 * i] == master[i].g &&
                                p[6 + 3 * i] == master[i].b;
                    EXPECT_TRUE(same) << "colour chunk differs from the master palette";
                }
                chunk += chunkSize;
            }
            ++frames;
            offset += size;
        }
        // The walk must land exactly on the end, with no trailing bytes.
        EXPECT_EQ(offset, r->size);
        EXPECT_TRUE(paletteSeen);
        EXPECT_EQ(frames, static_cast<uint32_t>(c.frames) + 1);
    }
}

}  // namespace

namespace {

// The first frame's picture of an animation: its byte-run chunk decoded line by line (a
// packet count, then packets: a positive count repeats the next byte, a negative one copies).
std::vector<uint8_t> FirstFrame(const EmbeddedResource* r, int32_t width, int32_t height) {
    const uint8_t* d = r->data;
    // The first frame follows the prefix entry at 128.
    const uint32_t frame = 128 + U32(d + 128);
    uint32_t chunk = frame + 16;
    // Only the first frame's byte-run chunk (type 15) is decoded; with none, the result is empty
    // and any comparison with a picture fails.
    for (int k = 0; k < U16(d + frame + 6); ++k, chunk += U32(d + chunk)) {
        if (U16(d + chunk + 4) != 15) continue;
        std::vector<uint8_t> pixels;
        const uint8_t* p = d + chunk + 6;
        for (int32_t y = 0; y < height; ++y) {
            ++p;  // the packet count, which the width makes redundant
            // Packets are read until this line's last pixel is filled.
            const size_t end = static_cast<size_t>(y + 1) * width;
            while (pixels.size() < end) {
                // Example: 03 07 gives three 7s; FE a b copies a and b, since -2 means two literal
                // bytes.
                const auto count = static_cast<int8_t>(*p++);
                if (count >= 0) {
                    pixels.insert(pixels.end(), static_cast<size_t>(count), *p++);
                } else {
                    pixels.insert(pixels.end(), p, p - count);
                    p -= count;
                }
            }
        }
        return pixels;
    }
    return {};
}

// Every kick starts on the penalty picture, pixel for pixel: the quiz shows the still, then the
// animation over it.
TEST(EmbeddedFlics, EveryKickStartsOnThePenaltyPicture) {
    Bitmap penalty;
    // The decoded frame and the bitmap's pixels are both top row first, so they compare byte for
    // byte.
    ASSERT_TRUE(LoadBitmap("PENALTY", 320, 240, penalty));
    for (const char* name : {"GOALFLIC", "SAVEFLIC", "POSTFLIC"}) {
        const EmbeddedResource* r = FindEmbeddedResource(name, "Flic");
        ASSERT_NE(r, nullptr) << name;
        EXPECT_EQ(FirstFrame(r, 320, 240), penalty.pixels) << name;
    }
}

}  // namespace
