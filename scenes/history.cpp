#include "scenes/history.h"

void HistoryStep(int32_t) {}
