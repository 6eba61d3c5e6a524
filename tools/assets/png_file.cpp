/*
 * Writes a buffer of 8-bit RGB or RGBA pixels to a PNG file through libpng. Any libpng error jumps
 * back to the setjmp point, which frees the libpng structures and reports failure. The file handle
 * is released by its unique_ptr on every return.
 */
#include "tools/assets/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

bool WritePngFile(const std::string& path, int32_t width, int32_t height, const uint8_t* pixels, bool alpha,
                  int compression) {
    // fclose is the deleter, so each early return, including the one after a libpng error jump,
    // closes the file.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // The info struct is only created when the write struct exists; a null here covers both
    // failures.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by longjmp to this point; without it an error would abort, and
    // structures created above would leak.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, compression);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Bytes per row with no padding: 4 per pixel with alpha, 3 without, so a 100-pixel RGB row is
    // 300 bytes.
    const size_t stride = static_cast<size_t>(width) * (alpha ? 4 : 3);
    for (int32_t y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
