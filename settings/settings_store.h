// The saver's options, kept in a small INI file through the platform's private-profile service; a run
// given options on its command line (SaverState.Overrides) reads those instead of the file's.
#pragma once

#include <cstdint>

constexpr char SETTINGS_FILE[] = "KELVRSS.INI";
constexpr char SETTINGS_SECTION[] = "KELVR SCREEN SAVER";

void ReadSettings();
void WriteSettings();
void WriteProfileInt(const char* section, const char* key, int32_t value, const char* file);
