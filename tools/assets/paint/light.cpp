/*
 * Turns a light direction and a surface normal into a colour: MakeLight normalises the direction,
 * Lit adds ambient, diffuse and a rim factor and then a highlight, and LitShader wraps Lit as a
 * Shader for the fill calls.
 */
#include "tools/assets/paint/light.h"

#include <algorithm>
#include <cmath>

Light MakeLight(float x, float y, float z, Colour key, Colour ambient, float shine) {
    float l = std::sqrt(x * x + y * y + z * z);
    Light light;
    light.x = x / l;
    light.y = y / l;
    light.z = z / l;
    light.key = key;
    light.ambient = ambient;
    // gloss is not set here and keeps the struct's default.
    light.shine = shine;
    return light;
}

Colour Lit(Colour base, const ShadePoint& p, const Light& light) {
    float diffuse = std::max(0.0f, p.nx * light.x + p.ny * light.y + p.nz * light.z);
    // Half-vector against a viewer straight ahead.
    float hx = light.x, hy = light.y, hz = light.z + 1.0f;
    float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    float specular = std::max(0.0f, (p.nx * hx + p.ny * hy + p.nz * hz) / hl);
    specular = std::pow(specular, light.gloss) * light.shine;
    // Rim darkening keeps round shapes from looking flat at their edges.
    float rim = 0.75f + 0.25f * p.nz;
    Colour c = base * (light.ambient + light.key * diffuse) * rim;
    // The highlight is added after the ambient and rim scaling, so it is not dimmed at the edges.
    return c + light.key * specular;
}

Shader LitShader(Colour base, const Light& light) {
    return [base, light](const ShadePoint& p) { return Lit(base, p, light); };
}
