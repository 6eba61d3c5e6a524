// The Linux program kelvarrow-saver. It takes the screen saver switches of the Windows saver
// (/s full screen, /p <window>, /c, ...) and picks how its pictures are shown:
//   --window [WxH]   an ordinary window (800 x 600 unless a size is given), for the desk
//   --snapshot ...   no display at all: the saver runs on the memory driver and writes a PNG
//   --resources DIR  files in DIR stand in for the pictures, animations and texts carried
//                    inside (as KELVARROW_RESOURCES=DIR does), each checked before it is used
// Everything else goes through SDL, full screen.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "media/resource_checks.h"
#include "platform/linux/snapshot.h"
#include "platform/sdl/sdl.h"
#include "shell/shell.h"

namespace {

// "WxH" with both between 1 and 16384; anything else is refused rather than guessed.
bool ParseWindowSize(const std::string& text, int32_t* width, int32_t* height) {
    int32_t w = 0;
    int32_t h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    *width = w;
    *height = h;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--snapshot") return SnapshotMain(argc, argv);
    std::string commandLine;
    const char* folder = std::getenv("KELVARROW_RESOURCES");
    for (int i = 0; i < argc; ++i) {
        std::string argument = argv[i];
        if (i > 0 && argument == "--resources") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "kelvarrow-saver: --resources takes a folder\n");
                return -1;
            }
            folder = argv[++i];
            continue;
        }
        if (i == 1 && argument == "--window") {
            int32_t width = 800;
            int32_t height = 600;
            if (argc > 2 && std::isdigit(static_cast<unsigned char>(argv[2][0]))) {
                if (!ParseWindowSize(argv[2], &width, &height)) {
                    std::fprintf(stderr, "kelvarrow-saver: --window takes a size such as 1024x768, not %s\n", argv[2]);
                    return -1;
                }
                ++i;  // the size is ours, not a switch for the saver
            }
            SdlSetPlace(SdlPlace::Window, width, height);
            argument = "/s";
        }
        if (i == 0 && argument.find(' ') != std::string::npos) argument = "\"" + argument + "\"";
        if (i > 0) commandLine += ' ';
        commandLine += argument;
    }
    SoftStart(SdlDriver());
    if (folder) SoftSetResourceFolder(folder, CheckResourceFile);
    SoftSetCommandLine(commandLine);
    SaverEntry();
}
