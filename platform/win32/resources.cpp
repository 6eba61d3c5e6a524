// Resources carried inside the program's module, and the files of a resource folder that stand in
// for them once they pass their checks. A file taken from the folder is its own kind of handle:
// the binding knows its own records apart from the module's.
#include <windows.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/win32/win32.h"

namespace {

struct TakenFile {
    std::string key;  // "EXT/NAME", upper case
    std::vector<uint8_t> bytes;
};

struct Folder {
    Folder() { InitializeCriticalSection(&lock); }
    CRITICAL_SECTION lock;  // the director's thread loads too; the badge's colours are looked up inside
    std::filesystem::path path;
    ResourceFileCheck check = nullptr;
    std::set<std::string> lookedAt;
    std::deque<TakenFile> taken;  // deque: records stay put
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

struct Hold {
    explicit Hold(Folder& folder) : folder(folder) { EnterCriticalSection(&folder.lock); }
    ~Hold() { LeaveCriticalSection(&folder.lock); }
    Folder& folder;
};

std::string Key(const char* extension, const char* name) {
    std::string key = std::string(extension) + "/" + name;
    for (char& c : key) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return key;
}

// The folder's file for this resource, read and checked the first time it is asked for; nullptr
// when there is none or it was refused (said once on the debugger channel).
const TakenFile* FolderFile(const char* name, const char* type) {
    Folder& folder = TheFolder();
    const char* extension = ResourceFileExtension(type);
    if (!extension || reinterpret_cast<uintptr_t>(name) < 0x10000) return nullptr;
    Hold hold(folder);
    if (folder.path.empty()) return nullptr;
    const std::string key = Key(extension, name);
    if (folder.lookedAt.insert(key).second) {
        ResourceFile file = ReadResourceFile(folder.path, name, type, folder.check);
        if (!file.refusal.empty()) OutputDebugStringA(file.refusal.c_str());
        if (file.taken) folder.taken.push_back(TakenFile{key, std::move(file.bytes)});
    }
    for (const TakenFile& file : folder.taken) {
        if (file.key == key) return &file;
    }
    return nullptr;
}

const TakenFile* AsTaken(const void* handle) {
    Folder& folder = TheFolder();
    Hold hold(folder);
    for (const TakenFile& file : folder.taken) {
        if (&file == handle) return &file;
    }
    return nullptr;
}

// The folder named by KELVARROW_RESOURCES, else the resources folder beside the program.
std::filesystem::path FolderToUse() {
    wchar_t named[MAX_PATH * 4];
    const DWORD length = GetEnvironmentVariableW(L"KELVARROW_RESOURCES", named, MAX_PATH * 4);
    if (length > 0 && length < MAX_PATH * 4) return std::filesystem::path(named);
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD got = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (got == 0) return {};
        if (got < program.size()) {
            program.resize(got);
            break;
        }
        program.resize(program.size() * 2);
    }
    std::error_code error;
    const std::filesystem::path beside = std::filesystem::path(program).parent_path() / L"resources";
    return std::filesystem::is_directory(beside, error) ? beside : std::filesystem::path();
}

}  // namespace

void UseResourceFolder(ResourceFileCheck check) {
    Folder& folder = TheFolder();
    std::filesystem::path path = FolderToUse();
    Hold hold(folder);
    folder.path = std::move(path);
    folder.check = check;
}

HostResource HostFindResource(HostModule module, const char* name, const char* type) {
    if (const TakenFile* file = FolderFile(name, type)) return ToHost<HostResource>(const_cast<TakenFile*>(file));
    return ToHost<HostResource>(FindResourceA(ToWin<HMODULE>(module), name, type));
}

HostGlobal HostLoadResource(HostModule module, HostResource resource) {
    if (AsTaken(resource)) return ToHost<HostGlobal>(resource);
    return ToHost<HostGlobal>(LoadResource(ToWin<HMODULE>(module), ToWin<HRSRC>(resource)));
}

const uint8_t* HostLockResource(HostGlobal global) {
    if (const TakenFile* file = AsTaken(global)) return file->bytes.data();
    return static_cast<const uint8_t*>(LockResource(ToWin<HGLOBAL>(global)));
}

uint32_t HostSizeofResource(HostModule module, HostResource resource) {
    if (const TakenFile* file = AsTaken(resource)) return static_cast<uint32_t>(file->bytes.size());
    return SizeofResource(ToWin<HMODULE>(module), ToWin<HRSRC>(resource));
}

void HostFreeResource(HostGlobal global) {
    if (!AsTaken(global)) FreeResource(ToWin<HGLOBAL>(global));
}
