// The squad scene: one page per player, then the staff page, a football spinning beside them.
#pragma once

#include <cstdint>

constexpr uint32_t SQUAD_STEP_MS = 80;

void SquadStep(int32_t first);
void SquadStep(int32_t first);
// The page, the badge and the ball, the squad animation, then the first player.
void SetUpSquad();

// The badge on the squad pages, in physical pixels: a square sized from the type width, centred
// in the strip between the text panel and the right edge of the page's panel, so that on no
// shape of screen its ribbon reaches past either.
struct SquadBadgePlace {
    int32_t x, y, size;
};
SquadBadgePlace SquadBadge();
void DrawSquadBadge();
