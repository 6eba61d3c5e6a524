#include "scenes/records.h"

void RecordsStep(int32_t) {}
