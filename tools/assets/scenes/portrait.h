// Head-and-shoulders photographs: a face built from its features, dressed, in front of a
// blurred stand. The squad and the coaching staff are both drawn with it.
#pragma once

#include <cstdint>

#include "tools/assets/paint/canvas.h"

enum PortraitHair : int32_t { P_CROP, P_SHAVED, P_CURLY, P_LONG, P_BALD, P_FRINGE, P_FLATTOP, P_MULLET, P_HAIR_STYLES };
enum FacialHair : int32_t { FACE_CLEAN, FACE_MOUSTACHE, FACE_STUBBLE, FACE_BEARD, FACE_HAIR_STYLES };
enum Outfit : int32_t { OUTFIT_HOME_SHIRT, OUTFIT_KEEPER_JERSEY, OUTFIT_TRACKSUIT, OUTFIT_BLAZER, OUTFIT_COAT };

struct Face {
    Colour skin, hair, iris;
    PortraitHair style = P_CROP;
    float recede = 0;                          // the hairline, 0 full to 1 well back
    FacialHair facial = FACE_CLEAN;
    float width = 1, jaw = 1, length = 1;     // face proportions
    float eyeGap = 1, browTilt = 0, browWeight = 1;
    float noseWidth = 1, mouthWidth = 1, smile = 0;
    float neck = 1, shoulders = 1;
    float tilt = 0;                            // head turn, radians
    bool cap = false;                          // a flat cap
};

// One of four blurred stands, portrait-sized.
Canvas PortraitBackdrop(int32_t variant);
// The whole portrait, PORTRAIT_WIDTH x PORTRAIT_HEIGHT.
Canvas PaintPortrait(const Face& face, Outfit outfit, const Canvas& backdrop, uint32_t seed);
