// Probe commands for the binding's kernel and registry services: private-profile files, the
// user's registry values, and resources read out of a module.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host.h"
#include "tests/e2e/win32/probe.h"

// Each read passes a default, and that default is what comes back when the file or key is missing.
// The reads and writes alternate, so each value is read after it is written.
int CheckProfile() {
    const char* section = "KELVR SCREEN SAVER";
    const char* file = "KELVRSS.INI";
    // Reads from a file that does not exist, so the expected value is the default, 4.
    std::printf("missing_file=%u\n", HostGetPrivateProfileInt(section, "Balls", 4, "KELVRNONE.INI"));
    // Before the user has a file of their own: the Windows folder's, if the test left one there.
    std::printf("legacy_balls=%u\n", HostGetPrivateProfileInt(section, "Balls", 4, file));
    // Writes 7, reads it back, overwrites it with 10, and reads again. IncSquad is never written,
    // so its read should give its default, 3.
    std::printf("written=%d\n", HostWritePrivateProfileString(section, "Balls", "7", file));
    std::printf("balls=%u\n", HostGetPrivateProfileInt(section, "Balls", 4, file));
    std::printf("rewritten=%d\n", HostWritePrivateProfileString(section, "Balls", "10", file));
    std::printf("balls_again=%u\n", HostGetPrivateProfileInt(section, "Balls", 4, file));
    std::printf("missing_key=%u\n", HostGetPrivateProfileInt(section, "IncSquad", 3, file));
    char appData[MAX_PATH] = {};
    // If APPDATA is not set, the buffer stays empty and the printed folder is just \Kelvarrow.
    GetEnvironmentVariableA("APPDATA", appData, sizeof appData);
    std::printf("folder=%s\\Kelvarrow\n", appData);

    // A name with a folder is used as it stands.
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    // GetTempPathA's result ends with a backslash, so appending the file name gives a full path.
    const std::string fullPath = std::string(temp) + "kelvarrow-probe.ini";
    std::printf("full_path=%s\n", fullPath.c_str());
    std::printf("full_written=%d\n", HostWritePrivateProfileString(section, "Stretch", "1", fullPath.c_str()));
    std::printf("full_stretch=%u\n", HostGetPrivateProfileInt(section, "Stretch", 0, fullPath.c_str()));
    return 0;
}

// The values are written through Win32 first, so the binding only has to read them back.
int CheckRegistry() {
    HKEY created = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Kelvarrow Probe", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &created, nullptr) != ERROR_SUCCESS) {
        // Exits with 3 before printing anything if the key cannot be created.
        return 3;
    }
    const DWORD seven = 7;
    RegSetValueExA(created, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seven), sizeof seven);
    // The size 3 counts the terminating NUL after "on".
    RegSetValueExA(created, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>("on"), 3);
    RegCloseKey(created);

    HostRegKey key = nullptr;
    std::printf("opened=%d\n", HostRegOpenUserKey("Software\\Kelvarrow Probe", &key));
    uint32_t number = 0;
    uint32_t size = sizeof number;
    std::printf("number_ok=%d\n", HostRegQueryValue(key, "Number", &number, &size));
    std::printf("number=%u\nnumber_size=%u\n", number, size);
    // Asks for the 4-byte DWORD with only a 2-byte buffer, to show the result and the size the
    // binding reports.
    uint16_t small = 0;
    size = sizeof small;
    std::printf("small_ok=%d\n", HostRegQueryValue(key, "Number", &small, &size));
    std::printf("small_size=%u\n", size);
    char text[8] = {};
    size = sizeof text;
    std::printf("text_ok=%d\n", HostRegQueryValue(key, "Text", text, &size));
    std::printf("text=%s\ntext_size=%u\n", text, size);
    // Resets size, because the earlier queries changed it.
    size = sizeof number;
    std::printf("missing_value_ok=%d\n", HostRegQueryValue(key, "Nothing", &number, &size));
    HostRegCloseKey(key);
    HostRegKey none = nullptr;
    // Opens a subkey that was never created.
    std::printf("missing_key_opened=%d\n", HostRegOpenUserKey("Software\\Kelvarrow Probe\\Nothing", &none));
    return 0;
}

namespace {

// "BITMAP" is the bitmap type; "#123" an id; anything else a name.
const char* ResourceId(const std::string& text) {
    // The returned pointer points into text, so it stays valid only while that string lives. In
    // the loop, both strings outlive the find call.
    if (text == "BITMAP") return HOST_RT_BITMAP;
    // "#123" becomes MAKEINTRESOURCEA(123). A lone "#" is too short and is used as a name.
    // Non-numeric text after the # gives id 0.
    if (text.size() > 1 && text[0] == '#') return MAKEINTRESOURCEA(std::atoi(text.c_str() + 1));
    return text.c_str();
}

}  // namespace

// Writes each TYPE:NAME resource of the module to FOLDER/TYPE_NAME.bin, and prints its size, or
// "missing".
int DumpResources(const char* modulePath, const char* folder, int count, char** items) {
    // Loaded as a data file, so the module's resources can be read without running its code.
    HMODULE loaded = LoadLibraryExA(modulePath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!loaded) {
        std::printf("module=missing\n");
        return 3;
    }
    const auto module = reinterpret_cast<HostModule>(loaded);
    for (int i = 0; i < count; ++i) {
        const std::string item = items[i];
        const size_t colon = item.find(':');
        const std::string type = item.substr(0, colon);
        // An item without a colon uses the whole text as the type and an empty name.
        const std::string name = colon == std::string::npos ? "" : item.substr(colon + 1);
        HostResource resource = HostFindResource(module, ResourceId(name), ResourceId(type));
        // Each step runs only if the one before it succeeded, so a failure at any point prints
        // missing.
        HostGlobal global = resource ? HostLoadResource(module, resource) : nullptr;
        const uint8_t* bytes = global ? HostLockResource(global) : nullptr;
        if (!bytes) {
            std::printf("%s=missing\n", item.c_str());
            continue;
        }
        const uint32_t size = HostSizeofResource(module, resource);
        std::string fileName = type + "_" + name + ".bin";
        // For example, BITMAP:#123 first becomes BITMAP_#123.bin and then BITMAP_123.bin.
        std::erase(fileName, '#');
        FILE* out = std::fopen((std::string(folder) + "\\" + fileName).c_str(), "wb");
        // If the file cannot be opened, the write is skipped, but the size is still printed.
        if (out) {
            std::fwrite(bytes, 1, size, out);
            std::fclose(out);
        }
        HostFreeResource(global);
        std::printf("%s=%u\n", item.c_str(), size);
    }
    // Frees the module only after every resource has been copied out and freed.
    FreeLibrary(loaded);
    return 0;
}
