// What the documents say of the settings is what the code holds: the balls' limit and default
// in xscreensaver's options, the manual page and the README.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

#include "core/saver_state.h"
#include "settings/number_words.h"

namespace {

// Binary mode keeps line ends as they are in the file; a missing file fails the test and yields an
// empty string, so every phrase search in it fails as well.
std::string Document(const char* path) {
    std::ifstream in(std::string(KELVARROW_SOURCE_DIR "/") + path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Upper-cases only the first letter, so "ten" becomes "Ten"; the word must not be empty.
std::string Capitalised(std::string word) {
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

// Every phrase is built from BALLS_LIMIT, its word and the default Settings{}.Balls, so changing
// any of them fails this test until each document says the same.
TEST(DocumentedSettings, TheBallsLimitAndDefaultAreTheCodes) {
    const std::string limit = std::to_string(BALLS_LIMIT);
    const std::string word = NumberWord(BALLS_LIMIT);
    const std::string fallback = std::to_string(Settings{}.Balls);
    const struct {
        const char* document;
        std::string phrase;
    } cases[] = {
        {"packaging/linux/kelvarrow-saver.xml", "low=\"0\" high=\"" + limit + "\" default=\"" + fallback + "\""},
        {"packaging/linux/kelvarrow-saver.xml", "_low-label=\"None\" _high-label=\"" + Capitalised(word) + "\""},
        {"packaging/linux/kelvarrow-saver.6", "The number of bouncing balls, 0 to " + limit + "."},
        {"README.md", "the number of bouncing balls (none to " + word + ")"},
        {"README.md", "`Balls` is 0 to " + limit + ";"},
        {"README.md", "\nBalls=" + fallback + "\n"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(Document(c.document).find(c.phrase), std::string::npos) << c.document << " does not say: " << c.phrase;
    }
}

}  // namespace
