// A frame of a chosen size with its tables built, and optionally the window, memory DC and
// palette that presentation needs, in a fresh headless world.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/saver_state.h"
#include "draw/frame.h"
#include "media/bitmaps.h"
#include "platform/headless/headless.h"

// A master palette where entry i is (i, i, i), so ramps and table copies are easy to follow.
inline void GreyMasterPalette() {
    for (int i = 0; i < 256; ++i) {
        SaverState.MasterPalette[i][0] = SaverState.MasterPalette[i][1] = SaverState.MasterPalette[i][2] =
            static_cast<uint8_t>(i);
    }
}

inline void MakeFrame(int32_t width, int32_t height) {
    SaverStateRecord& s = SaverState;
    FreeFrameDib(&s.FrameDib);  // a test may make several frames in turn
    std::free(s.LogPalette);
    s.FrameWidth = width;
    s.FrameHeight = height;
    s.LogPalette = static_cast<uint8_t*>(std::calloc(1, LOG_PALETTE_BYTES));
    s.LogPalette[1] = 0x03;
    s.LogPalette[3] = 0x01;
    BuildLogPalette();
    ASSERT_TRUE(CreateFrameDib(&s.FrameDib));
    InitDrawTables();
}

// The window whose DC the fixture holds, released when the test ends.
inline HostWindow FixtureWindow = nullptr;

// The window and device contexts of a running saver, the frame centred in it.
inline HostWindow MakeWindowAndDCs(int32_t clientWidth, int32_t clientHeight) {
    SaverStateRecord& s = SaverState;
    const HostWindow window = HeadlessCreateForeignWindow(clientWidth, clientHeight);
    FixtureWindow = window;
    s.ClientWidth = clientWidth;
    s.ClientHeight = clientHeight;
    s.FrameX = (clientWidth - s.FrameWidth) / 2;
    s.FrameY = (clientHeight - s.FrameHeight) / 2;
    s.WindowDC = HostGetDC(window);
    s.PaletteHandle = HostCreatePalette(s.LogPalette);
    s.SavedWindowPalette = HostSelectPalette(s.WindowDC, s.PaletteHandle, 0);
    s.MemoryDC = HostCreateCompatibleDC(s.WindowDC);
    s.FrameBitmap = HostCreateCompatibleBitmap(s.WindowDC, s.FrameWidth, s.FrameHeight);
    s.SavedMemoryBitmap = HostSelectObject(s.MemoryDC, s.FrameBitmap);
    s.SavedMemoryPalette = HostSelectPalette(s.MemoryDC, s.PaletteHandle, 0);
    return window;
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        ResetSaverState();
        GreyMasterPalette();
    }

    void TearDown() override {
        SaverStateRecord& s = SaverState;
        if (s.MemoryDC) {
            HostSelectObject(s.MemoryDC, s.SavedMemoryBitmap);
            HostDeleteDC(s.MemoryDC);
        }
        if (s.FrameBitmap) HostDeleteObject(s.FrameBitmap);
        if (s.PaletteHandle) HostDeleteObject(s.PaletteHandle);
        if (FixtureWindow && s.WindowDC) HostReleaseDC(FixtureWindow, s.WindowDC);
        FixtureWindow = nullptr;
        FreeFrameDib(&s.FrameDib);
        std::free(s.LogPalette);
        ResetSaverState();
    }

    static uint8_t Pixel(int32_t x, int32_t y) {
        return SaverState.FrameBuffer[static_cast<size_t>(y) * SaverState.FrameWidth + x];
    }
    static void ClearFrame(uint8_t colour) {
        std::memset(SaverState.FrameBuffer, colour,
                    static_cast<size_t>(SaverState.FrameWidth) * static_cast<size_t>(SaverState.FrameHeight));
    }
};
