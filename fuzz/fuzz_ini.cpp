// The settings file on any bytes. Byte 0 picks the key written, bytes 1..4 a number, byte 5 the
// length of a string value; then the value, then the file as it stands. The five options are
// read; the value and then the number are written to the picked key; after each write the
// other keys must read as before, and after the number the key must read it back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/saver_state.h"
#include "platform/headless/headless.h"
#include "settings/settings_store.h"

namespace {

constexpr size_t SETUP_BYTES = 6;
constexpr uint32_t ABSENT = 0xA5A5A5A5u;  // a default no file can give by accident... rarely
const char* const KEYS[] = {"Stretch", "Sound", "IncSquad", "IncHistory", "Balls"};
constexpr int KEY_COUNT = 5;

// In memory where the system has it: a file written and renamed on every input would otherwise
// make the disk, not the reader, the pace.
std::string Folder() {
    static const std::string folder = [] {
        char memory[] = "/dev/shm/kelvarrow-fuzz-ini-XXXXXX";
        char disk[] = "/tmp/kelvarrow-fuzz-ini-XXXXXX";
        const char* made = mkdtemp(memory);
        if (!made) made = mkdtemp(disk);
        if (!made) std::abort();
        return std::string(made);
    }();
    return folder;
}

void ReadAll(uint32_t* values) {
    for (int k = 0; k < KEY_COUNT; ++k) {
        values[k] = HostGetPrivateProfileInt(SETTINGS_SECTION, KEYS[k], static_cast<int32_t>(ABSENT), SETTINGS_FILE);
    }
}

void ExpectOthersKept(const uint32_t* before, int written) {
    uint32_t after[KEY_COUNT];
    ReadAll(after);
    for (int k = 0; k < KEY_COUNT; ++k) {
        if (k != written && after[k] != before[k]) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < SETUP_BYTES) return 0;
    const int key = data[0] % KEY_COUNT;
    const uint32_t number = data[1] | data[2] << 8 | data[3] << 16 | static_cast<uint32_t>(data[4]) << 24;
    size_t valueLength = data[5];
    if (valueLength > size - SETUP_BYTES) valueLength = size - SETUP_BYTES;
    const std::string value(reinterpret_cast<const char*>(data + SETUP_BYTES), valueLength);
    const size_t fileStart = SETUP_BYTES + valueLength;

    HeadlessReset();
    HeadlessSetProfileDirectory(Folder());
    const std::string path = Folder() + "/" + SETTINGS_FILE;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(data + fileStart, 1, size - fileStart, file);
    std::fclose(file);

    uint32_t before[KEY_COUNT];
    ReadAll(before);
    ReadSettings();  // the saver's own read, with its limits

    if (HostWritePrivateProfileString(SETTINGS_SECTION, KEYS[key], value.c_str(), SETTINGS_FILE)) {
        ExpectOthersKept(before, key);
    }
    WriteProfileInt(SETTINGS_SECTION, KEYS[key], static_cast<int32_t>(number), SETTINGS_FILE);
    if (HostGetPrivateProfileInt(SETTINGS_SECTION, KEYS[key], 0, SETTINGS_FILE) != number) std::abort();
    ExpectOthersKept(before, key);
    return 0;
}
