/*
 * Checks a resource file's bytes before they are used. FindResourceRule matches the file name to
 * an entry of RESOURCE_RULES by name and by the extension of the entry's kind, and
 * CheckResourceFile passes the bytes to the picture, animation or text check for that kind. Each
 * check returns an empty string when the file passes, or one sentence about the first problem
 * found, which CheckResourceFile prefixes with the file name. The animation check walks the
 * entries as the player does and dry-runs each decoder against the header's width and height,
 * refusing data that the decoders would only clip or cut short. Text files are first split into CR
 * LF lines, then checked by the rule's name.
 */
#include "media/resource_checks.h"

#include "media/flic.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr uint16_t FLC_TYPE = 0xAF12;
constexpr uint16_t PREFIX_TYPE = 0xF100;
constexpr uint8_t KEY_GREEN[3] = {0, 255, 0};  // blue, green, red of colour 250
constexpr int32_t KEY_INDEX = 250;

// A question takes nine lines and a squad player four; a league season line has LEAGUE_CELLS
// cells.
constexpr int32_t QUESTION_LINES = 9;
constexpr int32_t SQUAD_LINES = 4;
constexpr int32_t LEAGUE_CELLS = 17;

// Little-endian reads; U32 joins two U16s, low half first, and I32 gives the same bits as signed,
// so a stored negative height reads as negative.
uint32_t U16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | U16(p + 2) << 16; }
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts the text to fit line, so a long message is shortened rather than overrunning
    // it.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

// ---- animations: a walk over the entries and a dry run of every decoder ----

// A chunk's data from p to end; "" when each decoder would stay inside the data and the picture.
std::string CheckColourChunk(const uint8_t* p, const uint8_t* end) {
    if (end - p < 2) return "a colour chunk has no packet count";
    uint32_t packets = U16(p);
    p += 2;
    uint32_t index = 0;
    for (; packets > 0; --packets) {
        if (end - p < 2) return "a colour chunk ends inside a packet";
        index += p[0];
        const uint32_t count = p[1] == 0 ? 256 : p[1];
        p += 2;
        // The player reads past colour 255 without storing it; the check refuses it. A skip of 250
        // with a count of 10 reaches 260 and fails, and a count byte of 0 means 256, so it passes
        // only at index 0.
        if (index + count > 256) return "a colour chunk sets colours past 255";
        if (static_cast<size_t>(end - p) < 3 * count) return "a colour chunk ends inside its colours";
        p += 3 * count;
        index += count;
    }
    return "";
}

std::string CheckByteRun(const uint8_t* p, const uint8_t* end, int32_t width, int32_t height) {
    for (int32_t y = 0; y < height; ++y) {
        if (p >= end) return "a run-length picture ends early";
        ++p;  // the obsolete packet count
        for (int32_t x = 0; x < width;) {
            if (end - p < 1) return "a run-length picture ends early";
            const int32_t count = static_cast<int8_t>(*p++);
            const int32_t pixels = count < 0 ? -count : count;
            // The decoder would clip such a run at the picture's width; here it is refused, so
            // every line ends with x exactly at width.
            if (x + pixels > width) return "a run passes the end of its line";
            // As in the decoder, a zero count still consumes one colour byte.
            const size_t bytes = count < 0 ? static_cast<size_t>(pixels) : 1;
            if (static_cast<size_t>(end - p) < bytes) return "a run-length picture ends early";
            p += bytes;
            x += pixels;
        }
    }
    return "";
}

std::string CheckDelta(const uint8_t* p, const uint8_t* end, int32_t width, int32_t height) {
    if (end - p < 2) return "a delta chunk has no line count";
    uint32_t lines = U16(p);
    p += 2;
    int64_t y = 0;
    for (; lines > 0; --lines) {
        uint32_t word = 0;
        for (;;) {
            if (end - p < 2) return "a delta chunk ends inside its line words";
            word = U16(p);
            p += 2;
            // Skip words move y down by 0x10000 - word; last-pixel words (top bits 10) are passed
            // over with no effect on y.
            if ((word & 0xC000) == 0xC000) y += 0x10000 - word;
            if ((word & 0xC000) == 0) break;
        }
        // Checked after the skips, so y is the line the packets change; y only grows, so no check
        // against 0 is needed.
        if (y >= height) return "a delta chunk changes lines below the picture";
        int32_t x = 0;
        for (uint32_t packet = 0; packet < word; ++packet) {
            if (end - p < 2) return "a delta chunk ends inside a packet";
            x += p[0];
            const int32_t count = static_cast<int8_t>(p[1]);
            p += 2;
            const int32_t pixels = 2 * (count < 0 ? -count : count);
            if (x + pixels > width) return "a delta packet passes the end of its line";
            // A positive count carries that many pixel pairs, a negative one a single pair to
            // repeat, and zero carries no bytes and no pixels.
            const size_t bytes = count > 0 ? static_cast<size_t>(pixels) : count < 0 ? 2 : 0;
            if (static_cast<size_t>(end - p) < bytes) return "a delta chunk ends inside a packet";
            p += bytes;
            x += pixels;
        }
        ++y;
    }
    return "";
}

// The chunks of the frame body from p to end; counts the chunks that make a whole first frame.
std::string CheckFrame(const uint8_t* p, const uint8_t* end, int32_t width, int32_t height, bool* palette,
                       bool* picture) {
    // The caller has checked that the entry holds its 16-byte head, so the chunk count at byte 6
    // is inside it.
    uint32_t chunks = U16(p + FLIC_ENTRY_HEAD);
    p += FLIC_FRAME_HEAD;
    for (; chunks > 0; --chunks) {
        if (end - p < static_cast<ptrdiff_t>(FLIC_ENTRY_HEAD)) return "a chunk does not fit in its frame";
        const uint32_t size = U32(p);
        // The same bounds as DecodeFlicChunk, so a chunk passes here only when the player would
        // decode it.
        if (size < FLIC_ENTRY_HEAD || size > static_cast<size_t>(end - p)) return "a chunk does not fit in its frame";
        const uint8_t* data = p + FLIC_ENTRY_HEAD;
        const uint8_t* dataEnd = p + size;
        std::string fault;
        switch (U16(p + 4)) {
        case FLIC_COLOR_256:
            // palette and picture are shared by every frame but read only after frame 1.
            fault = CheckColourChunk(data, dataEnd);
            *palette = true;
            break;
        case FLIC_BYTE_RUN:
            fault = CheckByteRun(data, dataEnd, width, height);
            *picture = true;
            break;
        case FLIC_COPY:
            // A copy chunk must hold all width x height pixel bytes; the decoder would stop at the
            // first short row.
            if (static_cast<size_t>(dataEnd - data) < static_cast<size_t>(width) * height) {
                fault = "an uncompressed picture ends early";
            }
            *picture = true;
            break;
        case FLIC_DELTA_FLC:
            // A delta chunk changes only some lines, so it never counts as a whole picture.
            fault = CheckDelta(data, dataEnd, width, height);
            break;
        default:
            break;  // skipped by its size, as the player does
        }
        if (!fault.empty()) return fault;
        p += size;
    }
    return "";
}

// ---- texts ----

struct TextLine {
    // Points into the checked data; nothing is copied.
    const uint8_t* start;
    size_t length;
};

// Lines end with CR LF; the last may end without one. Other control bytes are refused.
std::string SplitTextLines(const uint8_t* data, size_t size, std::vector<TextLine>* lines) {
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t c = data[i];
        if (c == '\r') {
            // A CR must be followed by LF, so a CR as the very last byte also fails.
            if (i + 1 >= size || data[i + 1] != '\n') {
                return Format("line %d does not end with CR LF", static_cast<int>(lines->size() + 1));
            }
            lines->push_back({data + start, i - start});
            // Steps over the LF: for "ab\r\ncd" the first line is "ab" and start becomes 4, so
            // "cd" is added after the loop.
            start = ++i + 1;
        } else if (c == '\n') {
            return Format("line %d does not end with CR LF", static_cast<int>(lines->size() + 1));
        } else if (c < ' ' || c == 0x7F) {
            return Format("line %d holds control byte %u", static_cast<int>(lines->size() + 1), c);
        }
    }
    // Text that ends in CR LF adds no empty last line.
    if (start < size) lines->push_back({data + start, size - start});
    return "";
}

bool Starts(const TextLine& line, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return line.length >= n && std::memcmp(line.start, prefix, n) == 0;
}

// Exactly one lower-case a, b or c: "A" or "a " fails.
bool IsLetter(const TextLine& line) { return line.length == 1 && line.start[0] >= 'a' && line.start[0] <= 'c'; }

int32_t Cells(const TextLine& line) {
    int32_t cells = 1;
    // Counts spaces plus one: "1 2  3" gives 4 cells, the double space making an empty cell.
    for (size_t i = 0; i < line.length; ++i) cells += line.start[i] == ' ';
    return cells;
}

std::string CheckQuestions(const ResourceRule& rule, const std::vector<TextLine>& lines) {
    const int32_t records = static_cast<int32_t>((lines.size() + 1) / QUESTION_LINES);  // the last may lack line 9
    for (int32_t r = 0; r < records; ++r) {
        const TextLine* q = &lines[static_cast<size_t>(r) * QUESTION_LINES];
        if (q[0].length == 0) return Format("question %d has no text", r + 1);
        if (!Starts(q[1], "a)") || !Starts(q[2], "b)") || !Starts(q[3], "c)")) {
            return Format("question %d: lines 2 to 4 must start a), b) and c)", r + 1);
        }
        if (!IsLetter(q[4])) return Format("question %d: line 5, the right answer, must be a, b or c", r + 1);
        if (!IsLetter(q[5])) {
            return Format("question %d: line 6, the answer the keeper saves, must be a, b or c", r + 1);
        }
        const size_t ninth = static_cast<size_t>(r) * QUESTION_LINES + 8;
        if (ninth < lines.size() && lines[ninth].length != 0) {
            return Format("question %d: line 9 must be empty (nine lines to a question)", r + 1);
        }
    }
    if (records < rule.minCount) {
        return Format("holds %d complete questions of nine lines, at least %d needed", records, rule.minCount);
    }
    return "";
}

std::string CheckSquad(const ResourceRule& rule, const std::vector<TextLine>& lines) {
    // Trailing lines short of a full four are not counted, and only the first minCount names are
    // checked.
    const int32_t entries = static_cast<int32_t>(lines.size() / SQUAD_LINES);
    for (int32_t e = 0; e < entries && e < rule.minCount; ++e) {
        if (lines[static_cast<size_t>(e) * SQUAD_LINES].length == 0) return Format("player %d has no name", e + 1);
    }
    if (entries < rule.minCount) {
        return Format("holds %d players of four lines, at least %d needed (one per SQUADFLIC frame)", entries,
                      rule.minCount);
    }
    return "";
}

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsUpper(uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(uint8_t c) { return c >= 'a' && c <= 'z'; }

// "08-Aug-98 " at the start of a fixture.
bool StartsWithDate(const TextLine& line) {
    const uint8_t* p = line.start;
    return line.length >= 10 && IsDigit(p[0]) && IsDigit(p[1]) && p[2] == '-' && IsUpper(p[3]) && IsLower(p[4]) &&
           IsLower(p[5]) && p[6] == '-' && IsDigit(p[7]) && IsDigit(p[8]) && p[9] == ' ';
}

std::string CheckRecordsLines(const ResourceRule& rule, const std::vector<TextLine>& lines) {
    int32_t used = 0;
    // Empty lines are skipped and do not count towards used.
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        if (line.length == 0) continue;
        ++used;
        const int32_t cells = Cells(line);
        if (std::strcmp(rule.name, "FIXTURESDATA") == 0 && !StartsWithDate(line)) {
            return Format("line %d must start with a date such as 08-Aug-98 and a space", static_cast<int>(i + 1));
        }
        // A season fills every cell; headings and notes may leave the last ones out.
        const bool season = IsDigit(line.start[0]);
        // A line starting with a digit must have exactly 17 cells; any other line may have from 1
        // to 17.
        if (std::strcmp(rule.name, "LEAGUERECORDSDATA") == 0 && (season ? cells != LEAGUE_CELLS : cells > LEAGUE_CELLS)) {
            return Format("line %d has %d cells, %s %d (one space between cells, * in an empty one)",
                          static_cast<int>(i + 1), cells, season ? "a season must have" : "at most", LEAGUE_CELLS);
        }
        if (std::strcmp(rule.name, "SCORERSDATA") == 0 && cells < 3) {
            return Format("line %d must hold a season, the goals and a name", static_cast<int>(i + 1));
        }
        if (std::strcmp(rule.name, "MANAGERSDATA") == 0 && cells < 2) {
            return Format("line %d must hold a name and the dates", static_cast<int>(i + 1));
        }
    }
    // Each rule that reaches this check has a minCount of 1, so this fails only when every line is
    // empty.
    if (used < rule.minCount) return "has no lines";
    return "";
}

bool SameLetters(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        // The unsigned char cast keeps bytes above 0x7F valid for toupper; the caller makes sure
        // both strings hold n bytes.
        const int left = std::toupper(static_cast<unsigned char>(a[i]));
        if (left != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

const char* Extension(ResourceKind kind) {
    switch (kind) {
    case RESOURCE_PICTURE: return "bmp";
    case RESOURCE_ANIMATION: return "flc";
    case RESOURCE_TEXT: return "txt";
    }
    // Reached only for a kind value outside the three cases.
    return "";
}

}  // namespace

// Read by the checks as name, kind, width, height, minCount, maxCount: pictures and animations
// must be width x height, animations hold minCount to maxCount frames, and texts hold at least
// minCount records.
const ResourceRule RESOURCE_RULES[] = {
    {"ACTION1", RESOURCE_PICTURE, 800, 600, 0, 0},     {"ACTION2", RESOURCE_PICTURE, 800, 600, 0, 0},
    {"ACTION3", RESOURCE_PICTURE, 800, 600, 0, 0},     {"ACTION4", RESOURCE_PICTURE, 800, 600, 0, 0},
    {"ACTION5", RESOURCE_PICTURE, 800, 600, 0, 0},     {"ACTION6", RESOURCE_PICTURE, 800, 600, 0, 0},
    {"ACTION7", RESOURCE_PICTURE, 800, 600, 0, 0},     {"ACTION8", RESOURCE_PICTURE, 800, 600, 0, 0},
    {"ACTION9", RESOURCE_PICTURE, 800, 600, 0, 0},     {"ACTION10", RESOURCE_PICTURE, 800, 600, 0, 0},
    {"ACTION11", RESOURCE_PICTURE, 800, 600, 0, 0},    {"ACTION12", RESOURCE_PICTURE, 800, 600, 0, 0},
    {"ACTION13", RESOURCE_PICTURE, 800, 600, 0, 0},    {"ACTION14", RESOURCE_PICTURE, 800, 600, 0, 0},
    {"ACTION15", RESOURCE_PICTURE, 800, 600, 0, 0},    {"ACTION16", RESOURCE_PICTURE, 800, 600, 0, 0},
    {"ACTION17", RESOURCE_PICTURE, 800, 600, 0, 0},    {"ACTION18", RESOURCE_PICTURE, 800, 600, 0, 0},
    {"ACTION19", RESOURCE_PICTURE, 800, 600, 0, 0},    {"ACTION20", RESOURCE_PICTURE, 800, 600, 0, 0},
    {"BADGE", RESOURCE_PICTURE, 256, 256, 0, 0},       {"BALLANIM", RESOURCE_PICTURE, 1600, 80, 0, 0},
    {"ESCMESS", RESOURCE_PICTURE, 368, 24, 0, 0},      {"MENU", RESOURCE_PICTURE, 800, 71, 0, 0},
    {"QUIZBANNER", RESOURCE_PICTURE, 672, 151, 0, 0},  {"QUIZTYPE", RESOURCE_PICTURE, 412, 60, 0, 0},
    {"SHOPPIC", RESOURCE_PICTURE, 700, 416, 0, 0},     {"MERCH", RESOURCE_PICTURE, 700, 416, 0, 0},
    {"MERCH2", RESOURCE_PICTURE, 700, 416, 0, 0},      {"SHOPINFO", RESOURCE_PICTURE, 700, 416, 0, 0},
    {"PENALTY", RESOURCE_PICTURE, 320, 240, 0, 0},     {"STAFF", RESOURCE_PICTURE, 632, 438, 0, 0},
    {"ACTION1SIDES", RESOURCE_PICTURE, 640, 600, 0, 0}, {"ACTION2SIDES", RESOURCE_PICTURE, 640, 600, 0, 0},
    {"ACTION3SIDES", RESOURCE_PICTURE, 640, 600, 0, 0}, {"ACTION4SIDES", RESOURCE_PICTURE, 640, 600, 0, 0},
    {"ACTION5SIDES", RESOURCE_PICTURE, 640, 600, 0, 0}, {"ACTION6SIDES", RESOURCE_PICTURE, 640, 600, 0, 0},
    {"ACTION7SIDES", RESOURCE_PICTURE, 640, 600, 0, 0}, {"ACTION9SIDES", RESOURCE_PICTURE, 640, 600, 0, 0},
    {"ACTION10SIDES", RESOURCE_PICTURE, 640, 600, 0, 0}, {"ACTION11SIDES", RESOURCE_PICTURE, 640, 600, 0, 0},
    {"ACTION12SIDES", RESOURCE_PICTURE, 640, 600, 0, 0}, {"ACTION13SIDES", RESOURCE_PICTURE, 640, 600, 0, 0},
    {"ACTION14SIDES", RESOURCE_PICTURE, 640, 600, 0, 0}, {"ACTION15SIDES", RESOURCE_PICTURE, 640, 600, 0, 0},
    {"ACTION16SIDES", RESOURCE_PICTURE, 640, 600, 0, 0}, {"ACTION17SIDES", RESOURCE_PICTURE, 640, 600, 0, 0},
    {"ACTION18SIDES", RESOURCE_PICTURE, 640, 600, 0, 0}, {"ACTION19SIDES", RESOURCE_PICTURE, 640, 600, 0, 0},
    {"ACTION20SIDES", RESOURCE_PICTURE, 640, 600, 0, 0},
    {"HISTORYFLIC", RESOURCE_ANIMATION, 740, 460, 1, 50},
    {"SQUADFLIC", RESOURCE_ANIMATION, 310, 400, 1, 25},  // no more players than SQUADDATA holds
    {"GOALFLIC", RESOURCE_ANIMATION, 320, 240, 1, 100},
    {"SAVEFLIC", RESOURCE_ANIMATION, 320, 240, 1, 100},
    {"POSTFLIC", RESOURCE_ANIMATION, 320, 240, 1, 100},
    {"QUESTIONDATA", RESOURCE_TEXT, 0, 0, 60, 0},  // the longest quiz asks 60 different questions
    {"SQUADDATA", RESOURCE_TEXT, 0, 0, 25, 0},
    {"FIXTURESDATA", RESOURCE_TEXT, 0, 0, 1, 0},
    {"LEAGUERECORDSDATA", RESOURCE_TEXT, 0, 0, 1, 0},
    {"SCORERSDATA", RESOURCE_TEXT, 0, 0, 1, 0},
    {"MANAGERSDATA", RESOURCE_TEXT, 0, 0, 1, 0},
};
const int32_t RESOURCE_RULE_COUNT = sizeof RESOURCE_RULES / sizeof RESOURCE_RULES[0];

const ResourceRule* FindResourceRule(const char* fileName) {
    if (!fileName) return nullptr;
    // The last dot splits name from extension, so "a.b.flc" has the name "a.b".
    const char* dot = std::strrchr(fileName, '.');
    if (!dot) return nullptr;
    const size_t nameLength = static_cast<size_t>(dot - fileName);
    for (const ResourceRule& rule : RESOURCE_RULES) {
        const char* extension = Extension(rule.kind);
        // Both parts are compared without regard to case: "squadflic.FLC" finds SQUADFLIC, while
        // "SQUADFLIC.txt" finds nothing, since SQUADFLIC is an animation.
        if (std::strlen(rule.name) == nameLength && SameLetters(rule.name, fileName, nameLength) &&
            std::strlen(dot + 1) == std::strlen(extension) && SameLetters(dot + 1, extension, std::strlen(extension))) {
            return &rule;
        }
    }
    return nullptr;
}

std::string CheckPictureBytes(const ResourceRule& rule, const uint8_t* data, size_t size,
                              const uint8_t* sharedColours) {
    const size_t info = BITMAP_FILE_HEADER_BYTES;
    // Enough for the file header and a 40-byte info header, the smallest one accepted; every field
    // read before the size check below lies in these bytes.
    if (size < info + 40) return "is too short for a bitmap's headers";
    if (data[0] != 'B' || data[1] != 'M') return "is not a BMP file (it does not start with \"BM\")";
    const uint32_t headerSize = U32(data + info);
    // 40, 108 and 124 are the sizes of the standard BMP info headers.
    if (headerSize != 40 && headerSize != 108 && headerSize != 124) {
        return Format("has a %u-byte bitmap header, must have one of 40, 108 or 124 bytes", headerSize);
    }
    // Info header fields: width at 4, height at 8, planes at 12, bits per pixel at 14, compression
    // at 16 and the colours used at 32.
    const int32_t width = I32(data + info + 4);
    const int32_t height = I32(data + info + 8);
    if (height < 0) return "is stored top row first, must be stored bottom row first";
    if (width != rule.width || height != rule.height) {
        return Format("is %d x %d pixels, must be %d x %d", width, height, rule.width, rule.height);
    }
    const uint32_t bits = U16(data + info + 14);
    if (U16(data + info + 12) != 1) return Format("has %u colour planes, must have 1", U16(data + info + 12));
    if (bits != 8) return Format("has %u bits per pixel, must have 8 (256 colours)", bits);
    if (U32(data + info + 16) != 0) return "is compressed, must be stored uncompressed";
    const uint32_t colours = U32(data + info + 32);
    // A colours-used value of 0 means the full table for an 8-bit bitmap.
    if (colours != 0 && colours != 256) return Format("has %u colours, must have a table of 256", colours);
    const size_t table = info + headerSize;
    const size_t pixels = table + COLOUR_TABLE_BYTES;
    // The pixel offset at byte 10 must come straight after the 256-entry table that follows the
    // info header.
    if (U32(data + 10) != pixels) {
        return Format("has its pixels at byte %u, must have them straight after the 256 colours (byte %u)",
                      U32(data + 10), static_cast<unsigned>(pixels));
    }
    // Each row is counted at width bytes; every picture width in RESOURCE_RULES is a multiple of
    // 4, so rows need no padding.
    const size_t needed = pixels + static_cast<size_t>(width) * static_cast<size_t>(height);
    if (size < needed) {
        return Format("is %llu bytes long, its %d x %d pixels need %llu", static_cast<unsigned long long>(size), width,
                      height, static_cast<unsigned long long>(needed));
    }
    // Reached only after the size check, which covers the colour table because it lies before the
    // pixels.
    const uint8_t* entries = data + table;
    if (entries[0] || entries[1] || entries[2]) return "colour 0 must be black";
    if (entries[4 * 255] != 255 || entries[4 * 255 + 1] != 255 || entries[4 * 255 + 2] != 255) {
        return "colour 255 must be white";
    }
    if (std::memcmp(entries + 4 * KEY_INDEX, KEY_GREEN, 3) != 0) {
        return "colour 250 must be pure green (0, 255, 0), the see-through colour";
    }
    if (sharedColours) {
        // Only the three colour bytes of each entry are compared, not the fourth; a null
        // sharedColours skips the comparison.
        for (int32_t i = 0; i < 256; ++i) {
            if (std::memcmp(entries + 4 * i, sharedColours + 4 * i, 3) != 0) {
                return Format("colour %d differs from the shared palette (the badge's colours)", i);
            }
        }
    }
    return "";
}

std::string CheckAnimationBytes(const ResourceRule& rule, const uint8_t* data, size_t size) {
    if (size < FLIC_HEADER_SIZE) return "is shorter than the 128-byte FLC header";
    if (U16(data + 4) != FLC_TYPE) {
        return Format("is not an FLC animation (type 0x%04X, must be 0xAF12)", U16(data + 4));
    }
    // The stated size must equal the file's size, so the player's PlayableEnd, the smaller of the
    // two, is the file's end.
    if (U32(data) != size) {
        return Format("says it is %u bytes long, the file has %llu", U32(data), static_cast<unsigned long long>(size));
    }
    const int32_t frames = static_cast<int32_t>(U16(data + 6));
    const int32_t width = static_cast<int32_t>(U16(data + 8));
    const int32_t height = static_cast<int32_t>(U16(data + 10));
    if (width != rule.width || height != rule.height) {
        return Format("is %d x %d pixels, must be %d x %d", width, height, rule.width, rule.height);
    }
    if (U16(data + 12) != 8) return Format("has %u bits per pixel, must have 8", U16(data + 12));
    if (frames < rule.minCount || frames > rule.maxCount) {
        return Format("has %d frames, must have %d to %d", frames, rule.minCount, rule.maxCount);
    }
    int32_t found = 0;
    bool palette = false;
    bool picture = false;
    // Entries are walked as PlayNextFlicEntry walks them, starting after the 128-byte header.
    for (size_t offset = FLIC_HEADER_SIZE; offset < size;) {
        if (size - offset < FLIC_ENTRY_HEAD) {
            return Format("ends inside the entry at byte %u", static_cast<unsigned>(offset));
        }
        const uint32_t entrySize = U32(data + offset);
        const uint32_t type = U16(data + offset + 4);
        // A size of at least 6 makes every step move forward; a size no larger than what is left
        // keeps offset within the file.
        if (entrySize < FLIC_ENTRY_HEAD || entrySize > size - offset) {
            return Format("has an entry at byte %u that does not fit in the file", static_cast<unsigned>(offset));
        }
        if (offset == FLIC_HEADER_SIZE && type != PREFIX_TYPE) {
            return "must have a prefix entry (type 0xF100) straight after the header";
        }
        if (type == FLIC_FRAME_TYPE) {
            ++found;
            if (entrySize < FLIC_FRAME_HEAD) return Format("frame %d is shorter than its 16-byte head", found);
            const std::string fault =
                CheckFrame(data + offset, data + offset + entrySize, width, height, &palette, &picture);
            if (!fault.empty()) return Format("frame %d: %s", found, fault.c_str());
            // Only frame 1's chunks can have set the flags by now, since the prefix entry and
            // other entry types never reach CheckFrame.
            if (found == 1 && !(palette && picture)) return "frame 1 must hold the colours and a whole picture";
        }
        offset += entrySize;
    }
    // More frames than the header states are accepted.
    if (found < frames) return Format("holds %d frames, its header says %d", found, frames);
    return "";
}

std::string CheckTextBytes(const ResourceRule& rule, const uint8_t* data, size_t size) {
    if (size == 0) return "is empty";
    if (size > TEXT_LIMIT_BYTES) return "is larger than 1 MB";
    std::vector<TextLine> lines;
    const std::string fault = SplitTextLines(data, size, &lines);
    if (!fault.empty()) return fault;
    const bool byPosition = std::strcmp(rule.name, "QUESTIONDATA") == 0 || std::strcmp(rule.name, "SQUADDATA") == 0;
    // The quiz and the squad count lines by their CRs: a last line without one is not read.
    if (byPosition && (size < 2 || data[size - 2] != '\r')) return "must end with CR LF";
    if (std::strcmp(rule.name, "QUESTIONDATA") == 0) return CheckQuestions(rule, lines);
    if (std::strcmp(rule.name, "SQUADDATA") == 0) return CheckSquad(rule, lines);
    return CheckRecordsLines(rule, lines);
}

std::string CheckResourceFile(const char* fileName, const uint8_t* data, size_t size, const uint8_t* sharedColours) {
    const ResourceRule* rule = FindResourceRule(fileName);
    // A file name may hold any byte but the line stays one line.
    std::string file = fileName ? fileName : "(no name)";
    for (char& c : file) {
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) c = '?';
    }
    // The lookup above used the raw name; only the message uses the copy with control bytes
    // replaced.
    if (!rule) return file + ": no resource goes by this name";
    std::string fault;
    switch (rule->kind) {
    case RESOURCE_PICTURE: fault = CheckPictureBytes(*rule, data, size, sharedColours); break;
    case RESOURCE_ANIMATION: fault = CheckAnimationBytes(*rule, data, size); break;
    case RESOURCE_TEXT: fault = CheckTextBytes(*rule, data, size); break;
    }
    // An empty result means the file passes; a fault is returned as "name: fault".
    return fault.empty() ? fault : file + ": " + fault;
}
