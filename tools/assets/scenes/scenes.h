// The painted pictures of the asset set: action photographs, the penalty still and its three
// kick animations, the squad portraits and the coaching staff.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assets/image.h"

constexpr int32_t ACTION_COUNT = 20, ACTION_WIDTH = 800, ACTION_HEIGHT = 600;
// Each side strip of a widened action photograph.
constexpr int32_t ACTION_SIDE_WIDTH = 320;
constexpr int32_t PENALTY_WIDTH = 320, PENALTY_HEIGHT = 240, KICK_FRAMES = 36;
constexpr int32_t PORTRAIT_WIDTH = 310, PORTRAIT_HEIGHT = 400, SQUAD_SIZE = 25;
constexpr int32_t STAFF_WIDTH = 632, STAFF_HEIGHT = 438;

enum class KickOutcome : int32_t { Post, Save, Goal };

// n is 1..20.
RgbImage RenderAction(int32_t n);
// Whether photograph n is painted wider, and its two side strips (the left, then the right) of
// the same view widened by ACTION_SIDE_WIDTH columns each side.
bool ActionHasSides(int32_t n);
RgbImage RenderActionSides(int32_t n);
RgbImage RenderPenalty();
// KICK_FRAMES pictures of the penalty; the first equals RenderPenalty().
std::vector<RgbImage> RenderKick(KickOutcome outcome);
// The players of SQUADDATA.txt in textDir.
std::vector<RgbImage> RenderSquad(const std::string& textDir);
RgbImage RenderStaff();
