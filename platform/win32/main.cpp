// The program entry of Kelvarrow.scr: the resource folder's files are checked by the core's rules,
// and the shell takes the command line from the system itself.
#include <windows.h>

#include "media/resource_checks.h"
#include "platform/win32/win32.h"
#include "shell/shell.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    UseResourceFolder(CheckResourceFile);
    SaverEntry();
}
