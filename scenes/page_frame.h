// What the page scenes set up alike: the backdrop with the menu bar, the panel the page stands
// on, the page font, and the animation that supplies the pages.
#pragma once

#include <cstdint>

// The backdrop ramp and the menu bar over the whole frame, shown with the dissolve.
void DrawPageBackground();
void FillPagePanel();
// The squad and quiz pages write with the title font on the memory DC.
void SelectPageFont();
// Opens the named animation with its frames drawn at (originX, originY) of the canvas.
void StartSceneAnimation(const char* name, int32_t originX, int32_t originY);
