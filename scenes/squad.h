// The squad scene: one page per player, then the staff page, a football spinning beside them.
#pragma once

#include <cstdint>

constexpr uint32_t SQUAD_STEP_MS = 80;

void SquadStep(int32_t first);
