// kelvarrow-assets <outdir> [<textdir>]: paints every picture and animation of the saver, reduces
// them to one master palette, writes them as bitmaps and FLC animations, copies the text data,
// and writes the resource script (Windows) and the embedded table (Linux) that carry them.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "tools/assets/bmp.h"
#include "tools/assets/catalogue.h"
#include "tools/assets/contact_sheet.h"
#include "tools/assets/flc.h"
#include "tools/assets/ico.h"
#include "tools/assets/palette.h"
#include "tools/assets/png_file.h"
#include "tools/assets/quantise.h"

namespace {

// The desktop icon's side: what menus and screen-saver lists show, from 16 to 128 pixels.
constexpr int32_t LINUX_ICON_SIZE = 128;

// One embedded item, listed in the same order in the resource script, the assembler file and the
// table. skip and size let .incbin take only part of the file, as bitmaps do to leave out their
// file header.
struct Resource {
    std::string type, name, file;
    size_t skip = 0;  // bytes of the file before the resource data
    size_t size = 0;
};

// Runs work(i) for i in 0..count-1 on two threads; results go to slots by index, so the order
// of completion never shows in the output.
template <typename Work>
void ParallelFor(size_t count, Work work) {
    // Each fetch-add hands out an index exactly once, so no index runs twice. The counter may step
    // past count, but both workers stop on the first value at or over count. work must tolerate
    // concurrent calls for different indices.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next++) < count;) work(i);
    };
    std::thread helper(worker);
    // The calling thread is the second worker; the join comes before returning, so the references
    // the lambda captured stay valid throughout.
    worker();
    helper.join();
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // False when the file could not be opened or the write failed.
    return static_cast<bool>(out);
}

bool WriteText(const std::string& path, const std::string& text) {
    return WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Reads the whole file; an empty file gives an empty vector and true.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "kelvarrow-assets: %s\n", message.c_str());
    // Exit status 1 for a failed build, set apart from the usage error's 2.
    std::exit(1);
}

std::string ResourceScript(const std::vector<Resource>& resources) {
    std::ostringstream rc;
    rc << "// Made by kelvarrow-assets: the pictures, animations and texts of the saver.\n";
    // A name that is a word of the resource language (MENU) must be quoted, and a quoted name
    // right after the previous line's file name would be glued to it as one string: such names
    // go first, where no string comes before them.
    const auto keyword = [](const std::string& name) {
        static const char* const words[] = {"MENU", "MENUEX", "DIALOG", "DIALOGEX", "ICON", "CURSOR", "BITMAP",
                                            "FONT", "RCDATA", "ACCELERATORS", "STRINGTABLE", "VERSIONINFO",
                                            "MESSAGETABLE", "TOOLBAR", "HTML"};
        for (const char* word : words) {
            if (name == word) return true;
        }
        return false;
    };
    // Only one keyword name can take the first line, so a second one stops the build.
    int quoted = 0;
    for (const Resource& r : resources) {
        if (!keyword(r.name)) continue;
        if (++quoted > 1) Fail("only one resource may be named with a word of the resource language");
        rc << "\"" << r.name << "\" " << r.type << " \"" << r.file << "\"\n";
    }
    for (const Resource& r : resources) {
        // Every other name goes out unquoted, as name type "file".
        if (!keyword(r.name)) rc << r.name << " " << r.type << " \"" << r.file << "\"\n";
    }
    return rc.str();
}

// The Linux table: the data goes in with .incbin (fast to build), the table in C++.
std::string AssemblerFile(const std::vector<Resource>& resources) {
    std::ostringstream s;
    s << "/* Made by kelvarrow-assets: the resources compiled into the program. */\n"
         "    .section .rodata\n";
    // Symbol kelvarrow_resource_<i> follows the vector's order, and TableFile numbers from the
    // same order, so both must be given the same vector.
    for (size_t i = 0; i < resources.size(); ++i) {
        const Resource& r = resources[i];
        s << "    .balign 16\n    .globl kelvarrow_resource_" << i << "\nkelvarrow_resource_" << i
          << ":\n    .incbin \"" << r.file << "\", " << r.skip << ", " << r.size
          << "\n    .byte 0\n";  // texts end in a NUL for readers that expect one
    }
    // Marks the object as needing no executable stack, which the GNU linker otherwise assumes for
    // assembler input.
    s << "    .section .note.GNU-stack,\"\",@progbits\n";
    return s.str();
}

std::string TableFile(const std::vector<Resource>& resources) {
    std::ostringstream s;
    s << "// Made by kelvarrow-assets: the resources compiled into the program.\n"
         "#include \"platform/soft/soft.h\"\n\n";
    for (size_t i = 0; i < resources.size(); ++i)
        s << "extern \"C\" const uint8_t kelvarrow_resource_" << i << "[];\n";
    // The array has at least one slot because C++ forbids a zero-length array;
    // EmbeddedResourceCount still reports the true count, so it can be 0.
    s << "\nconst EmbeddedResource EmbeddedResources[" << std::max<size_t>(resources.size(), 1)
      << "] = {\n";
    for (size_t i = 0; i < resources.size(); ++i) {
        const Resource& r = resources[i];
        // The size recorded is r.size, which leaves out the NUL byte appended after each item.
        s << "    {\"" << r.type << "\", \"" << r.name << "\", kelvarrow_resource_" << i << ", "
          << r.size << "u},\n";
    }
    s << "};\nconst uint32_t EmbeddedResourceCount = " << resources.size() << ";\n";
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: kelvarrow-assets <outdir> [<textdir>]\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    auto lap = started;
    std::string phases;  // how long each stage took, for the build log
    auto endPhase = [&](const char* name) {
        auto now = std::chrono::steady_clock::now();
        char text[64];
        // Appends text such as "painting 1.2 s, "; the trailing ", " is cut off in the final
        // report.
        std::snprintf(text, sizeof text, "%s %.1f s, ", name, std::chrono::duration<double>(now - lap).count());
        phases += text;
        lap = now;
    };
    const std::string outDir = argv[1];
    // Without a second argument, the text directory comes from the KELVARROW_TEXT_DIR macro, which
    // the build must define.
    const std::string textDir = argc > 2 ? argv[2] : KELVARROW_TEXT_DIR;

    std::error_code ignored;
    // A failure to create the directory is ignored here and shows up as the first failed write.
    std::filesystem::create_directories(outDir, ignored);

    std::vector<PictureJob> pictureJobs = PictureCatalogue();
    std::vector<AnimationJob> animationJobs = AnimationCatalogue(textDir);
    std::vector<RgbImage> pictures(pictureJobs.size());
    std::vector<std::vector<RgbImage>> animations(animationJobs.size());
    // The animations are the longest jobs: starting them first keeps both threads busy to the end.
    ParallelFor(animationJobs.size() + pictureJobs.size(), [&](size_t i) {
        if (i < animationJobs.size())
            animations[i] = animationJobs[i].render();
        else
            pictures[i - animationJobs.size()] = pictureJobs[i - animationJobs.size()].render();
    });
    endPhase("painting");
    for (size_t i = 0; i < pictureJobs.size(); ++i) {
        const PictureJob& job = pictureJobs[i];
        if (pictures[i].width != job.width || pictures[i].height != job.height)
            Fail(job.name + " came out " + std::to_string(pictures[i].width) + "x" +
                 std::to_string(pictures[i].height) + ", not " + std::to_string(job.width) + "x" +
                 std::to_string(job.height));
    }
    for (size_t a = 0; a < animationJobs.size(); ++a) {
        const AnimationJob& job = animationJobs[a];
        if (animations[a].size() != static_cast<size_t>(job.frames))
            Fail(job.name + " has " + std::to_string(animations[a].size()) + " frames, not " +
                 std::to_string(job.frames));
        for (const RgbImage& frame : animations[a])
            if (frame.width != job.width || frame.height != job.height)
                Fail(job.name + " has a frame of the wrong size");
    }

    // Pointers into pictures and animations stay valid because neither vector is resized after
    // this. Only pictures flagged shapesPalette shape the palette, while every animation frame
    // does.
    std::vector<const RgbImage*> all;
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictureJobs[i].shapesPalette) all.push_back(&pictures[i]);
    for (const auto& frames : animations)
        for (const RgbImage& f : frames) all.push_back(&f);
    const Palette palette = BuildMasterPalette(all);
    const NearestColour nearest = BuildNearestColour(palette);
    endPhase("palette");

    std::vector<std::vector<uint8_t>> pictureIndices(pictures.size());
    std::vector<std::vector<IndexFrame>> animationIndices(animations.size());
    // A first value of 0 marks a picture; a+1 marks a frame of animation a.
    std::vector<std::pair<size_t, size_t>> work;  // (animation + 1 or 0, picture or frame)
    for (size_t i = 0; i < pictures.size(); ++i) work.push_back({0, i});
    for (size_t a = 0; a < animations.size(); ++a) {
        // Slots are sized before the parallel step, so workers only write elements that already
        // exist and no vector reallocates under them.
        animationIndices[a].resize(animations[a].size());
        for (size_t f = 0; f < animations[a].size(); ++f) work.push_back({a + 1, f});
    }
    ParallelFor(work.size(), [&](size_t w) {
        auto [animation, index] = work[w];
        if (animation == 0)
            pictureIndices[index] = QuantiseImage(pictures[index], nearest, pictureJobs[index].dither);
        else
            animationIndices[animation - 1][index] =
                QuantiseImage(animations[animation - 1][index], nearest, Dither::Ordered);
    });

    endPhase("quantising");

    std::vector<Resource> resources;
    std::vector<SheetItem> sheet;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const PictureJob& job = pictureJobs[i];
        std::string file = outDir + "/" + job.name + ".bmp";
        std::vector<uint8_t> bytes = EncodeBitmapFile(job.width, job.height, pictureIndices[i], palette);
        if (!WriteFile(file, bytes)) Fail("cannot write " + file);
        // The bitmap resource skips the file header and keeps the rest of the file.
        resources.push_back({"BITMAP", job.name, file, BITMAP_FILE_HEADER_SIZE,
                             bytes.size() - BITMAP_FILE_HEADER_SIZE});
        // The sheet keeps pointers to the index buffers, which stay in place until the contact
        // sheet is written.
        sheet.push_back({job.name, job.width, job.height, &pictureIndices[i]});
        // The badge is the program's icon too, in full colour: in the Windows program, and as the
        // Linux desktop's icon.
        if (job.name == "BADGE" && !WriteFile(outDir + "/Kelvarrow.ico", EncodeIconFile(pictures[i], {16, 32, 48})))
            Fail("cannot write " + outDir + "/Kelvarrow.ico");
        if (job.name == "BADGE" && !WritePngFile(outDir + "/kelvarrow-saver.png", LINUX_ICON_SIZE, LINUX_ICON_SIZE,
                                                 IconRgba(pictures[i], LINUX_ICON_SIZE).data(), true, 9))
            Fail("cannot write " + outDir + "/kelvarrow-saver.png");
    }
    for (size_t a = 0; a < animations.size(); ++a) {
        const AnimationJob& job = animationJobs[a];
        std::string file = outDir + "/" + job.name + ".flc";
        std::vector<uint8_t> bytes = EncodeFlc(job.width, job.height, animationIndices[a], palette, job.speedMs);
        if (!WriteFile(file, bytes)) Fail("cannot write " + file);
        // Animations are embedded whole, from byte 0.
        resources.push_back({"Flic", job.name, file, 0, bytes.size()});
        for (size_t f = 0; f < animationIndices[a].size(); ++f)
            sheet.push_back({job.name + " " + std::to_string(f + 1), job.width, job.height,
                             &animationIndices[a][f]});
    }
    // Each text is copied into outDir, so the script and the assembler file name only files inside
    // outDir.
    for (const char* name : TEXT_RESOURCES) {
        std::vector<uint8_t> bytes;
        if (!ReadFile(textDir + "/" + name + ".txt", bytes)) Fail("cannot read " + textDir + "/" + name + ".txt");
        std::string file = outDir + "/" + name + ".txt";
        if (!WriteFile(file, bytes)) Fail("cannot write " + file);
        resources.push_back({"TEXTDATA", name, file, 0, bytes.size()});
    }

    // The || chain stops at the first failed write, so the later files are not attempted.
    if (!WriteText(outDir + "/kelvarrow.rc", ResourceScript(resources)) ||
        !WriteText(outDir + "/embedded_resources.S", AssemblerFile(resources)) ||
        !WriteText(outDir + "/embedded_table.cpp", TableFile(resources)))
        Fail("cannot write the embedding files into " + outDir);
    if (!WriteContactSheet(outDir + "/contact-sheet.png", sheet, palette))
        Fail("cannot write the contact sheet");

    endPhase("writing");

    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("kelvarrow-assets: %zu resources in %.1f s (%s)\n", resources.size(), seconds,
                phases.substr(0, phases.size() - 2).c_str());
    return 0;
}
