#include "scenes/shop.h"

void ShopStep(int32_t) {}
