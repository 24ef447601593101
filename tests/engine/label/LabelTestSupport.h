#pragma once

#include <string>

#include "label/FontCache.h"
#include "platform/FileUtils.h"

namespace oxtest {

// Points the resource root at the source tree's content folder, so "fonts/DejaVuSans.ttf" resolves, and gives
// every test a fresh font cache.
class FontRootGuard {
public:
    FontRootGuard() : m_previousRoot(ox::FileUtils::getInstance()->getResourceRoot()) {
        ox::FontCache::destroyInstance();
        ox::FileUtils::getInstance()->setResourceRoot(std::string(ORVIX_SOURCE_DIR) + "/content/");
    }
    ~FontRootGuard() {
        ox::FontCache::destroyInstance();
        ox::FileUtils::getInstance()->setResourceRoot(m_previousRoot);
    }
    FontRootGuard(const FontRootGuard&) = delete;
    FontRootGuard& operator=(const FontRootGuard&) = delete;

private:
    std::string m_previousRoot;
};

}  // namespace oxtest
