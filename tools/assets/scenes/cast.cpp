/*
 * Builds the look of each figure: the home side's kits, its away strip and keeper, six opponent
 * strips, a random face and build, and the poses. Pose angles are radians measured from straight
 * down, with positive values swinging toward the facing side. Index 0 and 1 name the two legs and
 * the two arms. RunPose and KickPose compute their angles from a single parameter, while the other
 * poses are constant.
 */
#include "tools/assets/scenes/cast.h"

#include <algorithm>
#include <cmath>

namespace {

const Colour ROYAL = Rgb255(22, 56, 190), WHITE = Rgb255(240, 240, 242), AMBER = Rgb255(245, 160, 20);
const Colour BLACK_BOOT = Rgb255(22, 22, 26);

}  // namespace

// Royal shirt and socks with white sleeves, shorts and trim; DrawFigure prints number on the back
// only when it is above 0.
Kit HomeKit(int32_t number) {
    Kit k;
    k.shirt = ROYAL;
    k.sleeves = WHITE;
    k.shorts = WHITE;
    k.socks = ROYAL;
    k.boots = BLACK_BOOT;
    k.trim = WHITE;
    k.number = number;
    return k;
}

Kit AwayKit(int32_t number) {
    Kit k;
    k.shirt = AMBER;
    k.sleeves = AMBER;
    k.shorts = Rgb255(25, 30, 60);
    k.socks = AMBER;
    k.boots = BLACK_BOOT;
    k.trim = Rgb255(25, 30, 60);
    k.number = number;
    return k;
}

// The only home kit with long sleeves and gloves, and its number is fixed at 1.
Kit HomeKeeperKit() {
    Kit k;
    k.shirt = Rgb255(30, 130, 70);
    k.sleeves = Rgb255(30, 130, 70);
    k.shorts = Rgb255(25, 25, 30);
    k.socks = Rgb255(30, 130, 70);
    k.boots = BLACK_BOOT;
    k.trim = Rgb255(20, 20, 25);
    k.longSleeves = true;
    k.gloves = true;
    k.glove = Rgb255(235, 235, 225);
    k.number = 1;
    return k;
}

// club modulo 6 picks the strip, so club 8 gets the third. A keeper swaps shirt, sleeves and socks
// to the strip's keeperShirt and gets long sleeves, gloves and number 1. Outfield players get
// number 0, which DrawFigure treats as no numeral.
Kit OpponentKit(int32_t club, bool keeper) {
    struct Strip {
        Colour shirt, sleeves, shorts, socks, trim, keeperShirt;
    };
    static const Strip STRIPS[] = {
        {Rgb255(200, 30, 35), Rgb255(200, 30, 35), Rgb255(250, 250, 250), Rgb255(200, 30, 35), WHITE, Rgb255(230, 200, 30)},
        {Rgb255(30, 30, 34), Rgb255(240, 240, 240), Rgb255(30, 30, 34), Rgb255(30, 30, 34), WHITE, Rgb255(200, 60, 140)},
        {Rgb255(120, 25, 60), Rgb255(90, 160, 220), Rgb255(250, 250, 250), Rgb255(120, 25, 60), Rgb255(90, 160, 220), Rgb255(40, 40, 40)},
        {Rgb255(250, 250, 250), Rgb255(250, 250, 250), Rgb255(25, 25, 30), Rgb255(250, 250, 250), Rgb255(25, 25, 30), Rgb255(230, 120, 20)},
        {Rgb255(30, 120, 60), Rgb255(30, 120, 60), Rgb255(250, 250, 250), Rgb255(250, 250, 250), WHITE, Rgb255(120, 120, 130)},
        {Rgb255(240, 210, 30), Rgb255(240, 210, 30), Rgb255(30, 30, 35), Rgb255(240, 210, 30), Rgb255(30, 30, 35), Rgb255(60, 60, 150)},
    };
    const Strip& s = STRIPS[club % 6];
    Kit k;
    k.shirt = keeper ? s.keeperShirt : s.shirt;
    k.sleeves = keeper ? s.keeperShirt : s.sleeves;
    k.shorts = s.shorts;
    k.socks = keeper ? s.keeperShirt : s.socks;
    k.boots = BLACK_BOOT;
    k.trim = s.trim;
    k.longSleeves = keeper;
    k.gloves = keeper;
    k.glove = Rgb255(240, 240, 230);
    k.number = keeper ? 1 : 0;
    return k;
}

// Each of the seven skins is equally likely. Skin indices 4 and up take hair from HAIRS[0] or
// HAIRS[5] with even odds; the rest draw from all seven hairs.
Look RandomLook(PaintRng& rng) {
    static const Colour SKINS[] = {Rgb255(236, 196, 170), Rgb255(226, 178, 145), Rgb255(205, 150, 110), Rgb255(160, 110, 75),
                                   Rgb255(112, 72, 50),  Rgb255(84, 54, 40),    Rgb255(240, 205, 180)};
    static const Colour HAIRS[] = {Rgb255(30, 22, 18), Rgb255(70, 45, 25), Rgb255(120, 80, 40), Rgb255(190, 150, 90),
                                   Rgb255(150, 60, 25), Rgb255(15, 12, 12), Rgb255(100, 95, 90)};
    Look l;
    int32_t s = NextInt(rng, 7);
    l.skin = SKINS[s];
    l.hair = s >= 4 ? HAIRS[NextInt(rng, 2) == 0 ? 0 : 5] : HAIRS[NextInt(rng, 7)];
    // Mostly short hair, as the game wore it; a shaved or bald head now and then.
    static const HairStyle STYLES[] = {HAIR_CROP, HAIR_CROP, HAIR_FRINGE, HAIR_CURLY, HAIR_LONG, HAIR_CROP, HAIR_SHAVED, HAIR_BALD};
    // HAIR_CROP fills three of the eight slots, so it comes up 3 times in 8, and each other style
    // 1 in 8.
    l.hairStyle = STYLES[NextInt(rng, 8)];
    // build widens or narrows the shoulders, hips, torso and thighs by this factor.
    l.build = NextRange(rng, 0.92f, 1.12f);
    return l;
}

Pose StandPose() {
    Pose p;
    p.thigh[0] = 0.05f;
    p.thigh[1] = -0.05f;
    p.shin[0] = 0.0f;
    p.shin[1] = -0.05f;
    p.upper[0] = -0.1f;
    p.upper[1] = 0.12f;
    p.fore[0] = 0.1f;
    p.fore[1] = 0.25f;
    return p;
}

Pose RunPose(float phase) {
    Pose p;
    p.lean = 0.18f;
    const float tau = 6.2831853f;
    for (int i = 0; i < 2; ++i) {
        float a = phase * tau + i * tau / 2;
        float s = std::sin(a), c = std::cos(a);
        p.thigh[i] = 0.15f + 0.65f * s;
        // The lower leg folds up behind on the back swing.
        p.shin[i] = p.thigh[i] - (0.35f + 0.9f * std::max(0.0f, -c) + 0.3f * std::max(0.0f, -s));
        p.foot[i] = p.shin[i] + 1.5f;
        p.upper[i] = -0.7f * s;
        p.fore[i] = p.upper[i] + 1.4f;
    }
    return p;
}

// Leg 0 kicks. At wind 0 its thigh is −0.6 and shin −2.25, folded far back. At wind 1 the thigh is
// 1.3 and the shin 1.25, nearly straight, while the lean goes from 0.05 to −0.15.
Pose KickPose(float wind) {
    Pose p;
    // Standing leg planted, kicking leg from drawn back to swung through.
    p.lean = 0.05f - 0.2f * wind;
    p.thigh[1] = 0.1f;
    p.shin[1] = 0.02f;
    p.foot[1] = 1.5f;
    p.thigh[0] = -0.6f + 1.9f * wind;
    p.shin[0] = p.thigh[0] - 1.6f * (1.0f - wind) - 0.05f;
    p.foot[0] = p.shin[0] + 1.35f + 0.3f * wind;
    p.upper[0] = 0.8f - 1.2f * wind;
    p.fore[0] = p.upper[0] + 0.4f;
    p.upper[1] = -1.4f + 0.4f * wind;
    p.fore[1] = p.upper[1] - 0.3f;
    return p;
}

// Both upper arms rise to about ±2 and the head tips 0.35 on top of a backward lean.
Pose HeaderPose() {
    Pose p;
    p.lean = -0.15f;
    p.head = 0.35f;
    p.thigh[0] = 0.7f;
    p.shin[0] = -0.5f;
    p.foot[0] = 1.0f;
    p.thigh[1] = 0.1f;
    p.shin[1] = -0.7f;
    p.foot[1] = 0.7f;
    p.upper[0] = 2.1f;
    p.fore[0] = 2.6f;
    p.upper[1] = -2.0f;
    p.fore[1] = -2.4f;
    return p;
}

Pose SlidePose() {
    Pose p;
    // Leaning back on the grass: the leading leg straight out, the other folded under.
    p.lean = -0.85f;
    p.head = 0.45f;
    p.thigh[0] = 1.42f;
    p.shin[0] = 1.52f;
    p.foot[0] = 2.7f;
    p.thigh[1] = 1.05f;
    p.shin[1] = -1.45f;
    p.foot[1] = -0.1f;
    p.upper[0] = -0.5f;
    p.fore[0] = -0.2f;
    p.upper[1] = 2.0f;
    p.fore[1] = 2.5f;
    return p;
}

Pose DivePose() {
    Pose p;
    // Drawn upright; the figure's roll lays it out flat in the air.
    p.lean = 0.0f;
    p.head = 0.1f;
    p.thigh[0] = 0.25f;
    p.shin[0] = 0.1f;
    p.foot[0] = 0.6f;
    p.thigh[1] = -0.15f;
    p.shin[1] = -0.5f;
    p.foot[1] = 0.3f;
    p.upper[0] = 2.95f;
    p.fore[0] = 3.05f;
    p.upper[1] = 2.75f;
    p.fore[1] = 2.95f;
    return p;
}

Pose CelebratePose() {
    Pose p;
    p.lean = -0.1f;
    p.head = -0.25f;
    p.thigh[0] = 0.5f;
    p.shin[0] = 0.0f;
    p.foot[0] = 1.4f;
    p.thigh[1] = -0.3f;
    p.shin[1] = -0.9f;
    p.foot[1] = 0.6f;
    p.upper[0] = 2.5f;
    p.fore[0] = 2.9f;
    p.upper[1] = -2.5f;
    p.fore[1] = -2.9f;
    return p;
}

// Legs together with the feet turned apart; upper arms near the sides and forearms bent toward the
// body's middle at mirrored angles.
Pose WallPose() {
    Pose p;
    p.thigh[0] = 0.04f;
    p.thigh[1] = -0.04f;
    p.shin[0] = 0.0f;
    p.shin[1] = 0.0f;
    p.foot[0] = 0.2f;
    p.foot[1] = -0.2f;
    p.upper[0] = -0.35f;
    p.fore[0] = -1.9f;
    p.upper[1] = 0.35f;
    p.fore[1] = 1.9f;
    return p;
}

// Mirrored stance: thighs spread to ±0.45 with the shins angled back in, and upper arms out to
// ±0.9 with the forearms bent.
Pose KeeperReadyPose() {
    Pose p;
    p.lean = 0.1f;
    p.thigh[0] = 0.45f;
    p.shin[0] = 0.12f;
    p.foot[0] = 0.3f;
    p.thigh[1] = -0.45f;
    p.shin[1] = -0.12f;
    p.foot[1] = -0.3f;
    p.upper[0] = 0.9f;
    p.fore[0] = 0.6f;
    p.upper[1] = -0.9f;
    p.fore[1] = -0.6f;
    return p;
}
