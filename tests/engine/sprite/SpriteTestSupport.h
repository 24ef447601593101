#pragma once

// Small fixtures shared by the drawable-node tests: throw-away resource folders with tiny PNGs written by
// libpng, a log catcher, and a reset of the engine's image and shader caches.

#include <png.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/ShaderCache.h"
#include "sprite/SpriteFrameCache.h"
#include "sprite/TextureCache.h"

namespace ox_test {

// Writes an RGBA PNG of the given size whose pixel (x, y) (from the top left) is `pixel(x, y)`, four bytes of
// straight (not premultiplied) colour; false when the file cannot be written.
template <typename PixelFn>
inline bool writePngWith(const std::string& path, int width, int height, PixelFn pixel) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<size_t>(width) * 4, 0xff);
    bool ok = false;
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::array<unsigned char, 4> c = pixel(x, y);
                std::copy(c.begin(), c.end(), row.begin() + x * 4);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return ok;
}

// Writes an opaque white RGBA PNG of the given size; false when the file cannot be written.
inline bool writePng(const std::string& path, int width, int height) {
    return writePngWith(path, width, height, [](int, int) {
        return std::array<unsigned char, 4>{255, 255, 255, 255};
    });
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A fresh folder set as the resource root for the life of the object; the previous root comes back after.
class TempResources {
public:
    TempResources() {
        char pattern[] = "/tmp/orvix-sprite-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_dir = made ? made : "/tmp";
        m_dir += "/";
        ox::FileUtils* files = ox::FileUtils::getInstance();
        m_oldRoot = files->getResourceRoot();
        m_oldSearchPaths = files->getSearchPaths();
        files->setResourceRoot(m_dir);
        files->setSearchPaths({});
    }
    ~TempResources() {
        ox::FileUtils* files = ox::FileUtils::getInstance();
        files->setResourceRoot(m_oldRoot);
        files->setSearchPaths(m_oldSearchPaths);
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    const std::string& dir() const { return m_dir; }
    std::string path(const std::string& name) const { return m_dir + name; }
    void png(const std::string& name, int width, int height) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        writePng(path(name), width, height);
    }
    template <typename PixelFn>
    void png(const std::string& name, int width, int height, PixelFn pixel) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        writePngWith(path(name), width, height, pixel);
    }
    void text(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        writeText(path(name), content);
    }

private:
    std::string m_dir;
    std::string m_oldRoot;
    std::vector<std::string> m_oldSearchPaths;
};

// Collects the log lines written while it lives.
class LogCatcher {
public:
    LogCatcher() {
        m_old = ox::setLogSink([this](ox::LogPriority, const std::string&, const std::string& text) {
            m_lines.push_back(text);
        });
    }
    ~LogCatcher() { ox::setLogSink(m_old); }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& part) const {
        for (const auto& l : m_lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    ox::LogSink m_old;
    std::vector<std::string> m_lines;
};

inline void resetImageCaches() {
    ox::SpriteFrameCache::destroyInstance();
    ox::TextureCache::destroyInstance();
    ox::ShaderCache::destroyInstance();
}

}  // namespace ox_test
