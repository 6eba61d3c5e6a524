/*
 * Parses the Linux command line's per-run setting overrides and X window ids, and prints the usage
 * text. ParseSettingOption is called once per argument with the caller's index. It either matches
 * a boolean switch from the table or takes "-balls" together with the argument after it, and tells
 * the caller whether it used the argument. Every name passes through OptionName first, so one dash
 * and two dashes compare alike.
 */
#include "platform/linux/options.h"

#include <cerrno>
#include <cstdlib>

namespace {

// One boolean switch: the option name with one dash, the OptionOverrides member it writes through
// a pointer-to-member, and the value it writes there.
struct Switch {
    const char* name;
    int32_t OptionOverrides::*option;
    int32_t value;
};
// Each setting has an on and an off spelling that write 1 or 0 into the same member, so when both
// appear the later argument wins.
constexpr Switch SWITCHES[] = {
    {"-stretch", &OptionOverrides::Stretch, 1},   {"-no-stretch", &OptionOverrides::Stretch, 0},
    {"-squad", &OptionOverrides::IncSquad, 1},    {"-no-squad", &OptionOverrides::IncSquad, 0},
    {"-history", &OptionOverrides::IncHistory, 1}, {"-no-history", &OptionOverrides::IncHistory, 0},
    {"-tour", &OptionOverrides::Tour, 1},         {"-no-tour", &OptionOverrides::Tour, 0},
};

}  // namespace

// Only a leading "--" loses a dash: "--stretch" becomes "-stretch", while "-stretch" and "stretch"
// stay as they are.
std::string OptionName(const std::string& argument) {
    return argument.rfind("--", 0) == 0 ? argument.substr(1) : argument;
}

int ParseSettingOption(int argc, char** argv, int* i, OptionOverrides* overrides) {
    const std::string name = OptionName(argv[*i]);
    for (const Switch& known : SWITCHES) {
        if (name == known.name) {
            // Writes only the chosen member of the caller's overrides; the other members keep
            // their values.
            overrides->*known.option = known.value;
            return 1;
        }
    }
    // Any other name is left to the caller, with *i unchanged.
    if (name != "-balls") return 0;
    // A "-balls" with nothing after it fails before *i moves.
    if (*i + 1 >= argc) return -1;
    const std::string value = argv[++*i];
    // Only one or two decimal digits are accepted, so "5" and "05" both give 5, while "+5", "-1"
    // and "100" are refused. By this point *i already points at the value.
    if (value.empty() || value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos) return -1;
    const int32_t balls = std::atoi(value.c_str());
    // The two-digit check already caps the count at 99; BALLS_LIMIT may cap it lower.
    if (balls > BALLS_LIMIT) return -1;
    overrides->Balls = balls;
    return 1;
}

bool ParseWindowId(const std::string& text, uintptr_t* id) {
    // Text counts as hex only when it is longer than two characters, so "0x" alone is taken as
    // decimal text and fails the digit check.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    // At most 16 digits are accepted in either base.
    if (digits.empty() || digits.size() > 16 ||
        digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos) {
        return false;
    }
    errno = 0;
    const unsigned long long value = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
    // Zero and anything above UINT32_MAX are refused; for example "0x1A00003" gives 27262979.
    if (errno != 0 || value == 0 || value > UINT32_MAX) return false;  // X ids are 29 bits
    *id = static_cast<uintptr_t>(value);
    return true;
}

void PrintUsage(std::FILE* out, const char* program) {
    // The two placeholders take the program name and BALLS_LIMIT, in that order.
    std::fprintf(out,
                 "usage: %s [where] [options]\n"
                 "The Kelvarrow Football Club screen saver.\n"
                 "\n"
                 "Where it shows:\n"
                 "  /s                      full screen; a key, a click or moving the mouse ends it\n"
                 "  --window [WxH]          in a window (800x600 unless a size is given)\n"
                 "  --window-id ID          inside the X window ID (0x... or decimal), as a screen-saver\n"
                 "                          daemon's preview; /p ID is the same\n"
                 "  --root                  in the window XSCREENSAVER_WINDOW names, else on the root window\n"
                 "  (nothing)               in XSCREENSAVER_WINDOW's window when it is set; otherwise the\n"
                 "                          settings window, as --settings and /c open it\n"
                 "  --settings, /c          the settings window (kelvarrow-settings, beside the program)\n"
                 "  --snapshot OUT.png [--size WxH] [--keys LIST] [--time MS]\n"
                 "                          no display: runs on a virtual clock and writes the picture\n"
                 "  --resources DIR         files in DIR stand in for the pictures, animations and texts\n"
                 "                          carried inside (as KELVARROW_RESOURCES=DIR does)\n"
                 "\n"
                 "Options for this run, over the settings file:\n"
                 "  --stretch, --no-stretch   the picture fills the screen, or stays 800x600 in the middle\n"
                 "  --balls N                 bouncing balls in the main scene, 0 to %d\n"
                 "  --squad, --no-squad       tour the squad pages now and then, or not\n"
                 "  --history, --no-history   tour the club's history now and then, or not\n"
                 "  --tour, --no-tour         tour every scene by itself (the default inside a daemon's\n"
                 "                            window, where no key reaches the saver), or not\n"
                 "  -h, --help                this text\n"
                 "Every option also works with one dash (-root, -window-id ID, -balls N, ...).\n"
                 "\n"
                 "In another program's window the saver never ends on input; it ends on SIGTERM or\n"
                 "SIGINT, or when that window or the program that started it is gone.\n"
                 "Exit status: 0 at a normal end; 255 for an unknown switch, no display or no such window.\n",
                 program, BALLS_LIMIT);
}
