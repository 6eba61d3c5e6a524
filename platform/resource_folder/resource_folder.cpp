// Reading a resource folder's file: found without regard to case, never more than 16 MB, never
// anything but a regular file (a pipe or a device by that name would hang the saver), and
// checked whole before a byte of it is used.
#include "platform/resource_folder/resource_folder.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/host.h"

namespace {

constexpr size_t BITMAP_FILE_HEADER_BYTES = 14;
constexpr uintmax_t LARGEST_FILE_BYTES = 16u << 20;
constexpr uint32_t COLOUR_TABLE_BYTES = 1024;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (Lower(*a) != Lower(*b)) return false;
    }
    return *a == *b;
}

// A file name as the system keeps it (wide on Windows) against an ASCII name, without regard to case.
bool SameFileName(const std::filesystem::path::string_type& file, const std::string& name) {
    if (file.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (static_cast<uint32_t>(file[i]) > 127 || Lower(static_cast<char>(file[i])) != Lower(name[i])) return false;
    }
    return true;
}

// NAME.ext in the folder; empty when there is none.
std::filesystem::path FolderFile(const std::filesystem::path& folder, const std::string& fileName) {
    std::error_code error;
    const std::filesystem::path exact = folder / fileName;
    if (std::filesystem::is_regular_file(exact, error)) return exact;
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (SameFileName(entry->path().filename().native(), fileName) && entry->is_regular_file(error)) {
            return entry->path();
        }
    }
    return {};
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

std::string RefusalLine(const std::string& why) {
    return "kelvarrow: resource folder: " + why + "; the built-in one is used\n";
}

}  // namespace

const char* ResourceFileExtension(const char* type) {
    if (type == HOST_RT_BITMAP) return "bmp";
    if (reinterpret_cast<uintptr_t>(type) < 0x10000) return nullptr;
    if (SameName(type, "Flic")) return "flc";
    if (SameName(type, "TEXTDATA")) return "txt";
    return nullptr;
}

ResourceFile ReadResourceFile(const std::filesystem::path& folder, const char* name, const char* type,
                              ResourceFileCheck check) {
    ResourceFile result;
    const char* extension = ResourceFileExtension(type);
    if (folder.empty() || !check || !extension || reinterpret_cast<uintptr_t>(name) < 0x10000) return result;
    const std::string fileName = std::string(name) + "." + extension;
    const std::filesystem::path path = FolderFile(folder, fileName);
    if (path.empty()) return result;
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > LARGEST_FILE_BYTES) {
        result.refusal = RefusalLine(fileName + (error ? ": cannot be read" : ": is larger than 16 MB"));
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.refusal = RefusalLine(fileName + ": cannot be read");
        return result;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool picture = type == HOST_RT_BITMAP;
    const std::vector<uint8_t> shared = picture && !SameName(name, "BADGE") ? BadgeColours() : std::vector<uint8_t>{};
    const std::string refused = check(fileName.c_str(), bytes.data(), bytes.size(), shared.empty() ? nullptr : shared.data());
    if (!refused.empty()) {
        result.refusal = RefusalLine(refused);
        return result;
    }
    const size_t skip = picture ? BITMAP_FILE_HEADER_BYTES : 0;
    result.taken = true;
    result.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
    return result;
}
