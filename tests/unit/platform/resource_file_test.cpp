// Reading a resource folder's file: which file stands for which resource, what is never read (a
// folder, a pipe, a file over 16 MB), and what the check is given and what comes back of it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/resource_folder/resource_folder.h"
#include "support/fresh_world.h"

namespace {

// What the last check was given; the check refuses a file that starts with "x".
struct Seen {
    // Counts every call to Check, so a test can show that a file was turned away before any check
    // ran.
    int calls = 0;
    std::string fileName;
    std::vector<uint8_t> bytes;
    bool colours = false;
};
// One record shared by every test in the file; SetUp and each loop pass reset it with seen = {},
// so a case never reads what the case before it left behind.
Seen seen;

// Passed to ReadResourceFile as the file check. It records what it was given and returns an empty
// string to accept, or a reason that starts with the file name. ARefusedFileGivesItsLineAndNoBytes
// expects that reason inside the refusal line, with a prefix before it and "; the built-in one is
// used" after it.
std::string Check(const char* fileName, const uint8_t* data, size_t size, const uint8_t* sharedColours) {
    ++seen.calls;
    seen.fileName = fileName;
    seen.bytes.assign(data, data + size);
    seen.colours = sharedColours != nullptr;
    // The size > 0 test keeps data[0] from being read on an empty file, so an empty file is
    // accepted.
    return size > 0 && data[0] == 'x' ? std::string(fileName) + ": starts with x" : std::string();
}

// Each test gets a fresh world from FreshWorld and an empty resources folder under that world's
// profile directory.
class FolderFile : public FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        folder = profileDirectory / "resources";
        std::filesystem::create_directories(folder);
        seen = {};
    }

    void Put(const std::string& fileName, const std::string& text) {
        // The unnamed stream is flushed and closed at the end of the statement, so the whole text
        // is on disk before anything reads it.
        std::ofstream(folder / fileName, std::ios::binary) << text;
    }

    std::filesystem::path folder;
};

TEST_F(FolderFile, EachTypeHasItsFileAndABitmapLosesItsFileHeader) {
    // Fourteen 'h' bytes stand for the bitmap file header. ReadResourceFile is expected to drop
    // exactly these, so only "picture" comes back. The flic and text files keep every byte.
    Put("merch.BMP", std::string(14, 'h') + "picture");
    Put("SquadFlic.flc", "animation");
    Put("QUESTIONDATA.txt", "questions");
    const struct {
        const char* name;
        const char* type;
        const char* fileName;
        std::string bytes;
        bool colours;
    } cases[] = {
        {"MERCH", HOST_RT_BITMAP, "MERCH.bmp", "picture", true},
        {"SQUADFLIC", "Flic", "SQUADFLIC.flc", "animation", false},
        {"questiondata", "textdata", "questiondata.txt", "questions", false},
    };
    // On disk the names differ in case from the resource names. The check is still expected to be
    // given the resource name as written plus the extension for its type, for example
    // "questiondata" with "textdata" becomes "questiondata.txt".
    for (const auto& c : cases) {
        seen = {};
        const ResourceFile file = ReadResourceFile(folder, c.name, c.type, Check);
        EXPECT_TRUE(file.taken) << c.name;
        EXPECT_EQ(file.refusal, "") << c.name;
        EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), c.bytes) << c.name;
        EXPECT_EQ(seen.fileName, c.fileName) << c.name;
        EXPECT_EQ(seen.colours, c.colours) << c.name;  // pictures agree with the badge's colours
    }
}

TEST_F(FolderFile, TheBadgeIsCheckedWithoutColoursToAgreeWith) {
    Put("BADGE.bmp", std::string(20, 'b'));
    // The check gets no shared colours for BADGE, because the badge's colours are what the other
    // pictures are compared with.
    EXPECT_TRUE(ReadResourceFile(folder, "BADGE", HOST_RT_BITMAP, Check).taken);
    EXPECT_FALSE(seen.colours);
}

TEST_F(FolderFile, ARefusedFileGivesItsLineAndNoBytes) {
    Put("MERCH.bmp", "x and the rest");
    const ResourceFile file = ReadResourceFile(folder, "MERCH", HOST_RT_BITMAP, Check);
    EXPECT_FALSE(file.taken);
    EXPECT_TRUE(file.bytes.empty());
    // The check's reason comes back as one finished line with its newline, ready to be written out
    // as it stands.
    EXPECT_EQ(file.refusal, "kelvarrow: resource folder: MERCH.bmp: starts with x; the built-in one is used\n");
}

TEST_F(FolderFile, WhatIsNeverReadOrChecked) {
    std::filesystem::create_directories(folder / "SHIRT.bmp");
    // Opening a FIFO for reading blocks until a writer appears, so this case hangs unless the pipe
    // is skipped without being opened.
    ASSERT_EQ(mkfifo((folder / "PENALTY.bmp").c_str(), 0600), 0);  // reading it would wait for ever
    Put("HISTORY.txt", "");
    // The file is made one byte past 16 MB (16 << 20 = 16777216 bytes). Unlike the folder and the
    // pipe, which are skipped without a word, this one is refused with a line.
    std::filesystem::resize_file(folder / "HISTORY.txt", (16u << 20) + 1);
    // The file exists, but as a .png. A bitmap resource is looked for only under .bmp, and the
    // type "PNG" is expected to find nothing.
    Put("MERCH.png", "another kind of file");
    const struct {
        const char* name;
        const char* type;
        const char* refusal;
    } cases[] = {
        {"SHIRT", HOST_RT_BITMAP, ""},
        {"PENALTY", HOST_RT_BITMAP, ""},
        {"HISTORY", "TEXTDATA", "kelvarrow: resource folder: HISTORY.txt: is larger than 16 MB; the built-in one is used\n"},
        {"MERCH", HOST_RT_BITMAP, ""},
        {"MERCH", "PNG", ""},
        {"MERCH", reinterpret_cast<const char*>(uintptr_t{10}), ""},  // a numbered type
        {reinterpret_cast<const char*>(uintptr_t{7}), HOST_RT_BITMAP, ""},  // a numbered name
    };
    // Small integers cast to pointers stand for numbered types and names. They are expected to
    // give nothing and never be read as text.
    for (const auto& c : cases) {
        const ResourceFile file = ReadResourceFile(folder, c.name, c.type, Check);
        EXPECT_FALSE(file.taken);
        EXPECT_EQ(file.refusal, c.refusal);
    }
    // None of the seven cases is expected to reach the check.
    EXPECT_EQ(seen.calls, 0);
    EXPECT_FALSE(ReadResourceFile(profileDirectory / "no such folder", "MERCH", HOST_RT_BITMAP, Check).taken);
    // An empty path also gives nothing, just like a folder that does not exist.
    EXPECT_FALSE(ReadResourceFile(std::filesystem::path(), "MERCH", HOST_RT_BITMAP, Check).taken);
}

}  // namespace
