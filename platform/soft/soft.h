// Pieces shared by the bindings that have no Win32 underneath (SDL and headless): the
// private-profile files, the resources compiled into the program, and software device contexts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

// Where a bare private-profile file name lives; each binding decides.
std::string SoftProfilePath(const char* file);
// The user's own settings folder: $XDG_CONFIG_HOME/kelvarrow, by default ~/.config/kelvarrow.
std::string SoftUserProfileDirectory();

// The resources compiled into the program (a table generated at build time).
struct EmbeddedResource {
    const char* type;  // "BITMAP", "Flic", "TEXTDATA"
    const char* name;
    const uint8_t* data;
    uint32_t size;
};
extern const EmbeddedResource EmbeddedResources[];
extern const uint32_t EmbeddedResourceCount;

// Looks a resource up the way FindResource does: names and types without regard to case, the
// bitmap type given as HOST_RT_BITMAP.
const EmbeddedResource* FindEmbeddedResource(const char* name, const char* type);
bool ResourceTypeMatches(const char* wanted, const char* stored);
