// The column and overflow rules of the four records pages, apart from any device: a page's
// text is walked byte by byte and every character that is drawn is handed out at its pen
// position (physical pixels of the frame).
#pragma once

#include <cstdint>

enum RecordsPage : int32_t {
    RECORDS_FIXTURES = 0,
    RECORDS_LEAGUE = 1,
    RECORDS_SCORERS = 2,
    RECORDS_MANAGERS = 3,
    RECORDS_PAGE_COUNT = 4,
};

// What the layout needs of the body font: one character's width and height, and drawing one
// character with its top-left corner at (x, y).
struct RecordsInk {
    void (*measure)(void* context, uint8_t c, int32_t* width, int32_t* height);
    void (*draw)(void* context, int32_t x, int32_t y, uint8_t c);
    void* context;
};

// Lays out size bytes of text as page's body on a frameWidth x frameHeight frame, a line to
// every font height. A line is laid out only while it ends at or above footY; the fixtures run
// on over two half-pages, the scorers over four columns and the managers over two, each column
// taking an equal share of the lines, so nothing is drawn twice. A scorers line that continues
// the one above (it starts with '*') stays in that line's column.
void LayOutRecordsBody(int32_t page, const uint8_t* text, uint32_t size, int32_t frameWidth, int32_t frameHeight,
                       int32_t footY, const RecordsInk& ink);
