// The saver's options, kept in a small INI file through the platform's private-profile service; a run
// given options on its command line (SaverState.Overrides) reads those instead of the file's.
#pragma once

#include <cstdint>

constexpr char SETTINGS_FILE[] = "KELVRSS.INI";
constexpr char SETTINGS_SECTION[] = "KELVR SCREEN SAVER";

void ReadSettings();
// Nonzero when every option was stored; the configuration dialog does not look.
int WriteSettings();
// The tour, which only the Linux settings window shows: "Tour" stored as 0 or 1, or taken out of
// the file for the automatic choice. Nonzero when it was.
int WriteTour();
int WriteProfileInt(const char* section, const char* key, int32_t value, const char* file);
