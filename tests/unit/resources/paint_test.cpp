// The painters: exact anti-aliased coverage, the camera's geometry, and the pictures' promises
// (same bytes every run, the kicks start on the penalty still, no two portraits alike).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "tools/assets/paint/canvas.h"
#include "tools/assets/paint/filter.h"
#include "tools/assets/paint/perspective.h"
#include "tools/assets/paint/raster.h"
#include "tools/assets/scenes/scenes.h"

namespace {

// Sums only the red channel. With white painted on black, red equals coverage, so the sum is the
// covered area in pixels.
double Painted(const Canvas& canvas) {
    double sum = 0.0;
    for (const Colour& c : canvas.px) sum += c.r;
    return sum;
}

// Mean absolute difference per byte of two equal-sized pictures.
double Difference(const RgbImage& a, const RgbImage& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(a.rgb[i] - b.rgb[i]);
    return sum / a.rgb.size();
}

// Expected areas: the rectangle 10.5 by 20; a right triangle with legs of 40 and 30 is 600; an
// ellipse with radii 20 and 11 is π·220; the capsule is a 10-wide band along a segment of length
// √(38²+20²) plus one full circle of radius 5.
TEST(PaintShapes, CoverageAddsUpToTheShapesArea) {
    const Shader white = Solid(Colour{1.0f, 1.0f, 1.0f});
    struct Case {
        const char* name;
        void (*paint)(Canvas&, const Shader&);
        double area, tolerance;
    } cases[] = {
        // Edges at fractions of a pixel must be covered by exactly that fraction.
        {"rectangle", [](Canvas& c, const Shader& s) { FillRect(c, 10.25f, 10.5f, 20.75f, 30.5f, s); }, 10.5 * 20.0, 0.01},
        {"triangle", [](Canvas& c, const Shader& s) { FillPolygon(c, {{5.3f, 5.0f}, {45.3f, 5.0f}, {5.3f, 35.0f}}, s); }, 600.0, 0.5},
        {"ellipse", [](Canvas& c, const Shader& s) { FillEllipse(c, {32.4f, 32.7f}, 20.0f, 11.0f, 0.3f, s); }, std::numbers::pi * 220.0, 2.0},
        {"capsule", [](Canvas& c, const Shader& s) { FillCapsule(c, {12.0f, 20.0f}, {50.0f, 40.0f}, 5.0f, 5.0f, s); },
         2 * 5.0 * std::hypot(38.0, 20.0) + std::numbers::pi * 25.0, 2.0},
        // Two overlapping squares in one path are filled once, not twice.
        {"union", [](Canvas& c, const Shader& s) {
             // Each square is 400; their 10 x 10 overlap is counted once, giving 700.
             FillPath(c, {{{10, 10}, {30, 10}, {30, 30}, {10, 30}}, {{20, 20}, {40, 20}, {40, 40}, {20, 40}}}, s);
         }, 700.0, 0.01},
    };
    for (const Case& c : cases) {
        // A fresh black canvas for each case, so areas don't add up across cases.
        Canvas canvas = MakeCanvas(64, 64, Colour{});
        c.paint(canvas, white);
        EXPECT_NEAR(Painted(canvas), c.area, c.tolerance) << c.name;
    }
}

// The square keeps only its 4 x 4 inside corner. The circle, centred at x = 20 with radius 6,
// keeps the segment beyond its chord 4 from the centre: 36·acos(2/3) - 4·√20.
TEST(PaintShapes, ShapesPastTheEdgesAreClippedNotWrapped) {
    Canvas canvas = MakeCanvas(16, 16, Colour{});
    FillRect(canvas, -10.0f, -10.0f, 4.0f, 4.0f, Solid(Colour{1, 1, 1}));
    FillEllipse(canvas, {20.0f, 8.0f}, 6.0f, 6.0f, 0.0f, Solid(Colour{1, 1, 1}));
    // The 4 x 4 corner of the square and the slice of the circle left of x = 16.
    const double slice = 36.0 * std::acos(4.0 / 6.0) - 4.0 * std::sqrt(20.0);
    EXPECT_NEAR(Painted(canvas), 16.0 + slice, 0.5);
    // Both corner pixels lie outside either shape's true footprint, so colour there could only
    // come from wrapped coordinates.
    EXPECT_EQ(At(canvas, 15, 15).r, 0.0f);
    EXPECT_EQ(At(canvas, 0, 15).r, 0.0f);
}

// A single 100-unit pixel in the middle of a 41 x 41 canvas keeps its total after blurring, leaves
// the centre below 10, and spreads equally left, right and up.
TEST(PaintFilters, BlurSpreadsLightWithoutLosingIt) {
    Canvas canvas = MakeCanvas(41, 41, Colour{});
    At(canvas, 20, 20) = Colour{100.0f, 100.0f, 100.0f};
    BlurCanvas(canvas, 4.0f);
    EXPECT_NEAR(Painted(canvas), 100.0, 1e-2);
    EXPECT_LT(At(canvas, 20, 20).r, 10.0f);
    EXPECT_NEAR(At(canvas, 17, 20).r, At(canvas, 23, 20).r, 1e-4);
    EXPECT_NEAR(At(canvas, 20, 17).r, At(canvas, 17, 20).r, 1e-4);
}

TEST(PaintFilters, LayersLayOverTheirCoverage) {
    Canvas base = MakeCanvas(8, 8, Colour{0.0f, 0.0f, 1.0f});
    Canvas layer = MakeLayer(8, 8);
    // Half-strength red over the left four columns of an empty layer; composited at full strength
    // it mixes evenly with blue there and leaves the right side blue.
    FillRect(layer, 0.0f, 0.0f, 4.0f, 8.0f, Solid(Colour{1.0f, 0.0f, 0.0f}), 0.5f);
    Composite(base, layer, 0, 0, 1.0f);
    EXPECT_NEAR(At(base, 1, 1).r, 0.5f, 1e-5);
    EXPECT_NEAR(At(base, 1, 1).b, 0.5f, 1e-5);
    EXPECT_NEAR(At(base, 6, 1).b, 1.0f, 1e-5);
}

// Pixels on three columns, from just below the horizon to the bottom row, map to ground points
// that project back to the same pixel and the same depth within 1%.
TEST(PaintPerspective, GroundPointsProjectBackToTheirPixels) {
    PitchCamera camera;
    camera.x = 40.0f;
    camera.y = -8.0f;
    camera.height = 3.0f;
    camera.heading = 1.2f;
    for (float sx : {10.5f, 400.5f, 790.5f})
        for (float sy : {camera.horizon + 1.5f, 350.5f, 599.5f}) {
            float x = 0, y = 0, depth = 0;
            ASSERT_TRUE(GroundAt(camera, sx, sy, x, y, depth));
            Vec2 back = Project(camera, Point3{x, y, 0.0f});
            EXPECT_NEAR(back.x, sx, 1e-2);
            EXPECT_NEAR(back.y, sy, 1e-2);
            EXPECT_NEAR(DepthOf(camera, Point3{x, y, 0.0f}), depth, 1e-2 * depth);
        }
    float x = 0, y = 0, depth = 0;
    // Above the horizon no ground point exists.
    EXPECT_FALSE(GroundAt(camera, 400.0f, camera.horizon - 1.0f, x, y, depth));
}

TEST(PaintPerspective, PolygonsBehindTheCameraAreClippedAway) {
    PitchCamera camera;
    camera.heading = 0.0f;
    // Wholly behind: nothing; half behind: cut at the near plane, every point finite.
    EXPECT_TRUE(ProjectPolygon(camera, {{-5, -1, 0}, {-5, 1, 0}, {-6, 1, 0}, {-6, -1, 0}}).empty());
    Contour cut = ProjectPolygon(camera, {{-5, -1, 0}, {5, -1, 0}, {5, 1, 0}, {-5, 1, 0}});
    ASSERT_EQ(cut.size(), 4u);
    for (Vec2 p : cut) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(PaintedPictures, ActionPhotographsAreFullSizeDistinctAndNeverTheKeyColour) {
    std::vector<RgbImage> actions;
    // Each ACTION picture must be full size, marked photographic, free of the key colour, and
    // differ from every earlier one by more than 12 per byte on average.
    for (int32_t n = 1; n <= ACTION_COUNT; ++n) actions.push_back(RenderAction(n));
    for (size_t i = 0; i < actions.size(); ++i) {
        const RgbImage& a = actions[i];
        ASSERT_EQ(a.width, ACTION_WIDTH);
        ASSERT_EQ(a.height, ACTION_HEIGHT);
        ASSERT_EQ(a.rgb.size(), static_cast<size_t>(ACTION_WIDTH) * ACTION_HEIGHT * 3);
        EXPECT_TRUE(a.photographic);
        bool key = false;
        // The scan stops at the first key-coloured pixel.
        for (size_t p = 0; p < a.rgb.size() && !key; p += 3)
            key = a.rgb[p] == KEY_RGB.r && a.rgb[p + 1] == KEY_RGB.g && a.rgb[p + 2] == KEY_RGB.b;
        EXPECT_FALSE(key) << "ACTION" << i + 1 << " holds the key colour";
        for (size_t j = 0; j < i; ++j) EXPECT_GT(Difference(a, actions[j]), 12.0) << "ACTION" << i + 1 << " and ACTION" << j + 1;
    }
}

// Same input, same bytes: rendering must not depend on time or on any state left from an earlier
// run.
TEST(PaintedPictures, RenderingTwiceGivesTheSameBytes) {
    // The picture with lettering and the one with the most layers, and the two stills.
    for (int32_t n : {8, 20}) EXPECT_EQ(RenderAction(n).rgb, RenderAction(n).rgb) << "ACTION" << n;
    EXPECT_EQ(RenderPenalty().rgb, RenderPenalty().rgb);
    EXPECT_EQ(RenderStaff().rgb, RenderStaff().rgb);
}

TEST(PaintedKicks, EveryKickStartsOnThePenaltyStillAndEndsHeld) {
    const RgbImage penalty = RenderPenalty();
    ASSERT_EQ(penalty.width, PENALTY_WIDTH);
    ASSERT_EQ(penalty.height, PENALTY_HEIGHT);
    std::vector<std::vector<RgbImage>> kicks;
    // For each outcome the first frame equals the penalty still byte for byte, the picture moves
    // early and by mid-kick, and the last two frames are identical.
    for (KickOutcome outcome : {KickOutcome::Post, KickOutcome::Save, KickOutcome::Goal}) {
        std::vector<RgbImage> frames = RenderKick(outcome);
        ASSERT_EQ(frames.size(), static_cast<size_t>(KICK_FRAMES));
        for (const RgbImage& f : frames) {
            ASSERT_EQ(f.width, PENALTY_WIDTH);
            ASSERT_EQ(f.height, PENALTY_HEIGHT);
        }
        // Seamless from the still, moving in the middle, and still at the end.
        EXPECT_EQ(frames.front().rgb, penalty.rgb);
        EXPECT_GT(Difference(frames[1], frames[0]), 0.0);
        EXPECT_GT(Difference(frames[KICK_FRAMES / 2], frames[0]), 0.5);
        EXPECT_EQ(frames[KICK_FRAMES - 1].rgb, frames[KICK_FRAMES - 2].rgb);
        kicks.push_back(std::move(frames));
    }
    // The three endings differ from one another.
    for (size_t a = 0; a < kicks.size(); ++a)
        for (size_t b = 0; b < a; ++b) EXPECT_GT(Difference(kicks[a].back(), kicks[b].back()), 0.5) << a << " " << b;
}

TEST(PaintedSquad, TwentyFivePortraitsNoTwoAlike) {
    // The 150 x 220 crop starting at (80, 70) keeps the faces and drops the shared background, so
    // likeness is judged on faces alone.
    std::vector<RgbImage> squad = RenderSquad(KELVARROW_SOURCE_DIR "/resources/text");
    ASSERT_EQ(squad.size(), static_cast<size_t>(SQUAD_SIZE));
    // Compare the faces only (the middle of the picture), not the shared backgrounds.
    auto face = [](const RgbImage& p) {
        RgbImage f = MakeImage(150, 220);
        for (int32_t y = 0; y < 220; ++y)
            for (int32_t x = 0; x < 150; ++x) SetPixel(f, x, y, GetPixel(p, 80 + x, 70 + y));
        return f;
    };
    std::vector<RgbImage> faces;
    for (const RgbImage& p : squad) {
        ASSERT_EQ(p.width, PORTRAIT_WIDTH);
        ASSERT_EQ(p.height, PORTRAIT_HEIGHT);
        faces.push_back(face(p));
    }
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = 0; j < i; ++j) EXPECT_GT(Difference(faces[i], faces[j]), 6.0) << "portraits " << i << " and " << j;
}

TEST(PaintedStaff, ThePageIsTheSizeTheSquadSceneBlits) {
    // The staff page must match the size the squad scene copies, with three bytes per pixel.
    RgbImage staff = RenderStaff();
    EXPECT_EQ(staff.width, STAFF_WIDTH);
    EXPECT_EQ(staff.height, STAFF_HEIGHT);
    EXPECT_EQ(staff.rgb.size(), static_cast<size_t>(STAFF_WIDTH) * STAFF_HEIGHT * 3);
}

}  // namespace
