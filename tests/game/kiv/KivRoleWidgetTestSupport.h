#pragma once

#include <string>

#include "game/kiv/KivTestSupport.h"
#include "platform/FileUtils.h"

namespace rolewidgettest {

// A package of the test's own (its tables and animation files) in front of the packaged layouts, images and
// fonts, with a running scene.
class WidgetFixture : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        ox::FileUtils::getInstance()->setSearchPaths({packagePath(""), ORVIX_PACKAGED_DIR});
        scene = runScene();
    }
    void writeFile(const std::string& name, const std::string& text) {
        gametest::writeText(packagePath(name), text);
    }

    ox::Scene* scene = nullptr;
};

}  // namespace rolewidgettest
