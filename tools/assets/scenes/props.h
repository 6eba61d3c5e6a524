// The things around the players: the corner flag, the tunnel, the cup, flying turf, rain,
// confetti, and lettering on banners.
#pragma once

#include <cstdint>
#include <string>

#include "tools/assets/paint/canvas.h"
#include "tools/assets/paint/light.h"
#include "tools/assets/paint/perspective.h"
#include "tools/assets/scenes/stage.h"

void DrawCornerFlag(Canvas& canvas, const PitchCamera& camera, float x, float y, const Climate& climate);
// A tunnel mouth in the front of the stand on the y = 0 side, centred on x.
void DrawTunnel(Canvas& canvas, const PitchCamera& camera, float x, const Climate& climate);
// The club's cup: base at the given point, size pixels tall.
void DrawCup(Canvas& canvas, Vec2 base, float size, const Light& light);
// Clods of turf and spray thrown from a point toward (dx, dy).
void DrawSpray(Canvas& canvas, Vec2 from, Vec2 toward, float size, uint32_t seed);
void AddRain(Canvas& canvas, int32_t drops, uint32_t seed);
void AddConfetti(Canvas& canvas, int32_t pieces, uint32_t seed);
// Latin-1 lettering in a colour, centred on centre, cap height about size pixels.
void DrawLettering(Canvas& canvas, Vec2 centre, float size, const std::string& text, Colour colour, bool bold);
