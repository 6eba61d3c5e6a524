// A whole number from the environment, for the long runs a developer lengthens by hand.
#pragma once

#include <cstdint>
#include <cstdlib>

inline uint32_t EnvNumber(const char* name, uint32_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}
