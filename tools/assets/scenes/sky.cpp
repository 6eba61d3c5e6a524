/*
 * Works out the colours, light and shadow settings for each kind of weather, and paints the sky
 * band of a picture from them. MakeClimate fills a Climate from a Weather value. PaintSky then
 * reads that Climate's weather, sky colours and a PitchCamera's horizon, focal and margin to shade
 * every pixel above the horizon. It blends a vertical gradient, adds noise clouds in day, sunny,
 * overcast and dusk weather, and adds a glow near the horizon at night. Snow and night skies have
 * no clouds.
 */
#include <algorithm>
#include <cmath>

#include "tools/assets/paint/noise.h"
#include "tools/assets/scenes/stage.h"

// Day sets no shadowStrength and no floodlights, so it keeps whatever Climate's defaults hold.
// Night, snow and dusk turn floodlights on, which the stadium painter reads to light pylons and
// roof lamps.
Climate MakeClimate(Weather weather) {
    Climate c;
    c.weather = weather;
    switch (weather) {
    case WEATHER_DAY:
        c.skyTop = Rgb255(70, 120, 200);
        c.skyHorizon = Rgb255(190, 210, 230);
        c.haze = Rgb255(170, 190, 200);
        c.grass = Rgb255(70, 140, 55);
        c.light = MakeLight(-0.5f, -0.7f, 0.6f, Colour{1.0f, 0.97f, 0.92f}, Colour{0.42f, 0.45f, 0.52f}, 0.25f);
        c.shadowX = 0.55f;
        c.shadowY = 0.16f;
        break;
    case WEATHER_SUNNY:
        c.skyTop = Rgb255(50, 110, 210);
        c.skyHorizon = Rgb255(220, 215, 190);
        c.haze = Rgb255(210, 200, 170);
        c.grass = Rgb255(86, 152, 50);
        c.light = MakeLight(0.7f, -0.45f, 0.55f, Colour{1.15f, 1.02f, 0.82f}, Colour{0.36f, 0.4f, 0.52f}, 0.35f);
        // Sunny is the only case with a negative shadowX, so its shadows fall the opposite way
        // across the picture.
        c.shadowX = -1.1f;
        c.shadowY = 0.22f;
        c.shadowStrength = 0.55f;
        break;
    case WEATHER_OVERCAST:
        c.skyTop = Rgb255(130, 138, 150);
        c.skyHorizon = Rgb255(200, 202, 205);
        c.haze = Rgb255(170, 175, 178);
        c.grass = Rgb255(68, 125, 58);
        c.light = MakeLight(-0.2f, -0.9f, 0.5f, Colour{0.8f, 0.8f, 0.82f}, Colour{0.55f, 0.56f, 0.6f}, 0.12f);
        c.shadowX = 0.1f;
        c.shadowY = 0.06f;
        c.shadowStrength = 0.3f;
        break;
    case WEATHER_NIGHT:
        c.skyTop = Rgb255(4, 6, 16);
        c.skyHorizon = Rgb255(22, 28, 52);
        c.haze = Rgb255(40, 48, 60);
        c.grass = Rgb255(62, 138, 60);
        c.light = MakeLight(0.1f, -0.8f, 0.6f, Colour{1.05f, 1.05f, 1.1f}, Colour{0.3f, 0.32f, 0.42f}, 0.4f);
        c.shadowX = 0.5f;
        c.shadowY = 0.12f;
        c.shadowStrength = 0.3f;
        c.floodlights = true;
        break;
    case WEATHER_SNOW:
        c.skyTop = Rgb255(140, 145, 155);
        c.skyHorizon = Rgb255(215, 218, 224);
        c.haze = Rgb255(210, 214, 220);
        // Under snow the "grass" is near white.
        c.grass = Rgb255(226, 230, 238);
        c.light = MakeLight(-0.2f, -0.8f, 0.6f, Colour{0.85f, 0.87f, 0.92f}, Colour{0.55f, 0.58f, 0.66f}, 0.15f);
        c.shadowX = 0.15f;
        c.shadowY = 0.08f;
        c.shadowStrength = 0.25f;
        c.floodlights = true;
        break;
    case WEATHER_DUSK:
        c.skyTop = Rgb255(30, 40, 90);
        c.skyHorizon = Rgb255(235, 130, 70);
        c.haze = Rgb255(150, 110, 100);
        c.grass = Rgb255(64, 124, 56);
        c.light = MakeLight(-0.4f, -0.7f, 0.6f, Colour{1.0f, 0.9f, 0.85f}, Colour{0.34f, 0.34f, 0.45f}, 0.3f);
        c.shadowX = 0.4f;
        c.shadowY = 0.12f;
        c.shadowStrength = 0.35f;
        c.floodlights = true;
        break;
    }
    return c;
}

void PaintSky(Canvas& canvas, const PitchCamera& camera, const Climate& climate, uint32_t seed) {
    // A long lens sees only a sliver of sky; stretch the gradient over what is in the frame.
    float top = camera.horizon - std::min(0.9f * camera.focal, std::max(camera.horizon, 150.0f) * 1.3f);
    bool clouds = climate.weather == WEATHER_DAY || climate.weather == WEATHER_SUNNY ||
                  climate.weather == WEATHER_OVERCAST || climate.weather == WEATHER_DUSK;
    // The grass is painted over everything below the horizon.
    int32_t bottom = std::clamp(static_cast<int32_t>(camera.horizon) + 2, 0, canvas.height);
    ShadeRect(canvas, 0, 0, canvas.width, bottom, [&](int32_t x, int32_t y) {
        // t goes from 0 at the gradient's top to 1 at the horizon. Example: horizon 300 and focal
        // 1000 give top = 300 − min(900, 390) = −90. The first row then has t ≈ 0.23 and a mix of
        // only 0.053 toward the horizon colour, because t is squared.
        float t = std::clamp((y - top) / (camera.horizon - top), 0.0f, 1.0f);
        Colour c = Mix(climate.skyTop, climate.skyHorizon, t * t);
        if (clouds) {
            // Clouds flatten toward the horizon, as they lie on a plane above us.
            float squash = 1.0f / (0.15f + t);
            const float px = x - camera.margin;  // the clouds stay where they are in a widened view
            float n = FractalNoise(px * 0.004f, y * 0.004f * squash + 3.0f, seed, 4);
            float cover = climate.weather == WEATHER_OVERCAST ? 0.3f : 0.5f;
            // Noise above the cover level becomes cloud, ramping three times as fast. With cover
            // 0.5, n = 0.6 gives 0.3, and n ≥ 0.83 gives full cloud. Overcast's lower cover of 0.3
            // fills more of the sky.
            float cloud = std::clamp((n - cover) * 3.0f, 0.0f, 1.0f);
            Colour lit = climate.weather == WEATHER_DUSK ? Rgb255(240, 170, 140) : Colour{0.97f, 0.97f, 0.98f};
            Colour shade = climate.weather == WEATHER_OVERCAST ? Rgb255(150, 152, 160) : Rgb255(185, 190, 205);
            // Clear pixels return before the second noise sample is taken.
            if (cloud <= 0.0f) return c;
            float under = FractalNoise(px * 0.004f + 0.6f, y * 0.004f * squash + 3.2f, seed, 2);
            // The second noise picks lit or shaded cloud: under ≤ 0.25 is fully lit, ≥ 0.875 fully
            // shaded. The cloud never covers more than 85% of the sky colour.
            c = Mix(c, Mix(lit, shade, std::clamp(under * 1.6f - 0.4f, 0.0f, 1.0f)), cloud * 0.85f);
        }
        if (climate.weather == WEATHER_NIGHT) {
            // The glow is 1 at the horizon and about 0.37 at 120 pixels above it.
            float glow = std::exp(-(camera.horizon - y) / 120.0f);
            c = c + Rgb255(40, 44, 60) * glow;
        }
        return c;
    });
}
