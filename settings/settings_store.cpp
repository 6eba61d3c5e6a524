/*
 * Reads and writes the saver's options through the private-profile service. ReadSettings fills
 * SaverState.Options key by key, using a default-constructed Settings for missing keys. It then
 * lets each command-line override that is not OPTION_FROM_FILE replace the file's value; Sound has
 * no override. WriteSettings stores five keys but not Tour, which only WriteTour writes. Every
 * number goes through WriteProfileInt as signed decimal text.
 */
#include "settings/settings_store.h"

#include <cstdio>

#include "core/saver_state.h"
#include "platform/host.h"

void ReadSettings() {
    Settings& options = SaverState.Options;
    const Settings defaults;  // what a missing key gives
    options.Stretch = HostGetPrivateProfileInt(SETTINGS_SECTION, "Stretch", defaults.Stretch, SETTINGS_FILE);
    options.Sound = HostGetPrivateProfileInt(SETTINGS_SECTION, "Sound", defaults.Sound, SETTINGS_FILE);
    options.IncSquad = HostGetPrivateProfileInt(SETTINGS_SECTION, "IncSquad", defaults.IncSquad, SETTINGS_FILE);
    options.IncHistory = HostGetPrivateProfileInt(SETTINGS_SECTION, "IncHistory", defaults.IncHistory, SETTINGS_FILE);
    options.Balls = HostGetPrivateProfileInt(SETTINGS_SECTION, "Balls", defaults.Balls, SETTINGS_FILE);
    options.Tour = HostGetPrivateProfileInt(SETTINGS_SECTION, "Tour", defaults.Tour, SETTINGS_FILE);
    const OptionOverrides& given = SaverState.Overrides;
    // Pairs each override with the option it replaces so one loop applies them all; a negative
    // override lands in the unsigned option as its two's-complement value.
    const struct {
        int32_t value;
        uint32_t* option;
    } overrides[] = {{given.Stretch, &options.Stretch},
                     {given.IncSquad, &options.IncSquad},
                     {given.IncHistory, &options.IncHistory},
                     {given.Balls, &options.Balls},
                     {given.Tour, &options.Tour}};
    for (const auto& o : overrides) {
        if (o.value != OPTION_FROM_FILE) *o.option = static_cast<uint32_t>(o.value);
    }
}

int WriteSettings() {
    const Settings& options = SaverState.Options;
    // The results are combined with a bitwise AND, not a short-circuit one, so every key is still
    // written after one fails, and any failure makes the result zero.
    int stored = WriteProfileInt(SETTINGS_SECTION, "Stretch", static_cast<int32_t>(options.Stretch), SETTINGS_FILE);
    stored &= WriteProfileInt(SETTINGS_SECTION, "Sound", static_cast<int32_t>(options.Sound), SETTINGS_FILE);
    stored &= WriteProfileInt(SETTINGS_SECTION, "Balls", static_cast<int32_t>(options.Balls), SETTINGS_FILE);
    stored &= WriteProfileInt(SETTINGS_SECTION, "IncSquad", static_cast<int32_t>(options.IncSquad), SETTINGS_FILE);
    stored &= WriteProfileInt(SETTINGS_SECTION, "IncHistory", static_cast<int32_t>(options.IncHistory), SETTINGS_FILE);
    return stored;
}

int WriteTour() {
    const uint32_t tour = SaverState.Options.Tour;
    // A null string takes the key out of the file, so the next read gets the default.
    if (tour == TOUR_AUTOMATIC) return HostWritePrivateProfileString(SETTINGS_SECTION, "Tour", nullptr, SETTINGS_FILE);
    return WriteProfileInt(SETTINGS_SECTION, "Tour", static_cast<int32_t>(tour), SETTINGS_FILE);
}

int WriteProfileInt(const char* section, const char* key, int32_t value, const char* file) {
    char text[32];
    // Thirty-two bytes hold any int32 in decimal; the longest, -2147483648, is 11 characters.
    std::snprintf(text, sizeof text, "%i", value);
    return HostWritePrivateProfileString(section, key, text, file);
}
