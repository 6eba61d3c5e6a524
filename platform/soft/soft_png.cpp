// Writing what a DC draws on as a PNG file, for snapshots and tests.
#include <png.h>

#include <cstdio>
#include <utility>

#include "platform/soft/soft.h"
#include "platform/soft/soft_gdi.h"

namespace {

// Owns libpng's structures and the file, so every early return in SoftWritePng releases them;
// destroying the write struct frees the info struct with it.
struct PngFile {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file) std::fclose(file);
    }
};

// libpng reports errors by long jump; nothing with a destructor lives inside this function.
bool WriteRows(PngFile& out, int32_t width, int32_t height, png_bytepp rows) {
    // setjmp sits in the frame that is still live when libpng jumps; on an error this returns
    // false and PngFile cleans up.
    if (setjmp(png_jmpbuf(out.png))) return false;
    png_init_io(out.png, out.file);
    png_set_IHDR(out.png, out.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(out.png, out.info);
    png_write_image(out.png, rows);
    png_write_end(out.png, nullptr);
    return true;
}

}  // namespace

int SoftWritePng(HostDC dc, const std::string& path) {
    const std::shared_ptr<SoftSurface> surface = SoftTargetOf(dc);
    if (!surface) return 0;
    // The 0x00RRGGBB pixels are copied to packed R, G, B bytes under the surface lock, so the file
    // itself is written without holding it.
    std::vector<uint8_t> rgb;
    int32_t width = 0;
    int32_t height = 0;
    {
        std::lock_guard<std::mutex> lock(surface->lock);
        SoftSettle(*surface);
        width = surface->width;
        height = surface->height;
        rgb.reserve(surface->pixels.size() * 3);
        for (const uint32_t pixel : surface->pixels) {
            rgb.push_back(static_cast<uint8_t>(pixel >> 16));
            rgb.push_back(static_cast<uint8_t>(pixel >> 8));
            rgb.push_back(static_cast<uint8_t>(pixel));
        }
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) rows[y] = rgb.data() + static_cast<size_t>(y) * width * 3;

    PngFile out;
    out.file = std::fopen(path.c_str(), "wb");
    if (!out.file) return 0;
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!out.png) return 0;
    out.info = png_create_info_struct(out.png);
    if (!out.info || !WriteRows(out, width, height, rows.data())) return 0;
    // exchange keeps the destructor from closing the file a second time, and a failed final flush
    // in fclose gives 0.
    return std::fclose(std::exchange(out.file, nullptr)) == 0 ? 1 : 0;
}
