// Putting a photograph together: the stage, players standing on the pitch at their real size,
// their shadows, and the finish (grain, vignette) that makes it read as a photograph.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assets/image.h"
#include "tools/assets/scenes/figure.h"
#include "tools/assets/scenes/stage.h"

struct Shot {
    Canvas canvas;
    PitchCamera camera;
    Climate climate;
    uint32_t seed = 0;
};

// Sky, grass and (unless style is null) the stands.
Shot BeginShot(int32_t width, int32_t height, const PitchCamera& camera, Weather weather, const StandStyle* style,
               uint32_t seed);
// A player whose lowest foot is at the pitch point (x, y), lifted h metres.
Figure PlaceFigure(const Shot& shot, float x, float y, float h, const Pose& pose, const Kit& kit, const Look& look,
                   int32_t facing, View view);
// Shadows for all, then the figures far to near.
void DrawPlayers(Shot& shot, std::vector<Figure> figures);
// The ball at a pitch point and height, with its shadow on the grass; enlarge > 1 keeps a far
// ball readable in a small picture.
void DrawBallAt(Shot& shot, Point3 at, float spin, Vec2 streak, Colour leather = Colour{0.95f, 0.95f, 0.93f},
                float enlarge = 1.0f);
// Falling snow over the whole picture.
void AddSnowfall(Shot& shot, int32_t flakes);
RgbImage FinishShot(Shot& shot, float vignette);
