// Dialogs from the templates the program carries: a window of controls run by a modal loop over
// the same message loop. A driver that cannot show them has no dialogs: DialogBox fails as it
// does for a template that cannot be made, after saying where the settings are kept.
#include <algorithm>
#include <cstdio>

#include "platform/soft/world.h"

namespace {

constexpr uint32_t TRACKBAR_GETPOS = 0x0400;
constexpr uint32_t TRACKBAR_SETPOS = 0x0405;
constexpr uint32_t TRACKBAR_SETRANGE = 0x0406;

// Makes the dialog window and its controls; nullptr when there is no such template.
HostWindow MakeDialog(int32_t templateId, HostWindow owner, HostDlgProc proc) {
    const SoftDialogTemplate* dialogTemplate = FindDialogTemplate(templateId);
    if (!dialogTemplate) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorld& world = SoftWorldRecord();
    const uintptr_t dialogId = world.nextWindow++;
    SoftWindow dialog;
    dialog.className = SOFT_DIALOG_CLASS;
    dialog.title = dialogTemplate->caption;
    dialog.parent = owner;
    dialog.proc = proc;
    world.windows[dialogId] = dialog;
    for (const SoftDialogControl& control : dialogTemplate->controls) {
        SoftWindow item;
        item.className = control.className;
        item.title = control.text;
        item.style = control.style;
        item.parent = SoftHandle(dialogId);
        item.id = control.id;
        world.windows[world.nextWindow++] = item;
    }
    return SoftHandle(dialogId);
}

bool DialogEnded(HostWindow dialog) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    const SoftWorld& world = SoftWorldRecord();
    auto it = world.windows.find(SoftId(dialog));
    return it == world.windows.end() || it->second.dialogEnded || !it->second.alive;
}

}  // namespace

SoftWindow* SoftFindDialogItem(HostWindow dialog, int32_t id) {
    for (auto& [childId, child] : SoftWorldRecord().windows) {
        if (child.alive && child.parent == dialog && child.id == id && id != -1) return &child;
    }
    return nullptr;
}

int32_t SoftClampToRange(const SoftWindow& item, int32_t position) {
    return std::clamp(position, item.rangeMin, std::max(item.rangeMin, item.rangeMax));
}

void SoftCancelDialog(HostWindow dialog) {
    HostSendMessage(dialog, MSG_COMMAND, SOFT_COMMAND_CANCEL,
                    reinterpret_cast<intptr_t>(HostGetDlgItem(dialog, SOFT_COMMAND_CANCEL)));
}

intptr_t HostDialogBox(HostModule, int32_t templateId, HostWindow owner, HostDlgProc proc, intptr_t param) {
    if (!SoftActiveDriver().showsDialogs) {
        std::fprintf(stderr, "kelvarrow-saver: no settings dialog on Linux; edit %s\n",
                     SoftProfilePath("KELVRSS.INI").c_str());
        return -1;
    }
    const HostWindow dialog = MakeDialog(templateId, owner, proc);
    if (!dialog) return -1;
    proc(dialog, MSG_INITDIALOG, 0, param);
    bool cancelled = false;
    while (!DialogEnded(dialog)) {
        HostMessage message;
        if (HostGetMessage(&message)) {
            HostDispatchMessage(&message);
            continue;
        }
        {
            std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
            SoftWorld& world = SoftWorldRecord();
            if (!world.stalled) {
                // A quit message ends the dialog and goes on to the loop outside it.
                world.quitPosted = true;
                world.quitCode = static_cast<int32_t>(message.wParam);
                break;
            }
            // The loop delivers input without returning, so the dialog may have ended inside it.
            const SoftWindow& record = world.windows[SoftId(dialog)];
            if (record.dialogEnded || !record.alive) {
                world.stalled = false;
                break;
            }
            if (cancelled) break;  // it does not end on Cancel either: the world stays stalled
            world.stalled = false;
        }
        // Nothing more will come: the user is done and presses Esc.
        cancelled = true;
        SoftCancelDialog(dialog);
    }
    intptr_t result = -1;
    {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        const SoftWindow& record = SoftWorldRecord().windows[SoftId(dialog)];
        if (record.dialogEnded) result = record.dialogResult;
    }
    HostDestroyWindow(dialog);
    return result;
}

void HostInitCommonControls() {}

int HostEndDialog(HostWindow dialog, intptr_t result) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWindow* record = SoftFindWindow(dialog);
    if (!record || record->className != SOFT_DIALOG_CLASS) return 0;
    record->dialogEnded = true;
    record->dialogResult = result;
    SoftNotifyPosted();
    return 1;
}

HostWindow HostGetDlgItem(HostWindow dialog, int32_t id) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    for (auto& [childId, child] : SoftWorldRecord().windows) {
        if (child.alive && child.parent == dialog && child.id == id && id != -1) return SoftHandle(childId);
    }
    return nullptr;
}

int HostCheckDlgButton(HostWindow dialog, int32_t id, uint32_t check) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWindow* item = SoftFindDialogItem(dialog, id);
    if (!item) return 0;
    item->checked = check;
    return 1;
}

uint32_t HostIsDlgButtonChecked(HostWindow dialog, int32_t id) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    const SoftWindow* item = SoftFindDialogItem(dialog, id);
    return item ? item->checked : 0;
}

// The trackbar's messages; others are not modelled and give 0.
intptr_t HostSendDlgItemMessage(HostWindow dialog, int32_t id, uint32_t message, uintptr_t, intptr_t lParam) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWindow* item = SoftFindDialogItem(dialog, id);
    if (!item) return 0;
    switch (message) {
    case TRACKBAR_GETPOS:
        return item->position;
    case TRACKBAR_SETPOS:
        item->position = SoftClampToRange(*item, static_cast<int32_t>(lParam));
        return 0;
    case TRACKBAR_SETRANGE:
        item->rangeMin = static_cast<int16_t>(lParam & 0xFFFF);
        item->rangeMax = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
        item->position = SoftClampToRange(*item, item->position);
        return 0;
    default:
        return 0;
    }
}

int HostSetDlgItemText(HostWindow dialog, int32_t id, const char* text) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWindow* item = SoftFindDialogItem(dialog, id);
    if (!item) return 0;
    item->title = text;
    return 1;
}

// Where dialogs are shown, the user reads the box and presses OK; elsewhere it cannot be made.
int HostMessageBox(HostWindow owner, const char* text, const char* caption, uint32_t type) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorldRecord().messageBoxes.push_back(SoftMessageBox{owner, text ? text : "", caption ? caption : "", type});
    return SoftActiveDriver().showsDialogs ? 1 : 0;  // IDOK
}

