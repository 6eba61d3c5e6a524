// Simple lighting for painted solids: a key light, a fill from below and a touch of shine,
// applied to the normals that round shapes report.
#pragma once

#include "tools/assets/paint/canvas.h"
#include "tools/assets/paint/raster.h"

struct Light {
    float x = -0.5f, y = -0.6f, z = 0.62f;  // toward the light; screen y grows downward
    Colour key{1.0f, 0.98f, 0.94f};
    Colour ambient{0.42f, 0.44f, 0.5f};
    float shine = 0.25f;   // strength of the highlight
    float gloss = 18.0f;   // tightness of the highlight
};

Light MakeLight(float x, float y, float z, Colour key, Colour ambient, float shine);
// The base colour lit at the point's normal.
Colour Lit(Colour base, const ShadePoint& p, const Light& light);
// A shader that lights one colour.
Shader LitShader(Colour base, const Light& light);
