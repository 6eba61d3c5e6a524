// A Wayland client of the program's own for compositors that offer no seat (no keyboard and no
// pointer: a nested or headless compositor, the kind a screen-saver daemon runs to place its
// saver). SDL's Wayland driver cannot start in such a compositor, so the window system shows its
// windows here instead: each top-level window full screen, drawn through shared memory. Input
// cannot reach the program there; it ends on SIGTERM, or when the compositor closes it or goes.
#pragma once

#include "platform/soft/soft.h"

enum class WaylandSeat { NoCompositor, Offered, Missing };

// Connects to the compositor WAYLAND_DISPLAY names and asks whether it offers a seat.
WaylandSeat WaylandProbeSeat();
const SoftDriver* WaylandDriver();
