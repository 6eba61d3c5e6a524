// What the page scenes set up alike: the backdrop with the menu bar, the panel the page stands
// on, the page font, and the animation that supplies the pages. The page frame also knows a
// page's geometry: its panels and the boxes of its pictures are written here once, and the
// scenes ask for them.
#pragma once

#include <cstdint>

#include "core/saver_state.h"
#include "draw/picture.h"
#include "draw/sprites.h"

// A picture's box on the logical 800 x 600 canvas.
struct PageBox {
    int32_t x, y, w, h;
};

inline constexpr PageBox HISTORY_PAGE_BOX{30, 30, 740, 460};
inline constexpr PageBox PORTRAIT_BOX{40, 40, 310, 400};
inline constexpr PageBox STAFF_BOX{40, 40, STAFF_WIDTH, STAFF_HEIGHT};
inline constexpr PageBox SHOP_PICTURE_BOX{50, 51, SHOPPIC_WIDTH, SHOPPIC_HEIGHT};
inline constexpr PageBox PENALTY_BOX{241, 66, PENALTY_WIDTH, PENALTY_HEIGHT};
inline constexpr PageBox QUIZ_BANNER_BOX{68, 55, QUIZBANNER_WIDTH, QUIZBANNER_HEIGHT};
inline constexpr PageBox SQUAD_BALL_BOX{678, 400, BALL_FRAME_SIZE, BALL_FRAME_SIZE};

// The physical rectangle a picture of the box covers.
PictureArea PagePictureArea(const PageBox& box);
// The textured panel the squad and shop pages stand on, in physical pixels.
PictureArea PagePanel();
// The panel of the quiz's penalty screen: an inverted T, its upper 62% only in the middle 48%.
PictureArea PenaltyPanel();

// The backdrop ramp and the menu bar over the whole frame, shown with the dissolve.
void DrawPageBackground();
void FillPagePanel();
// The squad and quiz pages write with the title font on the memory DC.
void SelectPageFont();
// Opens the named animation with its frames drawn in the box whose corner is (originX, originY)
// (the animation's own size).
void StartSceneAnimation(const char* name, int32_t originX, int32_t originY);
