// The penalty seen from behind the taker, and the three ways the kick can end.
#include <algorithm>
#include <cmath>

#include "tools/assets/paint/rng.h"
#include "tools/assets/scenes/cast.h"
#include "tools/assets/scenes/scenes.h"
#include "tools/assets/scenes/shot.h"

namespace {

constexpr uint32_t SEED = 4100;
constexpr float GOAL_X = PITCH_LENGTH, MID = PITCH_WIDTH / 2, SPOT_X = PITCH_LENGTH - 11.0f;
constexpr int STRIKE = 11, ARRIVE = 17;  // frame the boot meets the ball, frame it reaches the goal
// A little larger than life so the ball can be followed in a small picture.
constexpr float BALL_ENLARGE = 1.35f;
const Colour WHITE_BALL{0.95f, 0.95f, 0.93f};

// The camera looks toward +x, so screen right is toward smaller y.
float Across(float metresRight) { return MID - metresRight; }

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

PitchCamera PenaltyCamera() {
    PitchCamera cam;
    cam.centreX = PENALTY_WIDTH / 2.0f;
    cam.horizon = 78.0f;
    cam.focal = 640.0f;
    cam.height = 2.0f;
    cam.x = GOAL_X - 25.0f;
    cam.y = MID;
    cam.heading = 0.0f;
    return cam;
}

Look TakerLook() {
    Look l;
    l.skin = Rgb255(226, 178, 145);
    l.hair = Rgb255(70, 45, 25);
    l.hairStyle = HAIR_CROP;
    l.build = 1.04f;
    return l;
}

Look KeeperLook() {
    Look l;
    l.skin = Rgb255(236, 196, 170);
    l.hair = Rgb255(30, 22, 18);
    l.hairStyle = HAIR_SHAVED;
    l.build = 1.1f;
    return l;
}

struct BallState {
    Point3 at;
    Vec2 streak;
};

// Where the ball is at frame f for each ending.
BallState BallAt(KickOutcome outcome, int f, const Shot& shot) {
    Point3 spot{SPOT_X, MID, 0.0f};
    Point3 target;
    switch (outcome) {
    case KickOutcome::Goal: target = {GOAL_X + 0.3f, Across(2.7f), 1.75f}; break;
    case KickOutcome::Save: target = {GOAL_X - 0.6f, Across(2.5f), 0.85f}; break;
    case KickOutcome::Post: target = {GOAL_X - 0.05f, Across(-3.66f + 0.2f), 1.05f}; break;
    }
    auto flight = [&](float t) {
        Point3 p{spot.x + (target.x - spot.x) * t, spot.y + (target.y - spot.y) * t, target.h * t + 0.5f * std::sin(3.14159f * t)};
        return p;
    };
    auto streakBetween = [&](Point3 a, Point3 b) {
        Vec2 d = Project(shot.camera, b) - Project(shot.camera, a);
        return d * 0.3f;
    };
    if (f <= STRIKE) return {spot, {}};
    if (f <= ARRIVE) {
        float t = static_cast<float>(f - STRIKE) / (ARRIVE - STRIKE);
        float tp = static_cast<float>(f - 1 - STRIKE) / (ARRIVE - STRIKE);
        return {flight(t), streakBetween(flight(tp), flight(t))};
    }
    float t = static_cast<float>(f - ARRIVE);
    switch (outcome) {
    case KickOutcome::Goal: {
        // Into the roof of the net, then dropping to the grass inside it.
        float push = std::min(t / 3.0f, 1.0f);
        float drop = Smooth((t - 3.0f) / 6.0f);
        return {{target.x + 0.8f * push, target.y, target.h * (1.0f - drop) + 0.11f * drop}, {}};
    }
    case KickOutcome::Save: {
        // Pushed round the post and away.
        float s = std::min(t / 7.0f, 1.0f);
        Point3 away{target.x + 2.5f * s, target.y - 5.0f * s, target.h + 0.9f * std::sin(3.14159f * s)};
        Vec2 streak = t < 5.0f ? Vec2{7.0f, -1.5f} : Vec2{};
        return {away, streak};
    }
    case KickOutcome::Post: {
        // Back off the post, one bounce, and rolling away.
        float s = std::min(t / 12.0f, 1.0f);
        float back = 1.0f - (1.0f - s) * (1.0f - s);
        float bounce = std::fabs(std::sin(3.14159f * std::min(s * 1.6f, 1.0f))) * 1.2f * (1.0f - s);
        Point3 off{target.x - 5.0f * back, target.y + 0.6f * back, std::max(0.0f, target.h * (1.0f - s * 3.0f)) + bounce};
        Vec2 streak = t < 4.0f ? Vec2{-5.0f, 2.0f} : Vec2{};
        return {off, streak};
    }
    }
    return {spot, {}};
}

Figure Keeper(const Shot& shot, KickOutcome outcome, int f) {
    Kit kit = OpponentKit(0, true);
    Pose ready = KeeperReadyPose();
    float sway = f <= STRIKE ? 0.25f * std::sin(f * 0.7f) : 0.0f;
    // Right for the save; the wrong way for the goal; toward the post, beaten, when it hits the post.
    float dir = outcome == KickOutcome::Save ? 1.0f : -1.0f;
    float t = f <= STRIKE ? 0.0f : std::min((f - STRIKE) / 7.0f, 1.0f);
    float reach = Smooth(t);
    Figure k = PlaceFigure(shot, GOAL_X - 0.4f, Across(sway + dir * 2.4f * reach), 0.0f, MixPose(ready, DivePose(), reach), kit,
                           KeeperLook(), 1, VIEW_FRONT);
    float scale = ScaleAt(shot.camera, Point3{GOAL_X - 0.4f, MID, 0.0f});
    k.lift = (t < 1.0f ? 0.9f * std::sin(3.14159f * t) : 0.0f) * scale;
    k.roll = dir * 1.4f * reach;
    return k;
}

Figure Taker(const Shot& shot, KickOutcome outcome, int f) {
    Kit kit = HomeKit(9);
    Look look = TakerLook();
    Pose pose = StandPose();
    // Hands on hips, elbows out.
    pose.upper[0] = 0.55f;
    pose.fore[0] = -0.6f;
    pose.upper[1] = -0.55f;
    pose.fore[1] = 0.6f;
    Point3 start{SPOT_X - 4.2f, Across(-1.3f), 0.0f}, plant{SPOT_X - 0.45f, Across(-0.35f), 0.0f};
    if (f == 0) return PlaceFigure(shot, start.x, start.y, 0.0f, pose, kit, look, 1, VIEW_BACK);
    if (f < STRIKE - 1) {
        // The run-up: legs lifting in turn as seen from behind.
        float t = static_cast<float>(f) / (STRIKE - 1);
        float x = start.x + (plant.x - start.x) * t, y = start.y + (plant.y - start.y) * t;
        Pose run = StandPose();
        float s = std::sin(f * 1.7f);
        run.lean = 0.0f;
        run.tuck[0] = std::max(0.0f, s);
        run.tuck[1] = std::max(0.0f, -s);
        run.thigh[0] = 0.06f;
        run.thigh[1] = -0.06f;
        run.upper[0] = 0.25f + 0.3f * s;
        run.fore[0] = 0.35f;
        run.upper[1] = -0.25f + 0.3f * s;
        run.fore[1] = -0.35f;
        return PlaceFigure(shot, x, y, 0.0f, run, kit, look, 1, VIEW_BACK);
    }
    if (f <= STRIKE + 2) {
        // Plant, strike and follow-through with the right foot.
        Pose kick = StandPose();
        float w = static_cast<float>(f - (STRIKE - 1)) / 3.0f;
        kick.thigh[1] = -0.12f;
        kick.thigh[0] = 0.1f - 0.15f * w;
        kick.shin[0] = -0.1f;
        kick.tuck[0] = w < 0.34f ? 1.0f : 0.6f;
        kick.upper[0] = 1.1f;
        kick.fore[0] = 1.3f;
        kick.upper[1] = -1.2f;
        kick.fore[1] = -1.4f;
        kick.lean = 0.05f;
        return PlaceFigure(shot, plant.x, plant.y, 0.0f, kick, kit, look, 1, VIEW_BACK);
    }
    if (outcome == KickOutcome::Goal && f > ARRIVE) {
        // Away toward the corner flag, arms wide, turning to the crowd.
        float t = Smooth(static_cast<float>(f - ARRIVE) / 13.0f);
        Pose joy = CelebratePose();
        joy.upper[0] = 1.9f;
        joy.fore[0] = 2.2f;
        joy.upper[1] = -1.9f;
        joy.fore[1] = -2.2f;
        float stride = std::sin(std::min(f, ARRIVE + 13) * 1.6f);
        joy.thigh[0] = 0.1f;
        joy.thigh[1] = -0.1f;
        joy.shin[0] = 0.05f;
        joy.shin[1] = -0.05f;
        joy.tuck[0] = std::max(0.0f, stride) * (1.0f - t * 0.5f);
        joy.tuck[1] = std::max(0.0f, -stride) * (1.0f - t * 0.5f);
        return PlaceFigure(shot, plant.x - 3.0f * t, plant.y + 1.0f * t, 0.0f, joy, kit, look, 1,
                           t > 0.35f ? VIEW_FRONT : VIEW_BACK);
    }
    // Watching the ball; then hands to the head when it does not go in.
    Pose watch = StandPose();
    watch.lean = 0.05f;
    if (outcome != KickOutcome::Goal && f > ARRIVE + 1) {
        float t = Smooth(static_cast<float>(f - ARRIVE - 1) / 4.0f);
        Pose despair = StandPose();
        despair.upper[0] = 2.7f;
        despair.fore[0] = 4.4f;
        despair.upper[1] = -2.7f;
        despair.fore[1] = -4.4f;
        despair.head = 0.3f;
        watch = MixPose(watch, despair, t);
    }
    return PlaceFigure(shot, plant.x, plant.y, 0.0f, watch, kit, look, 1, VIEW_BACK);
}

NetDent DentAt(KickOutcome outcome, int f, const BallState& ball) {
    NetDent d;
    if (outcome != KickOutcome::Goal || f <= ARRIVE) return d;
    float t = static_cast<float>(f - ARRIVE);
    d.y = ball.at.y;
    d.h = std::max(ball.at.h, 0.6f);
    d.depth = t < 3.0f ? 0.35f * t : std::max(0.0f, 1.05f - 0.09f * (t - 3.0f));
    return d;
}

RgbImage KickFrame(const Shot& base, KickOutcome outcome, int f) {
    Shot shot = base;
    BallState ball = BallAt(outcome, f, shot);
    DrawGoal(shot.canvas, shot.camera, GOAL_X, shot.climate, DentAt(outcome, f, ball));
    float spin = f * 0.9f;
    if (ball.at.x > GOAL_X) DrawBallAt(shot, ball.at, spin, ball.streak, WHITE_BALL, BALL_ENLARGE);
    DrawPlayers(shot, {Keeper(shot, outcome, f)});
    if (ball.at.x <= GOAL_X) DrawBallAt(shot, ball.at, spin, ball.streak, WHITE_BALL, BALL_ENLARGE);
    DrawPlayers(shot, {Taker(shot, outcome, f)});
    return FinishShot(shot, 0.25f);
}

Shot PenaltyStage() {
    StandStyle style;
    style.homeShare = 0.75f;
    return BeginShot(PENALTY_WIDTH, PENALTY_HEIGHT, PenaltyCamera(), WEATHER_DAY, &style, SEED);
}

}  // namespace

RgbImage RenderPenalty() { return KickFrame(PenaltyStage(), KickOutcome::Goal, 0); }

std::vector<RgbImage> RenderKick(KickOutcome outcome) {
    Shot stage = PenaltyStage();
    std::vector<RgbImage> frames;
    // The last frames hold still so the ending can be read.
    const int lastMoving = KICK_FRAMES - 6;
    for (int f = 0; f < KICK_FRAMES; ++f) {
        if (f > lastMoving) frames.push_back(frames.back());
        else frames.push_back(KickFrame(stage, outcome, f));
    }
    return frames;
}
