#include "scenes/records_layout.h"

#include "draw/frame.h"

namespace {

struct Pen {
    int32_t x0;      // start of the current column or cell
    int32_t x;
    int32_t y;
    int32_t k;       // separating spaces seen in the line
    int32_t column;  // half-page or column the pen is in
    int32_t lines;   // lines ended in this column
    int32_t share;   // lines this column is to hold
};

constexpr int32_t LEAGUE_CELLS = 16;  // cells with a width; later spaces go back to the last one
constexpr int32_t MAX_COLUMNS = 4;
// The managers' periods start this share of the width after their names: room for the longest
// name, and two columns of managers side by side.
constexpr double MANAGERS_PERIOD = 0.2;

// Where each page's columns start, as shares of the width. Every line steps down by the whole
// font height (a shorter step lets descenders touch the capitals below); the longer texts are
// spread over more columns instead, each taking an equal share of the lines still to come.
struct PageColumns {
    int32_t count;
    double left[MAX_COLUMNS];
};
constexpr PageColumns COLUMNS[RECORDS_PAGE_COUNT] = {
    {2, {0.055, 0.54}},                  // fixtures: two half-pages
    {1, {0.055}},                        // league table
    {4, {0.055, 0.28, 0.505, 0.73}},     // scorers
    {2, {0.055, 0.51}},                  // managers
};

int32_t LeagueCellWidth(int32_t cell, int32_t frameWidth) {
    if (cell <= 1) return FrameShare(frameWidth, 0.08);   // season, division
    if (cell <= 13) return FrameShare(frameWidth, 0.037); // played .. points
    if (cell == 14) return FrameShare(frameWidth, 0.05);  // position
    return FrameShare(frameWidth, 0.14);                  // note
}

// A space moves the pen by the page's rule before it is drawn.
void ApplyColumnRule(int32_t page, Pen& pen, int32_t frameWidth) {
    switch (page) {
    case RECORDS_FIXTURES:
        if (pen.k == 0) {
            pen.x = pen.x0 + FrameShare(frameWidth, 0.09);
            pen.k = 1;
        }
        break;
    case RECORDS_LEAGUE:
        // Every space ends a cell; k stops counting at the last cell, which later spaces restart.
        if (pen.k < LEAGUE_CELLS) {
            pen.x0 += LeagueCellWidth(pen.k, frameWidth);
            ++pen.k;
        }
        pen.x = pen.x0;
        break;
    case RECORDS_SCORERS:
        if (pen.k == 0) {
            pen.x = pen.x0 + FrameShare(frameWidth, 0.07);
            pen.k = 1;
        } else if (pen.k == 1) {
            pen.x = pen.x0 + FrameShare(frameWidth, 0.1);
            pen.k = 2;
        }
        break;
    case RECORDS_MANAGERS:
        if (pen.k == 0) {
            pen.k = 1;
        } else if (pen.k == 1) {
            pen.x = pen.x0 + FrameShare(frameWidth, MANAGERS_PERIOD);
            pen.k = 2;
        }
        break;
    default:
        break;
    }
}

// The share of the lines left that each of the columns left takes, the first ones the larger.
int32_t Share(int32_t linesLeft, int32_t columnsLeft) { return (linesLeft + columnsLeft - 1) / columnsLeft; }

// After a line end: a page with more columns runs on at the top of the next once this one
// holds its share of the lines, or once the pen passes 77% of the height; the league table
// undoes the line's cell advances. An entry, a line with the continuation lines under it, is
// never split: the column ends before an entry that would take it past its share, and never
// before a continuation line.
void ApplyOverflowRule(int32_t page, Pen& pen, int32_t nextEntry, int32_t linesLeft, int32_t frameWidth,
                       int32_t frameHeight) {
    const PageColumns& columns = COLUMNS[page];
    ++pen.lines;
    const bool full = pen.lines + nextEntry > pen.share || pen.y > FrameShare(frameHeight, 0.77);
    if (nextEntry > 0 && full && pen.column + 1 < columns.count) {
        ++pen.column;
        pen.x0 = FrameShare(frameWidth, columns.left[pen.column]);
        pen.y = FrameShare(frameHeight, 0.13);
        pen.lines = 0;
        pen.share = Share(linesLeft, columns.count - pen.column);
    }
    if (page == RECORDS_LEAGUE) pen.x0 = FrameShare(frameWidth, columns.left[0]);
    pen.x = pen.x0;
}

// Lines of the text: every CR ends one, and bytes after the last CR LF make one more.
int32_t CountLines(const uint8_t* text, uint32_t size) {
    int32_t lines = 0;
    uint32_t lineStart = 0;
    for (uint32_t n = 0; n < size; ++n) {
        if (text[n] != '\r') continue;
        ++lines;
        lineStart = n + 2;
    }
    return lines + (lineStart < size ? 1 : 0);
}

// A line starting with '*' continues the entry above it (a scorers line "* * " names a joint
// scorer of the season above). The lines of the entry that starts at byte n: 0 when the line
// there is a continuation, otherwise 1 and its continuation lines.
int32_t EntryLines(const uint8_t* text, uint32_t size, uint32_t n) {
    if (n < size && text[n] == '*') return 0;
    int32_t lines = 1;
    for (;;) {
        while (n < size && text[n] != '\r') ++n;
        n += 2;
        if (n >= size || text[n] != '*') return lines;
        ++lines;
    }
}

}  // namespace

void LayOutRecordsBody(int32_t page, const uint8_t* text, uint32_t size, int32_t frameWidth, int32_t frameHeight,
                       int32_t footY, const RecordsInk& ink) {
    if (!text || page < 0 || page >= RECORDS_PAGE_COUNT) return;
    const int32_t lines = CountLines(text, size);
    const int32_t left = FrameShare(frameWidth, COLUMNS[page].left[0]);
    Pen pen{left, left, FrameShare(frameHeight, 0.13), 0, 0, 0, Share(lines, COLUMNS[page].count)};
    int32_t linesEnded = 0;
    // Every character of the font is as high as a space.
    int32_t width = 0;
    int32_t height = 0;
    ink.measure(ink.context, ' ', &width, &height);
    uint32_t n = 0;
    while (n < size) {
        if (pen.y + height > footY) return;
        const uint8_t c = text[n];
        if (c == '\r') {
            n = size - n > 2 ? n + 2 : size;  // the CR and the LF after it
            pen.y += height;
            pen.k = 0;
            ++linesEnded;
            ApplyOverflowRule(page, pen, EntryLines(text, size, n), lines - linesEnded, frameWidth, frameHeight);
            continue;
        }
        if (c == ' ') ApplyColumnRule(page, pen, frameWidth);
        // '*' is never drawn but keeps its width: a gap inside a cell, or an empty cell.
        if (c != '*') ink.draw(ink.context, pen.x, pen.y, c);
        ink.measure(ink.context, c, &width, &height);
        pen.x += width;
        ++n;
    }
}
