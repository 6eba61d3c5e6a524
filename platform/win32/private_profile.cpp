// Private-profile (INI) files. A bare file name lives in the user's own application data folder,
// %APPDATA%\Kelvarrow, not in the Windows folder where the system would put it: a user can
// write there, and one user's settings stay theirs. Until that file exists, the one in the Windows
// folder, where savers of this kind kept their settings, is read instead, so a user's old choices
// survive; the first write makes the user's own file.
#include <windows.h>

#include <string>

#include "platform/host.h"

namespace {

constexpr char FOLDER[] = "Kelvarrow";

bool IsBareName(const char* file) {
    for (const char* p = file; *p; ++p) {
        if (*p == '\\' || *p == '/' || *p == ':') return false;
    }
    return true;
}

// The folder of bare names; empty when the system names no application data folder.
std::string ProfileFolder() {
    char appData[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("APPDATA", appData, sizeof appData);
    if (length == 0 || length >= sizeof appData) return "";
    return std::string(appData) + "\\" + FOLDER;
}

// The full path of a profile file; a bare name without a folder to put it in stays bare and the
// system decides.
std::string ProfilePath(const char* file) {
    if (!IsBareName(file)) return file;
    const std::string folder = ProfileFolder();
    return folder.empty() ? std::string(file) : folder + "\\" + file;
}

// The file a bare name is read from: the user's own while it exists, else the Windows folder's.
std::string ReadPath(const char* file) {
    const std::string own = ProfilePath(file);
    if (!IsBareName(file) || GetFileAttributesA(own.c_str()) != INVALID_FILE_ATTRIBUTES) return own;
    char windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(windows, sizeof windows);
    if (length == 0 || length >= sizeof windows) return own;
    return std::string(windows) + "\\" + file;
}

}  // namespace

uint32_t HostGetPrivateProfileInt(const char* section, const char* key, int32_t defaultValue, const char* file) {
    return GetPrivateProfileIntA(section, key, defaultValue, ReadPath(file).c_str());
}

int HostWritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
    if (IsBareName(file)) {
        const std::string folder = ProfileFolder();
        if (!folder.empty()) CreateDirectoryA(folder.c_str(), nullptr);  // already there is fine
    }
    return WritePrivateProfileStringA(section, key, value, ProfilePath(file).c_str()) != 0;
}
