// Probe command for the binding's dialog operations, on the probe's own dialog 300.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>

#include "platform/host.h"
#include "tests/e2e/win32/probe.h"

namespace {

constexpr int32_t DIALOG_ID = 300;
constexpr int32_t CHECK_ID = 101;
constexpr int32_t TEXT_ID = 102;
constexpr int32_t TRACKBAR_ID = 103;
constexpr intptr_t RESULT = 77;

// Answers only WM_INITDIALOG and returns 0 for every other message; the whole check runs and ends
// inside initialisation.
intptr_t ProbeDialogProc(HostWindow dialog, uint32_t message, uintptr_t, intptr_t param) {
    if (message != WM_INITDIALOG) return 0;
    // This is the 5 that CheckDialogs hands to HostDialogBox.
    std::printf("param=%ld\n", static_cast<long>(param));
    std::printf("unchecked=%u\n", HostIsDlgButtonChecked(dialog, CHECK_ID));
    HostCheckDlgButton(dialog, CHECK_ID, BST_CHECKED);
    std::printf("checked=%u\n", HostIsDlgButtonChecked(dialog, CHECK_ID));
    std::printf("text_set=%d\n", HostSetDlgItemText(dialog, TEXT_ID, "Varrow"));
    char text[16] = {};
    GetWindowTextA(reinterpret_cast<HWND>(HostGetDlgItem(dialog, TEXT_ID)), text, sizeof text);
    std::printf("text=%s\n", text);
    // MAKELPARAM(0, 10) puts the minimum 0 in the low word and the maximum 10 in the high word, so
    // position 4 lies inside the range.
    HostSendDlgItemMessage(dialog, TRACKBAR_ID, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    HostSendDlgItemMessage(dialog, TRACKBAR_ID, TBM_SETPOS, TRUE, 4);
    std::printf("trackbar=%ld\n", static_cast<long>(HostSendDlgItemMessage(dialog, TRACKBAR_ID, TBM_GETPOS, 0, 0)));
    // No control of the template carries id 999, so a null handle prints no_item=1.
    std::printf("no_item=%d\n", HostGetDlgItem(dialog, 999) == nullptr);
    // RESULT is the value CheckDialogs prints as result.
    HostEndDialog(dialog, RESULT);
    return 1;
}

}  // namespace

int CheckDialogs() {
    const HostModule module = HostGetModuleHandle(nullptr);
    // The template holds a trackbar, whose window class comes from the common controls.
    HostInitCommonControls();
    std::printf("result=%ld\n", static_cast<long>(HostDialogBox(module, DIALOG_ID, nullptr, ProbeDialogProc, 5)));
    // Template 301 is asked for to see what the binding returns when the module has no such
    // dialog.
    std::printf("missing_template=%ld\n",
                static_cast<long>(HostDialogBox(module, DIALOG_ID + 1, nullptr, ProbeDialogProc, 5)));
    return 0;
}
