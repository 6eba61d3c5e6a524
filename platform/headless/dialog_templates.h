// The dialog templates the program carries, as the headless world sees them: each control's id,
// class, text and style. The resource script is the original; this mirrors it.
#pragma once

#include <cstdint>
#include <vector>

struct HeadlessControl {
    int32_t id;  // -1: no id
    const char* className;
    const char* text;
    uint32_t style;
};

struct HeadlessTemplate {
    int32_t id;
    const char* caption;
    std::vector<HeadlessControl> controls;
};

// nullptr when the program carries no such template.
const HeadlessTemplate* FindHeadlessTemplate(int32_t id);
