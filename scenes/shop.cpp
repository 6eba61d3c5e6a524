// The shop scene: four 700 x 416 pictures, one per page, each loaded into the one shop buffer
// when its page comes up.
#include "scenes/shop.h"

#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/ramps.h"
#include "draw/sprites.h"
#include "media/bitmaps.h"
#include "scenes/page_frame.h"
#include "scenes/page_prompt.h"

namespace {

constexpr int32_t SHOP_PAGES = 4;
constexpr const char* SHOP_PICTURES[SHOP_PAGES] = {"SHOPPIC", "MERCH", "MERCH2", "SHOPINFO"};

}  // namespace

void ShopStep(int32_t first) {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    if (!first && !s.SpaceRequest.load()) return;
    s.SpaceRequest = 0;
    s.ScenePage = first ? 0 : (s.ScenePage + 1) % SHOP_PAGES;

    // The shop picture lets the panel through its key colour, so the panel is drawn afresh
    // under it; the other pictures are opaque and cover whatever was there.
    const int32_t page = s.ScenePage;
    if (page == 0) FillPagePanel();
    LoadBitmapResource(s.ModuleInstance, s.ShopPicImage, SHOPPIC_WIDTH, SHOPPIC_HEIGHT, SHOP_PICTURES[page], 0);
    const PageBox& box = SHOP_PICTURE_BOX;
    BlitImage(s.ShopPicImage, box.x, box.y, box.w, box.h, page == 0 ? 1 : 0);

    if (first) {
        PresentFrame(0, h, 0, w, 1);
        DrawEntryPrompt();
        return;
    }
    PresentLaterPage(1);
}

void SetUpShop() {
    DrawPageBackground();
    FillPagePanel();
    ShopStep(1);
}
