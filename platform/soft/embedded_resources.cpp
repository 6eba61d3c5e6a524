/*
 * Finds resources in the program's embedded table by case-insensitive name and type; the record
 * pointer FindEmbeddedResource returns is the handle that the load, lock and size calls cast back
 * to read its data and size.
 */
#include <strings.h>

#include "platform/soft/soft.h"

bool ResourceTypeMatches(const char* wanted, const char* stored) {
    // HOST_RT_BITMAP is compared as a pointer value, not as text, and then matches a stored
    // "BITMAP" in any case.
    if (wanted == HOST_RT_BITMAP) return strcasecmp(stored, "BITMAP") == 0;
    if (reinterpret_cast<uintptr_t>(wanted) < 0x10000) return false;  // other numbered types: none carried
    return strcasecmp(wanted, stored) == 0;
}

const EmbeddedResource* FindEmbeddedResource(const char* name, const char* type) {
    // Values below 0x10000 are numeric ids, not strings, so they are never found; the first
    // matching entry wins.
    if (!name || reinterpret_cast<uintptr_t>(name) < 0x10000) return nullptr;
    for (uint32_t i = 0; i < EmbeddedResourceCount; ++i) {
        const EmbeddedResource& resource = EmbeddedResources[i];
        if (strcasecmp(resource.name, name) == 0 && ResourceTypeMatches(type, resource.type)) return &resource;
    }
    return nullptr;
}

// Both bindings hand out resources as EmbeddedResource records: loading and locking are views.
HostGlobal HostLoadResource(HostModule, HostResource resource) { return reinterpret_cast<HostGlobal>(resource); }

const uint8_t* HostLockResource(HostGlobal global) {
    return global ? reinterpret_cast<const EmbeddedResource*>(global)->data : nullptr;
}

// A null resource gives size 0, just as locking a null global gives nullptr.
uint32_t HostSizeofResource(HostModule, HostResource resource) {
    return resource ? reinterpret_cast<const EmbeddedResource*>(resource)->size : 0;
}

void HostFreeResource(HostGlobal) {}
