// Closing on input, and the desktop's screen saver password where the saver has to ask for it
// itself (the Windows 95 family).
#include <cstdlib>

#include "shell/shell.h"

namespace {

// LoadPasswordHook reads this value under this user key; a nonzero value turns the password check
// on.
constexpr char DESKTOP_KEY[] = "Control Panel\\Desktop";
constexpr char PASSWORD_VALUE[] = "ScreenSaveUsePassword";
// The verify function is looked up in this library for the whole full-screen run; the change
// function in CHANGE_LIBRARY is loaded only for the change-password switch.
constexpr char PASSWORD_LIBRARY[] = "PASSWORD.CPL";
constexpr char VERIFY_FUNCTION[] = "VerifyScreenSavePwd";
constexpr char CHANGE_LIBRARY[] = "MPR.DLL";
constexpr char CHANGE_FUNCTION[] = "PwdChangePasswordA";
constexpr char PASSWORD_PROVIDER[] = "SCRSAVE";

// Posted rather than sent, so the close is handled later by the loop, after the current message
// has returned.
void RequestClose(HostWindow window) { HostPostMessage(window, MSG_CLOSE, 0, 0); }

}  // namespace

intptr_t DefaultSaverProc(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // A preview child never closes on input or asks for a password. Once Closing is set, every
    // message gets default handling, the close included.
    if (Shell.PreviewChild || Shell.Closing) return HostDefWindowProc(window, message, wParam, lParam);

    switch (message) {
    case MSG_CLOSE:
        // A refused or skipped check keeps the window open. The reference point moves to the
        // cursor, so the mouse must travel again before another close is requested.
        if (Shell.OnWin95Family && !VerifyOnClose(window)) {
            HostGetCursorPos(&Shell.MouseReference);
            return 0;
        }
        return HostDefWindowProc(window, message, wParam, lParam);
    case MSG_VERIFY_PASSWORD:
        // With no verify function loaded the answer is 1, which VerifyOnClose takes as leave to
        // close.
        if (Shell.OnWin95Family) return Shell.VerifyPassword ? Shell.VerifyPassword(window) : 1;
        return HostDefWindowProc(window, message, wParam, lParam);
    default:
        break;
    }

    // While the prompt is up, input belongs to it and must not post further closes.
    if (Shell.VerifyInProgress) return HostDefWindowProc(window, message, wParam, lParam);

    switch (message) {
    case MSG_SETCURSOR:
        HostHideCursor();
        return 1;
    case MSG_KEYDOWN:
    case MSG_SYSKEYDOWN:
    case MSG_LBUTTONDOWN:
    case MSG_RBUTTONDOWN:
    case MSG_MBUTTONDOWN:
        RequestClose(window);
        break;
    case MSG_MOUSEMOVE: {
        // Measured from the cursor itself, not the message, against a reference that moves
        // only when a close is requested: slow drift adds up.
        HostPoint now{};
        HostGetCursorPos(&now);
        // The distance is measured in 64 bits, so extreme coordinates cannot overflow. For
        // example, (100,100) to (103,102) travels 5, over the threshold of 4, and closes; a move
        // of (2,2) travels exactly 4 and does not.
        const int64_t travel = std::llabs(static_cast<int64_t>(now.x) - Shell.MouseReference.x) +
                               std::llabs(static_cast<int64_t>(now.y) - Shell.MouseReference.y);
        if (travel > MOUSE_CLOSE_THRESHOLD) {
            RequestClose(window);
            Shell.MouseReference = now;
        }
        break;
    }
    case MSG_SHOWWINDOW:
        if (wParam) HostHideCursor();
        break;
    case MSG_ACTIVATEAPP:
        // Losing activation to another program closes the saver.
        if (!wParam) RequestClose(window);
        break;
    default:
        break;
    }
    return HostDefWindowProc(window, message, wParam, lParam);
}

int32_t VerifyOnClose(HostWindow window) {
    // Returns 0 on re-entry while a check runs, or once closing has begun.
    if (Shell.VerifyInProgress || Shell.Closing) return 0;
    if (!Shell.VerifyPassword) {
        Shell.Closing = 1;
        return 1;
    }
    // The click or key that dismissed the prompt must not raise it again at once.
    const uint32_t now = HostGetTickCount();
    // Unsigned subtraction keeps the gap right across the tick counter's wrap: an end of
    // 0xFFFFFF00 and now 0x40 give 0x140, 320 ms, past the 200 ms grace.
    if (Shell.LastVerifyEnd != VERIFY_NEVER && now - Shell.LastVerifyEnd < VERIFY_GRACE_MS) return 0;

    Shell.VerifyInProgress = 1;
    HostMessage dropped{};
    // Drops up to two timer messages queued for this window before the prompt opens.
    HostPeekMessage(&dropped, window, MSG_TIMER, MSG_TIMER, PEEK_REMOVE_NOYIELD);
    HostPeekMessage(&dropped, window, MSG_TIMER, MSG_TIMER, PEEK_REMOVE_NOYIELD);

    // Sent, not posted, so the answer comes back here; any nonzero answer becomes Closing = 1.
    Shell.Closing = HostSendMessage(window, MSG_VERIFY_PASSWORD, 0, 0) != 0 ? 1 : 0;

    Shell.VerifyInProgress = 0;
    if (!Shell.Closing) HostHideCursor();
    // Stamped after either answer, starting the grace period the next close request checks.
    Shell.LastVerifyEnd = HostGetTickCount();
    return Shell.Closing;
}

void LoadPasswordHook() {
    if (!Shell.OnWin95Family) return;
    // A second load first frees the library already held.
    if (Shell.PasswordLibrary) UnloadPasswordHook();

    HostRegKey key = nullptr;
    if (!HostRegOpenUserKey(DESKTOP_KEY, &key)) return;
    uint32_t usePassword = 0;
    uint32_t size = sizeof usePassword;
    // Only a readable, nonzero value loads the library; a missing value leaves the saver with no
    // password.
    if (HostRegQueryValue(key, PASSWORD_VALUE, &usePassword, &size) && usePassword != 0) {
        Shell.PasswordLibrary = HostLoadLibrary(PASSWORD_LIBRARY);
        if (Shell.PasswordLibrary) {
            Shell.VerifyPassword =
                reinterpret_cast<VerifyPasswordFn>(HostGetProcAddress(Shell.PasswordLibrary, VERIFY_FUNCTION));
            if (Shell.VerifyPassword) {
                SetSaverRunning(1);
            } else {
                // A library without the verify function is freed at once. VerifyPassword is null
                // here, so UnloadPasswordHook skips SetSaverRunning.
                UnloadPasswordHook();
            }
        }
    }
    HostRegCloseKey(key);
}

void UnloadPasswordHook() {
    if (!Shell.OnWin95Family || !Shell.PasswordLibrary) return;
    HostFreeLibrary(Shell.PasswordLibrary);
    Shell.PasswordLibrary = nullptr;
    // Calls SetSaverRunning(0) only when SetSaverRunning(1) was called, which happens only once
    // the verify function was found.
    if (Shell.VerifyPassword) {
        Shell.VerifyPassword = nullptr;
        SetSaverRunning(0);
    }
}

void SetSaverRunning(int on) {
    if (Shell.OnWin95Family) HostSetScreenSaverRunning(on);
}

void ChangeSaverPassword(const char* text) {
    const uintptr_t number = ParseWindowHandle(text);
    HostWindow owner = HostWindowFromNumber(number);
    // A zero or dead window number falls back to the foreground window as the change dialog's
    // owner.
    if (number == 0 || !HostIsWindow(owner)) owner = HostGetForegroundWindow();

    HostModule library = HostLoadLibrary(CHANGE_LIBRARY);
    if (!library) return;
    auto change = reinterpret_cast<ChangePasswordFn>(HostGetProcAddress(library, CHANGE_FUNCTION));
    // The reserved arguments go as zero and null; the library is freed whether or not the function
    // was found.
    if (change) change(PASSWORD_PROVIDER, owner, 0, nullptr);
    HostFreeLibrary(library);
}
