// The club's graphic design: badge, ball, strips, menu bar, quiz banners, shop pages, history.
#pragma once

#include <string>
#include <vector>

#include "tools/assets/image.h"

RgbImage RenderBadge();
RgbImage RenderBallAnim();
RgbImage RenderEscMess();
RgbImage RenderMenu();
RgbImage RenderQuizBanner();
RgbImage RenderQuizType();
RgbImage RenderShopPic();
RgbImage RenderMerch();
RgbImage RenderMerch2();
RgbImage RenderShopInfo();
// Seven scrapbook pages; the paragraphs come from HISTORY.md in textDir.
std::vector<RgbImage> RenderHistory(const std::string& textDir);
