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

// HostLoadResource, HostLockResource, HostSizeofResource and HostFreeResource are shared by
// both bindings; each finds its resources (HostFindResource) as an EmbeddedResource record.
// Looks a resource up the way FindResource does: names and types without regard to case, the
// bitmap type given as HOST_RT_BITMAP.
const EmbeddedResource* FindEmbeddedResource(const char* name, const char* type);
bool ResourceTypeMatches(const char* wanted, const char* stored);

// ---- software device contexts (32-bit RGB surfaces; every DC function of host.h but
// HostGetDC and HostReleaseDC, which map a window to its surface in each binding) ----
// A window's own DC over a new black surface. onDirty, when given, is called from the drawing
// thread each time a clean surface is first drawn on, so a binding can wake up to show it.
HostDC SoftCreateWindowDC(int32_t width, int32_t height, void (*onDirty)(void* context), void* context);
void SoftDeleteWindowDC(HostDC dc);
int SoftDCSize(HostDC dc, int32_t* width, int32_t* height);
// The pixel under (x, y) as 0x00BBGGRR; 0 outside the surface or for a bad DC.
uint32_t SoftGetPixel(HostDC dc, int32_t x, int32_t y);
// Takes the area drawn since the last take and copies its pixels (0x00RRGGBB) to the same place
// in `pixels`, a picture at least the surface's size whose rows are `pitch` bytes apart; 0 when
// nothing was drawn.
int SoftTakeDirty(HostDC dc, HostRect* area, void* pixels, int32_t pitch);
// The whole surface counts as drawn (an exposed window must be shown again).
void SoftMarkAllDirty(HostDC dc);
// Writes what the DC draws on as an 8-bit RGB PNG; 1 on success.
int SoftWritePng(HostDC dc, const std::string& path);
