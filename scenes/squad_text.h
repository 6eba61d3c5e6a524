// The squad pages' text: one entry of SQUADDATA (name, position, date of birth and biography,
// each a line ended by CR LF) set on the page. Every read stops at the end of the text, so a
// text with fewer entries than the animation has frames gives pages with empty lines.
#pragma once

#include <cstdint>
#include <vector>

struct SquadGlyph {
    int32_t x;
    int32_t y;
    char c;
};

// Sets the biography line that starts at pos of text (size bytes): the pen starts at (left,
// top); at each space the coming word is measured in the window DC's font and, when it would
// pass right, the line breaks there and the space is dropped; every character drawn advances
// the pen by its own width in the memory DC's font. Returns the offset of the line's CR, or
// size when the text ends first.
uint32_t LayOutBiography(const uint8_t* text, uint32_t size, uint32_t pos, int32_t left, int32_t top, int32_t right,
                         std::vector<SquadGlyph>* glyphs);

// An entry set on the page: the name, the position and the date of birth, each a line of the
// text drawn whole at (x, y), and the biography character by character.
struct SquadLine {
    int32_t x, y;
    uint32_t pos, length;
};
struct SquadEntryLayout {
    SquadLine lines[3];
    std::vector<SquadGlyph> biography;
    uint32_t next;  // where the following entry starts
};
void LayOutSquadEntry(const uint8_t* text, uint32_t size, uint32_t pos, SquadEntryLayout* layout);

// Draws the entry at SquadTextPos into the memory DC and moves SquadTextPos to the next one.
void DrawSquadEntry();
