// Probe commands that make a changed copy of a program file: one resource replaced by other
// bytes, or hidden, for checking how the program copes without it.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/win32/probe.h"

namespace {

struct Language {
    WORD id;
    bool found;
};

BOOL CALLBACK TakeLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR param) {
    auto* taken = reinterpret_cast<Language*>(param);
    taken->id = language;
    taken->found = true;
    return FALSE;
}

}  // namespace

// Copies source to target and replaces resource type:name with text. Prints edited=1 when the
// target was written.
int ReplaceResource(const char* source, const char* target, const char* type, const char* name, const char* text) {
    Language language{0, false};
    if (HMODULE module = LoadLibraryExA(source, nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        EnumResourceLanguagesA(module, type, name, TakeLanguage, reinterpret_cast<LONG_PTR>(&language));
        FreeLibrary(module);
    }
    std::printf("found=%d\n", language.found ? 1 : 0);
    if (!language.found || !CopyFileA(source, target, FALSE)) return 1;
    HANDLE update = BeginUpdateResourceA(target, FALSE);
    if (!update) return 1;
    const bool changed = UpdateResourceA(update, type, name, language.id, const_cast<char*>(text),
                                         static_cast<DWORD>(std::strlen(text))) != 0;
    const bool written = EndUpdateResourceA(update, !changed) != 0;
    std::printf("edited=%d\n", changed && written ? 1 : 0);
    return changed && written ? 0 : 1;
}

// Copies source to target with the resource name changed in the file's resource directory (its
// last letter becomes '_'), so that the program no longer finds it. The name must occur exactly
// once as a UTF-16 string. Prints hidden=1 when the target was written.
int HideResource(const char* source, const char* target, const char* name) {
    std::ifstream in(source, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string wide;
    for (const char* p = name; *p; ++p) {
        wide.push_back(*p);
        wide.push_back('\0');
    }
    std::vector<size_t> places;
    for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), wide.begin(), wide.end())) != bytes.end(); ++it) {
        places.push_back(static_cast<size_t>(it - bytes.begin()));
    }
    std::printf("occurrences=%zu\n", places.size());
    if (places.size() != 1) return 1;
    bytes[places[0] + wide.size() - 2] = '_';
    std::ofstream out(target, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::printf("hidden=%d\n", out.good() ? 1 : 0);
    return out.good() ? 0 : 1;
}
