// A fresh headless world for each test: no windows, the clock at 0, the shell's and the saver's
// state at their start values, and settings kept in a folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/saver_state.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"

class FreshWorld : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        ResetShellState();
        ResetSaverState();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        profileDirectory = std::filesystem::temp_directory_path() / "kelvarrow-tests" /
                           (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(profileDirectory);
        std::filesystem::create_directories(profileDirectory);
        HeadlessSetProfileDirectory(profileDirectory.string());
    }

    // A saver still running stops here, so its director thread never outlives the test.
    void TearDown() override {
        if (HostWindow saver = HeadlessSaverWindow()) HostDestroyWindow(saver);
        std::filesystem::remove_all(profileDirectory);
    }

    std::filesystem::path profileDirectory;
};
