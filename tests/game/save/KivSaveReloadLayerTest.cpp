/*
 * Checks the reload dialog built from the packaged layout: which of its two views is visible, what
 * closes it and when its listener is told. The fixture points the shared FileUtils at the packaged
 * files, registers the loaders and runs a scene; open then adds a dialog to that scene, so
 * getParent tells whether it is still shown. Some tests send control events straight to a button
 * found by its title, while the last one sends a touch through the dispatcher.
 */
#include "save/KivSaveReloadLayer.h"

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "base/Director.h"
#include "controls/ControlButton.h"
#include "event/TouchDispatcher.h"
#include "kiv/KivLoaderFactory.h"
#include "layout/NodeLoaderLibrary.h"
#include "platform/FileUtils.h"
#include "scene/Scene.h"

namespace {

// Counts instead of setting a flag, so a listener told twice for one press fails the comparison
// with 1.
class CountingListener final : public KivSaveReloadEvent {
public:
    void onSaveReloadEvent() override { ++calls; }
    int calls = 0;
};

// Searches depth first and returns the first match; node itself is not compared, only what lies
// below it. A null node gives null, so a missing view ends in the caller's ASSERT_NE, not in a
// crash.
ox::ControlButton* findButton(ox::Node* node, const std::string& title) {
    if (!node)
        return nullptr;
    for (ox::Node* child : node->getChildren()) {
        auto* button = dynamic_cast<ox::ControlButton*>(child);
        if (button && button->getTitleForState(ox::ControlState::Normal) == title)
            return button;
        if (ox::ControlButton* found = findButton(child, title))
            return found;
    }
    return nullptr;
}

class KivSaveReloadLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* files = ox::FileUtils::getInstance();
        // FileUtils is shared by the whole process, so the old settings are kept here and put back
        // in TearDown; otherwise later tests would look in the packaged folder.
        m_oldRoot = files->getResourceRoot();
        m_oldSearchPaths = files->getSearchPaths();
        files->setResourceRoot(ORVIX_PACKAGED_DIR);
        files->setSearchPaths({});
        KivLoaderFactory::registerLayoutLoaders();
        m_scene = ox::Scene::create();
        ox::Director::getInstance()->runWithScene(m_scene);
        ox::Director::getInstance()->mainLoop();
    }
    void TearDown() override {
        ox::Director::purgeDirector();
        ox::NodeLoaderLibrary::purgeSharedLibrary();
        auto* files = ox::FileUtils::getInstance();
        files->setResourceRoot(m_oldRoot);
        files->setSearchPaths(m_oldSearchPaths);
    }

    // Gives null, and adds nothing to the scene, when no dialog could be built. The listener is a
    // plain pointer, so it has to stay alive while the dialog can still call it.
    KivSaveReloadLayer* open(KivSaveReloadEvent* listener) {
        KivSaveReloadLayer* dialog = KivSaveReloadLayer::layer(listener);
        if (dialog)
            m_scene->addChild(dialog, 10);
        return dialog;
    }

    ox::Scene* m_scene = nullptr;

private:
    std::string m_oldRoot;
    std::vector<std::string> m_oldSearchPaths;
};

TEST_F(KivSaveReloadLayerTest, OpensOnTheRestoreViewAndSwitchesToTheFailedView) {
    savetest::LogLines log;
    CountingListener listener;
    KivSaveReloadLayer* dialog = open(&listener);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(log.errors().empty()) << ::testing::PrintToString(log.errors());
    ASSERT_NE(dialog->getReloadView(), nullptr);
    ASSERT_NE(dialog->getReloadFailView(), nullptr);
    EXPECT_TRUE(dialog->getNeedReload());
    EXPECT_TRUE(dialog->getReloadView()->isVisible());
    EXPECT_FALSE(dialog->getReloadFailView()->isVisible());

    dialog->setNeedReload(false);
    EXPECT_FALSE(dialog->getReloadView()->isVisible());
    EXPECT_TRUE(dialog->getReloadFailView()->isVisible());
    dialog->setNeedReload(true);
    EXPECT_TRUE(dialog->getReloadView()->isVisible());
    EXPECT_FALSE(dialog->getReloadFailView()->isVisible());
}

TEST_F(KivSaveReloadLayerTest, EveryButtonClosesTheDialogAndOnlyTheConfirmingOnesTellTheListener) {
    struct Case {
        const char* what;
        bool needReload;
        const char* title;
        int listenerCalls;
    };
    const Case cases[] = {
        {"restore", true, "Restore", 1},
        {"cancel", true, "Cancel", 0},
        {"try again on the failed view", false, "Try again", 1},
        {"close on the failed view", false, "Close", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new listener for each case makes the expected count stand for this press alone, not
        // for a running total.
        CountingListener listener;
        KivSaveReloadLayer* dialog = open(&listener);
        ASSERT_NE(dialog, nullptr);
        dialog->setNeedReload(c.needReload);
        ox::Node* view = c.needReload ? dialog->getReloadView() : dialog->getReloadFailView();
        ox::ControlButton* button = findButton(view, c.title);
        ASSERT_NE(button, nullptr);

        // Pressing must not act yet: the dialog is still in the scene after TouchDown and leaves
        // it on TouchUpInside, before another frame runs.
        button->sendActionsForControlEvents(ox::ControlEvent::TouchDown);
        EXPECT_EQ(dialog->getParent(), m_scene) << "a button acts when released inside it";
        button->sendActionsForControlEvents(ox::ControlEvent::TouchUpInside);
        EXPECT_EQ(listener.calls, c.listenerCalls);
        EXPECT_EQ(dialog->getParent(), nullptr);
        ox::Director::getInstance()->mainLoop();
    }
}

// The back key acts like Cancel or Close in both views: the dialog goes, yet the count stays 0.
TEST_F(KivSaveReloadLayerTest, TheBackKeyClosesEitherViewWithoutTellingTheListener) {
    for (const bool needReload : {true, false}) {
        SCOPED_TRACE(needReload ? "restore view" : "failed view");
        CountingListener listener;
        KivSaveReloadLayer* dialog = open(&listener);
        ASSERT_NE(dialog, nullptr);
        dialog->setNeedReload(needReload);
        ox::Director::getInstance()->mainLoop();
        ox::Director::getInstance()->getTouchDispatcher()->dispatchBackKey();
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(listener.calls, 0);
        ox::Director::getInstance()->mainLoop();
    }
}

// Restore is a button that tells the listener when there is one, so pressing it really meets the
// null pointer.
TEST_F(KivSaveReloadLayerTest, ADialogWithoutListenerStillCloses) {
    KivSaveReloadLayer* dialog = open(nullptr);
    ASSERT_NE(dialog, nullptr);
    ox::ControlButton* ok = findButton(dialog->getReloadView(), "Restore");
    ASSERT_NE(ok, nullptr);
    ok->sendActionsForControlEvents(ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

}  // namespace

namespace {

// A tap on the button itself: the dialog's root swallows touches, so its buttons must see them first.
void tapCentre(ox::Node* node) {
    // The box is in the parent's coordinates, hence the parent converts it: a box from x 100 with
    // width 40 gives 120, which then becomes a world position. The node must have a parent.
    ox::Rect box = node->getBoundingBox();
    ox::Vec2 centre = node->getParent()->convertToWorldSpace(ox::Vec2(box.getMidX(), box.getMidY()));
    auto* touches = ox::Director::getInstance()->getTouchDispatcher();
    // Both calls use the same touch id and point, so the release lands inside the button that was
    // pressed.
    touches->touchDown(0, centre);
    touches->touchUp(0, centre);
}

TEST_F(KivSaveReloadLayerTest, TappingRestoreReachesTheListener) {
    CountingListener listener;
    KivSaveReloadLayer* dialog = open(&listener);
    ASSERT_NE(dialog, nullptr);
    ox::Director::getInstance()->mainLoop();
    ox::ControlButton* restore = findButton(dialog->getReloadView(), "Restore");
    ASSERT_NE(restore, nullptr);
    tapCentre(restore);
    EXPECT_EQ(listener.calls, 1);
}

}  // namespace
