// The squad portraits' looks: chosen from each player's date of birth and position, as the
// asset tool records them before it paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/assets/scenes/scenes.h"
#include "tools/assets/scenes/squad.h"

namespace {

// Resolved at compile time by joining the macro's path with the literal, so the test reads the
// squad text from the source tree rather than from the working directory.
const std::string TEXT_DIR = KELVARROW_SOURCE_DIR "/resources/text";

// Grey or white: neither dark nor coloured.
bool Greyish(Colour c) {
    // The brightest channel must pass 0.3 and the channel spread must stay under a quarter of it:
    // (0.8, 0.7, 0.7) gives 0.1 / 0.8 = 0.125, so it counts, while (0.2, 0.2, 0.2) fails the
    // brightness test and counts as dark.
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    return high > 0.3f && (high - low) / high < 0.25f;
}

TEST(SquadPortraits, ThePlayersComeFromTheSquadText) {
    const std::vector<SquadPlayer> squad = ReadSquad(TEXT_DIR);
    ASSERT_EQ(squad.size(), static_cast<size_t>(SQUAD_SIZE));
    EXPECT_EQ(squad[0].name, "Steve Hargate");
    EXPECT_EQ(squad[0].position, "Goalkeeper");
    EXPECT_EQ(squad[0].day, 1);
    EXPECT_EQ(squad[0].month, 4);
    EXPECT_EQ(squad[0].year, 1968);
    // A folder that cannot be read gives an empty squad, not a failure.
    EXPECT_TRUE(ReadSquad(TEXT_DIR + "/no such folder").empty());
}

TEST(SquadPortraits, AgeCountsOnlyBirthdaysThatHaveCome) {
    struct Case {
        int32_t day, month, year, age;
    } cases[] = {
        {31, 7, 1998, 19},  // the day before his birthday
        {1, 8, 1998, 20},   // on it
        {2, 8, 1998, 20},
        {1, 1, 1998, 19},
        {31, 12, 1998, 20},
    };
    // Born 1 August 1978, so the cases show AgeOn comparing the month, then the day, before
    // counting the year.
    const SquadPlayer player{"Tom Example", "Forward", 1, 8, 1978};
    for (const Case& c : cases)
        EXPECT_EQ(AgeOn(player, c.day, c.month, c.year), c.age) << c.day << "." << c.month << "." << c.year;
}

// The rules a look keeps whatever page the player is on.
void ExpectLookFitsTheAge(const SquadLook& look, const Face& face, const std::string& who) {
    SCOPED_TRACE(who + ", " + std::to_string(look.age));
    // Under thirty: no grey in the shade or the painted hair, no bald style and at most a slight
    // recession.
    if (look.age < 30) {
        EXPECT_NE(look.shade, SHADE_FLECKED);
        EXPECT_NE(look.shade, SHADE_GREY);
        EXPECT_FALSE(Greyish(face.hair)) << "hair " << face.hair.r << " " << face.hair.g << " " << face.hair.b;
        EXPECT_NE(look.style, P_BALD);
        EXPECT_NE(face.style, P_BALD);
        EXPECT_LE(look.recede, 0.3f);
    }
    if (look.age < 20) {
        EXPECT_EQ(look.facial, FACE_CLEAN);
        EXPECT_EQ(look.recede, 0.0f);
    }
    // This rule is checked at every age.
    if (look.style == P_LONG || look.style == P_MULLET) {
        EXPECT_NE(look.facial, FACE_BEARD);
    }
    // SquadFace must carry the chosen facial hair and recession over unchanged.
    EXPECT_EQ(face.facial, look.facial);
    EXPECT_EQ(face.recede, look.recede);
}

TEST(SquadPortraits, EveryPlayerLooksHisAgeAndEveryKeeperWearsTheJersey) {
    const std::vector<SquadPlayer> squad = ReadSquad(TEXT_DIR);
    ASSERT_EQ(squad.size(), static_cast<size_t>(SQUAD_SIZE));
    for (int32_t page = 0; page < SQUAD_SIZE; ++page) {
        const SquadLook look = ChooseSquadLook(squad[page], page);
        // Every look is chosen for the player's age on 1 August 1998.
        EXPECT_EQ(look.age, AgeOn(squad[page], 1, 8, 1998));
        ExpectLookFitsTheAge(look, SquadFace(look, page), squad[page].name);
        // The jersey follows the position string exactly, so only "Goalkeeper" gets it.
        EXPECT_EQ(look.outfit == OUTFIT_KEEPER_JERSEY, squad[page].position == "Goalkeeper") << squad[page].name;
    }
}

// Any age on any page, not only the squad of today: the choice follows the date of birth.
TEST(SquadPortraits, EveryAgeOnEveryPageKeepsTheRules) {
    for (int32_t year = 1960; year <= 1982; ++year) {
        for (int32_t page = 0; page < 40; ++page) {
            // Pages where page % 5 is zero (0, 5, 10, ...) are keepers; 23 years by 40 pages tests
            // 920 looks.
            const SquadPlayer player{"Tom Example", page % 5 ? "Defender" : "Goalkeeper", 15, 6, year};
            const SquadLook look = ChooseSquadLook(player, page);
            ExpectLookFitsTheAge(look, SquadFace(look, page), "born " + std::to_string(year) + ", page " + std::to_string(page));
            EXPECT_EQ(look.outfit, page % 5 ? OUTFIT_HOME_SHIRT : OUTFIT_KEEPER_JERSEY);
        }
    }
}

// The chest below the badge's side: green for the keeper, royal blue for the rest.
TEST(SquadPortraits, TheKeepersJerseyIsPaintedGreen) {
    // Only the age is set here; every other field keeps its default.
    SquadLook look;
    look.age = 25;
    const Canvas backdrop = PortraitBackdrop(0);
    struct Case {
        Outfit outfit;
        bool green;
    } cases[] = {{OUTFIT_KEEPER_JERSEY, true}, {OUTFIT_HOME_SHIRT, false}};
    for (const Case& c : cases) {
        const Canvas portrait = PaintPortrait(SquadFace(look, 0), c.outfit, backdrop, 7000);
        float r = 0, g = 0, b = 0;
        // Sums a 30 by 30 block of 900 pixels; because only the order of the three channel totals
        // is compared, no average is needed.
        for (int32_t y = 360; y < 390; ++y)
            for (int32_t x = 90; x < 120; ++x) {
                const Colour pixel = At(portrait, x, y);
                r += pixel.r;
                g += pixel.g;
                b += pixel.b;
            }
        SCOPED_TRACE(c.green ? "keeper" : "outfield");
        // Each outfit must have exactly one leading channel: green for the keeper, blue for the
        // home shirt.
        EXPECT_EQ(g > b && g > r, c.green);
        EXPECT_EQ(b > g && b > r, !c.green);
    }
}

}  // namespace
