// Resources: the ones compiled into the program, and the ones the world puts before them (added
// or hidden). Loading and locking are views of the records.
#include <strings.h>

#include "platform/soft/world.h"

const EmbeddedResource* FindEmbeddedResource(const char* name, const char* type) {
    if (!name || reinterpret_cast<uintptr_t>(name) < 0x10000) return nullptr;
    for (uint32_t i = 0; i < EmbeddedResourceCount; ++i) {
        const EmbeddedResource& resource = EmbeddedResources[i];
        if (strcasecmp(resource.name, name) == 0 && ResourceTypeMatches(type, resource.type)) return &resource;
    }
    return nullptr;
}

bool ResourceTypeMatches(const char* wanted, const char* stored) {
    if (wanted == HOST_RT_BITMAP) return strcasecmp(stored, "BITMAP") == 0;
    if (reinterpret_cast<uintptr_t>(wanted) < 0x10000) return false;  // other numbered types: none carried
    return strcasecmp(wanted, stored) == 0;
}

void SoftAddResource(const std::string& type, const std::string& name, const std::vector<uint8_t>& data) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    std::deque<SoftResource>& resources = SoftWorldRecord().resources;
    resources.push_front(SoftResource{type, name, data, false, {}});
    SoftResource& added = resources.front();
    added.view = EmbeddedResource{added.type.c_str(), added.name.c_str(), added.data.data(),
                                  static_cast<uint32_t>(added.data.size())};
}

void SoftHideResource(const std::string& type, const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorldRecord().resources.push_front(SoftResource{type, name, {}, true, {}});
}

HostResource HostFindResource(HostModule, const char* name, const char* type) {
    if (!name || reinterpret_cast<uintptr_t>(name) < 0x10000) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    for (const SoftResource& resource : SoftWorldRecord().resources) {
        if (strcasecmp(resource.name.c_str(), name) != 0 || !ResourceTypeMatches(type, resource.type.c_str())) continue;
        if (resource.hidden) return nullptr;
        return reinterpret_cast<HostResource>(const_cast<EmbeddedResource*>(&resource.view));
    }
    return reinterpret_cast<HostResource>(const_cast<EmbeddedResource*>(FindEmbeddedResource(name, type)));
}

HostGlobal HostLoadResource(HostModule, HostResource resource) { return reinterpret_cast<HostGlobal>(resource); }

const uint8_t* HostLockResource(HostGlobal global) {
    return global ? reinterpret_cast<const EmbeddedResource*>(global)->data : nullptr;
}

uint32_t HostSizeofResource(HostModule, HostResource resource) {
    return resource ? reinterpret_cast<const EmbeddedResource*>(resource)->size : 0;
}

void HostFreeResource(HostGlobal) {}
