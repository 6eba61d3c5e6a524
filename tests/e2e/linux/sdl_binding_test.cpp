// The SDL binding on SDL's dummy video driver: SDL events become the Win32 messages the saver
// reads, other threads wake the message loop, and drawing on a window's DC reaches the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/desktop_dpi.h"
#include "platform/sdl/sdl.h"
#include "platform/soft/soft.h"

namespace {

// Every message RecordingProc was handed, in order; SetUp clears it before each test.
std::vector<HostMessage> received;

intptr_t RecordingProc(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    received.push_back(HostMessage{window, message, wParam, lParam});
    // Each message gets default handling after it is recorded, so the window behaves as usual.
    return HostDefWindowProc(window, message, wParam, lParam);
}

// One visible window for the whole program, as the saver has.
HostWindow TheWindow() {
    // Built once on first use, after SoftStart has chosen the SDL driver, at the size of the
    // screen metrics. A null window is reported by SetUp with SDL's error.
    static HostWindow window = [] {
        SoftStart(SdlDriver());
        const HostWindowClass windowClass{0, RecordingProc, nullptr, 0, 0, "BindingTest"};
        HostRegisterClass(&windowClass);
        return HostCreateWindow(0, "BindingTest", "Test", 0x10000000, 0, 0, HostGetSystemMetric(0),
                                HostGetSystemMetric(1), nullptr, nullptr);
    }();
    return window;
}

// SDL numbers windows from 1 in a fresh process; the test's window is the only one.
Uint32 SdlWindowId() { return 1; }

// Runs the loop until a message of the given number arrives (a timer stops a lost wait).
HostMessage NextMessage(uint32_t wanted) {
    // Timer 77 fires after 2000 ms, ending a wait whose message never comes; the caller then gets
    // MSG_TIMER and its checks fail instead of hanging.
    HostSetTimer(TheWindow(), 77, 2000);
    HostMessage message{};
    while (HostGetMessage(&message) > 0) {
        // Dispatched before the check, so RecordingProc sees the message even when the loop stops
        // on it.
        HostDispatchMessage(&message);
        if (message.message == wanted || (message.message == MSG_TIMER && message.wParam == 77)) break;
    }
    // Killed on each return, so a late tick cannot end the next wait.
    HostKillTimer(TheWindow(), 77);
    return message;
}

void PushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    // Zeroed so every field not set here is 0.
    SDL_Event event{};
    event.type = type;
    // Addressed to the test window's SDL id, so the binding routes it to TheWindow().
    event.key.windowID = SdlWindowId();
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
}

class SdlBinding : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(TheWindow(), nullptr) << SDL_GetError();
        HostMessage message{};
        // The loop ends only when the queue is empty, so nothing left by an earlier test is seen
        // by the next one.
        while (HostPeekMessage(&message, nullptr, 0, 0xFFFF, 1)) {
        }
        received.clear();
    }
};

TEST_F(SdlBinding, KeysArriveAsWin32VirtualKeys) {
    const struct {
        SDL_Keycode key;
        Uint16 mod;
        uint32_t message;
        uintptr_t virtualKey;
    } cases[] = {
        {SDLK_a, KMOD_NONE, MSG_KEYDOWN, 65},         {SDLK_q, KMOD_NONE, MSG_KEYDOWN, 81},
        {SDLK_7, KMOD_NONE, MSG_KEYDOWN, 55},         {SDLK_ESCAPE, KMOD_NONE, MSG_KEYDOWN, 27},
        {SDLK_SPACE, KMOD_NONE, MSG_KEYDOWN, 32},     {SDLK_RETURN, KMOD_NONE, MSG_KEYDOWN, 13},
        {SDLK_F1, KMOD_NONE, MSG_KEYDOWN, 112},       {SDLK_F6, KMOD_NONE, MSG_KEYDOWN, 117},
        {SDLK_F12, KMOD_NONE, MSG_KEYDOWN, 123},      {SDLK_LEFT, KMOD_NONE, MSG_KEYDOWN, 37},
        {SDLK_DOWN, KMOD_NONE, MSG_KEYDOWN, 40},      {SDLK_KP_0, KMOD_NONE, MSG_KEYDOWN, 96},
        {SDLK_KP_5, KMOD_NONE, MSG_KEYDOWN, 101},     {SDLK_LSHIFT, KMOD_NONE, MSG_KEYDOWN, 16},
        {SDLK_COMMA, KMOD_NONE, MSG_KEYDOWN, 188},    {SDLK_LALT, KMOD_NONE, MSG_SYSKEYDOWN, 18},
        {SDLK_x, KMOD_LALT, MSG_SYSKEYDOWN, 88},      {SDLK_F4, KMOD_RALT, MSG_SYSKEYDOWN, 115},
        {SDLK_F10, KMOD_NONE, MSG_SYSKEYDOWN, 121},   {SDLK_AUDIOPLAY, KMOD_NONE, MSG_KEYDOWN, 0xFF},
    };
    // Keys are pushed and awaited one at a time. Alt held, the Alt key itself and F10 are expected
    // as MSG_SYSKEYDOWN, and the media key with 0xFF.
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        PushKey(SDL_KEYDOWN, c.key, c.mod);
        const HostMessage message = NextMessage(c.message);
        EXPECT_EQ(message.message, c.message);
        EXPECT_EQ(message.wParam, c.virtualKey);
        EXPECT_EQ(message.window, TheWindow());
    }
    // A release arrives as MSG_KEYUP, here with 66 for b.
    PushKey(SDL_KEYUP, SDLK_b);
    const HostMessage up = NextMessage(MSG_KEYUP);
    EXPECT_EQ(up.message, MSG_KEYUP);
    EXPECT_EQ(up.wParam, 66u);
}

TEST_F(SdlBinding, ButtonsArriveWithTheirClientPosition) {
    const struct {
        Uint8 button;
        uint32_t message;
    } cases[] = {{SDL_BUTTON_LEFT, MSG_LBUTTONDOWN}, {SDL_BUTTON_RIGHT, MSG_RBUTTONDOWN}, {SDL_BUTTON_MIDDLE, MSG_MBUTTONDOWN}};
    for (const auto& c : cases) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.windowID = SdlWindowId();
        event.button.button = c.button;
        event.button.state = SDL_PRESSED;
        event.button.x = 30;
        event.button.y = 20;
        SDL_PushEvent(&event);
        const HostMessage message = NextMessage(c.message);
        EXPECT_EQ(message.message, c.message);
        // The client position is packed with y in the high 16 bits and x in the low: (30, 20)
        // gives 20 << 16 | 30 = 1310750.
        EXPECT_EQ(message.lParam, (20 << 16) | 30);
    }
}

TEST_F(SdlBinding, MotionMovesTheCursorAndArrivesAsMouseMove) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SdlWindowId();
    event.motion.x = 123;
    event.motion.y = 45;
    SDL_PushEvent(&event);
    const HostMessage message = NextMessage(MSG_MOUSEMOVE);
    EXPECT_EQ(message.message, MSG_MOUSEMOVE);
    // The motion also moves the cursor that HostGetCursorPos reports, which the close policy's
    // travel check reads.
    EXPECT_EQ(message.lParam, (45 << 16) | 123);
    HostPoint cursor{};
    ASSERT_TRUE(HostGetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 123);
    EXPECT_EQ(cursor.y, 45);
}

TEST_F(SdlBinding, LosingTheFocusDeactivates) {
    const auto windowEvent = [](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SdlWindowId();
        event.window.event = what;
        SDL_PushEvent(&event);
    };
    // Gaining focus is expected as MSG_ACTIVATEAPP with wParam 1 and losing it with 0;
    // DefaultSaverProc answers 0 with a close request.
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    HostMessage message = NextMessage(MSG_ACTIVATEAPP);
    EXPECT_EQ(message.message, MSG_ACTIVATEAPP);
    EXPECT_EQ(message.wParam, 1u);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    message = NextMessage(MSG_ACTIVATEAPP);
    EXPECT_EQ(message.message, MSG_ACTIVATEAPP);
    EXPECT_EQ(message.wParam, 0u);
}

TEST_F(SdlBinding, APostFromAnotherThreadWakesTheLoop) {
    std::thread poster([] {
        // Posted 100 ms after the thread starts, so the loop is most likely already waiting and
        // must be woken by the post.
        SDL_Delay(100);
        HostPostMessage(TheWindow(), MSG_COMMAND, 42, 0);
    });
    const HostMessage message = NextMessage(MSG_COMMAND);
    poster.join();
    EXPECT_EQ(message.message, MSG_COMMAND);
    EXPECT_EQ(message.wParam, 42u);
}

TEST_F(SdlBinding, DrawingOnTheWindowsDCFromAnotherThreadReachesTheWindow) {
    // The window's DC is taken on the test thread and drawn on from another thread.
    const HostDC dc = HostGetDC(TheWindow());
    ASSERT_NE(dc, nullptr);
    std::thread drawer([dc] {
        SDL_Delay(50);
        const HostDC memory = HostCreateCompatibleDC(dc);
        const HostObject bitmap = HostCreateCompatibleBitmap(dc, 4, 4);
        const HostObject held = HostSelectObject(memory, bitmap);
        HostSetTextColor(memory, 0xFFFFFF);
        HostTextOut(memory, -2, -8, "WWW", 3);  // covers the little bitmap's middle
        HostBitBlt(dc, 10, 10, 4, 4, memory, 0, 0);
        HostSelectObject(memory, held);
        HostDeleteObject(bitmap);
        HostDeleteDC(memory);
        // Tells the waiting loop that the drawing is done.
        HostPostMessage(TheWindow(), MSG_COMMAND, 1, 0);
    });
    NextMessage(MSG_COMMAND);
    drawer.join();
    // The loop shows what was drawn when it next waits; a short timer lets it.
    HostSetTimer(TheWindow(), 5, 50);
    NextMessage(MSG_TIMER);
    HostKillTimer(TheWindow(), 5);

    // Compares the 8x8 square from (8,8), around the 4x4 copy at (10,10), with the DC's own
    // pixels, so the drawn and the undrawn parts must both match.
    SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(SdlWindowId()));
    ASSERT_NE(shown, nullptr);
    bool matches = true;
    for (int y = 8; y < 16; ++y) {
        for (int x = 8; x < 16; ++x) {
            Uint32 pixel = 0;
            SDL_memcpy(&pixel, static_cast<Uint8*>(shown->pixels) + y * shown->pitch + x * 4, 4);
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(pixel, shown->format, &r, &g, &b);
            const uint32_t drawn = SoftGetPixel(dc, x, y);
            // SoftGetPixel's value is read with red in the low byte, then green, then blue.
            matches = matches && r == (drawn & 0xFF) && g == (drawn >> 8 & 0xFF) && b == (drawn >> 16 & 0xFF);
        }
    }
    EXPECT_TRUE(matches);
    // Rules out a match between two blank pictures: a pixel inside the copy must be nonzero.
    EXPECT_NE(SoftGetPixel(dc, 11, 11) | SoftGetPixel(dc, 12, 12), 0u) << "nothing was drawn";
}

// Xft.dpi as xrdb leaves it: whole or with a fraction; anything no screen has is the plain scale.
TEST(DesktopDpi, ReadsTheResourceValue) {
    // Fractions are cut, not rounded, so 191.9 gives 191, and surrounding spaces are allowed.
    // Zero, negative, trailing text and non-finite values give 96.
    const struct {
        const char* value;
        int32_t dpi;
    } cases[] = {
        {"192", 192},  {"144", 144}, {"96", 96},      {"192.0", 192},   {" 288 ", 288}, {"191.9", 191},
        {nullptr, 96}, {"", 96},     {"large", 96},   {"192dpi", 96},   {"0", 96},      {"-192", 96},
        {"1e9", 96},   {"nan", 96},  {"inf", 96},
    };
    // A null value shows as "(none)" in the failure message.
    for (const auto& c : cases) EXPECT_EQ(DpiFromResource(c.value), c.dpi) << (c.value ? c.value : "(none)");
}

}  // namespace
