#include "scenes/records_layout.h"

#include "draw/frame.h"

namespace {

struct Pen {
    int32_t x0;      // start of the current column or cell
    int32_t x;
    int32_t y;
    int32_t k;       // separating spaces seen in the line
    int32_t column;  // half-page or column the pen is in
};

constexpr int32_t LEAGUE_CELLS = 16;  // cells with a width; later spaces go back to the last one
constexpr int32_t FIXTURES_COLUMNS = 2;
constexpr int32_t SCORERS_COLUMNS = 3;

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
            pen.x = pen.x0 + FrameShare(frameWidth, 0.25);
            pen.k = 2;
        }
        break;
    default:
        break;
    }
}

// After a line end: the fixtures and scorers run on at the top of their next column while they
// have one; the league table undoes the line's cell advances.
void ApplyOverflowRule(int32_t page, Pen& pen, int32_t frameWidth, int32_t frameHeight) {
    const bool full = pen.y > FrameShare(frameHeight, 0.77);
    switch (page) {
    case RECORDS_FIXTURES:
        if (full && pen.column + 1 < FIXTURES_COLUMNS) {
            pen.x0 = FrameShare(frameWidth, 0.54);
            pen.y = FrameShare(frameHeight, 0.13);
            ++pen.column;
        }
        break;
    case RECORDS_LEAGUE:
        pen.x0 = FrameShare(frameWidth, 0.055);
        break;
    case RECORDS_SCORERS:
        if (full && pen.column + 1 < SCORERS_COLUMNS) {
            pen.x0 += FrameShare(frameWidth, 0.3);
            pen.y = FrameShare(frameHeight, 0.13);
            ++pen.column;
        }
        break;
    default:
        break;
    }
    pen.x = pen.x0;
}

int32_t LineStep(int32_t page, int32_t height) {
    if (page == RECORDS_SCORERS) return static_cast<int32_t>(height * 0.85);
    if (page == RECORDS_MANAGERS) return static_cast<int32_t>(height * 0.9);
    return height;
}

}  // namespace

void LayOutRecordsBody(int32_t page, const uint8_t* text, uint32_t size, int32_t frameWidth, int32_t frameHeight,
                       int32_t footY, const RecordsInk& ink) {
    if (!text) return;
    const int32_t left = FrameShare(frameWidth, 0.055);
    Pen pen{left, left, FrameShare(frameHeight, 0.13), 0, 0};
    // Every character of the font is as high as a space; the line step follows the last one measured.
    int32_t width = 0;
    int32_t height = 0;
    ink.measure(ink.context, ' ', &width, &height);
    uint32_t n = 0;
    while (n < size) {
        if (pen.y + height > footY) return;
        const uint8_t c = text[n];
        if (c == '\r') {
            n = size - n > 2 ? n + 2 : size;  // the CR and the LF after it
            pen.y += LineStep(page, height);
            pen.k = 0;
            ApplyOverflowRule(page, pen, frameWidth, frameHeight);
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
