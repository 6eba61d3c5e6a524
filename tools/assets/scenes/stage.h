// The stage every football picture is set on: sky and weather, the grass with its markings,
// the stands and their crowd, the goals, and the ball.
#pragma once

#include <cstdint>

#include "tools/assets/paint/canvas.h"
#include "tools/assets/paint/light.h"
#include "tools/assets/paint/perspective.h"
#include "tools/assets/paint/raster.h"

enum Weather : int32_t { WEATHER_DAY, WEATHER_SUNNY, WEATHER_OVERCAST, WEATHER_NIGHT, WEATHER_SNOW, WEATHER_DUSK };

struct Climate {
    Weather weather = WEATHER_DAY;
    Colour skyTop, skyHorizon, haze;
    Colour grass;           // the lighter of the two mown shades
    Light light;            // for players and the ball
    float shadowX = 0.5f, shadowY = 0.18f;  // cast shadow per pixel of height
    float shadowStrength = 0.45f;
    bool floodlights = false;
};

Climate MakeClimate(Weather weather);

// Pitch 105 x 68 m: x along its length, y across; the goals are at x = 0 and x = 105.
constexpr float PITCH_LENGTH = 105.0f, PITCH_WIDTH = 68.0f;

void PaintSky(Canvas& canvas, const PitchCamera& camera, const Climate& climate, uint32_t seed);
// Grass over every pixel below the horizon, mown stripes and white lines in perspective.
void PaintPitch(Canvas& canvas, const PitchCamera& camera, const Climate& climate, uint32_t seed);

struct StandStyle {
    float homeShare = 0.7f;    // fraction of the crowd in the club's blue and white
    float density = 1.0f;      // fraction of seats taken
    bool roof = true;
    bool pylons = true;
};
// Hoardings, stands, crowd, roof and floodlight pylons around the pitch, far side first.
void PaintStadium(Canvas& canvas, const PitchCamera& camera, const Climate& climate, const StandStyle& style,
                  uint32_t seed);

// A crowd seen close: rows of people filling [top, bottom) of the picture, people about
// size pixels tall in the front row.
void PaintCloseCrowd(Canvas& canvas, float top, float bottom, float size, const Climate& climate,
                     float homeShare, uint32_t seed);

struct NetDent {
    float y = 34.0f, h = 1.2f;  // where the ball pushes the net (across, height), metres
    float depth = 0.0f;         // how far it is pushed back, metres
};
// The goal on the goal line at x = goalX (0 or 105), net stretching away from the pitch.
void DrawGoal(Canvas& canvas, const PitchCamera& camera, float goalX, const Climate& climate, const NetDent& dent);

// A panelled ball: spin turns its pattern; a streak of (dx, dy) pixels shows its flight.
void DrawBall(Canvas& canvas, Vec2 centre, float radius, float spin, const Light& light, Vec2 streak,
              Colour leather = Colour{0.95f, 0.95f, 0.93f});
