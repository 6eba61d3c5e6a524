// Inside the window system: the one record of its windows, queue, timers and the rest, shared by
// its files and read by the memory driver's test views. Not for the saver; it calls host.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/soft/soft.h"

constexpr uintptr_t SOFT_OWN_MODULE = 0x400000;
constexpr uint32_t SOFT_STYLE_VISIBLE = 0x10000000;
constexpr uint32_t SOFT_STYLE_CHILD = 0x40000000;
constexpr char SOFT_DIALOG_CLASS[] = "#32770";
constexpr int32_t SOFT_COMMAND_CANCEL = 2;  // IDCANCEL

struct SoftWindow {
    std::string className;
    std::string title;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    HostWindow parent = nullptr;
    HostWndProc proc = nullptr;
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool alive = true;
    bool foreign = false;   // another program's window
    bool shown = false;     // the driver shows its picture
    bool needsPaint = false;
    HostDC dc = nullptr;    // its own DC; kept after the window dies, so its picture can be read
    // Dialogs and their controls
    int32_t id = 0;
    uint32_t checked = 0;
    int32_t rangeMin = 0, rangeMax = 100, position = 0;
    bool dialogEnded = false;
    intptr_t dialogResult = 0;
};

struct SoftWindowClass {
    std::string name;
    HostWndProc proc;
};

struct SoftTimer {
    HostWindow window;
    uintptr_t id;
    uint32_t period;
    uint32_t due;
};

struct SoftLibrary {
    std::map<std::string, void*> functions;
    bool preloaded = false;
    int32_t refs = 0;
    int32_t loads = 0;
    uintptr_t handle = 0;
};

struct SoftResource {
    std::string type;
    std::string name;
    std::vector<uint8_t> data;
    bool hidden = false;
    EmbeddedResource view{};
};

struct SoftMessageBox {
    HostWindow owner;
    std::string text;
    std::string caption;
    uint32_t type;
};

struct SoftWorld {
    const SoftDriver* driver = nullptr;
    std::map<uintptr_t, SoftWindow> windows;
    uintptr_t nextWindow = 0x1000;
    std::vector<SoftWindowClass> classes;
    std::deque<HostMessage> queue;
    bool quitPosted = false;
    int32_t quitCode = 0;
    std::vector<SoftTimer> timers;
    bool stalled = false;  // the loop ran out of everything that could happen
    HostWindow foreground = nullptr;
    bool hadFocus = false;
    HostPoint cursor{0, 0};
    bool cursorKnown = false;
    int32_t cursorHides = 0;

    std::string commandLine;
    bool showGiven = false;
    int32_t show = 0;
    bool versionWorks = true;
    uint32_t platformId = 2;  // the Windows NT family: no password hook of the saver's own
    std::string profileDirectory;
    std::map<std::string, SoftLibrary> libraries;  // by upper-case name
    uintptr_t nextLibrary = 0x70000000;
    std::map<std::string, std::map<std::string, std::vector<uint8_t>>> registry;  // upper-case key, name
    int32_t registryOpens = 0;
    std::vector<int32_t> saverRunningCalls;
    std::deque<SoftResource> resources;  // deque: views into it stay put
    std::string resourceFolder;
    SoftResourceCheck resourceCheck = nullptr;
    std::set<std::string> folderLookedAt;  // "EXT/NAME", upper case: each file is read once
    std::vector<SoftMessageBox> messageBoxes;

    // What a test looks at afterwards; kept only when the driver is the memory one.
    bool keepLog = false;
    std::map<uintptr_t, std::vector<HostMessage>> posted;
    std::vector<HostMessage> defaultProcessed;
};

// Window procedures run without the lock: a destroy handler may wait for a thread that itself
// needs the world.
std::recursive_mutex& SoftWorldLock();
SoftWorld& SoftWorldRecord();
// Bumped whenever a message is posted, so a loop waiting for its next event notices new work.
extern std::atomic<uint64_t> SoftPostings;

inline uintptr_t SoftId(HostWindow window) { return reinterpret_cast<uintptr_t>(window); }
inline HostWindow SoftHandle(uintptr_t id) { return reinterpret_cast<HostWindow>(id); }
// A live window's record; nullptr for a dead or unknown one. The lock must be held.
SoftWindow* SoftFindWindow(HostWindow window);
std::string SoftUpper(std::string text);
uint32_t SoftNow();
// Tells a loop that waits that something happened.
void SoftNotifyPosted();

// A dialog's control by id; nullptr when it has none. The lock must be held.
SoftWindow* SoftFindDialogItem(HostWindow dialog, int32_t id);
int32_t SoftClampToRange(const SoftWindow& item, int32_t position);
// Esc or the close box on a dialog.
void SoftCancelDialog(HostWindow dialog);
