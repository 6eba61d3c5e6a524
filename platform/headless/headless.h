// The memory driver of the window system, and the headless world it makes: pictures stay in
// memory, time is a virtual millisecond clock that waits move forward at once, input is a script
// of events at virtual times, debug output a captured string. Tests and the snapshot mode drive
// it; what follows is their view of the world.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/soft/soft.h"

// Thrown by HostExitProcess, so a test can run SaverEntry to its end.
struct HeadlessExit {
    int32_t code;
};

// A fresh world on the memory driver: no windows, an empty queue, the clock at 0, no libraries,
// no registry values, a Windows NT platform id, an 800 x 600 screen at 96 dpi, the cursor at
// (400, 300).
void HeadlessReset();

// ---- the world the saver starts in ----
void HeadlessSetCommandLine(const std::string& commandLine);
void HeadlessSetStartupShowState(bool given, int32_t show);
void HeadlessSetPlatform(bool queryWorks, uint32_t platformId);
void HeadlessSetScreenSize(int32_t width, int32_t height);
void HeadlessSetScreenDpi(int32_t dpi);
void HeadlessSetProfileDirectory(const std::string& directory);  // "" for the user's own
// A window that is not the saver's, such as the display settings' preview area. id 0 picks one.
HostWindow HeadlessCreateForeignWindow(int32_t width, int32_t height, uintptr_t id = 0);
void HeadlessSetForeground(HostWindow window);
void HeadlessSetClock(uint32_t ms);
void HeadlessSetCursor(int32_t x, int32_t y);
// A library that HostLoadLibrary can load; preloaded ones are already in the process.
void HeadlessAddLibrary(const std::string& name, const std::map<std::string, void*>& functions,
                        bool preloaded = false);
void HeadlessSetRegistryValue(const std::string& key, const std::string& name, const std::vector<uint8_t>& data);
// Resources seen before (or instead of) the ones compiled into the program.
void HeadlessAddResource(const std::string& type, const std::string& name, const std::vector<uint8_t>& data);
void HeadlessHideResource(const std::string& type, const std::string& name);

// ---- the script: events at virtual times, run by the message loop when it would wait ----
// A scripted event may throw SoftFault to stand for a fault that the platform handles.
void HeadlessAt(uint32_t ms, std::function<void()> action);
// Posts to the full-screen or preview saver window alive at that time.
void HeadlessPostToSaverAt(uint32_t ms, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
void HeadlessKeyAt(uint32_t ms, uint32_t virtualKey);
void HeadlessMouseMoveAt(uint32_t ms, int32_t x, int32_t y);

// ---- what happened ----
uint32_t HeadlessNow();
HostWindow HeadlessSaverWindow();  // the live window of the saver class, or nullptr
std::string HeadlessDebugText();
// Forgets what the world has logged so far (debug output, posted and default-processed
// messages), so a long run keeps only what comes after.
void HeadlessForgetLogs();
bool HeadlessStalled();  // the loop ran out of events with no quit message
int32_t HeadlessCursorHides();
int32_t HeadlessScreenSaverRunning();          // last SPI value given, -1 when never given
std::vector<int32_t> HeadlessScreenSaverRunningCalls();
int32_t HeadlessRegistryOpens();
int32_t HeadlessLibraryLoads(const std::string& name);
int32_t HeadlessLibraryRefs(const std::string& name);
struct HeadlessWindowInfo {
    std::string className;
    std::string title;
    uint32_t style;
    uint32_t exStyle;
    HostWindow parent;
    int32_t x, y, width, height;
    bool alive;
};
bool HeadlessWindowInfoOf(HostWindow window, HeadlessWindowInfo* info);
std::vector<HostMessage> HeadlessPostedTo(HostWindow window);  // every message posted to it, in order
std::vector<HostMessage> HeadlessDefaultProcessed();  // every message that reached default processing

// ---- dialogs ----
// DialogBox runs the templates the program carries (dialog_templates.cpp) in a modal loop over
// the same script as the message loop. When the script runs out while a dialog is up, the user
// is taken to be done and presses Esc (a Cancel command); if that does not end the dialog
// either, the world is stalled and DialogBox gives -1. Message boxes are answered with OK.
HostWindow HeadlessDialog();  // the live dialog, or nullptr
// A click on a button: an automatic check box changes its state, then the dialog is told.
void HeadlessClickDlgButton(HostWindow dialog, int32_t id);
// The user moves a trackbar's thumb to position (limited to its range); the dialog gets a
// horizontal-scroll message with scrollCode (5 while the thumb is dragged, 8 at the end).
void HeadlessMoveSlider(HostWindow dialog, int32_t id, int32_t position, uint32_t scrollCode);
void HeadlessCancelDialog(HostWindow dialog);  // Esc or the close box
std::string HeadlessDlgItemText(HostWindow dialog, int32_t id);
struct HeadlessMessageBoxInfo {
    HostWindow owner;
    std::string text;
    std::string caption;
    uint32_t type;
};
std::vector<HeadlessMessageBoxInfo> HeadlessMessageBoxes();

// ---- device contexts ----
// A window's own DC draws on a surface of the window's size; it stays readable after the window
// is gone, until the next world.
bool HeadlessWriteWindowPng(HostWindow window, const std::string& path);
// The window's pixel at (x, y) as 0x00BBGGRR; 0 outside it or when it was never drawn on.
uint32_t HeadlessWindowPixel(HostWindow window, int32_t x, int32_t y);
