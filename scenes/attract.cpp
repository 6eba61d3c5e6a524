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

// How many frame pixels each pixel of the sprites (badge, balls, message strip) takes across and
// down: the whole part of the 4:3 area's scale, so the scene looks and moves on a big screen as
// it does at 800 x 600. Their speeds and margins grow with them.
int32_t SpriteScale() {
    const SaverStateRecord& s = SaverState;
    return std::max(1, std::min(s.FrameWidth / LOGICAL_WIDTH, s.FrameHeight / LOGICAL_HEIGHT));
}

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

// A rectangle of the frame in physical pixels; empty when right <= left or bottom <= top.
struct Area {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// What the last step drew over the backdrop, one area a sprite: a step puts the backdrop back
// there, draws the sprites anew, and shows only where they were and are. The whole frame is
// drawn and shown when the backdrop itself changes or a dissolve brings the scene in.
struct Sprites {
    Area strip;
    Area menu;
    Area badge;
    Area balls[MAX_BALLS];
    int32_t ballCount = 0;
};
struct DamageRecord {
    Sprites drawn;
    bool valid = false;  // drawn describes the frame as it stands
    int32_t width = 0, height = 0;
};
DamageRecord Damage;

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
    const int32_t k = SpriteScale();
    const double menuLine = h - 0.1 * h - 112 * k;
    for (int32_t i = 0; i < balls; ++i) {
        // Bounces are decided before the move, so a ball may overshoot a bound by one step.
        if (s.BallX[i] < 32 * k) {
            s.BallDX[i] = std::abs(s.BallDX[i]);
        } else if (s.BallX[i] > w - 112 * k) {
            s.BallDX[i] = -std::abs(s.BallDX[i]);
        }
        if (s.BallY[i] < 32 * k) {
            s.BallDY[i] = std::abs(s.BallDY[i]);
        } else if (s.BallY[i] > h - 112 * k) {
            s.BallDY[i] = -std::abs(s.BallDY[i]);
        }
        if (Attract.MenuShown && s.BallY[i] > menuLine) {
            s.BallDY[i] = -std::abs(s.BallDY[i]);
            s.BallY[i] -= 4 * k;
        }
        s.BallX[i] += s.BallDX[i];
        s.BallY[i] += s.BallDY[i];
    }
    for (int32_t i = 0; i < balls; ++i) {
        s.BallFrame[i] = s.BallDX[i] > 0 ? (s.BallFrame[i] + 1) % BALL_FRAMES : (s.BallFrame[i] + 19) % BALL_FRAMES;
    }
}

Area Clipped(int32_t x, int32_t y, int32_t width, int32_t height) {
    const SaverStateRecord& s = SaverState;
    return Area{std::max(x, 0), std::max(y, 0),
                static_cast<int32_t>(std::min<int64_t>(int64_t{x} + width, s.FrameWidth)),
                static_cast<int32_t>(std::min<int64_t>(int64_t{y} + height, s.FrameHeight))};
}

bool Empty(const Area& a) { return a.right <= a.left || a.bottom <= a.top; }

Area Union(const Area& a, const Area& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return Area{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The backdrop under an area: the photograph above the strip, black in it (and everywhere
// without a photograph).
void RestoreBackdrop(const Area& area) {
    SaverStateRecord& s = SaverState;
    if (Empty(area)) return;
    const size_t w = static_cast<size_t>(s.FrameWidth);
    const int32_t stripTop = s.FrameHeight - std::min(STRIP_HEIGHT * SpriteScale(), s.FrameHeight);
    const bool photo = s.PhotoAvailable && s.BackdropBuffer;
    const size_t count = static_cast<size_t>(area.right - area.left);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const size_t at = static_cast<size_t>(y) * w + static_cast<size_t>(area.left);
        if (photo && y < stripTop) {
            std::memcpy(s.FrameBuffer + at, s.BackdropBuffer + at, count);
        } else {
            std::memset(s.FrameBuffer + at, 0, count);
        }
    }
}

void DrawBackdrop() { RestoreBackdrop(Area{0, 0, SaverState.FrameWidth, SaverState.FrameHeight}); }

// Where this step's sprites land: the message in the strip along the bottom, the menu bar while
// it is up, the twisting badge (its columns turn within one pixel either side of its square) and
// each ball.
Sprites SpritesOfThisStep(int32_t balls) {
    const SaverStateRecord& s = SaverState;
    const int32_t h = s.FrameHeight;
    const int32_t k = SpriteScale();
    Sprites sprites;
    const int32_t strip = std::min(STRIP_HEIGHT * k, h);
    // The black strip stays as the backdrop draws it: only where the message is changes.
    sprites.strip = Clipped(Attract.ScrollX, h - strip, ESCMESS_WIDTH * k, strip);
    const int32_t menuTop = std::clamp(Attract.MenuY, 0, LOGICAL_HEIGHT);
    const int32_t menuBottom = std::clamp(Attract.MenuY + MENU_HEIGHT, 0, LOGICAL_HEIGHT);
    if (menuTop < menuBottom) {
        sprites.menu = Clipped(ColStart[0], RowStart[menuTop], ColStart[MENU_WIDTH] - ColStart[0],
                               RowStart[menuBottom] - RowStart[menuTop]);
    }
    sprites.badge = Clipped(Attract.BadgeX - k, Attract.BadgeY, (BADGE_SIZE + 3) * k, BADGE_SIZE * k);
    sprites.ballCount = balls;
    for (int32_t i = 0; i < balls; ++i) sprites.balls[i] = Clipped(s.BallX[i], s.BallY[i], BALL_SIZE * k, BALL_SIZE * k);
    return sprites;
}

// Puts the backdrop back under last step's sprites and shows, sprite by sprite, where each was
// and is now.
void RestoreSprites(const Sprites& drawn) {
    RestoreBackdrop(drawn.strip);
    RestoreBackdrop(drawn.menu);
    RestoreBackdrop(drawn.badge);
    for (int32_t i = 0; i < drawn.ballCount; ++i) RestoreBackdrop(drawn.balls[i]);
}

void PresentArea(const Area& area) {
    if (!Empty(area)) PresentFrameRect(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

void PresentSprites(const Sprites& before, const Sprites& now) {
    PresentArea(Union(before.strip, now.strip));
    PresentArea(Union(before.menu, now.menu));
    PresentArea(Union(before.badge, now.badge));
    for (int32_t i = 0; i < std::max(before.ballCount, now.ballCount); ++i) {
        PresentArea(Union(i < before.ballCount ? before.balls[i] : Area{}, i < now.ballCount ? now.balls[i] : Area{}));
    }
}

// Each row of the frame that a slice of the photograph's wipe writes, as an area.
void ForEachSliceRow(int32_t slice, void (*use)(const Area&)) {
    const SaverStateRecord& s = SaverState;
    for (int32_t r = slice; r < s.FrameHeight; r += PHOTO_SLICES) {
        const int32_t y = s.FrameHeight - 1 - r;
        use(Area{0, y, s.FrameWidth, y + 1});
    }
}

// The message strip runs along the bottom edge; whatever is off the frame is dropped.
void DrawMessageStrip() {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    const int32_t k = SpriteScale();
    const int32_t first = std::max(0, -Attract.ScrollX);
    const int32_t last = std::min(ESCMESS_WIDTH * k, w - Attract.ScrollX);
    if (first >= last) return;
    for (int32_t r = 0; r < ESCMESS_HEIGHT * k; ++r) {
        const int32_t y = h - ESCMESS_HEIGHT * k + r;
        if (y < 0 || y >= h) continue;
        const uint8_t* source = s.EscMessImage + r / k * ESCMESS_WIDTH;
        uint8_t* dest = s.FrameBuffer + static_cast<size_t>(y) * w + Attract.ScrollX;
        if (k == 1) {
            std::memcpy(dest + first, source + first, static_cast<size_t>(last - first));
        } else {
            for (int32_t c = first; c < last; ++c) dest[c] = source[c / k];
        }
    }
}

// One ball at its physical cell, each pixel of its 80 x 80 frame a block of the sprite scale,
// clipped; row 0 of a frame is never drawn. Behind the badge a ball is a half-dark checkerboard.
void DrawPhysicalBall(int32_t i, bool behind) {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    const int32_t k = SpriteScale();
    const int32_t size = BALL_SIZE * k;
    const uint8_t* frame = s.BallAnimImage + BALL_SIZE * s.BallFrame[i];
    const int32_t c0 = std::max(0, -s.BallX[i]);
    const int32_t c1 = std::min(size, w - s.BallX[i]);
    for (int32_t y = std::max(k, -s.BallY[i]); y < size && s.BallY[i] + y < h; ++y) {
        const int32_t r = y / k;
        const uint8_t* source = frame + r * BALLANIM_WIDTH;
        uint8_t* dest = s.FrameBuffer + static_cast<size_t>(s.BallY[i] + y) * w + s.BallX[i];
        for (int32_t x = c0; x < c1; ++x) {
            const int32_t c = x / k;
            const uint8_t p = source[c];
            if (p == KEY_COLOUR) continue;
            dest[x] = behind && ((r + c) & 1) == 0 ? 0 : p;
        }
    }
}

}  // namespace

int32_t AttractBallCount() {
    if (SaverState.FrameWidth <= 112 || SaverState.FrameHeight <= 112) return 0;
    return BallCount();
}

void ResetAttract() {
    Attract = AttractRecord{};
    Damage = DamageRecord{};
}

bool AttractPartialPresents = true;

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
    const int32_t cycleBefore = s.PhotoCycle;
    AdvancePhotographCycle();
    // A new photograph comes in over the first steps of its cycle, slice by slice.
    const bool backdropChanged = s.PhotoCycle != cycleBefore && s.PhotoCycle < PHOTO_SLICES;
    if (s.EscRequest.load()) {
        Attract.MenuShown = 1;
        s.EscRequest = 0;
    }
    SlideMenu();

    const int32_t k = SpriteScale();
    const int32_t hw = w / 2;
    const int32_t hh = h / 2;
    Attract.BadgeX = static_cast<int32_t>(std::sin(static_cast<double>(Attract.Phase)) * (hw - 170.66666666666666 * k)) +
                     hw - 128 * k;
    Attract.BadgeY = static_cast<int32_t>(std::sin(Attract.Phase * 2.132) * (hh - 256 * k)) + hh - 128 * k;

    Attract.ScrollX -= 4 * k;
    if (Attract.ScrollX < -1024 * k) Attract.ScrollX = w;

    MoveBalls(balls);

    BadgeTwist(Attract.Phase, &Attract.TwistPeriod, &Attract.TwistStart);

    const bool whole = s.DissolvePending || !Damage.valid || Damage.width != w || Damage.height != h;
    if (whole) {
        DrawBackdrop();
    } else {
        RestoreSprites(Damage.drawn);
        if (backdropChanged) ForEachSliceRow(s.PhotoCycle, RestoreBackdrop);
    }
    DrawMessageStrip();
    for (int32_t i = 0; i < balls / 2; ++i) DrawPhysicalBall(i, true);
    DrawMenuBar(Attract.MenuY);
    DrawBadgeTwisted(Attract.BadgeX, Attract.BadgeY, k, 1, Attract.TwistStart, Attract.TwistPeriod);
    for (int32_t i = balls / 2; i < balls; ++i) DrawPhysicalBall(i, false);
    const Sprites now = SpritesOfThisStep(balls);

    if (s.DissolvePending) {
        PresentFrame(0, h, 0, w, 1);
    } else if (whole || !AttractPartialPresents) {
        PresentFrameDirect();
    } else {
        PresentSprites(Damage.drawn, now);
        if (backdropChanged) ForEachSliceRow(s.PhotoCycle, PresentArea);
    }
    s.DissolvePending = 0;
    Damage = DamageRecord{now, true, w, h};
}

void SetUpAttract() {
    SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    const int32_t balls = AttractBallCount();
    const int32_t k = SpriteScale();
    for (int32_t i = 0; i < balls; ++i) {
        s.BallX[i] = NextRandom() % (w - 112 * k) + 16 * k;
        s.BallY[i] = NextRandom() % (h - 112 * k) + 16 * k;
        const double angle = static_cast<float>(NextRandom());
        const int32_t speed = NextRandom() % 8 + 8;
        s.BallDX[i] = static_cast<int32_t>(std::sin(angle) * speed) * k;
        s.BallDY[i] = static_cast<int32_t>(std::cos(angle) * speed) * k;
        s.BallFrame[i] = NextRandom() % 20;
    }
    s.DissolvePending = 1;
    Damage.valid = false;
    s.PhotoCycle = 32;
    PickPhotograph();
    if (s.PhotoAvailable) LoadBackdrop(s.ModuleInstance, s.BackdropBuffer, w, h, s.ScratchText, 0, 0);
}
