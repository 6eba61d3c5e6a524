// A footballer drawn from a jointed pose: tapered, lit limbs, the kit over them, a head with
// hair. Angles are in radians from straight down, positive toward the way the figure faces.
#pragma once

#include <cstdint>

#include "tools/assets/paint/canvas.h"
#include "tools/assets/paint/light.h"
#include "tools/assets/paint/raster.h"

struct Kit {
    Colour shirt, sleeves, shorts, socks, boots;
    Colour trim;            // collar and cuffs
    bool longSleeves = false;
    bool gloves = false;    // goalkeepers
    Colour glove;
    int32_t number = 0;     // drawn on the back when seen from behind; 0 for none
};

enum HairStyle : int32_t { HAIR_CROP, HAIR_SHAVED, HAIR_CURLY, HAIR_LONG, HAIR_BALD, HAIR_FRINGE };

struct Look {
    Colour skin, hair;
    HairStyle hairStyle = HAIR_CROP;
    float build = 1.0f;     // width of the frame, about 0.9 to 1.15
};

enum View : int32_t { VIEW_SIDE, VIEW_FRONT, VIEW_BACK };

// Limb index 0 is the near one in a side view (the right-hand one on screen in the others).
struct Pose {
    float lean = 0.0f, head = 0.0f;
    float thigh[2] = {0.0f, 0.0f}, shin[2] = {0.0f, 0.0f}, foot[2] = {1.45f, 1.45f};
    float upper[2] = {-0.15f, 0.15f}, fore[2] = {0.2f, 0.3f};
    // Seen from the front or behind, a leg swung toward or away from the viewer looks shorter.
    float tuck[2] = {0.0f, 0.0f};
};

struct Figure {
    Vec2 ground;            // the point on the grass under the lowest foot
    float height = 100.0f;  // standing height in pixels
    float lift = 0.0f;      // pixels off the ground (jumps, dives)
    float roll = 0.0f;      // whole-body turn, radians clockwise (dives, slides)
    int32_t facing = 1;     // +1 right, -1 left
    View view = VIEW_SIDE;
    Pose pose;
    Kit kit;
    Look look;
};

// The joints worked out from the pose, in screen pixels.
struct Skeleton {
    Vec2 hip, neck, head;
    Vec2 hipJoint[2], knee[2], ankle[2], toe[2];
    Vec2 shoulder[2], elbow[2], wrist[2];
};

Skeleton PoseSkeleton(const Figure& figure);
void DrawFigure(Canvas& canvas, const Figure& figure, const Light& light);
// Adds the figure's cast shadow to a mask: (sx, sy) is how far one pixel of height throws the
// shadow across and down the grass.
void MaskFigureShadow(Mask& mask, const Figure& figure, float sx, float sy);

// Blends two poses (for the animations).
Pose MixPose(const Pose& a, const Pose& b, float t);
