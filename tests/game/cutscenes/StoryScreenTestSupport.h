#pragma once

#include <filesystem>
#include <string>

#include "game/kiv/KivTestSupport.h"

namespace storytest {

// A package of the test's own that holds the packaged layouts the story's screens are read from, so their
// rows and files are the test's.
class StoryFixture : public kivtest::KivFixture {
protected:
    void copyLayout(const std::string& name) {
        const std::filesystem::path from = std::filesystem::path(ORVIX_PACKAGED_DIR) / "kivi" / name;
        std::filesystem::create_directories(packagePath("kivi"));
        std::filesystem::copy_file(from, packagePath("kivi/" + name),
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

}  // namespace storytest
