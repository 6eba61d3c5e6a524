// The records pages: fixtures, league record, top scorers and managers, turned with Space.
#pragma once

#include <cstdint>

void RecordsStep(int32_t first);
