// The squad portraits: who each player is (from the squad text) and the look chosen for him,
// kept as a record so that the choice can be checked apart from the painting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assets/scenes/portrait.h"

struct SquadPlayer {
    std::string name, position;
    int32_t day = 0, month = 0, year = 0;  // date of birth, four-digit year
};

enum HairShade : int32_t {
    SHADE_BLACK,
    SHADE_DARK_BROWN,
    SHADE_BROWN,
    SHADE_LIGHT_BROWN,
    SHADE_FAIR,
    SHADE_GINGER,
    SHADE_FLECKED,  // dark, going grey at the temples
    SHADE_GREY,
    SHADE_COUNT
};

// What the portrait of one player shows, chosen from his age and position.
struct SquadLook {
    int32_t age = 0;  // on the day the photographs were taken, before the 1998/99 season
    int32_t skin = 0; // a tone from fair (0) to dark (6)
    HairShade shade = SHADE_BLACK;
    PortraitHair style = P_CROP;
    float recede = 0;  // 0 a full hairline, 1 well back at the temples
    FacialHair facial = FACE_CLEAN;
    Outfit outfit = OUTFIT_HOME_SHIRT;
};

// The players of SQUADDATA.txt in textDir, in page order; empty when the file cannot be read
// or an entry is not name, position, "D.O.B. d.m.yy", biography.
std::vector<SquadPlayer> ReadSquad(const std::string& textDir);
int32_t AgeOn(const SquadPlayer& player, int32_t day, int32_t month, int32_t year);
SquadLook ChooseSquadLook(const SquadPlayer& player, int32_t page);
Colour HairShadeColour(HairShade shade);
// The face painted for a look: the look's hair, and skin, eyes and proportions of his own.
Face SquadFace(const SquadLook& look, int32_t page);
