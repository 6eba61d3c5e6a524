// A fresh world whose settings file the test writes and reads back byte for byte.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/fresh_world.h"

class SettingsFileWorld : public FreshWorld {
protected:
    std::filesystem::path File() const { return profileDirectory / "KELVRSS.INI"; }

    void Store(const std::string& content) const {
        std::ofstream out(File(), std::ios::binary);
        out << content;
    }

    std::string Stored() const {
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};
