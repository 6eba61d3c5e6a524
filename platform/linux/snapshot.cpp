// Runs the saver on the memory driver and writes what its window shows as a PNG:
//   kelvarrow-saver --snapshot out.png [--size WxH] [--keys LIST] [--time MS]
// LIST is comma-separated key names (F1..F12, A..Z, 0..9, space, escape), each optionally
// followed by @T, the virtual millisecond it is pressed at; a key without a time comes 1000 ms
// after the one before. A client narrower than 320 pixels is drawn as the preview. The options
// that override the settings file (--balls N, --no-stretch, --tour, ...) work here too.
#include "platform/linux/snapshot.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/saver_state.h"
#include "media/resource_checks.h"
#include "platform/headless/headless.h"
#include "platform/linux/options.h"
#include "platform/soft/soft.h"
#include "shell/shell.h"

namespace {

// Exit status for a command line that ParseOptions refuses; EXIT_NO_PICTURE is for a run that
// wrote no PNG.
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_NO_PICTURE = 1;
// A key given without @T is pressed this many virtual milliseconds after the key before it.
constexpr uint32_t KEY_GAP_MS = 1000;

// A key press: its code (the uppercase ASCII of a letter or digit, or a KEY_ constant) and the
// virtual millisecond at which it is pressed.
struct Key {
    uint32_t code;
    uint32_t at;
};

// The defaults are an 800x600 screen and a capture at 5000 ms. The output name stays empty until
// --snapshot gives one, and ParseOptions requires it.
struct Options {
    std::string output;
    int32_t width = 800;
    int32_t height = 600;
    uint32_t time = 5000;
    std::vector<Key> keys;
    OptionOverrides overrides;
};

// At most nine digits are accepted, so the largest value, 999999999, always fits in uint32_t and
// stoul cannot throw. Signs, spaces and empty text are refused.
bool ParseNumber(const std::string& text, uint32_t* value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    *value = static_cast<uint32_t>(std::stoul(text));
    return true;
}

// Accepts "640x480" or "640X480", with sides from 1 to 7680 by 1 to 4320. The split is at the
// first x, so "x480" and "640x" fail on an empty number.
bool ParseSize(const std::string& text, int32_t* width, int32_t* height) {
    const size_t x = text.find_first_of("xX");
    uint32_t w = 0;
    uint32_t h = 0;
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), &w) || !ParseNumber(text.substr(x + 1), &h)) {
        return false;
    }
    if (w < 1 || h < 1 || w > 7680 || h > 4320) return false;
    *width = static_cast<int32_t>(w);
    *height = static_cast<int32_t>(h);
    return true;
}

// Names match without regard to case, so "esc", "Space", "a" and "f6" all work. A single character
// is checked before the F-keys, so "F" alone is the letter F, while "F0" and "F13" are refused.
bool KeyCode(std::string name, uint32_t* code) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == "SPACE") return *code = KEY_SPACE, true;
    if (name == "ESCAPE" || name == "ESC") return *code = KEY_ESCAPE, true;
    if (name.size() == 1 && (std::isupper(static_cast<unsigned char>(name[0])) ||
                             std::isdigit(static_cast<unsigned char>(name[0])))) {
        return *code = static_cast<uint32_t>(name[0]), true;
    }
    uint32_t number = 0;
    if (name.size() >= 2 && name[0] == 'F' && ParseNumber(name.substr(1), &number) && number >= 1 && number <= 12) {
        return *code = KEY_F1 + number - 1, true;
    }
    return false;
}

// Splitting continues past the last comma, so an empty list or a trailing comma produces an empty
// item and fails. Times carry forward: "F6,A@7000,space" presses F6 at 1000, A at 7000 and space
// at 8000. Keys parsed before a failure stay in *keys.
bool ParseKeys(const std::string& list, std::vector<Key>* keys) {
    uint32_t previous = 0;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        const std::string item = list.substr(start, comma - start);
        const size_t at = item.find('@');
        Key key{0, previous + KEY_GAP_MS};
        if (!KeyCode(item.substr(0, at), &key.code)) return false;
        if (at != std::string::npos && !ParseNumber(item.substr(at + 1), &key.at)) return false;
        keys->push_back(key);
        previous = key.at;
        start = comma + 1;
    }
    return true;
}

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        // Setting overrides are tried first, and -balls may move i past its value.
        const int setting = ParseSettingOption(argc, argv, &i, &options->overrides);
        if (setting < 0) return false;
        if (setting > 0) continue;
        const std::string flag = argv[i];
        // Every other flag takes a value, including the "--snapshot" in argv[1]; a flag that ends
        // the line is a usage error.
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (flag == "--snapshot") {
            options->output = value;
        } else if (flag == "--size") {
            if (!ParseSize(value, &options->width, &options->height)) return false;
        } else if (flag == "--keys") {
            if (!ParseKeys(value, &options->keys)) return false;
        } else if (flag == "--time") {
            if (!ParseNumber(value, &options->time)) return false;
        } else {
            return false;
        }
    }
    // The line is refused without an output name, even when everything else parsed.
    return !options->output.empty();
}

}  // namespace

int SnapshotMain(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: %s --snapshot out.png [--size WxH] [--keys F6,A@7000,space] [--time MS] "
                     "[options as in --help]\n",
                     argc > 0 ? argv[0] : "kelvarrow-saver");
        return EXIT_USAGE;
    }

    // Resets the memory driver before anything is scheduled or sized on it.
    HeadlessReset();
    SaverState.Overrides = options.overrides;
    if (const char* folder = std::getenv("KELVARROW_RESOURCES")) SoftSetResourceFolder(folder, CheckResourceFile);
    // Below 320 pixels wide the saver runs as a preview: it gets a foreign window of the requested
    // size, and "/p" with that window's id in decimal. Otherwise it gets "/s" on a screen of that
    // size.
    const bool preview = options.width < 320;
    HostWindow parent = nullptr;
    std::string switches = "/s";
    if (preview) {
        parent = HeadlessCreateForeignWindow(options.width, options.height);
        switches = "/p " + std::to_string(reinterpret_cast<uintptr_t>(parent));
    } else {
        HeadlessSetScreenSize(options.width, options.height);
    }
    // Key presses are scheduled at their virtual times before the saver starts.
    for (const Key& key : options.keys) HeadlessKeyAt(key.at, key.code);

    bool running = false;
    bool written = false;
    // At the capture time this records whether a saver window exists and writes it to the PNG. It
    // then destroys the preview's parent window, or else the saver window itself.
    HeadlessAt(options.time, [&] {
        const HostWindow saver = HeadlessSaverWindow();
        running = saver != nullptr;
        if (saver) written = HeadlessWriteWindowPng(saver, options.output);
        HostDestroyWindow(preview ? parent : saver);
    });
    // The saver runs here with the chosen switches; running and written are read only after it
    // returns.
    SaverMain(HostGetModuleHandle(nullptr), nullptr, switches.c_str(), 10);

    // The saver's own diagnostic lines, as the SDL program gives them: only when asked for.
    if (std::getenv("KELVARROW_DEBUG") && !HeadlessDebugText().empty()) {
        std::fprintf(stderr, "%s", HeadlessDebugText().c_str());
    }
    // running stays false unless the callback found a saver window.
    if (!running) {
        std::fprintf(stderr, "no picture: the saver was not running at %u ms\n", options.time);
        return EXIT_NO_PICTURE;
    }
    // The saver was running, but the PNG could not be written to the output path.
    if (!written) {
        std::fprintf(stderr, "no picture: cannot write %s\n", options.output.c_str());
        return EXIT_NO_PICTURE;
    }
    return 0;
}
