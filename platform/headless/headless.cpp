// The tests' view of the headless world: what they set before the saver starts, the input they
// script, and what they read back afterwards, all on the window system's own record.
#include "platform/headless/headless.h"

#include <strings.h>

#include "platform/soft/world.h"

namespace {

// Compared without regard to case in HeadlessSaverWindow, so any capitalisation of this class name
// counts as the saver.
constexpr char SAVER_CLASS[] = "WindowsScreenSaverClass";
// The low four bits of a button style give its kind; only an automatic check box changes state on
// a click.
constexpr uint32_t BUTTON_TYPE_MASK = 0xF;
constexpr uint32_t AUTO_CHECK_BOX = 0x3;
// Shifted into the high word of the command's wParam, with the control id in the low word.
constexpr uint32_t NOTIFY_CLICKED = 0;  // BN_CLICKED

using Lock = std::lock_guard<std::recursive_mutex>;

// Looks the window up without checking alive, so a destroyed window still yields the DC it had;
// nullptr only for an id the record never held.
HostDC SurfaceOf(HostWindow window) {
    Lock lock(SoftWorldLock());
    const SoftWorld& world = SoftWorldRecord();
    auto it = world.windows.find(SoftId(window));
    return it == world.windows.end() ? nullptr : it->second.dc;
}

}  // namespace

// ---- the world the saver starts in ----

void HeadlessSetCommandLine(const std::string& commandLine) { SoftSetCommandLine(commandLine); }

void HeadlessSetStartupShowState(bool given, int32_t show) {
    Lock lock(SoftWorldLock());
    SoftWorldRecord().showGiven = given;
    SoftWorldRecord().show = show;
}

void HeadlessSetPlatform(bool queryWorks, uint32_t platformId) {
    Lock lock(SoftWorldLock());
    SoftWorldRecord().versionWorks = queryWorks;
    SoftWorldRecord().platformId = platformId;
}

void HeadlessSetProfileDirectory(const std::string& directory) { SoftSetProfileDirectory(directory); }

HostWindow HeadlessCreateForeignWindow(int32_t width, int32_t height, uintptr_t id) {
    return SoftAddForeignWindow(id, width, height);
}

void HeadlessSetForeground(HostWindow window) {
    Lock lock(SoftWorldLock());
    SoftWorldRecord().foreground = window;
}

void HeadlessSetCursor(int32_t x, int32_t y) { SoftSetCursor(HostPoint{x, y}); }

// Names are upper-cased, so lookups ignore case. Adding an existing name replaces its functions
// and gives it a fresh handle, but keeps its load and reference counts. Handles step by 0x10000
// from world.nextLibrary.
void HeadlessAddLibrary(const std::string& name, const std::map<std::string, void*>& functions, bool preloaded) {
    Lock lock(SoftWorldLock());
    SoftWorld& world = SoftWorldRecord();
    SoftLibrary& library = world.libraries[SoftUpper(name)];
    library.functions = functions;
    library.preloaded = preloaded;
    library.handle = world.nextLibrary;
    world.nextLibrary += 0x10000;
}

// Key and value name are both upper-cased; a second value under the same pair replaces the first.
void HeadlessSetRegistryValue(const std::string& key, const std::string& name, const std::vector<uint8_t>& data) {
    Lock lock(SoftWorldLock());
    SoftWorldRecord().registry[SoftUpper(key)][SoftUpper(name)] = data;
}

void HeadlessAddResource(const std::string& type, const std::string& name, const std::vector<uint8_t>& data) {
    SoftAddResource(type, name, data);
}

void HeadlessHideResource(const std::string& type, const std::string& name) { SoftHideResource(type, name); }

// ---- the script ----

void HeadlessPostToSaverAt(uint32_t ms, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The saver window is looked up when the event runs, not when it is scheduled; if none is
    // alive then, the message is dropped.
    HeadlessAt(ms, [=] {
        if (HostWindow saver = HeadlessSaverWindow()) HostPostMessage(saver, message, wParam, lParam);
    });
}

// An lParam of 1 is a repeat count of one key press.
void HeadlessKeyAt(uint32_t ms, uint32_t virtualKey) { HeadlessPostToSaverAt(ms, MSG_KEYDOWN, virtualKey, 1); }

void HeadlessMouseMoveAt(uint32_t ms, int32_t x, int32_t y) {
    HeadlessAt(ms, [=] {
        // The cursor moves before the message is posted, so code that asks for the cursor position
        // while handling it sees the same point.
        HeadlessSetCursor(x, y);
        if (HostWindow saver = HeadlessSaverWindow()) {
            // x goes in the low 16 bits and y in the high: (400, 300) gives 300 << 16 | 400 =
            // 0x012C0190.
            HostPostMessage(saver, MSG_MOUSEMOVE, 0, static_cast<intptr_t>((y & 0xFFFF) << 16 | (x & 0xFFFF)));
        }
    });
}

// ---- what happened ----

HostWindow HeadlessSaverWindow() {
    Lock lock(SoftWorldLock());
    for (auto& [id, window] : SoftWorldRecord().windows) {
        // The first live window of the saver class in the record's order; dead ones are passed
        // over.
        if (window.alive && strcasecmp(window.className.c_str(), SAVER_CLASS) == 0) return SoftHandle(id);
    }
    return nullptr;
}

bool HeadlessStalled() {
    Lock lock(SoftWorldLock());
    return SoftWorldRecord().stalled;
}

int32_t HeadlessCursorHides() {
    Lock lock(SoftWorldLock());
    return SoftWorldRecord().cursorHides;
}

int32_t HeadlessScreenSaverRunning() {
    Lock lock(SoftWorldLock());
    const std::vector<int32_t>& calls = SoftWorldRecord().saverRunningCalls;
    // The most recent value passed, or -1 when the call was never made.
    return calls.empty() ? -1 : calls.back();
}

std::vector<int32_t> HeadlessScreenSaverRunningCalls() {
    Lock lock(SoftWorldLock());
    return SoftWorldRecord().saverRunningCalls;
}

int32_t HeadlessRegistryOpens() {
    Lock lock(SoftWorldLock());
    return SoftWorldRecord().registryOpens;
}

int32_t HeadlessLibraryLoads(const std::string& name) {
    Lock lock(SoftWorldLock());
    const SoftWorld& world = SoftWorldRecord();
    auto it = world.libraries.find(SoftUpper(name));
    return it == world.libraries.end() ? 0 : it->second.loads;
}

int32_t HeadlessLibraryRefs(const std::string& name) {
    Lock lock(SoftWorldLock());
    const SoftWorld& world = SoftWorldRecord();
    auto it = world.libraries.find(SoftUpper(name));
    return it == world.libraries.end() ? 0 : it->second.refs;
}

bool HeadlessWindowInfoOf(HostWindow handle, HeadlessWindowInfo* info) {
    Lock lock(SoftWorldLock());
    const SoftWorld& world = SoftWorldRecord();
    auto it = world.windows.find(SoftId(handle));
    // Only a handle the record never held gives false; a destroyed window still answers, with
    // alive false.
    if (it == world.windows.end()) return false;
    const SoftWindow& w = it->second;
    *info = HeadlessWindowInfo{w.className, w.title, w.style,  w.exStyle, w.parent,
                               w.x,         w.y,     w.width, w.height,  w.alive};
    return true;
}

std::vector<HostMessage> HeadlessPostedTo(HostWindow window) {
    Lock lock(SoftWorldLock());
    // A window never posted to gets an empty list; the caller receives a copy.
    return SoftWorldRecord().posted[SoftId(window)];
}

std::vector<HostMessage> HeadlessDefaultProcessed() {
    Lock lock(SoftWorldLock());
    return SoftWorldRecord().defaultProcessed;
}

// ---- dialogs ----

HostWindow HeadlessDialog() {
    Lock lock(SoftWorldLock());
    const SoftWorld& world = SoftWorldRecord();
    // Searched from the end of the record, so the last-recorded dialog that is alive and not yet
    // ended is the one returned.
    for (auto it = world.windows.rbegin(); it != world.windows.rend(); ++it) {
        if (it->second.alive && it->second.className == SOFT_DIALOG_CLASS && !it->second.dialogEnded) {
            return SoftHandle(it->first);
        }
    }
    return nullptr;
}

void HeadlessClickDlgButton(HostWindow dialog, int32_t id) {
    HostWindow button = nullptr;
    {
        Lock lock(SoftWorldLock());
        SoftWindow* item = SoftFindDialogItem(dialog, id);
        if (!item) return;
        // The check box toggles before the dialog hears of the click, so its handler reads the new
        // state.
        if ((item->style & BUTTON_TYPE_MASK) == AUTO_CHECK_BOX) item->checked = item->checked ? 0 : 1;
        button = HostGetDlgItem(dialog, id);
    }
    HostSendMessage(dialog, MSG_COMMAND, NOTIFY_CLICKED << 16 | static_cast<uint32_t>(id),
                    reinterpret_cast<intptr_t>(button));
}

void HeadlessMoveSlider(HostWindow dialog, int32_t id, int32_t position, uint32_t scrollCode) {
    HostWindow slider = nullptr;
    {
        Lock lock(SoftWorldLock());
        SoftWindow* item = SoftFindDialogItem(dialog, id);
        if (!item) return;
        // An out-of-range position is clamped to the trackbar's limits before it is stored.
        item->position = SoftClampToRange(*item, position);
        slider = HostGetDlgItem(dialog, id);
    }
    // wParam holds only the scroll code; the dialog has to read the position from the slider
    // itself.
    HostSendMessage(dialog, MSG_HSCROLL, scrollCode, reinterpret_cast<intptr_t>(slider));
}

void HeadlessCancelDialog(HostWindow dialog) { SoftCancelDialog(dialog); }

std::string HeadlessDlgItemText(HostWindow dialog, int32_t id) {
    Lock lock(SoftWorldLock());
    const SoftWindow* item = SoftFindDialogItem(dialog, id);
    // An unknown item and an item with empty text both give "".
    return item ? item->title : std::string();
}

std::vector<HeadlessMessageBoxInfo> HeadlessMessageBoxes() {
    Lock lock(SoftWorldLock());
    std::vector<HeadlessMessageBoxInfo> boxes;
    for (const SoftMessageBox& box : SoftWorldRecord().messageBoxes) {
        // The records are copied, so the caller never holds references into the world.
        boxes.push_back(HeadlessMessageBoxInfo{box.owner, box.text, box.caption, box.type});
    }
    return boxes;
}

// ---- device contexts ----

bool HeadlessWriteWindowPng(HostWindow window, const std::string& path) {
    const HostDC dc = SurfaceOf(window);
    // False when the window never had a DC or the PNG could not be written.
    return dc && SoftWritePng(dc, path);
}

uint32_t HeadlessWindowPixel(HostWindow window, int32_t x, int32_t y) {
    const HostDC dc = SurfaceOf(window);
    // No DC gives 0, the same value as a black pixel.
    return dc ? SoftGetPixel(dc, x, y) : 0;
}
