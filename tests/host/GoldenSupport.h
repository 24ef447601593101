#pragma once

// Screenshots compared with the committed pictures in tests/golden. With ORVIX_UPDATE_GOLDEN=1 in the
// environment the comparisons write the new pictures there instead (tools/dev.sh golden does that).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "sprite/PngImage.h"

namespace golden {

// A channel may differ this much (edges, rounding); beyond it the pixel counts as different.
constexpr int kChannelTolerance = 16;
// Share of the pixels that may differ beyond the tolerance (antialiased edges of text).
constexpr double kDifferentShare = 0.002;

inline std::string folder() {
    return std::string(ORVIX_SOURCE_DIR) + "/tests/golden";
}

inline bool updating() {
    const char* value = std::getenv("ORVIX_UPDATE_GOLDEN");
    return value && *value && std::string(value) != "0";
}

inline bool readPicture(const std::string& path, ox::Image& image, std::string& error) {
    std::vector<unsigned char> bytes = ox::FileUtils::getInstance()->getFileData(path);
    if (bytes.empty()) {
        error = "cannot read " + path;
        return false;
    }
    return ox::decodePng(bytes.data(), bytes.size(), image, error);
}

// Whether the screenshot at `actualPath` matches tests/golden/<name>.png; updating, it becomes that picture.
inline ::testing::AssertionResult matches(const std::string& actualPath, const std::string& name) {
    std::string goldenPath = folder() + "/" + name + ".png";
    if (updating()) {
        std::error_code error;
        std::filesystem::create_directories(folder(), error);
        std::filesystem::copy_file(actualPath, goldenPath, std::filesystem::copy_options::overwrite_existing,
                                   error);
        if (error)
            return ::testing::AssertionFailure() << "cannot write " << goldenPath << ": " << error.message();
        return ::testing::AssertionSuccess() << "updated " << goldenPath;
    }
    ox::Image actual, expected;
    std::string error;
    if (!readPicture(actualPath, actual, error))
        return ::testing::AssertionFailure() << error;
    if (!readPicture(goldenPath, expected, error))
        return ::testing::AssertionFailure() << error << " (ORVIX_UPDATE_GOLDEN=1 makes it)";
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << name << ": " << actual.width << " x " << actual.height
                                             << " instead of " << expected.width << " x " << expected.height;
    long long different = 0;
    int worst = 0;
    for (size_t i = 0; i < actual.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c)
            d = std::max(d, std::abs(actual.rgba[i + c] - expected.rgba[i + c]));
        worst = std::max(worst, d);
        different += d > kChannelTolerance;
    }
    long long pixels = static_cast<long long>(actual.width) * actual.height;
    if (different > static_cast<long long>(kDifferentShare * static_cast<double>(pixels)))
        return ::testing::AssertionFailure()
               << name << ": " << different << " of " << pixels << " pixels differ by more than "
               << kChannelTolerance << " (at most " << worst << "); the screenshot is " << actualPath
               << " (ORVIX_UPDATE_GOLDEN=1 takes it as the new picture)";
    return ::testing::AssertionSuccess();
}

}  // namespace golden
