// The Linux program kelvarrow-saver. It takes the screen saver switches of the Windows saver
// (/s full screen, /p <window>, /c, ...) and one of its own: --window runs the saver in an
// ordinary 800 x 600 window, for watching it at the desk. --snapshot hands over to
// kelvarrow-snapshot beside it, which runs the saver without a display and writes a PNG.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/sdl/sdl.h"
#include "shell/shell.h"

namespace {

// The snapshot program is built from the same saver on the headless binding, which cannot share
// a program with the SDL one; it lives in the same folder.
int RunSnapshot(char** argv) {
    const std::string self = argv[0];
    const size_t slash = self.rfind('/');
    if (slash == std::string::npos) {
        execvp("kelvarrow-snapshot", argv);  // started from the PATH: its sibling is there too
        std::perror("kelvarrow-snapshot");
        return 2;
    }
    const std::string snapshot = self.substr(0, slash + 1) + "kelvarrow-snapshot";
    execv(snapshot.c_str(), argv);
    std::perror(snapshot.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--snapshot") return RunSnapshot(argv);
    std::string commandLine;
    for (int i = 0; i < argc; ++i) {
        std::string argument = argv[i];
        if (i == 1 && argument == "--window") {
            SdlSetWindowMode(true);
            argument = "/s";
        }
        if (i == 0 && argument.find(' ') != std::string::npos) argument = "\"" + argument + "\"";
        if (i > 0) commandLine += ' ';
        commandLine += argument;
    }
    SdlSetCommandLine(commandLine);
    SaverEntry();
}
