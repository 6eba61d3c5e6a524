// Twenty action photographs, each a different moment of the club's football.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/assets/paint/filter.h"
#include "tools/assets/paint/rng.h"
#include "tools/assets/scenes/cast.h"
#include "tools/assets/scenes/props.h"
#include "tools/assets/scenes/scenes.h"
#include "tools/assets/scenes/shot.h"

namespace {

// Canvas sizes as floats, for painting coordinates.
constexpr float W = ACTION_WIDTH, H = ACTION_HEIGHT;
// Half the pitch width, the y at which the keepers stand in the floodlit view.
constexpr float MID = PITCH_WIDTH / 2;
const Colour ORANGE_BALL = Rgb255(250, 120, 20);

// Columns the picture is widened by on each side while its side strips are painted: the same
// camera sees further to the left and right, the picture proper stays where it was.
thread_local int32_t Margin = 0;

// A point of the picture proper on the canvas.
Vec2 Proper(float x, float y) { return Vec2{x + Margin, y}; }

// How many of something scattered over the picture proper go over the whole canvas.
int32_t Scattered(const Shot& shot, int32_t count) { return count * shot.canvas.width / ACTION_WIDTH; }

// heading points from the camera to the look point; from (60, −2) toward (60, 20) it is π/2.
PitchCamera Camera(float x, float y, float h, float lookX, float lookY, float focal, float horizon) {
    PitchCamera c;
    c.centreX = W / 2;
    c.horizon = horizon;
    c.focal = focal;
    c.height = h;
    c.x = x;
    c.y = y;
    c.heading = std::atan2(lookY - y, lookX - x);
    return c;
}

// Aimed at a player standing at (subjectX, subjectY): he is playerPx tall with his feet on feetRow.
PitchCamera Framed(float x, float y, float h, float subjectX, float subjectY, float playerPx, float feetRow) {
    // focal is chosen so that focal × 1.82 / depth equals playerPx.
    float depth = std::hypot(subjectX - x, subjectY - y);
    float focal = playerPx / 1.82f * depth;
    // Since h × focal / depth equals h × playerPx / 1.82, the horizon sits that far above feetRow
    // whatever the distance: for the corner header, 500 − 1.4 × 230 / 1.82 ≈ 323.
    return Camera(x, y, h, subjectX, subjectY, focal, feetRow - h * focal / depth);
}

// Uses the thread's current Margin: the canvas grows by Margin on each side and the camera centre
// moves right by the same amount, so the picture proper keeps its columns. A depthBlur of 0 skips
// the blur.
Shot Stage(const PitchCamera& camera, Weather weather, float homeShare, uint32_t seed, float depthBlur, bool roof = true) {
    StandStyle style;
    style.homeShare = homeShare;
    style.roof = roof;
    PitchCamera widened = camera;
    widened.centreX += Margin;
    widened.margin = static_cast<float>(Margin);
    Shot shot = BeginShot(ACTION_WIDTH + 2 * Margin, ACTION_HEIGHT, widened, weather, &style, seed);
    // A long lens: the background is out of focus behind the players.
    if (depthBlur > 0.0f) BlurCanvas(shot.canvas, depthBlur);
    return shot;
}

// A fresh generator per call, so a given seed always yields the same look, whatever else has been
// drawn.
Look LookOf(uint32_t seed) {
    PaintRng rng = SeedRng(seed);
    return RandomLook(rng);
}

// Running toward or away from the viewer: the legs lift in turn.
Pose FrontRun(float phase) {
    Pose p = StandPose();
    float s = std::sin(phase * 6.2831853f);
    p.tuck[0] = std::max(0.0f, s);
    p.tuck[1] = std::max(0.0f, -s);
    p.thigh[0] = 0.06f;
    p.thigh[1] = -0.06f;
    p.upper[0] = 0.3f + 0.25f * s;
    p.fore[0] = 0.5f + 0.4f * s;
    p.upper[1] = -0.3f + 0.25f * s;
    p.fore[1] = -0.5f + 0.4f * s;
    return p;
}

// Only the arm angles are replaced; the legs and lean of the given pose stay.
Pose ArmsWide(Pose p) {
    p.upper[0] = 1.9f;
    p.fore[0] = 2.2f;
    p.upper[1] = -1.9f;
    p.fore[1] = -2.2f;
    return p;
}

// Both helpers rebuild the whole skeleton from the figure on each call.
Vec2 HeadOf(const Figure& f) { return PoseSkeleton(f).head; }
Vec2 ToeOf(const Figure& f, int leg) { return PoseSkeleton(f).toe[leg]; }

// Draws in canvas pixels rather than pitch coordinates, lit by the shot's light.
void BallOnScreen(Shot& shot, Vec2 centre, float radius, float spin, Vec2 streak, Colour leather = Colour{0.95f, 0.95f, 0.93f}) {
    DrawBall(shot.canvas, centre, radius, spin, shot.climate.light, streak, leather);
}

// 0.11 times the scale at ground point (x, y); the ball helpers then place the ball in multiples
// of this radius.
float BallRadius(const Shot& shot, float x, float y) { return 0.11f * ScaleAt(shot.camera, Point3{x, y, 0.0f}); }

// 1: a header at a corner.
RgbImage HeaderAtCorner() {
    // Camera at (98, −3), 1.4 up, aimed at the striker's spot (95.5, 31); a player there is 230 px
    // tall with feet on row 500.
    Shot shot = Stage(Framed(98, -3, 1.4f, 95.5f, 31, 230, 500), WEATHER_DAY, 0.8f, 101, 5.0f);
    std::vector<Figure> f;
    f.push_back(PlaceFigure(shot, 90, 36, 0, StandPose(), OpponentKit(1, false), LookOf(1), 1, VIEW_SIDE));
    f.push_back(PlaceFigure(shot, 99, 35, 0, RunPose(0.3f), HomeKit(4), LookOf(2), -1, VIEW_SIDE));
    f.push_back(PlaceFigure(shot, 103.8f, 33, 0, KeeperReadyPose(), OpponentKit(1, true), LookOf(3), -1, VIEW_FRONT));
    Figure defender = PlaceFigure(shot, 96.3f, 31.8f, 0.45f, HeaderPose(), OpponentKit(1, false), LookOf(4), -1, VIEW_SIDE);
    Figure striker = PlaceFigure(shot, 95.2f, 30.8f, 0.7f, HeaderPose(), HomeKit(5), LookOf(5), 1, VIEW_SIDE);
    f.push_back(defender);
    f.push_back(striker);
    f.push_back(PlaceFigure(shot, 93, 27, 0, RunPose(0.7f), OpponentKit(1, false), LookOf(6), 1, VIEW_SIDE));
    // The ball is drawn after the players, so it stays in front of them.
    DrawPlayers(shot, f);
    Vec2 head = HeadOf(striker);
    float r = BallRadius(shot, 95.2f, 30.8f);
    // The ball sits beside the striker's head, measured in ball radii so it keeps its place if the
    // framing changes.
    BallOnScreen(shot, head + Vec2{r * 2.3f, -r * 1.0f}, r, 0.4f, Vec2{10, 3});
    return FinishShot(shot, 0.3f);
}

// 2: a sliding tackle.
RgbImage SlidingTackle() {
    // The ball is placed from the tackler's toe after his skeleton is posed.
    Shot shot = Stage(Framed(40, -6, 1.0f, 40.5f, 18.3f, 250, 470), WEATHER_OVERCAST, 0.7f, 102, 5.0f);
    Figure runner = PlaceFigure(shot, 39.7f, 18.2f, 0, RunPose(0.35f), OpponentKit(0, false), LookOf(11), 1, VIEW_SIDE);
    Pose slide = SlidePose();
    Figure tackler = PlaceFigure(shot, 41.6f, 18.6f, 0, slide, HomeKit(3), LookOf(12), -1, VIEW_SIDE);
    DrawPlayers(shot, {runner, tackler});
    Vec2 toe = ToeOf(tackler, 0);
    float r = BallRadius(shot, 40.5f, 18.3f);
    BallOnScreen(shot, toe + Vec2{-r * 1.3f, -r * 1.1f}, r, 1.1f, Vec2{-6, -4});
    DrawSpray(shot.canvas, toe + Vec2{r * 2, 0}, Vec2{r * 10, -r * 4}, r * 4, 202);
    return FinishShot(shot, 0.3f);
}

// 3: the keeper's save, tipping the ball round the post.
RgbImage KeeperSave() {
    Shot shot = Stage(Framed(10, 23, 1.1f, 1.0f, 31, 200, 450), WEATHER_DAY, 0.85f, 103, 2.5f);
    // The goal is painted before the players, so they stand in front of it.
    DrawGoal(shot.canvas, shot.camera, 0.0f, shot.climate, NetDent{});
    Figure keeper = PlaceFigure(shot, 0.9f, 31.4f, 1.0f, DivePose(), HomeKeeperKit(), LookOf(21), 1, VIEW_FRONT);
    // roll is set before DrawPlayers and PoseSkeleton, so both the drawing and the wrist position
    // used for the ball take it.
    keeper.roll = -1.25f;
        Figure defender = PlaceFigure(shot, 5.0f, 36.0f, 0, RunPose(0.1f), HomeKit(2), LookOf(23), -1, VIEW_SIDE);
    DrawPlayers(shot, {keeper, defender});
    Skeleton s = PoseSkeleton(keeper);
    float r = BallRadius(shot, 0.5f, 30.0f);
    BallOnScreen(shot, s.wrist[0] + Vec2{-r * 1.6f, -r * 0.6f}, r, 0.2f, Vec2{-14, -2});
    return FinishShot(shot, 0.3f);
}

// 4: the scorer runs to the fans.
RgbImage GoalCelebration() {
    // A plain Camera with a long focal length and horizon row 300 instead of Framed, since several
    // players share the frame.
    Shot shot = Stage(Camera(60, -2, 1.0f, 60, 20, 2600, 300), WEATHER_SUNNY, 0.9f, 104, 5.0f);
    std::vector<Figure> f;
    Pose joy = ArmsWide(FrontRun(0.2f));
    joy.head = -0.15f;
    f.push_back(PlaceFigure(shot, 60, 12.5f, 0, joy, HomeKit(9), LookOf(31), 1, VIEW_FRONT));
    Pose chase = FrontRun(0.7f);
    chase.upper[0] = 2.6f;
    chase.fore[0] = 2.9f;
    f.push_back(PlaceFigure(shot, 57.3f, 17, 0, chase, HomeKit(7), LookOf(32), 1, VIEW_FRONT));
    f.push_back(PlaceFigure(shot, 63.2f, 18.5f, 0, ArmsWide(FrontRun(0.45f)), HomeKit(11), LookOf(33), 1, VIEW_FRONT));
    f.push_back(PlaceFigure(shot, 55.5f, 23, 0, RunPose(0.2f), HomeKit(8), LookOf(34), 1, VIEW_SIDE));
    DrawPlayers(shot, f);
    return FinishShot(shot, 0.35f);
}

// 5: the whole ground under the floodlights.
RgbImage FloodlitGround() {
    // A high camera far behind the near touchline with no depth blur, so the whole ground stays
    // sharp.
    Shot shot = Stage(Camera(52.5f, -45, 28, 52.5f, 34, 520, 130), WEATHER_NIGHT, 0.7f, 105, 0.0f);
    // A separate generator with the same seed, so the players' positions are the same on every
    // render.
    PaintRng rng = SeedRng(105);
    std::vector<Figure> f;
    for (int i = 0; i < 22; ++i) {
        bool home = i < 11;
        // Home players are drawn in x 12..60 and away players in 45..93, so the two sides overlap
        // in midfield.
        float x = home ? NextRange(rng, 12, 60) : NextRange(rng, 45, 93);
        float y = NextRange(rng, 8, 60);
        // The random draws above are made for every player, so moving the keepers changes no later
        // draws.
        if (i == 0) x = 3, y = MID;
        if (i == 11) x = 102, y = MID;
        // Home outfield players wear HomeKit(2) to HomeKit(11); OpponentKit's second argument is
        // true only for the away keeper, i = 11.
        Kit kit = home ? (i == 0 ? HomeKeeperKit() : HomeKit(i + 1)) : OpponentKit(4, i == 11);
        f.push_back(PlaceFigure(shot, x, y, 0, RunPose(NextUnit(rng)), kit, LookOf(40 + i), NextUnit(rng) < 0.5f ? 1 : -1, VIEW_SIDE));
    }
    // A goal at each end, x = 0 and x = PITCH_LENGTH.
    DrawGoal(shot.canvas, shot.camera, 0.0f, shot.climate, NetDent{});
    DrawGoal(shot.canvas, shot.camera, PITCH_LENGTH, shot.climate, NetDent{});
    DrawPlayers(shot, f);
    // Unlike BallOnScreen, DrawBallAt takes a pitch position.
    DrawBallAt(shot, Point3{50, 30, 0.0f}, 0.0f, Vec2{});
    return FinishShot(shot, 0.25f);
}

// 6: a winter match in the snow, with the orange ball.
RgbImage SnowMatch() {
    Shot shot = Stage(Framed(30, -4, 1.3f, 29.5f, 15.5f, 250, 470), WEATHER_SNOW, 0.7f, 106, 1.5f);
    // Both kits are copied and given long sleeves for the snow.
    Kit home = HomeKit(11);
    home.longSleeves = true;
    Kit away = OpponentKit(0, false);
    away.longSleeves = true;
    Figure dribbler = PlaceFigure(shot, 30, 15, 0, RunPose(0.15f), home, LookOf(51), 1, VIEW_SIDE);
    Figure chaser = PlaceFigure(shot, 27.8f, 16.5f, 0, RunPose(0.55f), away, LookOf(52), 1, VIEW_SIDE);
    Figure far = PlaceFigure(shot, 36, 24, 0, RunPose(0.8f), away, LookOf(53), -1, VIEW_SIDE);
    DrawPlayers(shot, {far, chaser, dribbler});
    Vec2 toe = ToeOf(dribbler, 0);
    float r = BallRadius(shot, 30.6f, 15);
    BallOnScreen(shot, toe + Vec2{r * 2.2f, -r * 0.3f}, r, 0.8f, Vec2{5, 0}, ORANGE_BALL);
    // Snow is added after the players, so it falls in front of them.
    AddSnowfall(shot, Scattered(shot, 1400));
    return FinishShot(shot, 0.3f);
}

// 7: the defensive wall at a free kick, from behind the taker.
RgbImage FreeKickWall() {
    // Camera 1.75 up behind the taker, looking at the far goal's centre (105, 34).
    Shot shot = Stage(Camera(69.3f, 27.1f, 1.75f, 105, 34, 950, 205), WEATHER_DAY, 0.75f, 107, 0.0f);
    DrawGoal(shot.canvas, shot.camera, PITCH_LENGTH, shot.climate, NetDent{});
    std::vector<Figure> f;
    f.push_back(PlaceFigure(shot, 104.6f, 33.2f, 0, KeeperReadyPose(), OpponentKit(3, true), LookOf(61), 1, VIEW_FRONT));
    // Five players in a line stepping 0.12 in x and 0.78 in y, heads tilted alternately.
    for (int i = 0; i < 5; ++i) {
        Pose wall = WallPose();
        wall.head = (i % 2 ? 0.05f : -0.05f);
        f.push_back(PlaceFigure(shot, 86.6f + i * 0.12f, 29.6f + i * 0.78f, 0, wall, OpponentKit(3, false), LookOf(62 + i), 1, VIEW_FRONT));
    }
    Kit referee;
    // The referee's kit is built field by field; fields not set keep Kit's defaults.
    referee.shirt = referee.sleeves = referee.shorts = referee.socks = Rgb255(25, 25, 28);
    referee.trim = Rgb255(230, 230, 230);
    referee.boots = Rgb255(20, 20, 20);
    f.push_back(PlaceFigure(shot, 84, 24.5f, 0, StandPose(), referee, LookOf(68), -1, VIEW_SIDE));
    f.push_back(PlaceFigure(shot, 92, 38, 0, RunPose(0.4f), HomeKit(5), LookOf(69), 1, VIEW_SIDE));
    Pose hands = StandPose();
    // Hands on hips, elbows out.
    hands.upper[0] = 0.55f;
    hands.fore[0] = -0.6f;
    hands.upper[1] = -0.55f;
    hands.fore[1] = 0.6f;
    Look taker = LookOf(70);
    taker.hairStyle = HAIR_CROP;  // short, so his number shows
    f.push_back(PlaceFigure(shot, 75.8f, 27.8f, 0, hands, HomeKit(10), taker, 1, VIEW_BACK));
    // Here the ball is drawn before the players, so any of them in front covers it.
    DrawBallAt(shot, Point3{77.6f, 28.4f, 0.0f}, 0.3f, Vec2{});
    DrawPlayers(shot, f);
    return FinishShot(shot, 0.3f);
}

// 8: the home end behind the goal.
RgbImage HomeEnd() {
    // The shot is assembled without BeginShot or a camera and is always ACTION_WIDTH wide, which
    // is why ActionHasSides excludes it.
    Climate climate = MakeClimate(WEATHER_OVERCAST);
    Shot shot;
    shot.canvas = MakeCanvas(ACTION_WIDTH, ACTION_HEIGHT, Rgb255(40, 40, 48));
    shot.climate = climate;
    shot.seed = 108;
    PaintCloseCrowd(shot.canvas, -40, 455, 190, climate, 0.92f, 108);
    // A banner held across the terrace.
    Contour banner;
    // Top edge left to right from x 60 to 740 (60 + 20 × 34), then the bottom edge right to left,
    // closing the banner outline.
    for (int i = 0; i <= 20; ++i) banner.push_back({60 + i * 34.0f, 240 + 8 * std::sin(i * 0.7f)});
    for (int i = 20; i >= 0; --i) banner.push_back({60 + i * 34.0f, 320 + 8 * std::sin(i * 0.7f + 0.4f)});
    FillPolygon(shot.canvas, banner, [](const ShadePoint& p) {
        // A gentle brightness ripple along x, between 0.7 and 1.0 of the base blue.
        return Rgb255(25, 55, 190) * (0.85f + 0.15f * std::sin(p.x * 0.18f));
    });
    DrawLettering(shot.canvas, {400, 282}, 44, "VARROW TILL I DIE", Colour{0.97f, 0.97f, 0.97f}, true);
    // Hoarding and the touch of grass at the foot.
    FillRect(shot.canvas, 0, 455, W, 520, Solid(Rgb255(24, 50, 170)));
    DrawLettering(shot.canvas, {400, 487}, 30, "KELVARROW FOOTBALL CLUB", Colour{0.97f, 0.97f, 0.97f}, true);
    FillRect(shot.canvas, 0, 520, W, H, [](const ShadePoint& p) { return Rgb255(70, 135, 55) * (0.9f + 0.1f * std::sin(p.x * 0.05f)); });
    return FinishShot(shot, 0.3f);
}

// 9: a night match: a dribble past a lunging defender, the open terrace dark under the lights.
RgbImage NightDribble() {
    // A very low camera and roof false, the open terrace.
    Shot shot = Stage(Framed(70, -5, 0.5f, 71.5f, 16.5f, 230, 540), WEATHER_NIGHT, 0.7f, 109, 1.5f, false);
    Figure dribbler = PlaceFigure(shot, 70.5f, 16, 0, RunPose(0.05f), HomeKit(7), LookOf(71), 1, VIEW_SIDE);
    Pose lunge = KickPose(0.7f);
    lunge.lean = -0.3f;
    Figure defender = PlaceFigure(shot, 73.2f, 17.5f, 0, lunge, OpponentKit(4, false), LookOf(72), -1, VIEW_SIDE);
    Figure cover = PlaceFigure(shot, 78, 26, 0, RunPose(0.5f), OpponentKit(4, false), LookOf(73), -1, VIEW_SIDE);
    DrawPlayers(shot, {cover, defender, dribbler});
    Vec2 toe = ToeOf(dribbler, 0);
    float r = BallRadius(shot, 71, 16);
    BallOnScreen(shot, toe + Vec2{r * 2.0f, -r * 0.4f}, r, 0.6f, Vec2{6, 0});
    // Glare from the floodlights just out of the frame.
    AddGlow(shot.canvas, Proper(40, -30), 420, Rgb255(120, 120, 105));
    AddGlow(shot.canvas, Proper(780, -50), 380, Rgb255(105, 105, 92));
    return FinishShot(shot, 0.4f);
}

// 10: a sunny afternoon: a pass across midfield, long shadows on the grass, the sun over the stand.
RgbImage SunnyAfternoon() {
    Shot shot = Stage(Camera(40, -14, 7.0f, 52, 28, 1700, 222), WEATHER_SUNNY, 0.7f, 110, 0.0f);
    std::vector<Figure> f;
    f.push_back(PlaceFigure(shot, 48, 25, 0, KickPose(0.85f), HomeKit(6), LookOf(81), 1, VIEW_SIDE));
    f.push_back(PlaceFigure(shot, 51.8f, 24.2f, 0, RunPose(0.3f), OpponentKit(5, false), LookOf(82), -1, VIEW_SIDE));
    f.push_back(PlaceFigure(shot, 57.5f, 30, 0, RunPose(0.6f), HomeKit(10), LookOf(83), 1, VIEW_SIDE));
    f.push_back(PlaceFigure(shot, 54.5f, 33.5f, 0, RunPose(0.9f), OpponentKit(5, false), LookOf(84), 1, VIEW_SIDE));
    f.push_back(PlaceFigure(shot, 44.5f, 33, 0, StandPose(), HomeKit(4), LookOf(85), 1, VIEW_SIDE));
    DrawPlayers(shot, f);
    DrawBallAt(shot, Point3{50.2f, 25.6f, 0.0f}, 1.0f, Vec2{12, -1});
    // The low sun just above the far stand.
    AddGlow(shot.canvas, Proper(720, 30), 260, Rgb255(90, 80, 50));
    AddGlow(shot.canvas, Proper(720, 30), 60, Rgb255(160, 150, 120));
    return FinishShot(shot, 0.3f);
}

// 11: the team runs out of the tunnel.
RgbImage TunnelRunOut() {
    // The camera looks back toward y = −6, at the tunnel at x 52.5.
    Shot shot = Stage(Camera(53.5f, 16, 1.6f, 52.5f, -6, 1000, 250), WEATHER_OVERCAST, 0.85f, 111, 0.0f);
    DrawTunnel(shot.canvas, shot.camera, 52.5f, shot.climate);
    std::vector<Figure> f;
    for (int i = 0; i < 5; ++i) {
        // Pairs come out two metres and more apart; the away player is one unit nearer the tunnel
        // and half a stride out of step.
        float y = 6.5f - i * 2.3f;
        // The fifth pair, i = 4, are the keepers.
        f.push_back(PlaceFigure(shot, 51.6f + 0.2f * (i % 2), y, 0, FrontRun(i * 0.37f), i == 4 ? HomeKeeperKit() : HomeKit(i + 2), LookOf(91 + i),
                                1, VIEW_FRONT));
        f.push_back(PlaceFigure(shot, 53.8f - 0.2f * (i % 2), y - 1.0f, 0, FrontRun(i * 0.37f + 0.5f), OpponentKit(2, i == 4), LookOf(96 + i),
                                1, VIEW_FRONT));
    }
    DrawPlayers(shot, f);
    return FinishShot(shot, 0.3f);
}

// 12: a volley at dusk, the ball flying off the boot.
RgbImage DuskVolley() {
    Shot shot = Stage(Framed(88, -3, 0.45f, 87.5f, 19.5f, 240, 545), WEATHER_DUSK, 0.7f, 112, 2.5f, false);
    Figure striker = PlaceFigure(shot, 87.5f, 19, 0, KickPose(0.95f), HomeKit(9), LookOf(101), 1, VIEW_SIDE);
    Pose reach = RunPose(0.25f);
    reach.lean = 0.35f;
    Figure defender = PlaceFigure(shot, 85.4f, 22, 0, reach, OpponentKit(2, false), LookOf(102), 1, VIEW_SIDE);
    DrawPlayers(shot, {defender, striker});
    Vec2 toe = ToeOf(striker, 0);
    float r = BallRadius(shot, 88, 19);
    // The ball is well ahead of the boot, with a long streak.
    BallOnScreen(shot, toe + Vec2{r * 6.0f, -r * 2.5f}, r, 2.0f, Vec2{14, -4});
    return FinishShot(shot, 0.35f);
}

// 13: away from home in the amber strip.
RgbImage AwayDay() {
    // homeShare 0.12: few of the crowd in the home colours at an away ground.
    Shot shot = Stage(Framed(25, -5, 0.7f, 24.5f, 14.5f, 230, 520), WEATHER_OVERCAST, 0.12f, 113, 1.5f, false);
    Figure dribbler = PlaceFigure(shot, 25, 14, 0, RunPose(0.6f), AwayKit(10), LookOf(111), -1, VIEW_SIDE);
    Figure marker = PlaceFigure(shot, 22.6f, 15.5f, 0, RunPose(0.1f), OpponentKit(3, false), LookOf(112), 1, VIEW_SIDE);
    Figure support = PlaceFigure(shot, 31, 22, 0, RunPose(0.85f), AwayKit(8), LookOf(113), -1, VIEW_SIDE);
    DrawPlayers(shot, {support, marker, dribbler});
    Vec2 toe = ToeOf(dribbler, 0);
    float r = BallRadius(shot, 24.4f, 14);
    BallOnScreen(shot, toe + Vec2{-r * 2.0f, -r * 0.2f}, r, 0.2f, Vec2{-5, 0});
    return FinishShot(shot, 0.3f);
}

// 14: a corner kick from beside the flag.
RgbImage CornerKick() {
    Shot shot = Stage(Camera(106.8f, -4.5f, 1.6f, 95, 30, 820, 215), WEATHER_DAY, 0.8f, 114, 0.0f);
    DrawGoal(shot.canvas, shot.camera, PITCH_LENGTH, shot.climate, NetDent{});
    PaintRng rng = SeedRng(114);
    std::vector<Figure> f;
    // Twelve players scattered in the box (x 95..103.5, y 27..42): even i home, odd i away, every
    // third standing.
    for (int i = 0; i < 12; ++i) {
        float x = NextRange(rng, 95, 103.5f), y = NextRange(rng, 27, 42);
        bool home = i % 2 == 0;
        f.push_back(PlaceFigure(shot, x, y, 0, i % 3 == 0 ? StandPose() : RunPose(NextUnit(rng)), home ? HomeKit(i + 2) : OpponentKit(5, false),
                                LookOf(120 + i), NextUnit(rng) < 0.5f ? 1 : -1, VIEW_SIDE));
    }
    f.push_back(PlaceFigure(shot, 104.7f, 33.5f, 0, KeeperReadyPose(), OpponentKit(5, true), LookOf(133), 1, VIEW_FRONT));
    Pose ready = StandPose();
    ready.upper[0] = 0.5f;
    ready.fore[0] = 0.4f;
    ready.upper[1] = -0.3f;
    ready.fore[1] = -0.2f;
    // The taker at the flag, seen from behind.
    f.push_back(PlaceFigure(shot, 103.6f, 1.6f, 0, ready, HomeKit(8), LookOf(134), 1, VIEW_BACK));
    DrawPlayers(shot, f);
    // The flag is drawn after the players, so it stays in front of them.
    DrawCornerFlag(shot.canvas, shot.camera, PITCH_LENGTH, 0.0f, shot.climate);
    DrawBallAt(shot, Point3{104.5f, 0.6f, 0.0f}, 0.0f, Vec2{});
    return FinishShot(shot, 0.3f);
}

// 15: two players rise for a high ball in midfield.
RgbImage AerialDuel() {
    Shot shot = Stage(Framed(50, -3, 0.3f, 50, 18.3f, 250, 590), WEATHER_DAY, 0.7f, 115, 3.5f, false);
    Pose up = HeaderPose();
    up.upper[0] = 1.2f;
    up.fore[0] = 1.6f;
    Figure ours = PlaceFigure(shot, 49.6f, 18, 0.75f, up, HomeKit(6), LookOf(141), 1, VIEW_SIDE);
    Figure theirs = PlaceFigure(shot, 50.9f, 18.6f, 0.6f, HeaderPose(), OpponentKit(5, false), LookOf(142), -1, VIEW_SIDE);
    // Both players are posed for a header; the ball goes above ours.
    DrawPlayers(shot, {theirs, ours});
    Vec2 head = HeadOf(ours);
    float r = BallRadius(shot, 50, 18);
    BallOnScreen(shot, head + Vec2{r * 2.2f, -r * 1.6f}, r, 1.4f, Vec2{-4, -6});
    return FinishShot(shot, 0.3f);
}

// 16: the keeper punches clear in the rain.
RgbImage RainPunch() {
    Shot shot = Stage(Framed(13, 46, 1.6f, 3.5f, 35, 210, 430), WEATHER_OVERCAST, 0.8f, 116, 1.0f);
    DrawGoal(shot.canvas, shot.camera, 0.0f, shot.climate, NetDent{});
    Pose punch = HeaderPose();
    punch.upper[0] = 2.9f;
    punch.fore[0] = 3.0f;
    punch.upper[1] = 0.6f;
    punch.fore[1] = 1.2f;
    Figure keeper = PlaceFigure(shot, 3.2f, 35.5f, 0.8f, punch, HomeKeeperKit(), LookOf(151), -1, VIEW_SIDE);
    std::vector<Figure> f{keeper};
    f.push_back(PlaceFigure(shot, 4.5f, 33.5f, 0.4f, HeaderPose(), OpponentKit(2, false), LookOf(152), -1, VIEW_SIDE));
    f.push_back(PlaceFigure(shot, 6.0f, 37.5f, 0, RunPose(0.3f), HomeKit(5), LookOf(153), -1, VIEW_SIDE));
    f.push_back(PlaceFigure(shot, 7.5f, 31, 0, StandPose(), OpponentKit(2, false), LookOf(154), -1, VIEW_SIDE));
    DrawPlayers(shot, f);
    Skeleton s = PoseSkeleton(keeper);
    float r = BallRadius(shot, 3.2f, 35.5f);
    BallOnScreen(shot, s.wrist[0] + Vec2{-r * 1.5f, -r * 1.8f}, r, 0.3f, Vec2{6, -10});
    // Every canvas pixel is mixed 12 % toward grey before the rain is added, so the streaks are
    // not greyed.
    for (Colour& p : shot.canvas.px) p = Mix(p, Rgb255(120, 125, 135), 0.12f);
    AddRain(shot.canvas, Scattered(shot, 900), 116);
    return FinishShot(shot, 0.3f);
}

// 17: the team lined up before kick-off.
RgbImage LineUp() {
    // Camera at the centre spot's side looking straight along y at the line.
    Shot shot = Stage(Framed(52.5f, 21.5f, 1.4f, 52.5f, 32, 175, 470), WEATHER_DAY, 0.85f, 117, 0.0f);
    std::vector<Figure> f;
    for (int i = 0; i < 11; ++i) {
        Pose stand = StandPose();
        stand.upper[0] = -0.12f;
        stand.fore[0] = -0.05f;
        stand.upper[1] = 0.12f;
        stand.fore[1] = 0.05f;
        stand.thigh[0] = -0.04f;
        stand.thigh[1] = 0.04f;
        Kit kit = i == 0 ? HomeKeeperKit() : HomeKit(i + 1);
        // Eleven players 0.78 apart from x 48.6 to 56.4, centred on 52.5.
        f.push_back(PlaceFigure(shot, 48.6f + i * 0.78f, 32, 0, stand, kit, LookOf(160 + i), 1, VIEW_FRONT));
    }
    DrawPlayers(shot, f);
    DrawBallAt(shot, Point3{52.6f, 31.0f, 0.0f}, 0.0f, Vec2{});
    return FinishShot(shot, 0.3f);
}

// 18: a knee slide in front of the home end.
RgbImage KneeSlide() {
    Shot shot = Stage(Framed(95, 75, 0.8f, 96, 52, 300, 470), WEATHER_DUSK, 0.9f, 118, 4.0f);
    // Starts from Pose's defaults, not StandPose; every joint that matters is set below.
    Pose knees;
    knees.lean = -0.4f;
    knees.head = -0.35f;
    knees.thigh[0] = 0.15f;
    knees.thigh[1] = 0.05f;
    knees.shin[0] = -1.5f;
    knees.shin[1] = -1.45f;
    knees.foot[0] = -1.5f;
    knees.foot[1] = -1.4f;
    knees.upper[0] = 2.3f;
    knees.fore[0] = 2.5f;
    knees.upper[1] = 2.7f;
    knees.fore[1] = 2.9f;
    Figure scorer = PlaceFigure(shot, 96, 52, 0, knees, HomeKit(11), LookOf(171), -1, VIEW_SIDE);
    Pose chase = ArmsWide(RunPose(0.3f));
    Figure mate = PlaceFigure(shot, 93.2f, 47, 0, chase, HomeKit(9), LookOf(172), -1, VIEW_SIDE);
    Figure mate2 = PlaceFigure(shot, 91, 44, 0, RunPose(0.8f), HomeKit(4), LookOf(173), -1, VIEW_SIDE);
    DrawPlayers(shot, {mate2, mate, scorer});
    Skeleton s = PoseSkeleton(scorer);
    // The spray starts at the kneeling scorer's ankle and is sized by his height.
    DrawSpray(shot.canvas, s.ankle[0] + Vec2{10, 4}, Vec2{70, -30}, scorer.height * 0.12f, 218);
    return FinishShot(shot, 0.35f);
}

// 19: the cup held high.
RgbImage CupWinners() {
    Shot shot = Stage(Camera(52, 0, 1.1f, 52, 25, 2400, 330), WEATHER_SUNNY, 0.95f, 119, 4.0f);
    Pose lift = StandPose();
    lift.upper[0] = 2.75f;
    lift.fore[0] = 3.35f;
    lift.upper[1] = -2.75f;
    lift.fore[1] = -3.35f;
    lift.head = -0.2f;
    Figure captain = PlaceFigure(shot, 52, 16, 0, lift, HomeKit(4), LookOf(181), 1, VIEW_FRONT);
    Pose cheer = ArmsWide(StandPose());
    cheer.upper[0] = 2.6f;
    cheer.fore[0] = 2.8f;
    Figure left = PlaceFigure(shot, 49.8f, 18, 0, cheer, HomeKit(7), LookOf(182), 1, VIEW_FRONT);
    Figure right = PlaceFigure(shot, 54.3f, 18.5f, 0, ArmsWide(StandPose()), HomeKit(10), LookOf(183), 1, VIEW_FRONT);
    DrawPlayers(shot, {left, right, captain});
    Skeleton s = PoseSkeleton(captain);
    // The cup is centred between the two wrists, a little lower on the canvas.
    Vec2 hands = Lerp(s.wrist[0], s.wrist[1], 0.5f);
    DrawCup(shot.canvas, hands + Vec2{0, captain.height * 0.08f}, captain.height * 0.3f, shot.climate.light);
    // Confetti is added last, over the players and the cup.
    AddConfetti(shot.canvas, Scattered(shot, 260), 119);
    return FinishShot(shot, 0.3f);
}

// 20: the ball in the net, seen from behind the goal.
RgbImage BallInTheNet() {
    // Camera behind the goal line at x −4.6, looking out over the pitch.
    Shot shot = Stage(Camera(-4.6f, 35.6f, 1.0f, 12, 31.5f, 800, 250), WEATHER_NIGHT, 0.7f, 120, 0.0f);
    Figure keeper = PlaceFigure(shot, 1.2f, 33.0f, 0, DivePose(), OpponentKit(1, true), LookOf(191), 1, VIEW_FRONT);
    keeper.roll = 1.45f;
    Pose wheel = ArmsWide(RunPose(0.3f));
    Figure scorer = PlaceFigure(shot, 12, 28, 0, wheel, HomeKit(9), LookOf(192), -1, VIEW_SIDE);
    Figure defender = PlaceFigure(shot, 6, 38, 0, StandPose(), OpponentKit(1, false), LookOf(193), 1, VIEW_SIDE);
    DrawPlayers(shot, {scorer, defender, keeper});
    // The ball rests inside the goal, behind the line at x 0.
    DrawBallAt(shot, Point3{-1.45f, 35.2f, 0.55f}, 0.4f, Vec2{});
    // The dent is placed at the ball's y and height.
    NetDent dent;
    dent.y = 35.2f;
    dent.h = 0.7f;
    dent.depth = 0.25f;
    // The goal is drawn last, so its net lies over the ball and players, seen from behind.
    DrawGoal(shot.canvas, shot.camera, 0.0f, shot.climate, dent);
    return FinishShot(shot, 0.35f);
}

// In the order of the numbered comments above; entry n − 1 is picture n.
const std::function<RgbImage()> PICTURES[ACTION_COUNT] = {
    HeaderAtCorner, SlidingTackle,  KeeperSave,   GoalCelebration, FloodlitGround, SnowMatch,    FreeKickWall,
    HomeEnd,        NightDribble,   SunnyAfternoon, TunnelRunOut,  DuskVolley,     AwayDay,      CornerKick,
    AerialDuel,     RainPunch,      LineUp,       KneeSlide,       CupWinners,     BallInTheNet};

}  // namespace

// Out-of-range numbers fall to the nearest end: 0 gives picture 1, 25 gives picture 20.
RgbImage RenderAction(int32_t n) { return PICTURES[std::clamp(n, 1, ACTION_COUNT) - 1](); }

bool ActionHasSides(int32_t n) { return n != 8; }  // the home end is a close crowd, not a camera on the pitch

// Renders the widened canvas with Margin set, then restores 0 for later renders on this thread.
// Each row of the result is the left strip followed by the right strip.
RgbImage RenderActionSides(int32_t n) {
    Margin = ACTION_SIDE_WIDTH;
    const RgbImage wide = RenderAction(n);
    Margin = 0;
    RgbImage sides = MakeImage(2 * ACTION_SIDE_WIDTH, ACTION_HEIGHT);
    // The strips keep the picture's photographic flag, so the quantiser dithers them the same way.
    sides.photographic = wide.photographic;
    const auto row = static_cast<size_t>(ACTION_SIDE_WIDTH) * 3;
    for (int32_t y = 0; y < ACTION_HEIGHT; ++y) {
        const uint8_t* from = wide.rgb.data() + static_cast<size_t>(y) * wide.width * 3;
        uint8_t* to = sides.rgb.data() + static_cast<size_t>(y) * sides.width * 3;
        // Left strip is columns 0..S−1; the right one starts after the picture proper, at S +
        // ACTION_WIDTH, where S is ACTION_SIDE_WIDTH.
        std::copy(from, from + row, to);
        std::copy(from + row + static_cast<size_t>(ACTION_WIDTH) * 3, from + 2 * row + static_cast<size_t>(ACTION_WIDTH) * 3, to + row);
    }
    return sides;
}
