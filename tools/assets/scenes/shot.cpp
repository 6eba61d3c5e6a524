/*
 * Builds a match photograph in stages on a Shot, which carries the canvas, camera, climate and
 * seed. BeginShot must run first because it creates the canvas and climate that every later call
 * reads. It paints the sky, the pitch and an optional stand. PlaceFigure turns pitch positions
 * into screen figures, DrawPlayers and DrawBallAt lay shadows before bodies, and AddSnowfall
 * overlays flakes. FinishShot then vignettes, adds grain and converts the result to an RgbImage.
 * Each stage offsets the seed by its own constant, so no two stages share a random pattern.
 */
#include "tools/assets/scenes/shot.h"

#include <algorithm>
#include <cmath>

#include "tools/assets/paint/filter.h"
#include "tools/assets/paint/noise.h"
#include "tools/assets/paint/rng.h"

Shot BeginShot(int32_t width, int32_t height, const PitchCamera& camera, Weather weather, const StandStyle* style,
               uint32_t seed) {
    Shot shot;
    shot.canvas = MakeCanvas(width, height, Colour{});
    shot.camera = camera;
    shot.climate = MakeClimate(weather);
    shot.seed = seed;
    PaintSky(shot.canvas, camera, shot.climate, seed);
    PaintPitch(shot.canvas, camera, shot.climate, seed + 1);
    if (style) PaintStadium(shot.canvas, camera, shot.climate, *style, seed + 2);
    if (weather == WEATHER_SNOW)
        // Falling snow veils everything beyond the near touchline.
        for (int32_t y = 0; y < shot.canvas.height; ++y) {
            // The veil is 0.4 at and above the horizon, 0.2 at 60 rows below it, and 0 from 120
            // rows below.
            float veil = 0.4f * std::clamp((camera.horizon + 60.0f - y) / 120.0f + 0.5f, 0.0f, 1.0f);
            for (int32_t x = 0; x < shot.canvas.width; ++x) At(shot.canvas, x, y) = Mix(At(shot.canvas, x, y), shot.climate.haze, veil);
        }
    return shot;
}

Figure PlaceFigure(const Shot& shot, float x, float y, float h, const Pose& pose, const Kit& kit, const Look& look,
                   int32_t facing, View view) {
    Figure f;
    Point3 foot{x, y, 0.0f};
    float scale = ScaleAt(shot.camera, foot);
    f.ground = Project(shot.camera, foot);
    // Every figure is 1.82 world units tall, and h raises it off the ground by the same scale.
    f.height = 1.82f * scale;
    f.lift = h * scale;
    f.pose = pose;
    f.kit = kit;
    f.look = look;
    f.facing = facing;
    f.view = view;
    return f;
}

void DrawPlayers(Shot& shot, std::vector<Figure> figures) {
    Mask mask = MakeMask(shot.canvas.width, shot.canvas.height);
    const Climate& c = shot.climate;
    // All shadows are gathered into one mask, which is blurred and applied before any body is
    // drawn, so shadows lie under the players.
    for (const Figure& f : figures) MaskFigureShadow(mask, f, c.shadowX, c.shadowY);
    if (c.weather == WEATHER_NIGHT || c.floodlights)
        // Under floodlights every player throws a shadow toward each corner.
        for (const Figure& f : figures) MaskFigureShadow(mask, f, -c.shadowX, c.shadowY * 0.8f);
    float blur = 0.0f;
    // The blur follows the tallest figure at 2% of its height, at least 1 pixel; a figure 150
    // pixels tall gives 3.
    for (const Figure& f : figures) blur = std::max(blur, f.height * 0.02f);
    BlurMask(mask, std::max(1.0f, blur));
    ApplyShadow(shot.canvas, mask, Colour{0.35f, 0.38f, 0.45f}, c.shadowStrength * 1.6f);
    // figures is a copy, so sorting leaves the caller's order alone. Lower figures on screen are
    // nearer, so they are drawn last, and ties keep the order given.
    std::stable_sort(figures.begin(), figures.end(), [](const Figure& a, const Figure& b) { return a.ground.y < b.ground.y; });
    for (const Figure& f : figures) DrawFigure(shot.canvas, f, c.light);
}

void DrawBallAt(Shot& shot, Point3 at, float spin, Vec2 streak, Colour leather, float enlarge) {
    float scale = ScaleAt(shot.camera, at);
    float r = 0.11f * scale * enlarge;
    Vec2 ground = Project(shot.camera, Point3{at.x, at.y, 0.0f});
    Vec2 centre = Project(shot.camera, at);
    // Soft shadow under the ball, fading as it rises.
    float up = ground.y - centre.y;
    Mask mask = MakeMask(shot.canvas.width, shot.canvas.height);
    Vec2 fall{ground.x + up * shot.climate.shadowX, ground.y + up * shot.climate.shadowY};
    MaskEllipse(mask, fall, r * 1.1f, r * 0.45f, 0.0f);
    BlurMask(mask, std::max(1.0f, r * 0.4f));
    // Shadow strength falls linearly with height and bottoms out at 0.2 once up reaches 32r.
    ApplyShadow(shot.canvas, mask, Colour{0.3f, 0.33f, 0.4f}, shot.climate.shadowStrength * std::clamp(1.0f - up / (r * 40.0f), 0.2f, 1.0f));
    // The centre is raised by r so that the given point is the bottom of the ball.
    DrawBall(shot.canvas, Vec2{centre.x, centre.y - r}, r, spin, shot.climate.light, streak, leather);
}

void AddSnowfall(Shot& shot, int32_t flakes) {
    PaintRng rng = SeedRng(shot.seed + 99);
    Canvas near = MakeLayer(shot.canvas.width, shot.canvas.height);
    for (int32_t i = 0; i < flakes; ++i) {
        Vec2 p{NextRange(rng, 0.0f, static_cast<float>(shot.canvas.width)), NextRange(rng, 0.0f, static_cast<float>(shot.canvas.height))};
        float size = NextUnit(rng);
        float r = 0.6f + size * size * 3.2f;
        // Flakes with size above 0.85, about 15% of them, go on the near layer, which is blurred
        // as out of focus; radii run from 0.6 to 3.8 pixels.
        Canvas& target = size > 0.85f ? near : shot.canvas;
        FillEllipse(target, p, r, r * 1.1f, 0.0f, Solid(Colour{0.97f, 0.97f, 1.0f}), 0.5f + 0.5f * size);
    }
    BlurCanvas(near, 2.0f);
    Composite(shot.canvas, near, 0, 0, 0.9f);
}

RgbImage FinishShot(Shot& shot, float vignette) {
    Vignette(shot.canvas, vignette, shot.camera.margin);
    AddGrain(shot.canvas, 0.035f, shot.seed + 7);
    return ToRgbImage(shot.canvas, true);
}
