// Resources carried inside the program's module.
#include <windows.h>

#include "platform/host.h"
#include "platform/win32/win32.h"

HostResource HostFindResource(HostModule module, const char* name, const char* type) {
    return ToHost<HostResource>(FindResourceA(ToWin<HMODULE>(module), name, type));
}

HostGlobal HostLoadResource(HostModule module, HostResource resource) {
    return ToHost<HostGlobal>(LoadResource(ToWin<HMODULE>(module), ToWin<HRSRC>(resource)));
}

const uint8_t* HostLockResource(HostGlobal global) {
    return static_cast<const uint8_t*>(LockResource(ToWin<HGLOBAL>(global)));
}

uint32_t HostSizeofResource(HostModule module, HostResource resource) {
    return SizeofResource(ToWin<HMODULE>(module), ToWin<HRSRC>(resource));
}

void HostFreeResource(HostGlobal global) { FreeResource(ToWin<HGLOBAL>(global)); }
