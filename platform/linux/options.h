// What the Linux program's command line says beyond the saver's own switches: the options that
// override the settings file for one run, window ids, and the usage text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/saver_state.h"

// "--name" and "-name" are the same option; the name with one dash.
std::string OptionName(const std::string& argument);
// Reads the option at argv[*i] (and its value, moving *i past it) into overrides. 1 when it was
// one, 0 when it is not a settings option, -1 when its value is missing or out of range.
int ParseSettingOption(int argc, char** argv, int* i, OptionOverrides* overrides);
// An X window id, hexadecimal with 0x or decimal; false for anything else and for 0.
bool ParseWindowId(const std::string& text, uintptr_t* id);
void PrintUsage(std::FILE* out, const char* program);
// The name and version on the first line, then the copyright and licence, as GNU programs print.
void PrintVersion(std::FILE* out);
