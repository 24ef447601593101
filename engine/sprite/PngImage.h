#pragma once

#include <cstddef>
#include <string>

namespace ox {

struct PngInfo {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
};

// Reads the header of a PNG held in memory with libpng: the one place the engine decodes images. False, with
// the reason in `error`, when the bytes are not a PNG libpng accepts.
bool readPngInfo(const unsigned char* bytes, size_t size, PngInfo& info, std::string& error);

}  // namespace ox
