// The program's window procedure. The saver's start-up, scenes and key handling are not built
// yet: every message goes to the shell's default handling, which keeps the window black and
// closes it on input.
#include "shell/shell.h"

intptr_t SaverWindowProc(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return DefaultSaverProc(window, message, wParam, lParam);
}
