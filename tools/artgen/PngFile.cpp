/*
 * Writes and reads 8-bit RGBA pictures through libpng, on stdio files that close themselves when
 * their holder leaves scope. Both directions open the file, make libpng's two structs, set the
 * place where its errors land and then move the rows. A file that does not open, structs that
 * cannot be made or an error libpng raises fill `error` and give false. Pixels are packed top row
 * first, so row y starts at byte y * width * 4.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace artgen {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool writePng(const std::string& file, const PngPixels& pixels, std::string& error) {
    File out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null `png` leaves `info` null too, so one test covers both failures.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng does not start";
        return false;
    }
    // libpng raises an error by jumping back here, where setjmp then returns nonzero; it must be
    // set before the calls below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed writing " + file;
        return false;
    }
    png_init_io(png, out.get());
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, pixels.width, pixels.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < pixels.height; ++y)
        png_write_row(png, pixels.rgba.data() + static_cast<size_t>(y) * pixels.width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool readPng(const std::string& file, PngPixels& pixels, std::string& error) {
    File in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "libpng does not start";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = file + " is not a PNG libpng reads";
        return false;
    }
    png_init_io(png, in.get());
    png_read_info(png, info);
    // Bring other PNG layouts to RGBA: palettes expanded, 16 bits cut to 8, gray spread to RGB,
    // opaque alpha added where missing.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Must follow the transforms, so that the info describes the rows as converted.
    png_read_update_info(png, info);
    pixels.width = static_cast<int>(png_get_image_width(png, info));
    pixels.height = static_cast<int>(png_get_image_height(png, info));
    pixels.rgba.assign(static_cast<size_t>(pixels.width) * pixels.height * 4, 0);
    std::vector<png_bytep> rows(pixels.height);
    for (int y = 0; y < pixels.height; ++y)
        rows[y] = pixels.rgba.data() + static_cast<size_t>(y) * pixels.width * 4;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace artgen
