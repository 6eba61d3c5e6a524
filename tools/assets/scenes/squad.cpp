// The squad's portraits. Each player's look follows his age: the young ones clean-shaven with
// a full head of hair, a little wear at the temples from the late twenties, grey and baldness
// only from thirty. Within that, skin, hair, eyes and features vary from page to page.
#include "tools/assets/scenes/squad.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>

#include "tools/assets/paint/rng.h"
#include "tools/assets/scenes/scenes.h"

namespace {

// Fair to dark; from TAN on a player's hair is black or near it.
const Colour SKINS[] = {Rgb255(236, 196, 172), Rgb255(230, 188, 160), Rgb255(224, 174, 140), Rgb255(205, 152, 112),
                        Rgb255(168, 116, 80),  Rgb255(122, 80, 55),   Rgb255(88, 58, 42)};
constexpr int32_t TAN = 4;
const Colour IRISES[] = {Rgb255(70, 45, 25), Rgb255(60, 100, 150), Rgb255(80, 110, 70), Rgb255(110, 80, 40), Rgb255(40, 30, 25)};

// A choice from a table of weights.
int32_t Weighted(PaintRng& rng, std::initializer_list<int32_t> weights) {
    int32_t total = 0;
    for (int32_t w : weights) total += w;
    int32_t pick = NextInt(rng, total), index = 0;
    for (int32_t w : weights) {
        if (pick < w) return index;
        pick -= w;
        ++index;
    }
    return index - 1;
}

bool ReadLine(std::ifstream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace

std::vector<SquadPlayer> ReadSquad(const std::string& textDir) {
    std::ifstream in(textDir + "/SQUADDATA.txt", std::ios::binary);
    std::vector<SquadPlayer> squad;
    std::string name, position, born, biography;
    while (ReadLine(in, name) && !name.empty()) {
        SquadPlayer player{name, "", 0, 0, 0};
        int32_t yy = -1;
        char end = 0;
        if (!ReadLine(in, position) || !ReadLine(in, born) || !ReadLine(in, biography) ||
            std::sscanf(born.c_str(), "D.O.B. %d.%d.%d%c", &player.day, &player.month, &yy, &end) != 3 || yy < 0 || yy > 99)
            return {};
        player.position = position;
        // Two-digit years: the squad was born in the twentieth century.
        player.year = 1900 + yy;
        squad.push_back(player);
    }
    return squad;
}

int32_t AgeOn(const SquadPlayer& player, int32_t day, int32_t month, int32_t year) {
    const bool hadBirthday = month > player.month || (month == player.month && day >= player.day);
    return year - player.year - (hadBirthday ? 0 : 1);
}

SquadLook ChooseSquadLook(const SquadPlayer& player, int32_t page) {
    PaintRng rng = SeedRng(5000 + static_cast<uint64_t>(page));
    SquadLook look;
    // The photographs were taken in the summer before the season.
    look.age = AgeOn(player, 1, 8, 1998);
    look.outfit = player.position == "Goalkeeper" ? OUTFIT_KEEPER_JERSEY : OUTFIT_HOME_SHIRT;
    look.skin = Weighted(rng, {3, 4, 4, 2, 1, 1, 1});
    const bool dark = look.skin >= TAN;

    if (dark) {
        look.shade = NextInt(rng, 4) == 0 ? SHADE_DARK_BROWN : SHADE_BLACK;
        const PortraitHair styles[] = {P_CROP, P_SHAVED, P_FLATTOP, P_CURLY};
        look.style = styles[Weighted(rng, {2, 2, 1, 1})];
    } else {
        const HairShade shades[] = {SHADE_BLACK, SHADE_DARK_BROWN, SHADE_BROWN, SHADE_LIGHT_BROWN, SHADE_FAIR, SHADE_GINGER};
        look.shade = shades[Weighted(rng, {2, 3, 3, 2, 2, 1})];
        const PortraitHair styles[] = {P_CROP, P_FRINGE, P_SHAVED, P_CURLY, P_LONG, P_MULLET};
        // Fair hair shaved close would read as a bald head. The mullet had had its day by 1998;
        // only a player who grew it in the eighties keeps one.
        const bool lightHair = look.shade >= SHADE_LIGHT_BROWN;
        look.style = styles[Weighted(rng, {4, 3, lightHair ? 0 : 2, 1, 1, look.age >= 27 ? 1 : 0})];
    }

    // Wear with the years: the hairline first, then grey and the bald head.
    if (look.age >= 30) {
        look.recede = NextRange(rng, 0.35f, 0.8f);
        const bool shortHair = look.style != P_LONG && look.style != P_MULLET;
        if (shortHair && look.shade <= SHADE_BROWN && NextInt(rng, 3) != 0) look.shade = look.age >= 38 ? SHADE_GREY : SHADE_FLECKED;
        if (NextInt(rng, 4) == 0) look.style = P_BALD;
    } else if (look.age >= 26) {
        look.recede = NextRange(rng, 0.0f, 0.3f);
    }

    // Teenagers are clean-shaven; a beard comes later, and never under long hair.
    const bool longHair = look.style == P_LONG || look.style == P_MULLET;
    if (look.age < 20) {
        look.facial = FACE_CLEAN;
    } else if (look.age < 24) {
        look.facial = NextInt(rng, 5) == 0 ? FACE_STUBBLE : FACE_CLEAN;
    } else if (look.age < 30) {
        const FacialHair faces[] = {FACE_CLEAN, FACE_STUBBLE, FACE_BEARD};
        look.facial = faces[Weighted(rng, {3, 2, longHair ? 0 : 1})];
    } else {
        const FacialHair faces[] = {FACE_CLEAN, FACE_STUBBLE, FACE_MOUSTACHE, FACE_BEARD};
        look.facial = faces[Weighted(rng, {2, 1, 1, longHair ? 0 : 1})];
    }
    return look;
}

Colour HairShadeColour(HairShade shade) {
    static const Colour COLOURS[SHADE_COUNT] = {Rgb255(28, 20, 16),  Rgb255(55, 38, 26),   Rgb255(80, 52, 30),
                                                Rgb255(132, 88, 44), Rgb255(216, 176, 96), Rgb255(164, 72, 28),
                                                Rgb255(84, 76, 70),  Rgb255(168, 164, 158)};
    return COLOURS[shade];
}

Face SquadFace(const SquadLook& look, int32_t page) {
    PaintRng rng = SeedRng(5500 + static_cast<uint64_t>(page));
    Face f;
    f.skin = SKINS[look.skin];
    // One player's brown is not quite another's.
    f.hair = HairShadeColour(look.shade) * NextRange(rng, 0.9f, 1.1f);
    f.iris = look.skin >= 3 ? IRISES[NextInt(rng, 2) == 0 ? 0 : 4] : IRISES[NextInt(rng, 5)];
    f.style = look.style;
    f.recede = look.recede;
    f.facial = look.facial;
    f.width = NextRange(rng, 0.9f, 1.1f);
    f.jaw = NextRange(rng, 0.85f, 1.15f);
    f.length = NextRange(rng, 0.93f, 1.07f);
    f.eyeGap = NextRange(rng, 0.9f, 1.1f);
    f.browTilt = NextRange(rng, -0.12f, 0.12f);
    f.browWeight = NextRange(rng, 0.8f, 1.4f);
    f.noseWidth = NextRange(rng, 0.85f, 1.25f);
    f.mouthWidth = NextRange(rng, 0.85f, 1.15f);
    f.smile = NextRange(rng, -0.2f, 1.0f);
    f.neck = NextRange(rng, 0.9f, 1.15f);
    f.shoulders = NextRange(rng, 0.92f, 1.08f);
    f.tilt = NextRange(rng, -0.06f, 0.06f);
    return f;
}

std::vector<RgbImage> RenderSquad(const std::string& textDir) {
    const std::vector<SquadPlayer> squad = ReadSquad(textDir);
    if (squad.size() != static_cast<size_t>(SQUAD_SIZE)) {
        std::fprintf(stderr, "kelvarrow-assets: %s/SQUADDATA.txt does not hold %d players\n", textDir.c_str(), SQUAD_SIZE);
        std::exit(1);
    }
    Canvas backdrops[4] = {PortraitBackdrop(0), PortraitBackdrop(1), PortraitBackdrop(2), PortraitBackdrop(3)};
    std::vector<RgbImage> portraits;
    for (int32_t i = 0; i < SQUAD_SIZE; ++i) {
        const SquadLook look = ChooseSquadLook(squad[i], i);
        portraits.push_back(ToRgbImage(PaintPortrait(SquadFace(look, i), look.outfit, backdrops[i % 4], 7000 + i), true));
    }
    return portraits;
}
