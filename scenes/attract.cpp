#include "scenes/attract.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/pacing.h"
#include "core/random.h"
#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/sprites.h"
#include "media/bitmaps.h"
#include "scenes/photographs.h"

namespace {

constexpr int32_t MENU_TOP = 600 - MENU_HEIGHT;  // the bar fully up
constexpr int32_t MENU_HIDDEN = 601;
constexpr int32_t MENU_STAY_STEPS = 256;
constexpr int32_t STRIP_HEIGHT = 30;
constexpr int32_t BALL_SIZE = 80;
constexpr int32_t BALL_FRAMES = 20;

// Scene state that carries over from one visit to the next.
struct AttractRecord {
    float Phase = 0.0f;
    int32_t MenuShown = 0;
    int32_t MenuTimer = 0;
    int32_t MenuY = 602;
    int32_t ScrollX = -ESCMESS_WIDTH;
    int32_t BadgeX = 0;
    int32_t BadgeY = 0;
    int32_t TwistPeriod = 4;
    int32_t TwistStart = 0;
    uint32_t LastStep = 0;
    bool Stepped = false;
};
AttractRecord Attract;

void MoveMenu() {
    if (Attract.MenuShown) {
        const int32_t t = Attract.MenuTimer;
        Attract.MenuTimer = t + 1;
        if (t > MENU_STAY_STEPS) {
            Attract.MenuShown = 0;
            Attract.MenuTimer = 0;
        }
    }
}

void SlideMenu() {
    if (Attract.MenuShown) {
        Attract.MenuY -= 8;
        if (Attract.MenuY < MENU_TOP) Attract.MenuY = MENU_TOP;
    } else if (Attract.MenuY < MENU_HIDDEN) {
        Attract.MenuY += 4;
    }
}

void MoveBalls(int32_t balls) {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    const double menuLine = h - 0.1 * h - 112;
    for (int32_t i = 0; i < balls; ++i) {
        // Bounces are decided before the move, so a ball may overshoot a bound by one step.
        if (s.BallX[i] < 32) {
            s.BallDX[i] = std::abs(s.BallDX[i]);
        } else if (s.BallX[i] > w - 112) {
            s.BallDX[i] = -std::abs(s.BallDX[i]);
        }
        if (s.BallY[i] < 32) {
            s.BallDY[i] = std::abs(s.BallDY[i]);
        } else if (s.BallY[i] > h - 112) {
            s.BallDY[i] = -std::abs(s.BallDY[i]);
        }
        if (Attract.MenuShown && s.BallY[i] > menuLine) {
            s.BallDY[i] = -std::abs(s.BallDY[i]);
            s.BallY[i] -= 4;
        }
        s.BallX[i] += s.BallDX[i];
        s.BallY[i] += s.BallDY[i];
    }
    for (int32_t i = 0; i < balls; ++i) {
        s.BallFrame[i] = s.BallDX[i] > 0 ? (s.BallFrame[i] + 1) % BALL_FRAMES : (s.BallFrame[i] + 19) % BALL_FRAMES;
    }
}

void DrawBackdrop() {
    SaverStateRecord& s = SaverState;
    const size_t w = static_cast<size_t>(s.FrameWidth);
    const size_t h = static_cast<size_t>(s.FrameHeight);
    const size_t strip = std::min<size_t>(STRIP_HEIGHT, h);
    if (s.PhotoAvailable && s.BackdropBuffer) {
        std::memcpy(s.FrameBuffer, s.BackdropBuffer, w * (h - strip));
        std::memset(s.FrameBuffer + w * (h - strip), 0, w * strip);
    } else {
        std::memset(s.FrameBuffer, 0, w * h);
    }
}

// The message strip runs along the bottom edge; whatever is off the frame is dropped.
void DrawMessageStrip() {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    const int32_t first = std::max(0, -Attract.ScrollX);
    const int32_t last = std::min(ESCMESS_WIDTH, w - Attract.ScrollX);
    if (first >= last) return;
    for (int32_t r = 0; r < ESCMESS_HEIGHT; ++r) {
        const int32_t y = h - ESCMESS_HEIGHT + r;
        if (y < 0 || y >= h) continue;
        std::memcpy(s.FrameBuffer + static_cast<size_t>(y) * w + Attract.ScrollX + first,
                    s.EscMessImage + r * ESCMESS_WIDTH + first, static_cast<size_t>(last - first));
    }
}

// One 80 x 80 ball at its physical cell, unscaled and clipped; row 0 of a frame is never drawn.
// Behind the badge a ball is a half-dark checkerboard.
void DrawPhysicalBall(int32_t i, bool behind) {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    const uint8_t* frame = s.BallAnimImage + BALL_SIZE * s.BallFrame[i];
    const int32_t c0 = std::max(0, -s.BallX[i]);
    const int32_t c1 = std::min(BALL_SIZE, w - s.BallX[i]);
    for (int32_t r = std::max(1, -s.BallY[i]); r < BALL_SIZE && s.BallY[i] + r < h; ++r) {
        const uint8_t* source = frame + r * BALLANIM_WIDTH;
        uint8_t* dest = s.FrameBuffer + static_cast<size_t>(s.BallY[i] + r) * w + s.BallX[i];
        for (int32_t c = c0; c < c1; ++c) {
            const uint8_t p = source[c];
            if (p == KEY_COLOUR) continue;
            dest[c] = behind && ((r + c) & 1) == 0 ? 0 : p;
        }
    }
}

}  // namespace

int32_t AttractBallCount() {
    if (SaverState.FrameWidth <= 112 || SaverState.FrameHeight <= 112) return 0;
    return BallCount();
}

void ResetAttract() { Attract = AttractRecord{}; }

void AttractStep() {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    const int32_t balls = AttractBallCount();

    if (Attract.Stepped) WaitSince(Attract.LastStep, ATTRACT_STEP_MS);
    Attract.LastStep = HostTimeGetTime();
    Attract.Stepped = true;

    Attract.Phase = static_cast<float>(Attract.Phase + 0.03);
    MoveMenu();
    AdvancePhotographCycle();
    if (s.EscRequest.load()) {
        Attract.MenuShown = 1;
        s.EscRequest = 0;
    }
    SlideMenu();

    const int32_t hw = w / 2;
    const int32_t hh = h / 2;
    Attract.BadgeX = static_cast<int32_t>(std::sin(static_cast<double>(Attract.Phase)) * (hw - 170.66666666666666)) +
                     hw - 128;
    Attract.BadgeY = static_cast<int32_t>(std::sin(Attract.Phase * 2.132) * (hh - 256)) + hh - 128;

    Attract.ScrollX -= 4;
    if (Attract.ScrollX < -1024) Attract.ScrollX = w;

    MoveBalls(balls);

    BadgeTwist(Attract.Phase, &Attract.TwistPeriod, &Attract.TwistStart);

    DrawBackdrop();
    DrawMessageStrip();
    for (int32_t i = 0; i < balls / 2; ++i) DrawPhysicalBall(i, true);
    BlitImage(s.MenuImage, 0, Attract.MenuY, MENU_WIDTH, MENU_HEIGHT, 0);
    DrawBadgeTwisted(Attract.BadgeX, Attract.BadgeY, 1, Attract.TwistStart, Attract.TwistPeriod);
    for (int32_t i = balls / 2; i < balls; ++i) DrawPhysicalBall(i, false);

    if (s.DissolvePending) {
        PresentFrame(0, h, 0, w, 1);
    } else {
        PresentFrameDirect();
    }
    s.DissolvePending = 0;
}

void SetUpAttract() {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    const int32_t balls = AttractBallCount();
    for (int32_t i = 0; i < balls; ++i) {
        s.BallX[i] = NextRandom() % (w - 112) + 16;
        s.BallY[i] = NextRandom() % (h - 112) + 16;
        const double angle = static_cast<float>(NextRandom());
        const int32_t speed = NextRandom() % 8 + 8;
        s.BallDX[i] = static_cast<int32_t>(std::sin(angle) * speed);
        s.BallDY[i] = static_cast<int32_t>(std::cos(angle) * speed);
        s.BallFrame[i] = NextRandom() % 20;
    }
    s.DissolvePending = 1;
    s.PhotoCycle = 32;
    PickPhotograph();
    if (s.PhotoAvailable) LoadBackdrop(s.ModuleInstance, s.BackdropBuffer, w, h, s.ScratchText, 0, 0);
}
