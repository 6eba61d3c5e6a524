// The fixed noise pattern of the panels and the spin table of the twisting badge.
#include <cmath>

#include "draw/ramps.h"

int32_t NoiseTable[NOISE_ENTRIES];
int32_t SpinTable[SPIN_ANGLES][SPIN_COLUMNS];

void BuildNoiseTable() {
    constexpr double T_STEP = 3.876725435256958;  // the single-precision value nearest 3.8767254
    double t = 0.0;
    for (int32_t n = 0; n < NOISE_ENTRIES; ++n) {
        t += T_STEP;
        NoiseTable[n] = static_cast<int32_t>(14 * std::sin(3.543 * t) * std::sin(5.798 * t) + 14 * std::sin(7.231 * t));
    }
}

void BuildSpinTable() {
    constexpr double TWO_PI_SINGLE = 6.2831854820251465;
    constexpr double QUARTER_TURN = 1.5707963267948966;
    for (int32_t j = 0; j < SPIN_ANGLES; ++j) {
        const double a = 256 * std::sin(j * 0.00390625 * TWO_PI_SINGLE + QUARTER_TURN);
        const int32_t half = static_cast<int32_t>(a * 0.5);
        for (int32_t k = 0; k < SPIN_COLUMNS; ++k) {
            SpinTable[j][k] = static_cast<int32_t>(k * (a * 0.00390625)) - half + 128;
        }
    }
}
