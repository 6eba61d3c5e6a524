// Resources: the ones compiled into the program, the ones the world puts before them (added or
// hidden), and the files of a resource folder that pass their check. Loading and locking are
// views of the records.
#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/soft/world.h"

namespace {

constexpr size_t BITMAP_FILE_HEADER_BYTES = 14;  // a .bmp file's own header, not part of the resource
constexpr uintmax_t LARGEST_FILE_BYTES = 16u << 20;
constexpr uint32_t COLOUR_TABLE_BYTES = 1024;

// The file's extension for a resource type; nullptr for a type no file stands in for.
const char* FolderExtension(const char* type) {
    if (type == HOST_RT_BITMAP) return "bmp";
    if (reinterpret_cast<uintptr_t>(type) < 0x10000) return nullptr;
    if (strcasecmp(type, "Flic") == 0) return "flc";
    if (strcasecmp(type, "TEXTDATA") == 0) return "txt";
    return nullptr;
}

// NAME.ext in the folder, found without regard to case; "" when there is none.
std::filesystem::path FolderFile(const std::string& folder, const std::string& fileName) {
    std::error_code error;
    const std::filesystem::path exact = std::filesystem::path(folder) / fileName;
    if (std::filesystem::is_regular_file(exact, error)) return exact;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (strcasecmp(entry.path().filename().c_str(), fileName.c_str()) == 0 && entry.is_regular_file(error)) {
            return entry.path();
        }
    }
    return {};
}

void Refuse(const std::string& line) {
    std::fprintf(stderr, "kelvarrow: resource folder: %s; the built-in one is used\n", line.c_str());
}

const SoftResource* FindAdded(SoftWorld& world, const char* name, const char* type) {
    for (const SoftResource& resource : world.resources) {
        if (strcasecmp(resource.name.c_str(), name) == 0 && ResourceTypeMatches(type, resource.type.c_str())) {
            return &resource;
        }
    }
    return nullptr;
}

// The colour table of the badge in use, for the other pictures to agree with.
std::vector<uint8_t> BadgeColours() {
    HostResource badge = HostFindResource(nullptr, "BADGE", HOST_RT_BITMAP);
    const uint8_t* data = badge ? HostLockResource(HostLoadResource(nullptr, badge)) : nullptr;
    const uint32_t size = badge ? HostSizeofResource(nullptr, badge) : 0;
    if (!data || size < 4) return {};
    const uint32_t table = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
    if (table > size || size - table < COLOUR_TABLE_BYTES) return {};
    return std::vector<uint8_t>(data + table, data + table + COLOUR_TABLE_BYTES);
}

// Looks once for the folder's file of this resource; one that passes its check goes before the
// compiled-in resource, one that does not is reported.
void TakeFromFolder(SoftWorld& world, const char* name, const char* type) {
    const char* extension = FolderExtension(type);
    if (world.resourceFolder.empty() || !world.resourceCheck || !extension) return;
    const std::string storedType = type == HOST_RT_BITMAP ? "BITMAP" : type;
    if (!world.folderLookedAt.insert(SoftUpper(storedType + "/" + name)).second) return;
    const std::string fileName = std::string(name) + "." + extension;
    const std::filesystem::path path = FolderFile(world.resourceFolder, fileName);
    if (path.empty()) return;
    std::error_code error;
    if (std::filesystem::file_size(path, error) > LARGEST_FILE_BYTES) {
        Refuse(fileName + ": is larger than 16 MB");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool picture = type == HOST_RT_BITMAP;
    const bool badge = picture && strcasecmp(name, "BADGE") == 0;
    const std::vector<uint8_t> shared = picture && !badge ? BadgeColours() : std::vector<uint8_t>{};
    const std::string refusal =
        world.resourceCheck(fileName.c_str(), bytes.data(), bytes.size(), shared.empty() ? nullptr : shared.data());
    if (!refusal.empty()) {
        Refuse(refusal);
        return;
    }
    const size_t skip = picture ? BITMAP_FILE_HEADER_BYTES : 0;
    SoftAddResource(storedType, name,
                    std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end()));
}

}  // namespace

void SoftSetResourceFolder(const std::string& folder, SoftResourceCheck check) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorld& world = SoftWorldRecord();
    world.resourceFolder = folder;
    world.resourceCheck = check;
    world.folderLookedAt.clear();
}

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
    SoftWorld& world = SoftWorldRecord();
    const SoftResource* added = FindAdded(world, name, type);
    if (!added) {
        TakeFromFolder(world, name, type);
        added = FindAdded(world, name, type);
    }
    if (added) {
        return added->hidden ? nullptr : reinterpret_cast<HostResource>(const_cast<EmbeddedResource*>(&added->view));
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
