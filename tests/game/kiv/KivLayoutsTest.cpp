// Every packaged layout builds headless with the game's loaders, and every built screen class has a layout:
// a layout and its class that drift apart show up here as a member line.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/kiv/KivTestSupport.h"
#include "kiv/KivLoaderFactory.h"
#include "layout/MemberAssigner.h"
#include "layout/NodeLoader.h"
#include "layout/NodeLoaderLibrary.h"

namespace {

std::string rootClassOf(const std::string& path) {
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str()) || !document.RootElement())
        return {};
    const char* name = document.RootElement()->Attribute("class");
    return name ? name : "";
}

class KivLayoutsTest : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        usePackagedContent();
    }
};

TEST_F(KivLayoutsTest, EveryLayoutBuildsItsClassWithEveryMember) {
    const std::filesystem::path folder = std::filesystem::path(ORVIX_PACKAGED_DIR) / "kivi";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::set<std::string> roots;
    ox::Scene* scene = runScene();
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".kivi")
            continue;
        const std::string name = file.path().filename().string();
        SCOPED_TRACE(name);
        const std::string rootClass = rootClassOf(file.path().string());
        kivtest::Log log;
        ox::Node* root = KivLoaderFactory::loadNodeFromLayout(name.c_str());
        if (!root) {
            ADD_FAILURE() << "no root";
            continue;
        }
        if (!rootClass.empty()) {
            roots.insert(rootClass);
            EXPECT_EQ(root->getTypeName(), kivtest::classOfName(rootClass));
        }
        // Entering the scene is where most screens show what they bound.
        scene->addChild(root);
        frames(1);
        root->removeFromParent();
        for (const std::string& line : log.memberFaults())
            ADD_FAILURE() << line;
        for (const std::string& line : log.errors)
            if (line.find("unknown class") != std::string::npos)
                ADD_FAILURE() << line;
    }

    ox::NodeLoaderLibrary* library = ox::NodeLoaderLibrary::getInstance();
    for (const auto& entry : KivLoaderFactory::getRegistrationList()) {
        if (!entry.makeLoader)
            continue;
        ox::RefPtr<ox::Node> probe(library->getNodeLoader(entry.name)->createNode(nullptr, nullptr));
        // Plain widgets bind nothing and live inside other layouts.
        if (dynamic_cast<ox::MemberAssigner*>(probe.get())) {
            EXPECT_TRUE(roots.count(entry.name)) << entry.name << " has no layout of its own under kivi/";
        }
    }
}

}  // namespace
