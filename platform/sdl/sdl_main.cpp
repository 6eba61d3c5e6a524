// The Linux program kelvarrow-saver. It takes the screen saver switches of the Windows saver
// (/s full screen, /p <window>, /c, ...) and one of its own: --window runs the saver in an
// ordinary 800 x 600 window, for watching it at the desk.
#include <string>

#include "platform/sdl/sdl.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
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
