// Files of a folder that stand in for the resources the program carries: NAME.bmp (a bitmap
// file) for a bitmap, NAME.flc for an animation, NAME.txt for a text. Both bindings read them
// here; each keeps what it took and reports a refused file on its own channel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// "" for a file that may be used, otherwise the one line (without its line end) that refuses it,
// naming the file and the rule. sharedColours is the colour table of the badge in use (256
// entries of blue, green, red, 0), or nullptr while the badge itself is checked.
using ResourceFileCheck = std::string (*)(const char* fileName, const uint8_t* data, size_t size,
                                          const uint8_t* sharedColours);

// The file's extension for a resource type (HOST_RT_BITMAP, "Flic", "TEXTDATA"); nullptr for a
// type no file stands in for.
const char* ResourceFileExtension(const char* type);

struct ResourceFile {
    bool taken = false;          // a file passed its check: bytes are the resource's own
    std::vector<uint8_t> bytes;  // a bitmap's without the file's 14-byte header, as Windows keeps it
    std::string refusal;         // the line to report for a file that did not pass, with its line end
};

// Looks in the folder for the resource's file (its name without regard to case) and checks it.
// No file, or a type no file stands in for: neither taken nor refused. The badge in use (found
// through the host, so the folder's own badge when it passed) gives the other pictures' colours.
ResourceFile ReadResourceFile(const std::filesystem::path& folder, const char* name, const char* type,
                              ResourceFileCheck check);
