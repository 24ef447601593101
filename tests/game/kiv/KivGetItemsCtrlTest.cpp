/*
 * Opens the popup that lists received items, with a fixed-size array of items, an optional
 * listener and an optional title. The slots and the title are read back after initialisation. The
 * other tests follow the popup's end: closing it tells the listener once, while plain removal or
 * destruction tells nobody. The listeners belong to the tests and may die before the popup does.
 */
#include "kiv/KivGetItemsCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/kiv/KivToolkitTestSupport.h"
#include "kiv/KivLoaderFactory.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

struct Closing final : GetItemsEvent {
    void onTipsClose() override { ++closes; }
    int closes = 0;
};

class KivGetItemsCtrlTest : public toolkittest::ToolkitFixture {
protected:
    // Taking the array by reference fixes its length at kSlotCount, so an array of another size
    // does not compile. Items are set before the popup enters the scene.
    KivGetItemsCtrl* openPopup(const OneItem (&items)[KivGetItemsCtrl::kSlotCount], GetItemsEvent* listener,
                               const char* title) {
        KivGetItemsCtrl* popup = KivGetItemsCtrl::layer();
        if (!popup)
            return nullptr;
        popup->initItems(items, listener, title);
        scene->addChild(popup);
        return popup;
    }
};

TEST_F(KivGetItemsCtrlTest, ShowsTheGivenItemsAndHidesTheOtherSlots) {
    // The elements not listed take OneItem's default value, which the popup treats as an empty
    // slot and hides.
    const OneItem items[KivGetItemsCtrl::kSlotCount] = {{10001, 3}, {10006, 1}};
    KivGetItemsCtrl* popup = openPopup(items, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    const std::string layoutTitle = popup->getTitle()->getString();
    EXPECT_FALSE(layoutTitle.empty());
    for (int i = 0; i < KivGetItemsCtrl::kSlotCount; ++i)
        EXPECT_EQ(popup->getSlot(i)->isVisible(), i < 2) << i;
    EXPECT_EQ(popup->getSlotName(0)->getString(), "Silver feather");
    EXPECT_EQ(popup->getSlotCount(0)->getString(), "3");
    EXPECT_NE(popup->getSlotIcon(0)->getTexture(), nullptr);
    // Longer than 32 bytes, shown whole.
    EXPECT_EQ(popup->getSlotName(1)->getString(), "Feather of the far northern mountain wind");
    EXPECT_EQ(popup->getTitle()->getString(), layoutTitle);

    popup->initItems(items, nullptr, "Chest opened");
    EXPECT_EQ(popup->getTitle()->getString(), "Chest opened");
}

TEST_F(KivGetItemsCtrlTest, EnteringTheSceneLiftsItAboveItsSiblings) {
    const OneItem items[KivGetItemsCtrl::kSlotCount] = {{10001, 1}};
    KivGetItemsCtrl* popup = openPopup(items, nullptr, nullptr);
    // openPopup adds the child without an order, so this value must come from the popup itself.
    EXPECT_EQ(popup->getZOrder(), KivGetItemsCtrl::kZOrder);
}

TEST_F(KivGetItemsCtrlTest, CloseRemovesThePopupAndThenTellsTheListenerOnce) {
    const OneItem items[KivGetItemsCtrl::kSlotCount] = {{10001, 1}};
    Closing listener;
    KivGetItemsCtrl* popup = openPopup(items, &listener, nullptr);
    // Removal drops the scene's reference. This one keeps the popup alive, so its parent can be
    // read after the close.
    ox::RefPtr<KivGetItemsCtrl> keep(popup);
    popup->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(listener.closes, 1);
    keep.reset();
    frames(2);  // the popup is gone now; going tells nobody again
    EXPECT_EQ(listener.closes, 1);
}

TEST_F(KivGetItemsCtrlTest, APopupDestroyedWithoutClosingNeverCallsItsListener) {
    const OneItem items[KivGetItemsCtrl::kSlotCount] = {{10001, 1}};
    // Counts into a number that outlives the listener, so a call after the listener went shows up here
    // (and to the address sanitizer).
    struct Counting final : GetItemsEvent {
        explicit Counting(int& calls) : m_calls(calls) {}
        void onTipsClose() override { ++m_calls; }
        // A reference to the test's own counter, so the count can still be read once the listener
        // is gone.
        int& m_calls;
    };
    int liveCalls = 0;
    int goneCalls = 0;
    Counting live(liveCalls);
    // On the heap so that it can be destroyed ahead of its popup. The other listener stays alive,
    // which shows that a valid listener is not called either.
    auto gone = std::make_unique<Counting>(goneCalls);
    KivGetItemsCtrl* first = openPopup(items, &live, nullptr);
    KivGetItemsCtrl* second = openPopup(items, gone.get(), nullptr);
    // The screen that opened the second goes first (a scene change, say), then both popups with the tree.
    gone.reset();
    first->removeFromParent();
    second->removeFromParent();
    // Gives the removed popups time to be destroyed before the counters are read, since a call
    // from a destructor would come only then.
    frames(2);
    EXPECT_EQ(liveCalls, 0);
    EXPECT_EQ(goneCalls, 0);
}

}  // namespace
