#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ox {

struct PngInfo {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
};

// Pixels of a decoded picture: rows top first, four bytes a pixel (red, green, blue, alpha).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// Reads the header of a PNG held in memory with libpng: the one place the engine decodes images. False, with
// the reason in `error`, when the bytes are not a PNG libpng accepts.
bool readPngInfo(const unsigned char* bytes, size_t size, PngInfo& info, std::string& error);

// Decodes a whole PNG of any colour type and depth into RGBA with the alpha premultiplied, as textures hold
// their pixels. False, with the reason in `error`, when the bytes do not decode.
bool decodePng(const unsigned char* bytes, size_t size, Image& image, std::string& error);

// Writes the picture as an opaque RGB PNG (alpha dropped: screenshots show what the screen shows). False,
// with the reason in `error`, when the file cannot be written.
bool writeOpaquePng(const std::string& path, const Image& image, std::string& error);

}  // namespace ox
