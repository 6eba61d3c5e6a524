// A proof sheet of everything the tool made, as the saver will show it, for a person to look at.
#pragma once

#include <string>
#include <vector>

#include "tools/assets/palette.h"

struct SheetItem {
    std::string label;
    int32_t width = 0, height = 0;
    const std::vector<uint8_t>* indices = nullptr;  // top row first
};

// Half-size thumbnails (full size when smaller than 200 pixels across) with their labels,
// flowed into rows, written as an RGB PNG. Returns false when the file cannot be written.
bool WriteContactSheet(const std::string& path, const std::vector<SheetItem>& items,
                       const Palette& palette);
