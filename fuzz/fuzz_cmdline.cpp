// The command line on any bytes: the program's path is cut off and the switch read as the
// desktop would start the saver. Windows 12 and 1234 exist, as a preview's host could; every
// saver window and dialog ends at once, so each run stays short.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/saver_state.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find('\0'));  // a command line is a C string
    HeadlessReset();
    ResetShellState();
    ResetSaverState();
    HeadlessSetProfileDirectory("/nonexistent/kelvarrow-fuzz");
    HeadlessSetScreenSize(320, 240);
    HeadlessSetPlatform(true, size > 0 && data[0] & 1 ? PLATFORM_ID_WIN95 : 2);
    const HostWindow host12 = HeadlessCreateForeignWindow(152, 112, 12);
    const HostWindow host1234 = HeadlessCreateForeignWindow(320, 240, 1234);
    HeadlessAt(1, [=] {
        if (HostWindow saver = HeadlessSaverWindow()) HostDestroyWindow(saver);
        HostDestroyWindow(host12);
        HostDestroyWindow(host1234);
    });
    HeadlessSetCommandLine(line);
    try {
        SaverEntry();
    } catch (const HeadlessExit&) {
    }
    return 0;
}
