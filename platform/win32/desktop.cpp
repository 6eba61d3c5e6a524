// The desktop's state: the running-saver notice and the user's registry settings.
#include <windows.h>

#include "platform/host.h"
#include "platform/win32/win32.h"

namespace {
constexpr UINT SPI_SCREEN_SAVER_RUNNING = 97;
}

void HostSetScreenSaverRunning(int on) {
    UINT previous = 0;
    // The earlier running state is written to previous and dropped, and so is the call's result,
    // so the caller never learns whether the setting took.
    SystemParametersInfoA(SPI_SCREEN_SAVER_RUNNING, on ? TRUE : FALSE, &previous, 0);
}

int HostRegOpenUserKey(const char* path, HostRegKey* key) {
    HKEY opened = nullptr;
    // On failure 0 comes back and *key is left as it was; an opened key must later be handed to
    // HostRegCloseKey.
    if (RegOpenKeyA(HKEY_CURRENT_USER, path, &opened) != ERROR_SUCCESS) return 0;
    *key = ToHost<HostRegKey>(opened);
    return 1;
}

int HostRegQueryValue(HostRegKey key, const char* name, void* data, uint32_t* size) {
    DWORD type = 0;
    // *size goes in as the buffer's capacity and comes back as the byte count the system reports.
    // When the buffer is too small, that count is the needed size and the return is 0. The value's
    // type is read but not checked.
    DWORD bytes = *size;
    const LONG status = RegQueryValueExA(ToWin<HKEY>(key), name, nullptr, &type, static_cast<BYTE*>(data), &bytes);
    *size = bytes;
    return status == ERROR_SUCCESS;
}

void HostRegCloseKey(HostRegKey key) { RegCloseKey(ToWin<HKEY>(key)); }
