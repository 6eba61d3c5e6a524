// The configuration dialog: stretching, the number of balls and the two automatic tours, read
// from the settings file when it opens and written back only on OK.
#include "settings/config_dialog.h"

#include "core/saver_state.h"
#include "resources/credits.h"
#include "settings/number_words.h"
#include "settings/settings_store.h"
#include "shell/shell.h"

namespace {

// Win32 values of the controls' messages.
constexpr uint32_t TRACKBAR_SETPOS = 0x0405;    // TBM_SETPOS
constexpr uint32_t TRACKBAR_SETRANGE = 0x0406;  // TBM_SETRANGE
constexpr uint32_t TRACKBAR_GETPOS = 0x0400;    // TBM_GETPOS
constexpr uintptr_t SCROLL_END = 8;             // TB_ENDTRACK
constexpr uint32_t MESSAGE_BOX_OK = 0;          // MB_OK

// Check boxes take 1 for checked; the file may hold any nonzero value for on.
uint32_t CheckState(uint32_t option) { return option != 0 ? 1 : 0; }

void ShowSettings(HostWindow dialog) {
    const Settings& options = SaverState.Options;
    HostCheckDlgButton(dialog, CONFIG_STRETCH, CheckState(options.Stretch));
    HostCheckDlgButton(dialog, CONFIG_SQUAD, CheckState(options.IncSquad));
    HostCheckDlgButton(dialog, CONFIG_HISTORY, CheckState(options.IncHistory));
    HostSendDlgItemMessage(dialog, CONFIG_BALLS_SLIDER, TRACKBAR_SETRANGE, 1, BALLS_LIMIT << 16);
    // The slider limits the stored count to its range; a count that is negative as a signed
    // number comes to rest at 0.
    HostSendDlgItemMessage(dialog, CONFIG_BALLS_SLIDER, TRACKBAR_SETPOS, 1, static_cast<int32_t>(options.Balls));
    // The label shows the slider's word from the start, as after a move.
    HostSendMessage(dialog, MSG_HSCROLL, SCROLL_END,
                    reinterpret_cast<intptr_t>(HostGetDlgItem(dialog, CONFIG_BALLS_SLIDER)));
}

void StoreSettings(HostWindow dialog) {
    Settings& options = SaverState.Options;
    options.Stretch = HostIsDlgButtonChecked(dialog, CONFIG_STRETCH);
    options.IncSquad = HostIsDlgButtonChecked(dialog, CONFIG_SQUAD);
    options.IncHistory = HostIsDlgButtonChecked(dialog, CONFIG_HISTORY);
    options.Balls = static_cast<uint32_t>(HostSendDlgItemMessage(dialog, CONFIG_BALLS_SLIDER, TRACKBAR_GETPOS, 0, 0));
    WriteSettings();  // Sound goes back as it was read
}

}  // namespace

int RegisterConfigControls() {
    HostInitCommonControls();
    return 1;
}

intptr_t ConfigDialogProc(HostWindow dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case MSG_INITDIALOG:
        ReadSettings();
        ShowSettings(dialog);
        return 0;
    case MSG_HSCROLL: {
        const HostWindow slider = HostGetDlgItem(dialog, CONFIG_BALLS_SLIDER);
        if (!slider || reinterpret_cast<HostWindow>(lParam) != slider) return 0;
        // Every scroll code, the thumb's tracking included, so the word follows a drag.
        const intptr_t position = HostSendDlgItemMessage(dialog, CONFIG_BALLS_SLIDER, TRACKBAR_GETPOS, 0, 0);
        HostSetDlgItemText(dialog, CONFIG_BALLS_LABEL, NumberWord(position));
        return 1;
    }
    case MSG_COMMAND:
        switch (wParam & 0xFFFF) {
        case CONFIG_OK:
            StoreSettings(dialog);
            HostEndDialog(dialog, 1);
            return 1;
        case CONFIG_CANCEL:  // also the close box and Esc
            HostEndDialog(dialog, 0);
            return 1;
        case CONFIG_CREDITS:
            HostMessageBox(dialog, CREDITS_TEXT, CREDITS_CAPTION, MESSAGE_BOX_OK);
            return 1;
        default:
            return 0;
        }
    default:
        return 0;
    }
}
