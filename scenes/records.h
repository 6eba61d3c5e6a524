// The records pages: fixtures, league record, top scorers and managers, turned with Space.
#pragma once

#include <cstdint>

void RecordsStep(int32_t first);
void RecordsStep(int32_t first);
// White text on the page background, then the first page.
void SetUpRecords();
// A page's title, drawn in the title font over its panel.
const char* RecordsPageTitle(int32_t page);
