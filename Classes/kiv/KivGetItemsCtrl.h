#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

// One item of a reward: id 0 is no item.
struct OneItem {
    unsigned id = 0;
    int count = 0;
};

// Told when the items-received popup has closed.
class GetItemsEvent {
public:
    virtual ~GetItemsEvent() = default;
    virtual void onTipsClose() {}
};

// The items-received popup ("get_items.kivi", registered as "KivGetItemsLayer"): up to six items, each with
// icon, name and count, and a title. Its close button advances the running tutorial, closes the popup and
// then tells the listener. Being destroyed tells nobody, so a listener that goes away first is never called.
class KivGetItemsCtrl final : public KivScreen<KivGetItemsCtrl> {
public:
    static constexpr int kSlotCount = 6;
    static constexpr int kZOrder = 100;
    // Children of each slot node, by tag.
    static constexpr int kNameTag = 0;
    static constexpr int kIconTag = 1;
    static constexpr int kCountTag = 2;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup from its layout, autoreleased; null when the layout cannot be read. The caller fills it with
    // initItems and adds it over its screen.
    static KivGetItemsCtrl* layer();

    // Looks up the tagged children of each slot.
    void initialize();
    // Shows the slots whose item id is not 0 and hides the rest; a null title keeps the layout's. The
    // listener is not owned and may be null.
    void initItems(const OneItem (&items)[kSlotCount], GetItemsEvent* listener, const char* title);
    void setListener(GetItemsEvent* listener) { m_listener = listener; }
    GetItemsEvent* getListener() const { return m_listener; }

    // Moves itself above its siblings.
    void onEnter() override;

    void onClose(ox::Ref* sender, unsigned int controlEvent);

    ox::Node* getSlot(int index) const;
    ox::LabelTTF* getSlotName(int index) const;
    ox::LabelTTF* getSlotCount(int index) const;
    ox::Sprite* getSlotIcon(int index) const;
    ox::LabelTTF* getTitle() const { return m_title; }

private:
    struct Slot {
        ox::Node* node = nullptr;
        ox::LabelTTF* name = nullptr;
        ox::Sprite* icon = nullptr;
        ox::LabelTTF* count = nullptr;
    };

    ox::Node* m_item0 = nullptr;
    ox::Node* m_item1 = nullptr;
    ox::Node* m_item2 = nullptr;
    ox::Node* m_item3 = nullptr;
    ox::Node* m_item4 = nullptr;
    ox::Node* m_item5 = nullptr;
    std::array<Slot, kSlotCount> m_slots{};
    ox::LabelTTF* m_title = nullptr;
    GetItemsEvent* m_listener = nullptr;
};

class KivGetItemsCtrlLoader final : public KivNodeLoader<KivGetItemsCtrlLoader, KivGetItemsCtrl> {};
