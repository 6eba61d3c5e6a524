// SDL keys to the Win32 virtual-key codes the saver reads.
#include <SDL.h>

#include "platform/sdl/sdl.h"

namespace {

// One SDL keycode and the Win32 virtual-key code it becomes; several keycodes may share a code, as
// both Shift keys give 16 and both Enter keys give 13.
struct KeyPair {
    SDL_Keycode key;
    uint32_t virtualKey;
};

// Keys that the ranges in SdlVirtualKey do not cover, searched in order with the first match
// winning; a keycode found neither here nor in a range gives 0.
constexpr KeyPair NAMED_KEYS[] = {
    {SDLK_BACKSPACE, 8},     {SDLK_TAB, 9},           {SDLK_RETURN, 13},       {SDLK_KP_ENTER, 13},
    {SDLK_LSHIFT, 16},       {SDLK_RSHIFT, 16},       {SDLK_LCTRL, 17},        {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},         {SDLK_RALT, 18},         {SDLK_PAUSE, 19},        {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, 27},       {SDLK_SPACE, 32},        {SDLK_PAGEUP, 33},       {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},          {SDLK_HOME, 36},         {SDLK_LEFT, 37},         {SDLK_UP, 38},
    {SDLK_RIGHT, 39},        {SDLK_DOWN, 40},         {SDLK_PRINTSCREEN, 44},  {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},       {SDLK_LGUI, 91},         {SDLK_RGUI, 92},         {SDLK_APPLICATION, 93},
    {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},     {SDLK_KP_MINUS, 109},    {SDLK_KP_PERIOD, 110},
    {SDLK_KP_DIVIDE, 111},   {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145}, {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},      {SDLK_COMMA, 188},       {SDLK_MINUS, 189},       {SDLK_PERIOD, 190},
    {SDLK_SLASH, 191},       {SDLK_BACKQUOTE, 192},   {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
};

// First codes of the Win32 ranges: F1 to F12 count up from 112, F13 to F24 from 124, and
// numeric-keypad 0 to 9 from 96.
constexpr uint32_t VK_F1 = 112;
constexpr uint32_t VK_F13 = 124;
constexpr uint32_t VK_NUMPAD0 = 96;

}  // namespace

// Ranges are tried first, then the table. SDL letter keycodes are the lower-case characters and
// are turned into upper-case codes: SDLK_c gives 'A' + 2 = 67. SDLK_F3 gives 112 + 2 = 114, and
// SDLK_KP_1 gives 96 + 1 + 0 = 97.
uint32_t SdlVirtualKey(int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<uint32_t>('A' + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return static_cast<uint32_t>('0' + (keycode - SDLK_0));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return VK_F1 + static_cast<uint32_t>(keycode - SDLK_F1);
    if (keycode >= SDLK_F13 && keycode <= SDLK_F24) return VK_F13 + static_cast<uint32_t>(keycode - SDLK_F13);
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) return VK_NUMPAD0 + 1 + static_cast<uint32_t>(keycode - SDLK_KP_1);
    // Keypad 0 sits after keypad 9 in SDL's numbering, outside the KP_1 to KP_9 range above, so it
    // has its own test.
    if (keycode == SDLK_KP_0) return VK_NUMPAD0;
    for (const KeyPair& pair : NAMED_KEYS) {
        if (pair.key == keycode) return pair.virtualKey;
    }
    return 0;
}
