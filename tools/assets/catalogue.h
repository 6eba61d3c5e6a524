// Every picture and animation the saver names, with the painter that makes it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/assets/image.h"
#include "tools/assets/quantise.h"

struct PictureJob {
    std::string name;
    int32_t width, height;
    std::function<RgbImage()> render;
    // A still that an animation starts from is dithered as the animations are, so the change
    // from one to the other is seamless.
    Dither dither = Dither::Diffused;
    // Pictures added after the palette was settled (the photographs' side strips) are quantised
    // to it without changing it, so the pictures it was made for stay as they were.
    bool shapesPalette = true;
};

// Animation frames are dithered in place (Dither::Ordered).
struct AnimationJob {
    std::string name;
    int32_t width, height, frames;
    uint32_t speedMs;
    std::function<std::vector<RgbImage>()> render;
};

// The text files embedded byte for byte.
extern const char* const TEXT_RESOURCES[6];

std::vector<PictureJob> PictureCatalogue();
// textDir holds the texts the painters quote (the history pages).
std::vector<AnimationJob> AnimationCatalogue(const std::string& textDir);
