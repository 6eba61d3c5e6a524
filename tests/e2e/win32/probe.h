// The probe: a small Windows program that looks at the saver and at the Win32 binding from inside
// Wine. Each command prints what it saw as KEY=VALUE lines; the test scripts decide what is right.
#pragma once

#include <windows.h>

int FindSaver(DWORD timeoutMs);
int TakeForeground(DWORD timeoutMs);
int DescribeMonitors(DWORD timeoutMs, bool displayChange);
int PlaceCursor(int x, int y);
int HostPreview(const char* saverPath, int width, int height);
int RunGuardCase(const char* name);
int CheckProcess();
int CheckProfile();
int CheckRegistry();
int DumpResources(const char* modulePath, const char* folder, int count, char** items);
int CheckGdi();
int CheckDialogs();
int CheckMessages();
int DumpDialogTemplate(const char* modulePath);
int ShowDialogState(DWORD timeoutMs);
int ClickDialogButton(int id);
int CloseDialog();
int AnswerCredits(DWORD timeoutMs);
int CheckProgramResources(const char* modulePath);
int ReplaceResource(const char* source, const char* target, const char* type, const char* name, const char* text);
int HideResource(const char* source, const char* target, const char* name);
