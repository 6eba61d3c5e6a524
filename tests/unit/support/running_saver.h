// A saver window made and started as the shell does it, on the headless binding, with the
// director told to stop right after its set-up: each test then drives the passes itself.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/preview.h"
#include "core/saver_state.h"
#include "platform/headless/headless.h"
#include "scenes/attract.h"
#include "shell/shell.h"
#include "support/fresh_world.h"

// Overwrites the settings file in directory with the section header followed by the caller's lines
// exactly as given, so callers supply their own newlines; binary mode stops any line-end
// translation.
inline void WriteSettingsFile(const std::filesystem::path& directory, const std::string& lines) {
    std::ofstream out(directory / "KELVRSS.INI", std::ios::binary);
    out << "[KELVR SCREEN SAVER]\n" << lines;
}

class RunningSaver : public FreshWorld {
protected:
    // The base reset runs first, then attract and preview state are reset, so every saver test
    // starts from the same scene state as well as a fresh host.
    void SetUp() override {
        FreshWorld::SetUp();
        ResetAttract();
        ResetPreview();
    }

    // Registers the saver class, then for a preview makes a foreign parent of the given size and
    // sets Shell.PreviewChild, otherwise sets the headless screen size. Running is cleared before
    // the first paint so that a director thread the paint starts stops after its set-up. The wait
    // gives it up to 10000 ms. Running is then set back to 1 so the test can drive passes itself.
    // A failed window creation returns null before any of this, leaving Running as it was.
    HostWindow Start(int32_t width, int32_t height, bool preview = false) {
        const HostWindowClass windowClass{CLASS_STYLE_SAVER, SaverShellProc, nullptr, 100, STOCK_BLACK_BRUSH,
                                          "WindowsScreenSaverClass"};
        HostRegisterClass(&windowClass);
        HostWindow parent = nullptr;
        if (preview) {
            parent = HeadlessCreateForeignWindow(width, height);
            Shell.PreviewChild = 1;
        } else {
            HeadlessSetScreenSize(width, height);
        }
        HostWindow window = HostCreateWindow(preview ? 0 : WINDOW_EX_TOPMOST, "WindowsScreenSaverClass",
                                             preview ? "Preview" : "Screen Saver",
                                             preview ? WINDOW_STYLE_PREVIEW : WINDOW_STYLE_FULLSCREEN, 0, 0, width,
                                             height, parent, nullptr);
        if (!window) return nullptr;
        SaverState.Running = 0;
        HostMessage paint{window, MSG_PAINT, 0, 0};
        HostDispatchMessage(&paint);
        if (SaverState.DirectorThread) {
            EXPECT_TRUE(HostWaitThread(SaverState.DirectorThread, 10000));
        }
        SaverState.Running = 1;
        return window;
    }
};
