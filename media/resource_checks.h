// Checks of a file offered in place of one of the resources the program carries (a picture
// NAME.bmp, an animation NAME.flc or a text NAME.txt), made before anything uses its bytes:
// plain functions over the bytes, which load, draw and keep nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum ResourceKind : int32_t {
    RESOURCE_PICTURE = 0,
    RESOURCE_ANIMATION = 1,
    RESOURCE_TEXT = 2,
};

// What a replacement must be: pictures width x height; animations width x height with
// minCount to maxCount frames; texts at least minCount records.
struct ResourceRule {
    const char* name;
    ResourceKind kind;
    int32_t width, height;
    int32_t minCount, maxCount;
};

extern const ResourceRule RESOURCE_RULES[];
extern const int32_t RESOURCE_RULE_COUNT;

// The bytes a bitmap file has before the resource's own: the 14-byte file header.
constexpr size_t BITMAP_FILE_HEADER_BYTES = 14;
constexpr size_t COLOUR_TABLE_BYTES = 1024;
// The largest text a replacement may be; the built-in ones are a few tens of kilobytes.
constexpr size_t TEXT_LIMIT_BYTES = 1u << 20;

// The rule for a file name such as "BADGE.bmp" (name and extension without regard to case);
// nullptr when no resource goes by it.
const ResourceRule* FindResourceRule(const char* fileName);

// Each gives "" when the bytes may stand for the resource, otherwise the rule they break as a
// short phrase. sharedColours, when given, is the colour table in use (256 entries of blue,
// green, red, 0) that every picture must agree with.
std::string CheckPictureBytes(const ResourceRule& rule, const uint8_t* data, size_t size,
                              const uint8_t* sharedColours);
std::string CheckAnimationBytes(const ResourceRule& rule, const uint8_t* data, size_t size);
std::string CheckTextBytes(const ResourceRule& rule, const uint8_t* data, size_t size);

// The whole check of a file from the folder: "" when it may be used, otherwise the one line
// (without its line end) that names the file and the rule it breaks.
std::string CheckResourceFile(const char* fileName, const uint8_t* data, size_t size, const uint8_t* sharedColours);
