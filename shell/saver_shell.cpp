// Mode choice, the saver window's class and message loop, and the message filter in front of
// the program's window procedure.
#include "core/saver_state.h"
#include "shell/shell.h"

namespace {

// RunSaverWindow also uses this class with the full-screen title to find a saver already running.
constexpr char SAVER_CLASS[] = "WindowsScreenSaverClass";
constexpr char FULLSCREEN_TITLE[] = "Screen Saver";
constexpr char PREVIEW_TITLE[] = "Preview";
constexpr int32_t SAVER_ICON_ID = 100;
// Used when the startup information gives no show state; SaverMain ignores the value in either
// case.
constexpr int32_t SHOW_DEFAULT = 10;
// Returned for a switch that names no mode, a parent number that is zero or not a window, and the
// password switch off the Windows 95 family.
constexpr int32_t EXIT_BAD_SWITCH = -1;
// A fault the platform handled, or a saver window that could not be made: not a normal end.
constexpr int32_t EXIT_FAILED = -1;

// Carries the switch text into RunSwitches through HostRunGuarded's untyped context and brings the
// exit code back out.
struct SwitchRun {
    const char* text;
    int32_t exitCode;
};

const char* SkipSpaces(const char* p) {
    while (*p == ' ') p = HostCharNext(p);
    return p;
}

void RunSwitches(void* context) {
    auto* run = static_cast<SwitchRun*>(context);
    const char* p = run->text;
    // Leading spaces, dashes and slashes are skipped, so "/s", "-s" and " s" choose the same mode.
    // Only the first letter counts: "/screen" runs as "s".
    for (;;) {
        switch (*p) {
        case ' ':
        case '-':
        case '/':
            p = HostCharNext(p);
            continue;
        case '\0':
            // An empty switch opens the configuration dialog with no owner.
            run->exitCode = static_cast<int32_t>(ShowConfigDialog(nullptr));
            return;
        case 'S':
        case 's':
            run->exitCode = RunSaverWindow(nullptr);
            return;
        case 'P':
        case 'p':
        case 'L':
        case 'l': {
            // The window number follows the letter after optional spaces, as in "/p 1234" or
            // "/p1234"; "l" is handled exactly as "p".
            const uintptr_t number = ParseWindowHandle(SkipSpaces(HostCharNext(p)));
            const HostWindow parent = HostWindowFromNumber(number);
            if (number == 0 || !HostIsWindow(parent)) {
                run->exitCode = EXIT_BAD_SWITCH;
                return;
            }
            run->exitCode = RunSaverWindow(parent);
            return;
        }
        case 'C':
        case 'c':
            // The configuration dialog asked for with "c" is owned by the foreground window.
            run->exitCode = static_cast<int32_t>(ShowConfigDialog(HostGetForegroundWindow()));
            return;
        case 'A':
        case 'a':
            // Outside the Windows 95 family the password-change switch fails.
            if (!Shell.OnWin95Family) {
                run->exitCode = EXIT_BAD_SWITCH;
                return;
            }
            ChangeSaverPassword(SkipSpaces(HostCharNext(p)));
            run->exitCode = 0;
            return;
        default:
            run->exitCode = EXIT_BAD_SWITCH;
            return;
        }
    }
}

// The window's input context goes away while the saver runs, so keys reach it as keys, not as
// composition; only done when the input-method library is already in the process.
void DetachInputMethod(HostWindow window) {
    HostModule imm = HostGetModuleHandle("IMM32.DLL");
    if (!imm) return;
    auto associate = reinterpret_cast<ImeAssociateFn>(HostGetProcAddress(imm, "ImmAssociateContext"));
    if (!associate) return;
    Shell.ImeModule = imm;
    Shell.ImeAssociate = associate;
    // Associating a null context detaches the window's context and returns the old one, which is
    // kept for RestoreInputMethod.
    Shell.SavedImeContext = associate(window, nullptr);
}

void RestoreInputMethod(HostWindow window) {
    // Nothing is restored when the window had no context to begin with.
    if (Shell.ImeModule && Shell.ImeAssociate && Shell.SavedImeContext) {
        Shell.ImeAssociate(window, Shell.SavedImeContext);
    }
}

}  // namespace

ShellStateRecord Shell;

// Puts every field back to its initializer; for example, LastVerifyEnd becomes VERIFY_NEVER again.
void ResetShellState() { Shell = ShellStateRecord{}; }

void SaverEntry() {
    const char* p = HostGetCommandLine();
    // Skips the program's own name, then the blanks before the switches. A quoted name is skipped
    // past its closing quote; otherwise the name ends at the first character at or below a space.
    // For example, "\"C:\\a b.scr\" /s" leaves "/s".
    if (*p == '"') {
        do {
            p = HostCharNext(p);
        } while (*p != '\0' && *p != '"');
        if (*p == '"') p = HostCharNext(p);
    } else {
        while (static_cast<unsigned char>(*p) > ' ') p = HostCharNext(p);
    }
    while (*p != '\0' && static_cast<unsigned char>(*p) <= ' ') p = HostCharNext(p);

    int32_t show = SHOW_DEFAULT;
    int32_t given = 0;
    // The startup show state replaces the default only when the platform reports one.
    if (HostGetStartupShowState(&given)) show = given;
    // The process ends with SaverMain's code, so SaverEntry never returns.
    HostExitProcess(SaverMain(HostGetModuleHandle(nullptr), nullptr, p, show));
}

int32_t SaverMain(HostModule instance, HostModule /*previous*/, const char* switches, int32_t /*showState*/) {
    SaverState.ModuleInstance = instance;
    uint32_t platformId = 0;
    // Fixes the password handling for the whole run; a failed platform query counts as not the
    // Windows 95 family.
    Shell.OnWin95Family = HostGetPlatformId(&platformId) && platformId == PLATFORM_ID_WIN95;

    SwitchRun run{switches ? switches : "", EXIT_FAILED};
    // When HostRunGuarded reports the run as failed, the saver-running flag is cleared and
    // EXIT_FAILED is returned.
    if (!HostRunGuarded(RunSwitches, &run)) {
        SetSaverRunning(0);
        return EXIT_FAILED;
    }
    return run.exitCode;
}

uintptr_t ParseWindowHandle(const char* text) {
    uintptr_t value = 0;
    // Reads decimal digits up to the first other character, so "1234x" gives 1234. With no digits
    // the result is 0, which callers reject.
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p) value = value * 10 + static_cast<uintptr_t>(*p - '0');
    return value;
}

int32_t RunSaverWindow(HostWindow parent) {
    const HostWindowClass windowClass{CLASS_STYLE_SAVER, SaverShellProc, SaverState.ModuleInstance,
                                      SAVER_ICON_ID,     STOCK_BLACK_BRUSH, SAVER_CLASS};
    int32_t width = 0;
    int32_t height = 0;
    uint32_t exStyle = 0;
    uint32_t style = 0;
    const char* title = nullptr;

    // A preview fills the parent's client area; the client rectangle's right and bottom are its
    // width and height.
    if (parent) {
        HostRect client{};
        HostGetClientRect(parent, &client);
        width = client.right;
        height = client.bottom;
        style = WINDOW_STYLE_PREVIEW;
        title = PREVIEW_TITLE;
        Shell.PreviewChild = 1;
    } else {
        width = HostGetSystemMetric(0);
        height = HostGetSystemMetric(1);
        exStyle = WINDOW_EX_TOPMOST;
        style = WINDOW_STYLE_FULLSCREEN;
        title = FULLSCREEN_TITLE;
        // Only one full-screen saver runs: a second start raises the first.
        const HostWindow running = HostFindWindow(SAVER_CLASS, FULLSCREEN_TITLE);
        if (running && HostIsWindow(running)) {
            HostSetForegroundWindow(running);
            return 0;
        }
        // Loaded only for the full-screen saver, and only after the running-saver check, so a
        // second start that raises the first loads nothing.
        LoadPasswordHook();
    }

    // Starts as a quit carrying EXIT_FAILED, so a failed registration or window creation returns
    // EXIT_FAILED. After the loop it holds the real quit, whose code is 0 from MSG_DESTROY.
    HostMessage message{nullptr, MSG_QUIT, static_cast<uintptr_t>(static_cast<intptr_t>(EXIT_FAILED)), 0};
    if (HostRegisterClass(&windowClass)) {
        Shell.SaverWindow = HostCreateWindow(exStyle, SAVER_CLASS, title, style, 0, 0, width, height, parent,
                                             SaverState.ModuleInstance);
        if (Shell.SaverWindow) {
            if (!parent) HostSetForegroundWindow(Shell.SaverWindow);
            // The loop stops at any result not above zero.
            while (HostGetMessage(&message) > 0) {
                HostTranslateMessage(&message);
                HostDispatchMessage(&message);
            }
        }
    }
    // Reached on every path past the running-saver check; it does nothing when no library is held,
    // as in a preview.
    UnloadPasswordHook();
    // The quit's wParam is returned as a signed code, so EXIT_FAILED comes back as -1.
    return static_cast<int32_t>(static_cast<intptr_t>(message.wParam));
}

intptr_t ShowConfigDialog(HostWindow owner) {
    // If the controls cannot be set up, no dialog opens and the result is 0.
    if (!RegisterConfigControls()) return 0;
    return HostDialogBox(SaverState.ModuleInstance, CONFIG_DIALOG_TEMPLATE, owner, ConfigDialogProc, 0);
}

intptr_t SaverShellProc(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case MSG_CREATE:
        DetachInputMethod(window);
        // Taken at creation, so the first mouse moves are measured from where the cursor was.
        HostGetCursorPos(&Shell.MouseReference);
        if (!Shell.PreviewChild) HostHideCursor();
        break;
    case MSG_DESTROY:
        RestoreInputMethod(window);
        HostPostQuitMessage(0);
        break;
    case MSG_SETTEXT:
        // Title changes are refused without default handling, so the text stays as created.
        return 0;
    case MSG_PAINT:
        if (Shell.Closing) return HostDefWindowProc(window, message, wParam, lParam);
        if (!Shell.PreviewChild) HostHideCursor();
        break;
    case MSG_HELP:
    case MSG_CONTEXTMENU:
        // A preview passes help and context-menu requests to the host window, with the host as
        // wParam, and does not handle them itself.
        if (Shell.PreviewChild) {
            const HostWindow parent = HostGetParent(window);
            if (parent && HostIsWindow(parent)) {
                HostPostMessage(parent, message, reinterpret_cast<uintptr_t>(parent), lParam);
            }
            return 1;
        }
        break;
    case MSG_KEYDOWN:
    case MSG_SYSKEYDOWN:
    case MSG_MOUSEMOVE:
    case MSG_LBUTTONDOWN:
    case MSG_RBUTTONDOWN:
    case MSG_MBUTTONDOWN:
        // Once closing has begun, input gets default handling and does not reach SaverWindowProc.
        if (Shell.Closing) return HostDefWindowProc(window, message, wParam, lParam);
        break;
    case MSG_SYSCOMMAND:
        if (!Shell.PreviewChild) {
            // The low four bits of a system command are the system's own.
            const uintptr_t command = wParam & 0xFFF0;
            // Full screen, task switching and a new screen-saver start are swallowed.
            if (command == SYSCMD_NEXTWINDOW || command == SYSCMD_PREVWINDOW || command == SYSCMD_SCREENSAVE) {
                return 0;
            }
        }
        break;
    case MSG_TIMER:
        // No frames run after the close has been granted.
        if (Shell.Closing) return 0;
        // Gives up the rest of the time slice before each frame.
        HostSleep(0);
        break;
    default:
        break;
    }
    // Every message not returned above, including the ones handled here, goes on to the program's
    // window procedure.
    return SaverWindowProc(window, message, wParam, lParam);
}
