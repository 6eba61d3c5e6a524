// Resources: the ones compiled into the program, the ones the world puts before them (added or
// hidden), and the files of a resource folder that pass their check. Loading and locking are
// views of the records.
#include <strings.h>

#include <cstdio>

#include "platform/resource_folder/resource_folder.h"
#include "platform/soft/world.h"

namespace {

// Searches from the front, and SoftAddResource and SoftHideResource both push to the front, so the
// most recently added record for a name and type wins. Hidden records are returned too, so that
// they can mask what lies behind them.
const SoftResource* FindAdded(SoftWorld& world, const char* name, const char* type) {
    for (const SoftResource& resource : world.resources) {
        if (strcasecmp(resource.name.c_str(), name) == 0 && ResourceTypeMatches(type, resource.type.c_str())) {
            return &resource;
        }
    }
    return nullptr;
}

// Looks once for the folder's file of this resource; one that passes its check goes before the
// compiled-in resource, one that does not is reported on standard error.
void TakeFromFolder(SoftWorld& world, const char* name, const char* type) {
    const char* extension = ResourceFileExtension(type);
    if (world.resourceFolder.empty() || !extension) return;
    // The key is the upper-cased "extension/name", so each name is read from the folder at most
    // once per folder setting, whatever its case. A second look returns here because the set
    // insert reports a duplicate.
    if (!world.folderLookedAt.insert(SoftUpper(std::string(extension) + "/" + name)).second) return;
    const ResourceFile file = ReadResourceFile(world.resourceFolder, name, type, world.resourceCheck);
    if (!file.refusal.empty()) std::fputs(file.refusal.c_str(), stderr);
    // A bitmap asked for by the number HOST_RT_BITMAP is stored under the text type "BITMAP",
    // which ResourceTypeMatches accepts for that number.
    if (file.taken) SoftAddResource(type == HOST_RT_BITMAP ? "BITMAP" : type, name, file.bytes);
}

}  // namespace

void SoftSetResourceFolder(const std::string& folder, SoftResourceCheck check) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorld& world = SoftWorldRecord();
    world.resourceFolder = folder;
    world.resourceCheck = check;
    // Forgetting which names were looked at lets the new folder be read afresh.
    world.folderLookedAt.clear();
}

const EmbeddedResource* FindEmbeddedResource(const char* name, const char* type) {
    // A value below 0x10000 is a resource number rather than a string, so it is never read as
    // text, and the compiled-in table holds only named resources.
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

// A deque's push_front keeps references to existing elements valid, so views handed out earlier
// keep pointing at live strings and bytes.
void SoftAddResource(const std::string& type, const std::string& name, const std::vector<uint8_t>& data) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    std::deque<SoftResource>& resources = SoftWorldRecord().resources;
    resources.push_front(SoftResource{type, name, data, false, {}});
    SoftResource& added = resources.front();
    added.view = EmbeddedResource{added.type.c_str(), added.name.c_str(), added.data.data(),
                                  static_cast<uint32_t>(added.data.size())};
}

// The record has no data and is marked hidden, so HostFindResource answers nullptr instead of
// falling through to the compiled-in resource.
void SoftHideResource(const std::string& type, const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorldRecord().resources.push_front(SoftResource{type, name, {}, true, {}});
}

HostResource HostFindResource(HostModule, const char* name, const char* type) {
    if (!name || reinterpret_cast<uintptr_t>(name) < 0x10000) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorld& world = SoftWorldRecord();
    const SoftResource* added = FindAdded(world, name, type);
    // The folder is consulted only when no record was added for this name. The search is repeated
    // because TakeFromFolder may have just added one.
    if (!added) {
        TakeFromFolder(world, name, type);
        added = FindAdded(world, name, type);
    }
    if (added) {
        return added->hidden ? nullptr : reinterpret_cast<HostResource>(const_cast<EmbeddedResource*>(&added->view));
    }
    return reinterpret_cast<HostResource>(const_cast<EmbeddedResource*>(FindEmbeddedResource(name, type)));
}

// The handle is the EmbeddedResource pointer itself, so loading changes nothing. Locking reads its
// data, and freeing has nothing to release because the records stay in the world or in the table.
HostGlobal HostLoadResource(HostModule, HostResource resource) { return reinterpret_cast<HostGlobal>(resource); }

const uint8_t* HostLockResource(HostGlobal global) {
    return global ? reinterpret_cast<const EmbeddedResource*>(global)->data : nullptr;
}

uint32_t HostSizeofResource(HostModule, HostResource resource) {
    return resource ? reinterpret_cast<const EmbeddedResource*>(resource)->size : 0;
}

void HostFreeResource(HostGlobal) {}
