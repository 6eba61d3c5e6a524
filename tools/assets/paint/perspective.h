// A camera standing on or beside a pitch. Points are given in pitch coordinates: (x, y) on the
// grass in metres and a height above it. The camera looks level along its heading; the
// horizon row stands for a tilt, which is how photographs of football are framed.
#pragma once

#include <vector>

#include "tools/assets/paint/raster.h"

struct PitchCamera {
    float centreX = 400.0f;  // screen column of the line of sight
    float horizon = 200.0f;  // screen row of the horizon
    float focal = 700.0f;    // pixels per metre at one metre away
    float height = 6.0f;     // eye height above the grass, metres
    float x = 0.0f, y = 0.0f;  // where the camera stands, pitch coordinates
    float heading = 0.0f;    // direction of view in the pitch plane, radians from +x toward +y
    // Columns added on each side of the picture proper when the view is widened sideways (the
    // line of sight, centreX, already counts them): what lies only there is painted without
    // changing the picture proper.
    float margin = 0.0f;
};

struct Point3 {
    float x = 0.0f, y = 0.0f, h = 0.0f;  // pitch coordinates and height
};

// Distance along the line of sight; at or below zero the point is behind the camera.
float DepthOf(const PitchCamera& camera, Point3 p);
Vec2 Project(const PitchCamera& camera, Point3 p);
// Pixels per metre at the depth of p.
float ScaleAt(const PitchCamera& camera, Point3 p);
// The pitch point under a screen pixel and its depth; false at or above the horizon.
bool GroundAt(const PitchCamera& camera, float sx, float sy, float& x, float& y, float& depth);
// A flat polygon in the world, clipped against the camera's near plane, as a screen contour.
Contour ProjectPolygon(const PitchCamera& camera, const std::vector<Point3>& points);
