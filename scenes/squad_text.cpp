#include "scenes/squad_text.h"

#include <algorithm>

#include "core/saver_state.h"
#include "draw/frame.h"

namespace {

constexpr uint8_t CR = 13;
constexpr uint8_t NO_TEXT[1] = {0};

// Bytes of the line at pos before its CR (or the end of the text).
uint32_t LineLength(const uint8_t* text, uint32_t size, uint32_t pos) {
    uint32_t end = pos;
    while (end < size && text[end] != CR) ++end;
    return end - pos;
}

// Past a line's CR and the LF after it, which is not looked at.
uint32_t NextLine(uint32_t crPos, uint32_t size) { return std::min(crPos + 2, size); }

// What the break test measures after a space at start - 1: the coming word with the space or
// CR that ends it, or a second space alone.
uint32_t ComingWordLength(const uint8_t* text, uint32_t size, uint32_t start) {
    if (start < size && text[start] == ' ') return 1;
    for (uint32_t n = start; n < size; ++n) {
        if (text[n] == ' ' || text[n] == CR) return n - start + 1;
    }
    return size - start;
}

const char* Chars(const uint8_t* text, uint32_t pos) { return reinterpret_cast<const char*>(text + pos); }

}  // namespace

uint32_t LayOutBiography(const uint8_t* text, uint32_t size, uint32_t pos, int32_t left, int32_t top, int32_t right,
                         std::vector<SquadGlyph>* glyphs) {
    const SaverStateRecord& s = SaverState;
    glyphs->clear();
    int32_t x = left;
    int32_t y = top;
    uint32_t i = pos;
    for (; i < size && text[i] != CR; ++i) {
        const char c = static_cast<char>(text[i]);
        if (c == ' ') {
            const uint32_t word = ComingWordLength(text, size, i + 1);
            int32_t width = 0;
            int32_t height = 0;
            HostGetTextExtent(s.WindowDC, Chars(text, i + 1), static_cast<int32_t>(word), &width, &height);
            if (x + width > right) {
                // Lines step by the height of the font they are drawn in; the window font's
                // shorter step made the page font's lines touch.
                HostGetTextExtent(s.MemoryDC, Chars(text, i + 1), static_cast<int32_t>(word), &width, &height);
                y += height;
                x = left;
                continue;  // the space that broke the line is not drawn
            }
        }
        glyphs->push_back(SquadGlyph{x, y, c});
        int32_t width = 0;
        int32_t height = 0;
        HostGetTextExtent(s.MemoryDC, &c, 1, &width, &height);
        x += width;
    }
    return i;
}

void LayOutSquadEntry(const uint8_t* text, uint32_t size, uint32_t pos, SquadEntryLayout* layout) {
    const SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    pos = std::min(pos, size);

    // The name, centred under the photograph.
    uint32_t length = LineLength(text, size, pos);
    int32_t width = 0;
    int32_t height = 0;
    HostGetTextExtent(s.MemoryDC, Chars(text, pos), static_cast<int32_t>(length), &width, &height);
    layout->lines[0] = {FrameShare(w, 0.05) - (width - FrameShare(w, 0.3875)) / 2, FrameShare(h, 0.747), pos, length};
    pos = NextLine(pos + length, size);

    // The position and the date of birth at the top of the text panel.
    const double tops[2] = {0.09, 0.13};
    for (int32_t line = 1; line <= 2; ++line) {
        length = LineLength(text, size, pos);
        layout->lines[line] = {FrameShare(w, 0.46), FrameShare(h, tops[line - 1]), pos, length};
        pos = NextLine(pos + length, size);
    }

    const uint32_t end = LayOutBiography(text, size, pos, FrameShare(w, 0.46), FrameShare(h, 0.17), FrameShare(w, 0.82),
                                         &layout->biography);
    layout->next = NextLine(end, size);
}

void DrawSquadEntry() {
    SaverStateRecord& s = SaverState;
    const uint8_t* text = s.SquadText ? s.SquadText : NO_TEXT;
    const uint32_t size = s.SquadText ? s.SquadTextSize : 0;
    SquadEntryLayout layout;
    LayOutSquadEntry(text, size, s.SquadTextPos, &layout);
    for (const SquadLine& line : layout.lines) {
        HostTextOut(s.MemoryDC, line.x, line.y, Chars(text, line.pos), static_cast<int32_t>(line.length));
    }
    for (const SquadGlyph& glyph : layout.biography) HostTextOut(s.MemoryDC, glyph.x, glyph.y, &glyph.c, 1);
    s.SquadTextPos = layout.next;
}
