// Private-profile (INI) files with the semantics the saver relies on from Windows: sections and
// keys matched without regard to case, an existing key's value replaced in place, a key without
// a value taken out, the file and the section created when missing, every other line kept byte
// for byte.
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/soft/soft.h"

namespace {

struct Line {
    std::string text;    // without its line end
    std::string ending;  // "\r\n", "\n" or "" for a last line without one
};

std::vector<Line> SplitLines(const std::string& content) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back({content.substr(start), ""});
            break;
        }
        const bool crlf = end > start && content[end - 1] == '\r';
        lines.push_back({content.substr(start, end - start - (crlf ? 1 : 0)), crlf ? "\r\n" : "\n"});
        start = end + 1;
    }
    return lines;
}

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// "[name]" gives name; anything else is not a section header.
bool SectionName(const std::string& text, std::string* name) {
    const std::string trimmed = Trim(text);
    if (trimmed.size() < 2 || trimmed.front() != '[') return false;
    const size_t close = trimmed.find(']');
    if (close == std::string::npos) return false;
    *name = Trim(trimmed.substr(1, close - 1));
    return true;
}

bool KeyValue(const std::string& text, std::string* key, std::string* value) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed[0] == ';') return false;
    const size_t equals = trimmed.find('=');
    if (equals == std::string::npos) return false;
    *key = Trim(trimmed.substr(0, equals));
    *value = Trim(trimmed.substr(equals + 1));
    return true;
}

// Only a regular file counts; anything else (a folder, a device) reads as no file at all.
bool ReadFile(const std::string& path, std::string* content) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    content->clear();
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content->append(buffer, got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Finds key in section: the index of its line, and the index of the section header (or -1).
struct Location {
    long section = -1;
    long key = -1;
    long lastEntry = -1;  // last key line of the section, where a new key goes
};

Location Locate(const std::vector<Line>& lines, const char* section, const char* key) {
    Location found;
    bool inside = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        if (SectionName(lines[i].text, &name)) {
            if (inside) break;  // the first matching section is the one used
            inside = SameName(name, section);
            if (inside) {
                found.section = static_cast<long>(i);
                found.lastEntry = static_cast<long>(i);
            }
            continue;
        }
        if (!inside) continue;
        std::string entryKey;
        std::string value;
        if (KeyValue(lines[i].text, &entryKey, &value)) {
            found.lastEntry = static_cast<long>(i);
            if (found.key < 0 && SameName(entryKey, key)) found.key = static_cast<long>(i);
        }
    }
    return found;
}

// Values are one line: anything from a line break on would forge further lines.
std::string OneLine(const char* text) {
    std::string value(text ? text : "");
    const size_t cut = value.find_first_of("\r\n");
    if (cut != std::string::npos) value.erase(cut);
    return value;
}

// Parses the way GetPrivateProfileInt does (a string to integer conversion in base 0): blanks,
// an optional sign, then a base prefix "0x" (16), "0o" (8) or "0b" (2), lower case only, else
// decimal; digits of that base (letters either case) up to the first other character; no digits
// is 0; the arithmetic wraps at 32 bits.
uint32_t ParseProfileInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    uint32_t base = 10;
    if (i + 1 < text.size() && text[i] == '0') {
        const char prefix = text[i + 1];
        base = prefix == 'x' ? 16u : prefix == 'o' ? 8u : prefix == 'b' ? 2u : 10u;
        if (base != 10) i += 2;
    }
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const uint32_t digit = c >= '0' && c <= '9'   ? static_cast<uint32_t>(c - '0')
                               : c >= 'a' && c <= 'z' ? static_cast<uint32_t>(c - 'a' + 10)
                               : c >= 'A' && c <= 'Z' ? static_cast<uint32_t>(c - 'A' + 10)
                                                      : 36u;
        if (digit >= base) break;
        value = value * base + digit;
    }
    return negative ? 0u - value : value;
}

void MakeDirectories(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0755);
    }
}

// A file marked read-only stays as it is, for its owner and for root too, as on Windows: written
// beside and renamed over, it would otherwise be replaced all the same.
bool ReadOnly(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0;
}

bool WriteWhole(const std::string& path, const std::string& content) {
    if (ReadOnly(path)) return false;
    MakeDirectories(path);
    // Written beside the file and renamed over it, so a failed write leaves the old file whole.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string SoftUserProfileDirectory() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') return std::string(config) + "/kelvarrow";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/kelvarrow";
}

uint32_t HostGetPrivateProfileInt(const char* section, const char* key, int32_t defaultValue, const char* file) {
    std::string content;
    if (!section || !key || !file || !ReadFile(SoftProfilePath(file), &content)) {
        return static_cast<uint32_t>(defaultValue);
    }
    const std::vector<Line> lines = SplitLines(content);
    const Location found = Locate(lines, section, key);
    if (found.key < 0) return static_cast<uint32_t>(defaultValue);
    std::string entryKey;
    std::string value;
    KeyValue(lines[static_cast<size_t>(found.key)].text, &entryKey, &value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty()) return static_cast<uint32_t>(defaultValue);
    return ParseProfileInt(value);
}

int HostWritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
    if (!section || !key || !file) return 0;
    const std::string path = SoftProfilePath(file);
    std::string content;
    const bool existed = ReadFile(path, &content);
    std::vector<Line> lines = existed ? SplitLines(content) : std::vector<Line>{};

    std::string newline = "\n";
    for (const Line& line : lines) {
        if (!line.ending.empty()) {
            newline = line.ending;
            break;
        }
    }
    const std::string entry = OneLine(key) + "=" + OneLine(value);
    const Location found = Locate(lines, section, key);
    if (!value) {
        // No value: the key is taken out; a file without it is left as it is.
        if (found.key < 0) return 1;
        lines.erase(lines.begin() + found.key);
    } else if (found.key >= 0) {
        lines[static_cast<size_t>(found.key)].text = entry;
    } else if (found.section >= 0) {
        Line& before = lines[static_cast<size_t>(found.lastEntry)];
        if (before.ending.empty()) before.ending = newline;
        lines.insert(lines.begin() + found.lastEntry + 1, Line{entry, newline});
    } else {
        if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = newline;
        if (!lines.empty() && !Trim(lines.back().text).empty()) lines.push_back({"", newline});
        lines.push_back({"[" + OneLine(section) + "]", newline});
        lines.push_back({entry, newline});
    }

    std::ostringstream out;
    for (const Line& line : lines) out << line.text << line.ending;
    return WriteWhole(path, out.str()) ? 1 : 0;
}
