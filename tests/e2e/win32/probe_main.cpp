// The probe's command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/e2e/win32/probe.h"

// Commands are tried in order, and the first match wins. A command that needs arguments only
// matches when argc is large enough; a short command line falls through to the usage text and
// returns 2.
int main(int argc, char** argv) {
    // Makes stdout unbuffered, so each line reaches the reader as soon as it is printed, even if
    // the process later faults or is ended.
    setvbuf(stdout, nullptr, _IONBF, 0);
    // When no command is given, the empty string matches nothing and leads to the usage text.
    const char* command = argc >= 2 ? argv[1] : "";
    // The millisecond timeout is parsed in base 10 with strtoul. Text that is not a number gives
    // 0.
    if (argc >= 3 && std::strcmp(command, "find-saver") == 0) return FindSaver(std::strtoul(argv[2], nullptr, 10));
    if (argc >= 3 && std::strcmp(command, "take-foreground") == 0) {
        return TakeForeground(std::strtoul(argv[2], nullptr, 10));
    }
    if (argc >= 3 && std::strcmp(command, "monitors") == 0) {
        // The fourth argument is optional. Anything other than "display-change" simply leaves it
        // off.
        const bool displayChange = argc >= 4 && std::strcmp(argv[3], "display-change") == 0;
        return DescribeMonitors(std::strtoul(argv[2], nullptr, 10), displayChange);
    }
    // Coordinates are parsed with atoi, so text that is not a number becomes 0.
    if (argc >= 4 && std::strcmp(command, "cursor") == 0) return PlaceCursor(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc >= 5 && std::strcmp(command, "preview") == 0) {
        return HostPreview(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
    if (argc >= 3 && std::strcmp(command, "guard") == 0) return RunGuardCase(argv[2]);
    if (std::strcmp(command, "process") == 0) return CheckProcess();
    if (std::strcmp(command, "profile") == 0) return CheckProfile();
    if (std::strcmp(command, "registry") == 0) return CheckRegistry();
    // Everything after the module and the folder is a TYPE:NAME item, and there are argc - 4 of
    // them. Zero items is allowed.
    if (argc >= 4 && std::strcmp(command, "dump-resources") == 0) {
        return DumpResources(argv[2], argv[3], argc - 4, argv + 4);
    }
    if (std::strcmp(command, "gdi") == 0) return CheckGdi();
    if (std::strcmp(command, "dialogs") == 0) return CheckDialogs();
    if (std::strcmp(command, "messages") == 0) return CheckMessages();
    if (argc >= 3 && std::strcmp(command, "dialog-template") == 0) return DumpDialogTemplate(argv[2]);
    if (argc >= 3 && std::strcmp(command, "dialog-state") == 0) {
        return ShowDialogState(std::strtoul(argv[2], nullptr, 10));
    }
    if (argc >= 3 && std::strcmp(command, "dialog-click") == 0) return ClickDialogButton(std::atoi(argv[2]));
    if (std::strcmp(command, "dialog-close") == 0) return CloseDialog();
    if (argc >= 3 && std::strcmp(command, "program-resources") == 0) return CheckProgramResources(argv[2]);
    // Needs all five arguments after the command: SCR, COPY, TYPE, NAME and TEXT.
    if (argc >= 7 && std::strcmp(command, "replace-resource") == 0) {
        return ReplaceResource(argv[2], argv[3], argv[4], argv[5], argv[6]);
    }
    if (argc >= 5 && std::strcmp(command, "hide-resource") == 0) return HideResource(argv[2], argv[3], argv[4]);
    if (argc >= 3 && std::strcmp(command, "credits") == 0) return AnswerCredits(std::strtoul(argv[2], nullptr, 10));
    std::printf(
        "usage: probe find-saver MS | take-foreground MS | monitors MS [display-change] | cursor X Y |\n"
        "       preview SCR WIDTH HEIGHT | guard CASE | process | profile | registry |\n"
        "       dump-resources MODULE FOLDER TYPE:NAME... | gdi | dialogs | messages |\n"
        "       dialog-template SCR | dialog-state MS | dialog-click ID | dialog-close | credits MS |\n"
        "       program-resources SCR | replace-resource SCR COPY TYPE NAME TEXT | hide-resource SCR COPY NAME\n");
    // An unknown or incomplete command exits with 2.
    return 2;
}
