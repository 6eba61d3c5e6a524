// Who appears in the pictures: the club's kits and its opponents', faces and builds, and the
// poses the players strike.
#pragma once

#include <cstdint>

#include "tools/assets/paint/rng.h"
#include "tools/assets/scenes/figure.h"

Kit HomeKit(int32_t number);
Kit AwayKit(int32_t number);
Kit HomeKeeperKit();
// One of several invented opponents' strips; the keeper's when keeper is set.
Kit OpponentKit(int32_t club, bool keeper);
Look RandomLook(PaintRng& rng);

Pose StandPose();
// A running stride; phase 0..1 is one whole step cycle.
Pose RunPose(float phase);
// Kicking: wind 0 is the plant, 1 the follow-through.
Pose KickPose(float wind);
Pose HeaderPose();
Pose SlidePose();
Pose DivePose();
Pose CelebratePose();
Pose WallPose();
Pose KeeperReadyPose();
