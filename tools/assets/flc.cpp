/*
 * Encodes palettised frames as an FLC animation. EncodeFlc writes the 128-byte header and a prefix
 * entry, then a first frame holding the palette and a byte-run picture. It then writes one change
 * frame per later picture, plus a ring frame back to the first so that playback can loop. Each
 * change frame uses the line delta unless that is larger than the raw pixels, in which case it
 * stores a plain copy; frame and chunk sizes are back-patched once their contents are known.
 */
#include "tools/assets/flc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tools/assets/bytes.h"

namespace {

// Run-length codes one line: repeats of 3 or more become runs, the rest literal packets.
int32_t EncodeByteRunLine(const uint8_t* line, int32_t width, std::vector<uint8_t>& out) {
    // A positive count followed by one byte repeats that byte; a negative count is followed by
    // that many literal bytes. For example, 5 5 5 7 8 gives 3,5 then -2,7,8, which is two packets.
    int32_t packets = 0, x = 0;
    while (x < width) {
        int32_t run = 1;
        while (x + run < width && run < 127 && line[x + run] == line[x]) ++run;
        // Runs stop at 127 so the count fits a signed byte; literals may reach 128, since -128
        // still fits.
        if (run >= 3) {
            out.push_back(static_cast<uint8_t>(run));
            out.push_back(line[x]);
            x += run;
        } else {
            int32_t start = x, length = 0;
            while (x < width && length < 128) {
                int32_t ahead = 1;
                while (x + ahead < width && ahead < 3 && line[x + ahead] == line[x]) ++ahead;
                // The literal ends just before three equal bytes, so the next pass can code them
                // as a run.
                if (ahead >= 3) break;
                ++x;
                ++length;
            }
            out.push_back(static_cast<uint8_t>(-length));
            out.insert(out.end(), line + start, line + start + length);
        }
        ++packets;
    }
    return packets;
}

uint16_t Word(const uint8_t* p, int32_t pair) { return static_cast<uint16_t>(p[2 * pair] | p[2 * pair + 1] << 8); }

// Packets for one line of pixel pairs; returns the number of packets.
int32_t EncodeDeltaLine(const uint8_t* before, const uint8_t* after, int32_t pairs,
                        std::vector<uint8_t>& out) {
    int32_t packets = 0, pair = 0, at = 0;  // at: the decoder's x in pairs
    auto changed = [&](int32_t p) { return Word(before, p) != Word(after, p); };
    while (true) {
        while (pair < pairs && !changed(pair)) ++pair;
        if (pair >= pairs) break;
        // Column skips are bytes of pixels: long gaps take empty packets.
        while ((pair - at) * 2 > 255) {
            out.push_back(254);
            out.push_back(0);
            at += 127;
            ++packets;
        }
        out.push_back(static_cast<uint8_t>((pair - at) * 2));
        int32_t run = 1;
        while (pair + run < pairs && run < 127 && Word(after, pair + run) == Word(after, pair)) ++run;
        // Two or more equal words become a repeat packet: a negative count and one word.
        if (run >= 2) {
            out.push_back(static_cast<uint8_t>(-run));
            out.push_back(after[2 * pair]);
            out.push_back(after[2 * pair + 1]);
            pair += run;
        } else {
            // Literal words until a gap of two unchanged words or a run worth its own packet (the
            // first word never starts a run here, so at least one is taken).
            int32_t start = pair, length = 0;
            while (pair < pairs && length < 127) {
                // A single unchanged word between changed words stays in the literal instead of
                // ending it.
                if (!changed(pair) && (pair + 1 >= pairs || !changed(pair + 1))) break;
                if (pair + 2 < pairs && Word(after, pair) == Word(after, pair + 1) &&
                    Word(after, pair) == Word(after, pair + 2))
                    break;
                ++pair;
                ++length;
            }
            out.push_back(static_cast<uint8_t>(length));
            out.insert(out.end(), after + 2 * start, after + 2 * (start + length));
        }
        at = pair;
        ++packets;
    }
    return packets;
}

void AppendChunk(std::vector<uint8_t>& frame, uint16_t type, const std::vector<uint8_t>& data) {
    uint32_t size = static_cast<uint32_t>(6 + data.size());
    // The size includes the 6-byte chunk header and is made even by the pad byte.
    bool pad = size % 2 != 0;  // chunks keep an even size
    PutU32(frame, size + (pad ? 1 : 0));
    PutU16(frame, type);
    frame.insert(frame.end(), data.begin(), data.end());
    if (pad) frame.push_back(0);
}

std::vector<uint8_t> Frame(const std::vector<std::pair<uint16_t, std::vector<uint8_t>>>& chunks) {
    std::vector<uint8_t> frame;
    // The frame header holds the size, type, chunk count and 8 reserved bytes, 16 bytes in all;
    // the size is written in once the chunks are appended.
    PutU32(frame, 0);
    PutU16(frame, FLC_FRAME);
    PutU16(frame, static_cast<uint32_t>(chunks.size()));
    for (int i = 0; i < 8; ++i) frame.push_back(0);
    for (const auto& [type, data] : chunks) AppendChunk(frame, type, data);
    SetU32(frame, 0, static_cast<uint32_t>(frame.size()));
    return frame;
}

std::vector<uint8_t> ChangeFrame(int32_t width, int32_t height, const IndexFrame& before,
                                 const IndexFrame& after) {
    std::vector<uint8_t> delta = EncodeDeltaFlc(width, height, before, after);
    // For example, a 100 by 10 picture is 1000 raw bytes, so a 1200-byte delta gives way to a
    // plain copy.
    if (delta.size() > after.size()) return Frame({{CHUNK_FLI_COPY, after}});
    return Frame({{CHUNK_DELTA_FLC, delta}});
}

}  // namespace

std::vector<uint8_t> EncodeByteRun(int32_t width, int32_t height, const IndexFrame& frame) {
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < height; ++y) {
        size_t countAt = out.size();
        out.push_back(0);
        int32_t packets = EncodeByteRunLine(&frame[static_cast<size_t>(y) * width], width, out);
        out[countAt] = static_cast<uint8_t>(std::min(packets, 255));  // obsolete, but kept honest
    }
    return out;
}

std::vector<uint8_t> EncodeDeltaFlc(int32_t width, int32_t height, const IndexFrame& previous,
                                    const IndexFrame& frame) {
    std::vector<uint8_t> out;
    PutU16(out, 0);
    // Unchanged lines are counted rather than written, and only written lines count toward the
    // first word, so unchanged lines at the end cost nothing.
    int32_t lines = 0, skipped = 0, pairs = width / 2;
    bool odd = width % 2 != 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* before = &previous[static_cast<size_t>(y) * width];
        const uint8_t* after = &frame[static_cast<size_t>(y) * width];
        if (std::equal(before, before + width, after)) {
            ++skipped;
            continue;
        }
        while (skipped > 0) {
            // Line skips are written as negative words; capping each at 0x3FFF keeps the word's
            // top two bits set.
            int32_t step = std::min(skipped, 0x3FFF);
            PutU16(out, static_cast<uint32_t>(0x10000 - step));
            skipped -= step;
        }
        // With an odd width the last pixel lies outside the pairs, so it gets its own word: the
        // top bit set and the value in the low byte.
        if (odd && before[width - 1] != after[width - 1]) PutU16(out, 0x8000u | after[width - 1]);
        size_t countAt = out.size();
        PutU16(out, 0);
        int32_t packets = EncodeDeltaLine(before, after, pairs, out);
        SetU16(out, countAt, static_cast<uint32_t>(packets));
        ++lines;
    }
    SetU16(out, 0, static_cast<uint32_t>(lines));
    return out;
}

std::vector<uint8_t> EncodeFlc(int32_t width, int32_t height, const std::vector<IndexFrame>& frames,
                               const Palette& palette, uint32_t speedMs) {
    const size_t pixels = static_cast<size_t>(width) * height;
    if (frames.empty() || frames.size() > 0xFFFF || width <= 0 || height <= 0 || width > 0xFFFF ||
        height > 0xFFFF) {
        std::fprintf(stderr, "kelvarrow-assets: animation of %zu frames %dx%d cannot be written\n",
                     frames.size(), width, height);
        std::exit(1);
    }
    for (const IndexFrame& frame : frames)
        if (frame.size() != pixels) {
            std::fprintf(stderr, "kelvarrow-assets: animation frame of the wrong size\n");
            std::exit(1);
        }
    // A zeroed 128-byte header is filled at fixed offsets; its frame count excludes the ring
    // frame.
    std::vector<uint8_t> out(128, 0);
    SetU16(out, 4, FLC_TYPE);
    SetU16(out, 6, static_cast<uint32_t>(frames.size()));
    SetU16(out, 8, static_cast<uint32_t>(width));
    SetU16(out, 10, static_cast<uint32_t>(height));
    SetU16(out, 12, 8);  // bits per pixel
    SetU16(out, 14, 3);  // written completely, header up to date
    SetU32(out, 16, speedMs);
    SetU16(out, 38, 1);  // square pixels
    SetU16(out, 40, 1);

    // Prefix entry with no chunks of its own.
    PutU32(out, 16);
    PutU16(out, FLC_PREFIX);
    for (int i = 0; i < 10; ++i) out.push_back(0);

    std::vector<uint8_t> colours;
    PutU16(colours, 1);
    colours.push_back(0);  // skip none
    colours.push_back(0);  // 0 means all 256
    for (const Rgb& c : palette) {
        colours.push_back(c.r);
        colours.push_back(c.g);
        colours.push_back(c.b);
    }
    // The first frame's offset, taken after the header and the prefix: 128 + 16 = 144.
    SetU32(out, 80, static_cast<uint32_t>(out.size()));
    std::vector<uint8_t> first =
        Frame({{CHUNK_COLOR_256, colours}, {CHUNK_BYTE_RUN, EncodeByteRun(width, height, frames[0])}});
    out.insert(out.end(), first.begin(), first.end());
    SetU32(out, 84, static_cast<uint32_t>(out.size()));
    for (size_t i = 1; i <= frames.size(); ++i) {
        // The last pass is the ring frame: from the last picture back to the first.
        std::vector<uint8_t> frame = ChangeFrame(width, height, frames[i - 1], frames[i % frames.size()]);
        out.insert(out.end(), frame.begin(), frame.end());
    }
    SetU32(out, 0, static_cast<uint32_t>(out.size()));
    return out;
}
