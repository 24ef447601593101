#include "sprite/PngImage.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace ox {

namespace {

struct MemoryReader {
    const unsigned char* bytes;
    size_t size;
    size_t offset;
    char message[128];
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->offset)
        png_error(png, "file ends early");
    std::memcpy(out, reader->bytes + reader->offset, length);
    reader->offset += length;
}

void onError(png_structp png, png_const_charp message) {
    auto* reader = static_cast<MemoryReader*>(png_get_error_ptr(png));
    std::strncpy(reader->message, message ? message : "unknown error", sizeof(reader->message) - 1);
    reader->message[sizeof(reader->message) - 1] = '\0';
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp, so this frame holds nothing with a destructor.
bool readHeader(MemoryReader* reader, PngInfo* info) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, reader, onError, onWarning);
    if (!png) {
        std::strcpy(reader->message, "out of memory");
        return false;
    }
    png_infop pngInfo = png_create_info_struct(png);
    if (!pngInfo) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::strcpy(reader->message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &pngInfo, nullptr);
        return false;
    }
    png_set_read_fn(png, reader, readFromMemory);
    png_read_info(png, pngInfo);
    info->width = static_cast<int>(png_get_image_width(png, pngInfo));
    info->height = static_cast<int>(png_get_image_height(png, pngInfo));
    int colorType = png_get_color_type(png, pngInfo);
    info->hasAlpha =
        (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, pngInfo, PNG_INFO_tRNS) != 0;
    png_destroy_read_struct(&png, &pngInfo, nullptr);
    return true;
}

}  // namespace

bool readPngInfo(const unsigned char* bytes, size_t size, PngInfo& info, std::string& error) {
    if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    MemoryReader reader{bytes, size, 0, {0}};
    PngInfo read;
    if (!readHeader(&reader, &read)) {
        error = reader.message;
        return false;
    }
    if (read.width <= 0 || read.height <= 0) {
        error = "empty image";
        return false;
    }
    info = read;
    return true;
}

}  // namespace ox
