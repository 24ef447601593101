/*
 * Converts between PNG bytes and 8-bit RGBA pixels through libpng: a header-only read, a full
 * decode and an opaque write. The public functions check their input and own the buffers, then
 * pass plain pointers to a helper that makes the libpng calls, so a longjmp out of libpng skips no
 * destructor there. The error callbacks copy libpng's text into a small struct on the public
 * function's stack, which outlives the jump and supplies `error`. The reading functions set their
 * output argument only on success, so a failed read leaves the caller's old value alone.
 */
#include "sprite/PngImage.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace ox {

namespace {

// Serves as both the I/O and the error pointer of one read. It is initialised by position, so the
// field order matters; `offset` starts at 0 because libpng reads the signature again itself.
struct MemoryReader {
    const unsigned char* bytes;
    size_t size;
    size_t offset;
    char message[128];
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Comparing with the bytes left avoids an overflowing sum, and the subtraction cannot wrap
    // because `offset` never passes `size`. With 100 bytes and offset 90, a request for 20 fails
    // since only 10 remain. png_error does not return, so the copy below is not reached.
    if (length > reader->size - reader->offset)
        png_error(png, "file ends early");
    std::memcpy(out, reader->bytes + reader->offset, length);
    reader->offset += length;
}

void onError(png_structp png, png_const_charp message) {
    auto* reader = static_cast<MemoryReader*>(png_get_error_ptr(png));
    // The text is copied because the caller reads it after the png struct is destroyed. strncpy
    // adds no terminator when it fills its limit, hence the explicit one.
    std::strncpy(reader->message, message ? message : "unknown error", sizeof(reader->message) - 1);
    reader->message[sizeof(reader->message) - 1] = '\0';
    // libpng requires an error handler not to return; this lands in the setjmp branch of readPng.
    png_longjmp(png, 1);
}

// Given in place of a null handler, with which libpng would print its warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

// A header may claim any size; a picture beyond this on a side is refused before its pixels are allocated.
constexpr int kMaxSide = 16384;

// Reads the header into `info`, and with `image` the pixels too: every colour type and depth as 8-bit RGBA,
// rows top first. libpng reports errors by longjmp, so this frame holds nothing with a destructor.
bool readPng(MemoryReader* reader, PngInfo* info, Image* image) {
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
    // Every libpng error from here on, including the png_error calls below, comes back to this
    // branch, which frees both structs. It must be set before the first read call.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &pngInfo, nullptr);
        return false;
    }
    png_set_read_fn(png, reader, readFromMemory);
    png_read_info(png, pngInfo);
    info->width = static_cast<int>(png_get_image_width(png, pngInfo));
    info->height = static_cast<int>(png_get_image_height(png, pngInfo));
    int colorType = png_get_color_type(png, pngInfo);
    // Transparency may sit in an alpha channel or in a tRNS chunk, as palette pictures have it.
    // png_read_info stops at the first image data, and tRNS comes before that, so a header read
    // sees both.
    info->hasAlpha =
        (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, pngInfo, PNG_INFO_tRNS) != 0;
    if (image) {
        // Only a decode is held to the limit; a header read still reports larger sizes. At the
        // largest allowed size the pixels take 16384 * 16384 * 4 bytes, which is 1 GiB.
        if (info->width <= 0 || info->height <= 0 || info->width > kMaxSide || info->height > kMaxSide)
            png_error(png, "image size out of range");
        // Together these turn every input into four 8-bit channels: palette, low-depth grey and
        // tRNS are expanded, 16-bit samples are cut to 8, grey becomes RGB, and opaque alpha is
        // added only where there is none. They must be set before png_read_update_info, which
        // applies them to the row size.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        int passes = png_set_interlace_handling(png);
        png_read_update_info(png, pngInfo);
        // The rows are written straight into the buffer at four bytes a pixel, so any other row
        // size would run over the next row or past the end.
        if (png_get_rowbytes(png, pngInfo) != static_cast<size_t>(info->width) * 4)
            png_error(png, "unexpected row size");
        image->width = info->width;
        image->height = info->height;
        image->rgba.assign(static_cast<size_t>(info->width) * info->height * 4, 0);
        // An interlaced picture takes seven passes over the same rows, each filling in more
        // pixels, so the buffer has to keep its content between passes. Other pictures take one.
        for (int pass = passes; pass > 0; --pass)
            for (int y = 0; y < info->height; ++y)
                png_read_row(png, image->rgba.data() + static_cast<size_t>(y) * info->width * 4, nullptr);
        // Reads the chunks after the pixels, so a file cut off there fails too.
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &pngInfo, nullptr);
    return true;
}

// The error pointer of one write. The FILE stays owned by writeOpaquePng, which closes it whether
// or not the rows were written.
struct FileWriter {
    std::FILE* file;
    char message[128];
};

void onWriteError(png_structp png, png_const_charp message) {
    auto* writer = static_cast<FileWriter*>(png_get_error_ptr(png));
    std::strncpy(writer->message, message ? message : "unknown error", sizeof(writer->message) - 1);
    writer->message[sizeof(writer->message) - 1] = '\0';
    png_longjmp(png, 1);
}

// `row` must hold width * 3 bytes. The caller allocates it so that an error jump out of this
// function leaves no vector undestroyed.
bool writeRows(FileWriter* writer, const Image* image, unsigned char* row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, writer, onWriteError, onWarning);
    if (!png) {
        std::strcpy(writer->message, "out of memory");
        return false;
    }
    png_infop pngInfo = png_create_info_struct(png);
    if (!pngInfo) {
        png_destroy_write_struct(&png, nullptr);
        std::strcpy(writer->message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &pngInfo);
        return false;
    }
    png_init_io(png, writer->file);
    png_set_IHDR(png, pngInfo, static_cast<png_uint_32>(image->width),
                 static_cast<png_uint_32>(image->height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, pngInfo);
    for (int y = 0; y < image->height; ++y) {
        const unsigned char* src = image->rgba.data() + static_cast<size_t>(y) * image->width * 4;
        for (int x = 0; x < image->width; ++x) {
            // The colours are copied as they are, not divided by alpha: a pixel of (100, 50, 0,
            // 128) is written as (100, 50, 0).
            row[x * 3] = src[x * 4];
            row[x * 3 + 1] = src[x * 4 + 1];
            row[x * 3 + 2] = src[x * 4 + 2];
        }
        png_write_row(png, row);
    }
    png_write_end(png, pngInfo);
    png_destroy_write_struct(&png, &pngInfo);
    return true;
}

}  // namespace

bool readPngInfo(const unsigned char* bytes, size_t size, PngInfo& info, std::string& error) {
    // The size test comes first because png_sig_cmp reads eight bytes.
    if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    MemoryReader reader{bytes, size, 0, {0}};
    PngInfo read;
    if (!readPng(&reader, &read, nullptr)) {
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

namespace ox {

bool decodePng(const unsigned char* bytes, size_t size, Image& image, std::string& error) {
    if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    MemoryReader reader{bytes, size, 0, {0}};
    PngInfo info;
    Image decoded;
    if (!readPng(&reader, &info, &decoded)) {
        error = reader.message;
        return false;
    }
    // Premultiplies with rounding to the nearest value: a colour of 200 at alpha 128 gives (25600
    // + 127) / 255 = 100. Alpha 0 turns the colour black, and alpha 255 would change nothing, so
    // it is skipped.
    for (size_t i = 0; i < decoded.rgba.size(); i += 4) {
        unsigned a = decoded.rgba[i + 3];
        if (a == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            decoded.rgba[i + c] = static_cast<unsigned char>((decoded.rgba[i + c] * a + 127) / 255);
    }
    image = std::move(decoded);
    return true;
}

bool writeOpaquePng(const std::string& path, const Image& image, std::string& error) {
    // writeRows trusts the size fields when it indexes the pixels, so a buffer that does not match
    // them is refused before the file is opened and truncated.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = "no picture to write";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::string("cannot open for writing: ") + std::strerror(errno);
        return false;
    }
    FileWriter writer{file, {0}};
    std::vector<unsigned char> row(static_cast<size_t>(image.width) * 3);
    bool ok = writeRows(&writer, &image, row.data());
    // Buffered data may reach the disk only at the close, so a full disk can show up here first.
    // fclose is on the left so that it runs in either case, and an earlier error keeps its own
    // message.
    if (std::fclose(file) != 0 && ok) {
        std::strcpy(writer.message, "cannot finish writing");
        ok = false;
    }
    if (!ok)
        error = writer.message;
    return ok;
}

}  // namespace ox
