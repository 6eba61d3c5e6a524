// Modal dialogs, their items, the common controls and message boxes.
#include <windows.h>

#include <commctrl.h>

#include "platform/host.h"
#include "platform/win32/win32.h"

// This returns only when the dialog ends, with the result given to HostEndDialog, or -1 if the
// dialog could not be made. The procedure receives param as the lParam of WM_INITDIALOG.
intptr_t HostDialogBox(HostModule instance, int32_t templateId, HostWindow owner, HostDlgProc proc, intptr_t param) {
    // x86-64 has one calling convention, so the saver's procedure is a dialog procedure as it is.
    auto dialogProc = reinterpret_cast<DLGPROC>(reinterpret_cast<void (*)()>(proc));
    return DialogBoxParamA(ToWin<HINSTANCE>(instance), MAKEINTRESOURCEA(templateId), ToWin<HWND>(owner), dialogProc,
                           param);
}

// This registers the common control classes, so it must run before a dialog template that uses
// them is loaded.
void HostInitCommonControls() { InitCommonControls(); }

// This only marks the dialog as ended; the modal loop in HostDialogBox returns result after the
// procedure returns.
int HostEndDialog(HostWindow dialog, intptr_t result) { return EndDialog(ToWin<HWND>(dialog), result) != 0; }

HostWindow HostGetDlgItem(HostWindow dialog, int32_t id) {
    return ToHost<HostWindow>(GetDlgItem(ToWin<HWND>(dialog), id));
}

// check takes the button-state values: 0 unchecked, 1 checked, 2 indeterminate.
int HostCheckDlgButton(HostWindow dialog, int32_t id, uint32_t check) {
    return CheckDlgButton(ToWin<HWND>(dialog), id, check) != 0;
}

uint32_t HostIsDlgButtonChecked(HostWindow dialog, int32_t id) { return IsDlgButtonChecked(ToWin<HWND>(dialog), id); }

// The result is whatever the item's own procedure returns for message.
intptr_t HostSendDlgItemMessage(HostWindow dialog, int32_t id, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return SendDlgItemMessageA(ToWin<HWND>(dialog), id, message, wParam, lParam);
}

int HostSetDlgItemText(HostWindow dialog, int32_t id, const char* text) {
    return SetDlgItemTextA(ToWin<HWND>(dialog), id, text) != 0;
}

// This returns the ID of the button pressed, or 0 if the box could not be shown.
int HostMessageBox(HostWindow owner, const char* text, const char* caption, uint32_t type) {
    return MessageBoxA(ToWin<HWND>(owner), text, caption, type);
}
