// The shop scene: four pictures of the club shop, turned with Space.
#pragma once

#include <cstdint>

void ShopStep(int32_t first);
// The page background and its panel, then the first picture.
void SetUpShop();
