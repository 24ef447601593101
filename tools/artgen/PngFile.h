#pragma once

#include <string>
#include <vector>

namespace artgen {

// 8-bit RGBA pictures in PNG files. The writer stores no time or text chunk, so the same pixels always give
// the same bytes.
struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

bool writePng(const std::string& file, const PngPixels& pixels, std::string& error);
bool readPng(const std::string& file, PngPixels& pixels, std::string& error);

}  // namespace artgen
