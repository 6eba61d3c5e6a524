// The program entry of Kelvarrow.scr: the shell takes the command line from the system itself.
#include <windows.h>

#include "shell/shell.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { SaverEntry(); }
