#include "scenes/squad.h"

void SquadStep(int32_t) {}
