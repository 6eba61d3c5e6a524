// The configuration dialog. Its template and controls are not built yet, so the dialog classes
// report as unregistered and the shell's configuration mode ends with 0 without showing anything.
#include "shell/shell.h"

int RegisterConfigControls() { return 0; }

intptr_t ConfigDialogProc(HostWindow, uint32_t, uintptr_t, intptr_t) { return 0; }
