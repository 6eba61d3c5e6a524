// The Linux program kelvarrow-saver. It takes the screen saver switches of the Windows saver
// (/s full screen, /p <window>, /c, ...), the ways screen-saver daemons start a saver
// (--root, --window-id ID, XSCREENSAVER_WINDOW) and options that override the settings file for
// one run, and picks how its pictures are shown:
//   --window [WxH]   an ordinary window (800 x 600 unless a size is given), for the desk
//   --snapshot ...   no display at all: the saver runs on the memory driver and writes a PNG
//   --resources DIR  files in DIR stand in for the pictures, animations and texts carried
//                    inside (as KELVARROW_RESOURCES=DIR does), each checked before it is used
// Everything else goes through SDL: full screen, or inside another program's X window; on X, or
// on Wayland when the session has no X display. A Wayland compositor without a seat, where SDL's
// Wayland driver cannot start, gets the program's own Wayland client.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "core/saver_state.h"
#include "media/resource_checks.h"
#include "platform/linux/options.h"
#include "platform/linux/snapshot.h"
#include "settings/settings_store.h"
#include "platform/sdl/sdl.h"
#include "platform/wayland/wayland.h"
#include "shell/shell.h"

namespace {

constexpr int EXIT_REFUSED = 255;  // the Windows saver's -1
constexpr int32_t SHOW_DEFAULT = 10;
// After SIGTERM the windows close in an orderly way; a saver that has not ended by then is ended.
constexpr auto SIGNAL_GRACE = std::chrono::milliseconds(800);

struct Request {
    bool help = false;
    bool root = false;
    uintptr_t windowId = 0;    // --window-id
    uintptr_t previewId = 0;   // /p with an X window id, the same unless --window-id is given
    bool placeGiven = false;   // a switch that says where the saver shows (/s, /c, --window, ...)
    bool needsDisplay = false;
    bool settings = false;     // --settings, /c, or no switch outside a daemon's window
    int32_t width = 0;         // --window's size; 0: no --window
    int32_t height = 0;
    std::string switches;      // what the saver shell reads
    const char* resources = std::getenv("KELVARROW_RESOURCES");
    OptionOverrides overrides;
};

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

// The saver shell's own switches: /s, -c and so on (a letter after a slash or one dash).
bool IsShellSwitch(const std::string& argument) {
    if (argument.size() < 2 || (argument[0] != '/' && argument[0] != '-')) return false;
    if (argument[0] == '/') return true;
    return argument.size() == 2 && std::strchr("sScCpPlLaA", argument[1]) != nullptr;
}

// False, with the reason, for a switch or value the program does not take.
bool ParseCommandLine(int argc, char** argv, Request* request, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::string name = OptionName(argument);
        const int setting = ParseSettingOption(argc, argv, &i, &request->overrides);
        if (setting < 0) return *error = "--balls takes a number from 0 to " + std::to_string(BALLS_LIMIT), false;
        if (setting > 0) continue;
        if (name == "-h" || name == "-help") {
            request->help = true;
        } else if (name == "-settings") {
            request->settings = true;
            request->placeGiven = true;
        } else if (name == "-resources") {
            if (i + 1 >= argc) return *error = "--resources takes a folder", false;
            request->resources = argv[++i];
        } else if (name == "-root") {
            request->root = true;
        } else if (name == "-window-id") {
            if (i + 1 >= argc || !ParseWindowId(argv[i + 1], &request->windowId)) {
                return *error = "--window-id takes an X window id such as 0x1a00007", false;
            }
            ++i;
        } else if (name == "-window") {
            request->width = 800;
            request->height = 600;
            if (i + 1 < argc && std::isdigit(static_cast<unsigned char>(argv[i + 1][0]))) {
                if (!ParseWindowSize(argv[i + 1], &request->width, &request->height)) {
                    return *error = std::string("--window takes a size such as 1024x768, not ") + argv[i + 1], false;
                }
                ++i;
            }
            request->placeGiven = true;
            request->needsDisplay = true;
        } else if (IsShellSwitch(argument)) {
            const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(argument[1])));
            // /p with an X window id is the daemon's preview; any other /p the shell refuses.
            if ((letter == 'p' || letter == 'l') && argument.size() == 2 && i + 1 < argc &&
                ParseWindowId(argv[i + 1], &request->previewId)) {
                ++i;
                continue;
            }
            request->placeGiven = true;
            request->needsDisplay = request->needsDisplay || letter == 's';
            request->settings = request->settings || (letter == 'c' && request->switches.empty());
            request->switches += (request->switches.empty() ? "" : " ") + argument;
        } else if (argument[0] == '-') {
            return *error = "unknown switch " + argument, false;
        } else {
            request->switches += (request->switches.empty() ? "" : " ") + argument;
        }
    }
    return true;
}

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL, unless it would go to a Wayland compositor that offers no seat: SDL 2.26's Wayland driver
// writes through the missing seat's record as it starts and dies of it.
const SoftDriver* ChosenDriver() {
    static const bool seatless =
        std::strcmp(SdlVideoDriverName(), "wayland") == 0 && WaylandProbeSeat() == WaylandSeat::Missing;
    return seatless ? WaylandDriver() : SdlDriver();
}

// The window system on its driver, with the folder whose files stand in for the resources.
void StartWindowSystem(const char* resources) {
    SoftStart(ChosenDriver());
    if (resources) SoftSetResourceFolder(resources, CheckResourceFile);
}

// SIGTERM and SIGINT are taken by a thread of their own, so they end the saver the orderly way
// at any moment of its run, before its windows exist too.
void TakeSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any other thread starts
    std::thread([signals] {
        int taken = 0;
        sigwait(&signals, &taken);
        SoftCloseAll();
        std::this_thread::sleep_for(SIGNAL_GRACE);
        std::fflush(stderr);
        std::_Exit(0);
    }).detach();
}

[[noreturn]] void Refuse(const std::string& reason) {
    std::fprintf(stderr, "kelvarrow-saver: %s\n", reason.c_str());
    std::_Exit(EXIT_REFUSED);
}

// The saver inside another program's window, started again at the new size whenever that
// window is resized.
[[noreturn]] void RunInForeignWindow(uintptr_t window, const Request& request) {
    int32_t width = 0;
    int32_t height = 0;
    std::string error;
    switch (SdlOpenForeign(&window, &width, &height, &error)) {
    case SdlForeign::Open:
        break;
    case SdlForeign::Refused:
        Refuse(error);
    case SdlForeign::DaemonGone:
        std::fprintf(stderr, "kelvarrow-saver: %s\n", error.c_str());
        std::_Exit(0);
    }
    int32_t code = 0;
    do {
        StartWindowSystem(request.resources);
        SoftAddForeignWindow(window, width, height);
        ResetShellState();
        ResetSaverState();
        SaverState.Overrides = request.overrides;
        const std::string switches = "/p " + std::to_string(window);
        code = SaverMain(HostGetModuleHandle(nullptr), nullptr, switches.c_str(), SHOW_DEFAULT);
        // A director that would not stop still owns the old objects: no second start then.
    } while (!SaverState.DirectorThread && SdlForeignResized(&width, &height));
    HostExitProcess(code);
}

// The settings window is a program of its own beside this one, so the saver never loads GTK.
// Without it the settings file is named, as the shell does where there is no dialog.
[[noreturn]] void RunSettingsWindow() {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = length > 0 ? std::string(self, static_cast<size_t>(length)) : std::string();
    path = path.substr(0, path.rfind('/') + 1) + "kelvarrow-settings";
    std::fflush(stdout);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    Refuse("no settings window (" + path + "); edit " + SoftProfilePath(SETTINGS_FILE));
}

// A daemon that runs a Wayland compositor of its own names no X window: the saver fills that
// compositor's screen under a daemon's rules (no end on input, a tour, SIGTERM ends it), in a
// stand-in for the daemon's window of the screen's size.
[[noreturn]] void RunOnDaemonScreen(const Request& request) {
    SdlSetPlace(SdlPlace::DaemonScreen);
    std::string error;
    if (ChosenDriver() == SdlDriver() && !SdlOpenDisplay(&error)) Refuse(error);
    int32_t width = 0;
    int32_t height = 0;
    if (!SoftActiveDriver().screenSize(&width, &height)) Refuse("the Wayland compositor shows no screen");
    const HostWindow screen = SoftAddForeignWindow(0, width, height);
    ResetShellState();
    ResetSaverState();
    SaverState.Overrides = request.overrides;
    const std::string switches = "/p " + std::to_string(reinterpret_cast<uintptr_t>(screen));
    HostExitProcess(SaverMain(HostGetModuleHandle(nullptr), nullptr, switches.c_str(), SHOW_DEFAULT));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--snapshot") return SnapshotMain(argc, argv);
    Request request;
    std::string error;
    if (!ParseCommandLine(argc, argv, &request, &error)) {
        std::fprintf(stderr, "kelvarrow-saver: %s\n", error.c_str());
        PrintUsage(stderr, argv[0]);
        return EXIT_REFUSED;
    }
    if (request.help) {
        PrintUsage(stdout, argv[0]);
        return 0;
    }
    const char* daemonWindow = std::getenv("XSCREENSAVER_WINDOW");
    const bool nowhere = !request.placeGiven && request.switches.empty() && !request.root && !request.windowId &&
                         !request.previewId && !(daemonWindow && *daemonWindow);
    if (request.settings || nowhere) RunSettingsWindow();
    StartWindowSystem(request.resources);
    TakeSignals();

    // Where it shows: --window-id (or /p ID), then --root, then the daemon's window when no
    // switch says otherwise. --root is the daemon's window when there is one: that is the
    // root a saver is given.
    uintptr_t given = 0;
    const bool daemonGiven = daemonWindow && *daemonWindow && ParseWindowId(daemonWindow, &given);
    const uintptr_t foreign = request.windowId ? request.windowId : request.previewId;
    if (daemonWindow && *daemonWindow && !daemonGiven && !foreign && (request.root || !request.placeGiven)) {
        if (Set("WAYLAND_DISPLAY")) RunOnDaemonScreen(request);
        Refuse(std::string("XSCREENSAVER_WINDOW is not a window id: ") + daemonWindow);
    }
    const bool xWindowWanted = foreign || request.root || (daemonGiven && !request.placeGiven);
    if (xWindowWanted && !Set("DISPLAY") && Set("WAYLAND_DISPLAY")) {
        const char* asked = request.windowId    ? "--window-id"
                            : request.previewId ? "/p with a window id"
                            : request.root      ? "--root"
                                                : "XSCREENSAVER_WINDOW";
        Refuse(std::string(asked) + " needs an X display; this session has only Wayland");
    }
    if (foreign) RunInForeignWindow(foreign, request);
    if (request.root) RunInForeignWindow(daemonGiven ? given : 0, request);
    if (daemonGiven && !request.placeGiven) RunInForeignWindow(given, request);

    if (request.width > 0) {
        SdlSetPlace(SdlPlace::Window, request.width, request.height);
        request.switches = "/s";
    }
    if (request.needsDisplay && ChosenDriver() == SdlDriver() && !SdlOpenDisplay(&error)) Refuse(error);
    std::string commandLine = argv[0];
    if (commandLine.find(' ') != std::string::npos) commandLine = "\"" + commandLine + "\"";
    if (!request.switches.empty()) commandLine += " " + request.switches;
    SoftSetCommandLine(commandLine);
    SaverState.Overrides = request.overrides;
    SaverEntry();
}
