// Drawings of the club's merchandise, each fitted into a box centred on (cx, cy) about 130 x 120
// pixels at scale 1. Shared by the shop front's window display and the merchandise pages.
#pragma once

#include "tools/assets/paint/canvas.h"
#include "tools/assets/paint/raster.h"

enum class ShirtKit { Home, Away };

void DrawShirt(Canvas& canvas, float cx, float cy, float scale, ShirtKit kit);
void DrawShorts(Canvas& canvas, float cx, float cy, float scale);
void DrawSocks(Canvas& canvas, float cx, float cy, float scale);
void DrawScarf(Canvas& canvas, float cx, float cy, float scale);
void DrawBobbleHat(Canvas& canvas, float cx, float cy, float scale);
// Book, video and programme covers carry lettering, drawn later on the finished picture: these
// return nothing more than the painted cover; the caller letters it.
void DrawBookCover(Canvas& canvas, float cx, float cy, float scale);
void DrawVideoCase(Canvas& canvas, float cx, float cy, float scale);
void DrawProgramme(Canvas& canvas, float cx, float cy, float scale);
