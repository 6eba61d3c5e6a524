// The club's text resources: the byte-level formats the scenes read them by, and the limits of
// the space they are laid out in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "resources/credits.h"
#include "scenes/result_comments.h"

namespace {

const std::string TEXT_DIR = KELVARROW_SOURCE_DIR "/resources/text/";

std::string ReadText(const std::string& name) {
    std::ifstream file(TEXT_DIR + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Lines as the saver reads them: only CR ends a line and the byte after it is skipped. A final
// line without a CR is still a line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t cr = text.find('\r', start);
        if (cr == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, cr - start));
        start = cr + 2;
    }
    return lines;
}

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t start = 0;
    for (;;) {
        size_t space = line.find(' ', start);
        words.push_back(line.substr(start, space - start));
        if (space == std::string::npos) return words;
        start = space + 1;
    }
}

bool IsNumber(const std::string& cell) {
    if (cell.empty()) return false;
    for (char c : cell)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool OneLineOfSingleSpaces(const std::string& text) {
    return !text.empty() && text.front() != ' ' && text.back() != ' ' &&
           text.find("  ") == std::string::npos;
}

struct TextFile {
    const char* name;
    size_t lineEnds;    // CR LF pairs
    bool lastEndsLine;  // false: the final line stops without CR LF
};

const TextFile TEXT_FILES[] = {
    {"QUESTIONDATA.txt", 539, true},
    {"FIXTURESDATA.txt", 51, true},
    {"LEAGUERECORDSDATA.txt", 25, true},
    {"SCORERSDATA.txt", 91, false},
    {"MANAGERSDATA.txt", 30, true},
    {"SQUADDATA.txt", 104, true},
};

TEST(TextResources, ByteFormat) {
    for (const TextFile& file : TEXT_FILES) {
        SCOPED_TRACE(file.name);
        const std::string text = ReadText(file.name);
        ASSERT_FALSE(text.empty());
        size_t lineEnds = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (c == '\r') {
                ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at " << i;
                ++lineEnds;
            } else if (c == '\n') {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at " << i;
            } else {
                // Printable ASCII and the single-byte pound sign of the Windows code page.
                ASSERT_TRUE((c >= 0x20 && c <= 0x7E) || c == 0xA3)
                    << "byte " << static_cast<int>(c) << " at " << i;
            }
        }
        EXPECT_EQ(lineEnds, file.lineEnds);
        const bool endsLine = text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
        EXPECT_EQ(endsLine, file.lastEndsLine);
    }
}

// ---- Quiz questions ----

struct QuizRecord {
    size_t offset;
    std::vector<std::string> lines;  // the eight lines with content
};

std::vector<QuizRecord> ParseQuiz(const std::string& text) {
    std::vector<QuizRecord> records;
    size_t pos = 0;
    while (pos < text.size()) {
        QuizRecord record{pos, {}};
        for (int line = 0; line < 9 && pos < text.size(); ++line) {
            size_t cr = text.find('\r', pos);
            if (cr == std::string::npos) cr = text.size();
            if (line < 8) record.lines.push_back(text.substr(pos, cr - pos));
            else EXPECT_EQ(cr, pos) << "ninth line of the record at " << record.offset << " is not empty";
            pos = cr + 2;
        }
        records.push_back(record);
    }
    return records;
}

TEST(QuizText, RecordsAndLetters) {
    const std::vector<QuizRecord> records = ParseQuiz(ReadText("QUESTIONDATA.txt"));
    ASSERT_EQ(records.size(), 60u);
    const char* labels[3] = {"a) ", "b) ", "c) "};
    std::set<std::string> questions;
    for (const QuizRecord& record : records) {
        SCOPED_TRACE(record.lines.empty() ? std::string() : record.lines[0]);
        ASSERT_EQ(record.lines.size(), 8u);
        const std::string& question = record.lines[0];
        EXPECT_TRUE(OneLineOfSingleSpaces(question));
        // The typewriter wraps these into the panel under the penalty picture; longer ones run
        // into the prompt line.
        EXPECT_LE(question.size(), 165u);
        EXPECT_TRUE(questions.insert(question).second) << "asked twice";
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(record.lines[1 + k].compare(0, 3, labels[k]), 0) << record.lines[1 + k];
            EXPECT_GT(record.lines[1 + k].size(), 3u);
        }
        const std::string& correct = record.lines[4];
        const std::string& save = record.lines[5];
        ASSERT_EQ(correct.size(), 1u);
        ASSERT_EQ(save.size(), 1u);
        ASSERT_TRUE(correct[0] >= 'a' && correct[0] <= 'c') << correct;
        ASSERT_TRUE(save[0] >= 'a' && save[0] <= 'c') << save;
        EXPECT_NE(correct, save);
        EXPECT_EQ(record.lines[6], "Answer: " + record.lines[1 + (correct[0] - 'a')]);
        EXPECT_TRUE(OneLineOfSingleSpaces(record.lines[7]));
        EXPECT_LE(record.lines[7].size(), 590u);
    }
}

// The saver finds the records by counting CRs from byte 1 on: every ninth CR ends a record.
TEST(QuizText, IndexScanFindsEveryRecordStart) {
    const std::string text = ReadText("QUESTIONDATA.txt");
    const std::vector<QuizRecord> records = ParseQuiz(text);
    ASSERT_EQ(records.size(), 60u);
    std::vector<size_t> index{0};
    int count = 0;
    for (size_t i = 1; i < text.size() && index.size() < 60; ++i) {
        if (text[i] != '\r') continue;
        if (++count == 9) {
            count = 0;
            index.push_back(i + 2);
        }
    }
    ASSERT_EQ(index.size(), 60u);
    for (size_t r = 0; r < 60; ++r) EXPECT_EQ(index[r], records[r].offset) << "record " << r;
    // The letter reads step over line 4's CR LF to line 5, then three bytes to line 6, then six
    // bytes in all to the answer line.
    for (const QuizRecord& record : records) {
        size_t pos = record.offset;
        for (int line = 0; line < 4; ++line) pos = text.find('\r', pos) + 2;
        EXPECT_EQ(text[pos], record.lines[4][0]);
        EXPECT_EQ(text[pos + 3], record.lines[5][0]);
        EXPECT_EQ(text.compare(pos + 6, 8, "Answer: "), 0);
    }
}

// Always pressing the same key must not beat chance.
TEST(QuizText, EachLetterIsTheRightAnswerAboutAsOftenAsTheOthers) {
    const std::vector<QuizRecord> records = ParseQuiz(ReadText("QUESTIONDATA.txt"));
    ASSERT_EQ(records.size(), 60u);
    int right[3] = {0, 0, 0};
    for (const QuizRecord& record : records) {
        ASSERT_EQ(record.lines.size(), 8u);
        const int letter = record.lines[4][0] - 'a';
        ASSERT_TRUE(letter >= 0 && letter < 3) << record.lines[0];
        ++right[letter];
    }
    for (int letter = 0; letter < 3; ++letter) {
        EXPECT_GE(right[letter], 17) << static_cast<char>('a' + letter);
        EXPECT_LE(right[letter], 23) << static_cast<char>('a' + letter);
    }
}

// Words as a reader picks them out: runs between spaces and line ends, with the punctuation
// around them dropped. "\xA3" "39.99", "12.30pm" and "1996/97" stay whole.
std::vector<std::string> ReadersWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    const auto finish = [&] {
        const std::string edge = ".,;:!?\"'()*";
        const size_t first = word.find_first_not_of(edge);
        if (first != std::string::npos) words.push_back(word.substr(first, word.find_last_not_of(edge) - first + 1));
        word.clear();
    };
    for (const char c : text) {
        if (c == ' ' || c == '\r' || c == '\n' || c == '*') finish();
        else word += c;
    }
    finish();
    return words;
}

// The words the asset tool letters into a picture: its string literals, adjacent ones joined as
// the compiler joins them. Comments and character literals are stepped over.
std::string PaintedWords(const std::string& source) {
    std::ifstream file(KELVARROW_SOURCE_DIR "/" + source, std::ios::binary);
    EXPECT_TRUE(file.good()) << source;
    const std::string code(std::istreambuf_iterator<char>(file), {});
    std::string words;
    size_t i = 0;
    while (i < code.size()) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i) + 2;
        } else if (code[i] == '\'') {
            for (++i; i < code.size() && code[i] != '\''; ++i)
                if (code[i] == '\\') ++i;
            ++i;
        } else if (code[i] == '"') {
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] != '\\') {
                    words += code[i];
                } else if (code[++i] == 'x') {
                    words += static_cast<char>(std::stoi(code.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    words += code[i] == 'n' ? '\n' : code[i];
                }
            }
            ++i;
            const size_t next = code.find_first_not_of(" \t\r\n", i);
            if (next == std::string::npos || code[next] != '"') words += '\n';
            i = next;
        } else {
            ++i;
        }
        if (i == std::string::npos) break;
    }
    return words;
}

std::string LowerCase(std::string word) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// Everything the saver puts in front of a fan outside the quiz: the records and squad texts, the
// history pages, and the words on the shop, staff and history pictures.
std::set<std::string> WordsOnShownPages() {
    std::string shown;
    for (const char* name : {"FIXTURESDATA.txt", "LEAGUERECORDSDATA.txt", "SCORERSDATA.txt", "MANAGERSDATA.txt",
                             "SQUADDATA.txt"})
        shown += ReadText(name) + "\n";
    std::string history = ReadText("HISTORY.md");
    history = history.substr(history.find("\n## "));
    // The history is written in UTF-8, the other texts in the Windows code page.
    for (size_t pound; (pound = history.find("\xC2\xA3")) != std::string::npos;) history.erase(pound, 1);
    shown += history;
    for (const char* source : {"tools/assets/art/shop.cpp", "tools/assets/art/history.cpp", "tools/assets/scenes/staff.cpp"})
        shown += PaintedWords(source);
    std::set<std::string> words;
    for (const std::string& word : ReadersWords(shown)) words.insert(LowerCase(word));
    return words;
}

// A fan who has watched the saver can answer every question about the club: each name, number
// and place in the right answer stands on a page the saver shows.
TEST(QuizText, EveryClubAnswerIsOnAPageTheSaverShows) {
    const std::set<std::string> shown = WordsOnShownPages();
    const std::regex aboutTheClub(R"(\b(Varrow|Kelvarrow|Kellside|club|squad)\b)");
    const std::set<std::string> plain = {"the", "a", "an", "by", "on", "in", "of", "only", "yes", "no"};
    int clubQuestions = 0;
    for (const QuizRecord& record : ParseQuiz(ReadText("QUESTIONDATA.txt"))) {
        ASSERT_EQ(record.lines.size(), 8u);
        if (!std::regex_search(record.lines[0], aboutTheClub)) continue;
        ++clubQuestions;
        const std::string answer = record.lines[6].substr(std::strlen("Answer: x) "));
        // The key words: numbers, and names and other capitalised words.
        for (const std::string& word : ReadersWords(answer)) {
            const bool number = std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
            const bool name = std::isupper(static_cast<unsigned char>(word[0])) && !plain.count(LowerCase(word));
            if (number || name) {
                EXPECT_EQ(shown.count(LowerCase(word)), 1u) << record.lines[0] << ": " << word << " is on no page";
            }
        }
    }
    EXPECT_GT(clubQuestions, 0);
}

// ---- Squad profiles ----

TEST(SquadText, TwentyFiveEntriesThenFourEmptyLines) {
    const std::vector<std::string> lines = SplitLines(ReadText("SQUADDATA.txt"));
    ASSERT_EQ(lines.size(), 104u);
    for (size_t i = 100; i < 104; ++i) EXPECT_TRUE(lines[i].empty()) << "line " << i;
    const std::regex born(R"(D\.O\.B\. ([1-9]|[12][0-9]|3[01])\.([1-9]|1[0-2])\.[0-9]{2})");
    std::set<std::string> names;
    for (size_t entry = 0; entry < 25; ++entry) {
        const std::string& name = lines[entry * 4];
        const std::string& position = lines[entry * 4 + 1];
        const std::string& birth = lines[entry * 4 + 2];
        const std::string& biography = lines[entry * 4 + 3];
        SCOPED_TRACE(name);
        EXPECT_TRUE(OneLineOfSingleSpaces(name));
        EXPECT_TRUE(names.insert(name).second) << "listed twice";
        EXPECT_FALSE(position.empty());
        EXPECT_EQ(position.find(' '), std::string::npos) << position;
        EXPECT_TRUE(std::regex_match(birth, born)) << birth;
        // The biography is wrapped at single spaces into the text panel; this length keeps it
        // well inside the panel's height.
        EXPECT_TRUE(OneLineOfSingleSpaces(biography));
        EXPECT_GE(biography.size(), 250u);
        EXPECT_LE(biography.size(), 450u);
    }
}

// ---- Records pages ----

TEST(FixturesText, DatedLinesInOrderFromTheOpeningDayToMay) {
    const std::vector<std::string> lines = SplitLines(ReadText("FIXTURESDATA.txt"));
    ASSERT_EQ(lines.size(), 51u);
    // The fact sheet's opening day at Kellside; the season runs into May.
    EXPECT_EQ(lines.front(), "08-Aug-98 Crossvale United");
    EXPECT_EQ(lines.back().compare(3, 6, "May-99"), 0) << lines.back();
    const char* months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const std::regex form(R"(([0-3][0-9])-([A-Z][a-z]{2})-([0-9]{2}) (\S.*\S))");
    int previous = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, form));
        const char* month = std::strstr(months, match[2].str().c_str());
        ASSERT_NE(month, nullptr);
        const int day = std::stoi(match[1].str());
        EXPECT_TRUE(day >= 1 && day <= 31);
        const int monthIndex = static_cast<int>(month - months) / 3;
        const int key = std::stoi(match[3].str()) * 10000 + monthIndex * 100 + day;
        EXPECT_GT(key, previous) << "out of date order";
        previous = key;
        EXPECT_EQ(match[4].str().find("  "), std::string::npos);
        EXPECT_EQ(line.find('*'), std::string::npos) << "the records pages never draw a '*'";
        // After the date, a half-page column: about forty characters fit.
        EXPECT_LE(match[4].str().size(), 42u);
    }
}

struct Season {
    int start;
    int division;
    std::string note;
    std::array<int, 6> record;   // home won, drawn, lost, away won, drawn, lost
    std::array<int, 11> fields;  // every figure from home won to points
};

// The league page: the groups' names over the header, the header, an empty line, twenty seasons,
// an empty line and a note set as one cell.
constexpr size_t LEAGUE_FIRST_SEASON = 3;
constexpr size_t LEAGUE_SEASONS = 20;

TEST(LeagueText, HeaderAndTwentySeasons) {
    const std::vector<std::string> lines = SplitLines(ReadText("LEAGUERECORDSDATA.txt"));
    std::vector<Season> seasons;
    ASSERT_EQ(lines.size(), LEAGUE_FIRST_SEASON + LEAGUE_SEASONS + 2);
    // Every space ends a cell, so "Home" and "Away" stand over the home and away figures.
    const std::vector<std::string> groups = SplitWords(lines[0]);
    const auto home = std::find(groups.begin(), groups.end(), "Home") - groups.begin();
    const auto away = std::find(groups.begin(), groups.end(), "Away") - groups.begin();
    EXPECT_TRUE(home >= 3 && home <= 7) << "cell " << home;
    EXPECT_TRUE(away >= 8 && away <= 12) << "cell " << away;
    EXPECT_EQ(SplitWords(lines[1]).size(), 17u);
    EXPECT_TRUE(lines[2].empty());
    const std::string& note = lines.back();
    EXPECT_TRUE(lines[lines.size() - 2].empty());
    EXPECT_FALSE(note.empty());
    EXPECT_EQ(note.find(' '), std::string::npos) << "the note runs across the cells as one";
    int expectedStart = 1997;
    for (size_t i = LEAGUE_FIRST_SEASON; i < LEAGUE_FIRST_SEASON + LEAGUE_SEASONS; ++i, --expectedStart) {
        const std::vector<std::string> cells = SplitWords(lines[i]);
        SCOPED_TRACE(lines[i]);
        ASSERT_EQ(cells.size(), 17u);
        char season[24];
        std::snprintf(season, sizeof season, "%d/%02d", expectedStart, (expectedStart + 1) % 100);
        EXPECT_EQ(cells[0], season) << "seasons newest first, one after another";
        EXPECT_FALSE(cells[1].empty());
        EXPECT_EQ(cells[1].find(' '), std::string::npos);
        for (int k = 2; k <= 14; ++k) ASSERT_TRUE(IsNumber(cells[k])) << "cell " << k;
        int figures[15];
        for (int k = 2; k <= 14; ++k) figures[k] = std::stoi(cells[k]);
        const int homeGames = figures[3] + figures[4] + figures[5];
        const int awayGames = figures[8] + figures[9] + figures[10];
        EXPECT_EQ(figures[2], homeGames + awayGames);
        EXPECT_EQ(homeGames, awayGames);
        // Two points for a win until 1980-81, three from 1981-82.
        const int perWin = expectedStart >= 1981 ? 3 : 2;
        EXPECT_EQ(figures[13], perWin * (figures[3] + figures[8]) + figures[4] + figures[9]);
        // Every club plays the others home and away: Division Three had 22 clubs in 1993-94 and
        // 1994-95, every other division of these years 24.
        const bool smallLeague = cells[1] == "Div*3" && (expectedStart == 1993 || expectedStart == 1994);
        const int clubs = smallLeague ? 22 : 24;
        EXPECT_EQ(figures[2], 2 * (clubs - 1));
        EXPECT_GE(figures[14], 1);
        EXPECT_LE(figures[14], clubs);
        EXPECT_TRUE(std::regex_match(cells[16], std::regex(R"([0-9]{1,2}(,[0-9]{3})?)"))) << cells[16];
        seasons.push_back({expectedStart, std::stoi(cells[1].substr(4)), cells[15],
                           {figures[3], figures[4], figures[5], figures[8], figures[9], figures[10]},
                           {figures[3], figures[4], figures[5], figures[6], figures[7], figures[8], figures[9],
                            figures[10], figures[11], figures[12], figures[13]}});
    }
    // Oldest first: a division changes only by the promotion or relegation noted the season
    // before. From 1992-93 the old Division Three was called Division Two, and so on down.
    std::reverse(seasons.begin(), seasons.end());
    for (size_t i = 1; i < seasons.size(); ++i) {
        const Season& before = seasons[i - 1];
        const Season& season = seasons[i];
        SCOPED_TRACE(season.start);
        const auto level = [](const Season& s) { return s.division + (s.start >= 1992 ? 1 : 0); };
        const bool up = before.note == "Promoted" || before.note == "Play-off*Winners";
        const bool down = before.note == "Relegated";
        EXPECT_EQ(level(season), level(before) - (up ? 1 : 0) + (down ? 1 : 0));
    }
    // No season repeats another's home and away records, nor its totals.
    for (size_t i = 0; i < seasons.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            const auto& a = seasons[i].record;
            const auto& b = seasons[j].record;
            EXPECT_NE(a, b) << seasons[i].start << " and " << seasons[j].start;
            EXPECT_FALSE(a[0] + a[3] == b[0] + b[3] && a[1] + a[4] == b[1] + b[4] && a[2] + a[5] == b[2] + b[5])
                << seasons[i].start << " and " << seasons[j].start << " have the same totals";
            // Real seasons differ somewhere by more than a goal or two.
            bool near = true;
            for (size_t f = 0; f < seasons[i].fields.size(); ++f)
                near = near && std::abs(seasons[i].fields[f] - seasons[j].fields[f]) <= 2;
            EXPECT_FALSE(near) << seasons[i].start << " and " << seasons[j].start << " are within 2 on every figure";
        }
    }
}

// Seasons without league football: a list of top scorers jumps over them.
bool WarGap(int newer, int older) { return (newer == 1946 && older == 1938) || (newer == 1919 && older == 1914); }

TEST(ScorersText, SeasonsAndContinuations) {
    const std::vector<std::string> lines = SplitLines(ReadText("SCORERSDATA.txt"));
    ASSERT_EQ(lines.size(), 92u);
    const std::regex season(R"(([0-9]{4})/([0-9]{2}) ([0-9]{1,2}) (\S.*\S))");
    int previousStart = 0;
    std::set<int> starts;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        SCOPED_TRACE(line);
        std::string names;
        if (line.compare(0, 4, "* * ") == 0) {
            EXPECT_NE(i, 0u) << "a continuation needs a season above it";
            names = line.substr(4);
        } else {
            std::smatch match;
            ASSERT_TRUE(std::regex_match(line, match, season));
            const int start = std::stoi(match[1].str());
            EXPECT_EQ(std::stoi(match[2].str()), (start + 1) % 100);
            if (previousStart) {
                EXPECT_TRUE(start == previousStart - 1 || WarGap(previousStart, start))
                    << "seasons newest first, one after another";
            }
            previousStart = start;
            starts.insert(start);
            names = match[4].str();
        }
        EXPECT_FALSE(names.empty());
        EXPECT_EQ(names.find("  "), std::string::npos);
        EXPECT_EQ(names.find('*'), std::string::npos) << "the records pages never draw a '*'";
        // The names column is a fifth of the page wide.
        EXPECT_LE(names.size(), 20u);
    }
    std::smatch first;
    ASSERT_TRUE(std::regex_match(lines[0], first, season));
    EXPECT_EQ(first[1].str(), "1997");
    EXPECT_EQ(*starts.begin(), 1909) << "the list reaches back to the Alliance years";
    // Every season of the league record page has its top scorer.
    const std::vector<std::string> league = SplitLines(ReadText("LEAGUERECORDSDATA.txt"));
    ASSERT_GE(league.size(), LEAGUE_FIRST_SEASON + LEAGUE_SEASONS);
    for (size_t i = LEAGUE_FIRST_SEASON; i < LEAGUE_FIRST_SEASON + LEAGUE_SEASONS; ++i) {
        EXPECT_EQ(starts.count(std::stoi(league[i].substr(0, 4))), 1u) << league[i].substr(0, 7);
    }
}

TEST(ManagersText, TwoWordNamesThenThePeriod) {
    const std::vector<std::string> lines = SplitLines(ReadText("MANAGERSDATA.txt"));
    ASSERT_EQ(lines.size(), 30u);
    // The period column starts at the second space, so the third word must already be the period.
    const std::regex line(R"([A-Z][a-z]+ [A-Z][a-zA-Z'-]+ )"
                          R"(((January|February|March|April|May|June|July|August|September|October|)"
                          R"(November|December|caretaker|secretary|[0-9]{4})( \S+)*))");
    for (const std::string& manager : lines) {
        SCOPED_TRACE(manager);
        EXPECT_TRUE(std::regex_match(manager, line));
        EXPECT_EQ(manager.find("  "), std::string::npos);
        EXPECT_EQ(manager.find('*'), std::string::npos) << "the records pages never draw a '*'";
    }
    EXPECT_EQ(lines[0].back(), '-') << "the newest manager's period is still open";
}

// ---- The fact sheet the other texts are written from ----

// The cells of the Markdown table rows under a heading, up to the next heading.
std::vector<std::vector<std::string>> FactSheetTable(const std::string& heading) {
    std::ifstream file(TEXT_DIR + "FACTSHEET.md");
    std::vector<std::vector<std::string>> rows;
    bool inSection = false;
    for (std::string line; std::getline(file, line);) {
        if (line.compare(0, 3, "## ") == 0) inSection = line == "## " + heading;
        if (!inSection || line.empty() || line[0] != '|' || line.compare(0, 4, "|---") == 0) continue;
        std::vector<std::string> cells;
        size_t start = 1;
        for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1) {
            std::string cell = line.substr(start, bar - start);
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    if (!rows.empty()) rows.erase(rows.begin());  // the header row
    return rows;
}

TEST(FactSheet, SquadAndManagersAgreeWithTheTexts) {
    const auto squad = FactSheetTable("First-team squad 1998/99");
    const std::vector<std::string> entries = SplitLines(ReadText("SQUADDATA.txt"));
    ASSERT_EQ(squad.size(), 25u);
    ASSERT_GE(entries.size(), 100u);
    for (size_t i = 0; i < squad.size(); ++i) {
        ASSERT_GE(squad[i].size(), 3u);
        EXPECT_EQ(entries[i * 4], squad[i][0]);
        EXPECT_EQ(entries[i * 4 + 1], squad[i][1]) << squad[i][0];
        EXPECT_EQ(entries[i * 4 + 2], "D.O.B. " + squad[i][2]) << squad[i][0];
    }
    const auto managers = FactSheetTable("Managers (newest first)");
    const std::vector<std::string> lines = SplitLines(ReadText("MANAGERSDATA.txt"));
    ASSERT_EQ(lines.size(), managers.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_GE(managers[i].size(), 3u);
        EXPECT_EQ(lines[i], managers[i][1] + " " + managers[i][2]);
    }
}

// ---- History pages (painted into the history animation by the asset tool) ----

TEST(HistoryText, SevenPagesOfOneParagraph) {
    std::ifstream file(TEXT_DIR + "HISTORY.md");
    ASSERT_TRUE(file.good());
    struct Page {
        std::string title;
        int paragraphs = 0;
        int words = 0;
    };
    std::vector<Page> pages;
    bool inParagraph = false;
    for (std::string line; std::getline(file, line);) {
        if (line.compare(0, 3, "## ") == 0) {
            pages.push_back({line.substr(3)});
            inParagraph = false;
        } else if (line.empty()) {
            inParagraph = false;
        } else if (!pages.empty() && line[0] != '#') {
            if (!inParagraph) ++pages.back().paragraphs;
            inParagraph = true;
            for (const std::string& word : SplitWords(line)) pages.back().words += !word.empty();
        }
    }
    ASSERT_EQ(pages.size(), 7u);
    for (const Page& page : pages) {
        SCOPED_TRACE(page.title);
        EXPECT_FALSE(page.title.empty());
        EXPECT_EQ(page.paragraphs, 1);
        EXPECT_GE(page.words, 60);
        EXPECT_LE(page.words, 110);
    }
}

// ---- Quiz result comments ----

TEST(ResultCommentText, FixedSlotsAndQuotations) {
    EXPECT_STREQ(ResultComments[0],
                 "Okay, let's start at the beginning. Football is a game of two halves...");
    EXPECT_STREQ(ResultComments[1], "Sick as a parrot?");
    const std::regex quotation(R"("[^"]+" - [A-Z][A-Za-z.'-]*( [A-Z][A-Za-z.'-]*)+)");
    for (int slot = 2; slot < RESULT_COMMENT_SLOTS; ++slot)
        EXPECT_TRUE(std::regex_match(ResultComments[slot], quotation)) << ResultComments[slot];
}

TEST(ResultCommentText, EveryResultFitsTheScratchBuffer) {
    for (int slot = 0; slot < RESULT_COMMENT_SLOTS; ++slot) {
        const char* comment = ResultComments[slot];
        SCOPED_TRACE(comment);
        const size_t length = strnlen(comment, RESULT_COMMENT_SIZE);
        ASSERT_LT(length, static_cast<size_t>(RESULT_COMMENT_SIZE));
        EXPECT_GT(length, 0u);
        EXPECT_LE(length, static_cast<size_t>(RESULT_COMMENT_MAX_LENGTH));
        for (size_t i = 0; i < length; ++i)
            EXPECT_TRUE(comment[i] >= 0x20 && comment[i] <= 0x7E) << "byte " << i;
        // Format the result as the quiz does, with the widest score the slot is shown for.
        const int percent = slot == 20 ? 100 : slot * 5 + 4;
        char scoreLine[64];
        std::snprintf(scoreLine, sizeof scoreLine, "At the end of the quiz you have scored %d%% \r\r",
                      percent);
        char result[1024];
        const int written = std::snprintf(result, sizeof result, "%s%s\r\r", scoreLine, comment);
        EXPECT_LE(written + 1, 256);
    }
}

// ---- Credits ----

TEST(CreditText, DialogLinesAndMessageBox) {
    const char* lines[] = {CREDIT_LINE_1, CREDIT_LINE_2, CREDIT_LINE_3};
    for (const char* text : lines) {
        SCOPED_TRACE(text);
        const std::vector<std::string> parts = [&] {
            std::vector<std::string> out{""};
            for (const char* c = text; *c; ++c) {
                if (*c == '\n') out.emplace_back();
                else out.back() += *c;
            }
            return out;
        }();
        // Two lines of the dialog's 8-point font in a 137-unit-wide static.
        EXPECT_LE(parts.size(), 2u);
        for (const std::string& part : parts) {
            EXPECT_FALSE(part.empty());
            EXPECT_LE(part.size(), 32u);
        }
    }
    const std::string body = CREDITS_TEXT;
    EXPECT_GT(body.size(), 100u);
    EXPECT_NE(body.find("Supporters' Club"), std::string::npos);
    for (char c : body) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7E));
}

}  // namespace
