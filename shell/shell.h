// The host shell: the part of the program the desktop talks to. It reads the switch, picks the
// mode, runs the saver window's message loop, filters its messages, and closes on input (after
// the desktop's password where the Windows 95 family needs the saver to ask for it).
#pragma once

#include <cstdint>

#include "platform/host.h"

constexpr uint32_t MSG_VERIFY_PASSWORD = 0x8000;
constexpr int32_t MOUSE_CLOSE_THRESHOLD = 4;
constexpr uint32_t VERIFY_NEVER = 0xFFFFFFFF;
constexpr uint32_t VERIFY_GRACE_MS = 200;
constexpr int32_t CONFIG_DIALOG_TEMPLATE = 2003;

using VerifyPasswordFn = int32_t(HOST_WINAPI*)(HostWindow window);
using ChangePasswordFn = uint32_t(HOST_WINAPI*)(const char* provider, HostWindow owner, uint32_t reserved1,
                                                void* reserved2);

using ImeAssociateFn = void*(HOST_WINAPI*)(HostWindow window, void* context);

struct ShellStateRecord {
    int32_t OnWin95Family = 0;
    int32_t PreviewChild = 0;
    HostWindow SaverWindow = nullptr;
    HostModule ImeModule = nullptr;
    ImeAssociateFn ImeAssociate = nullptr;
    void* SavedImeContext = nullptr;
    HostPoint MouseReference = {0, 0};

    // Close policy
    int32_t Closing = 0;
    int32_t VerifyInProgress = 0;
    uint32_t LastVerifyEnd = VERIFY_NEVER;
    HostModule PasswordLibrary = nullptr;
    VerifyPasswordFn VerifyPassword = nullptr;
};

extern ShellStateRecord Shell;

void ResetShellState();

// Mode choice and the saver window
[[noreturn]] void SaverEntry();
int32_t SaverMain(HostModule instance, HostModule previous, const char* switches, int32_t showState);
uintptr_t ParseWindowHandle(const char* text);
int32_t RunSaverWindow(HostWindow parent);
intptr_t ShowConfigDialog(HostWindow owner);
intptr_t SaverShellProc(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Close policy and passwords
intptr_t DefaultSaverProc(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);
int32_t VerifyOnClose(HostWindow window);
void LoadPasswordHook();
void UnloadPasswordHook();
void SetSaverRunning(int on);
void ChangeSaverPassword(const char* text);

// What the shell needs of the program
intptr_t SaverWindowProc(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);
int RegisterConfigControls();
intptr_t ConfigDialogProc(HostWindow dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
