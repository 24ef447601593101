#pragma once

#include <array>
#include <vector>

#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Layer;
class ScrollView;
}  // namespace ox

class BRoleInfo;
class KivPowerCtrl;
class KivTipsCtrl;

// What the feed popup tells its opener: it closed, or one food was eaten (the popup stays open).
class KivItemUseLayerEvent {
public:
    virtual ~KivItemUseLayerEvent() = default;
    virtual void onItemUseLayerClose() = 0;
    virtual void onItemUseLayerUse() = 0;
};

// Feeding an experience food ("item_use.kivi", rows "item_use_item.kivi"): the hero alone for hero food, or
// every pet (the battle team first, then the rest by level from high to low) for pet food, two a row, each
// with name, level, experience bar and a button that eats one food. A role at level 60, or a pet the food
// would lift above both its level and the hero's, is refused with a tip and nothing is spent.
class KivItemUseLayer final : public KivScreen<KivItemUseLayer> {
public:
    static constexpr int kMaxRows = 100;
    static constexpr int kColumns = 2;
    static constexpr float kRowHeight = 100;
    static constexpr int kMinRows = 3;
    static constexpr float kGainFontSize = 20;
    static constexpr float kGainSeconds = 0.5f;
    // Parts of a row, by tag.
    static constexpr int kAnchorTag = 0;
    static constexpr int kNameTag = 1;
    static constexpr int kLevelTag = 2;
    static constexpr int kExpBarTag = 3;
    static constexpr int kButtonTag = 4;
    static constexpr int kInTeamTag = 5;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup for the food, autoreleased; null when the layout cannot be read. The listener is not owned
    // and may be null. The caller adds the popup and removes it.
    static KivItemUseLayer* layer(unsigned foodId, KivItemUseLayerEvent* listener);

    void initialize();
    void updateItems();
    void updateUi();

    // A row's button: feeds one food to the row's hero or pet.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    // The fed roles in row order: 101 for the hero, else pets' water ids.
    std::vector<unsigned> getTargetIds() const;
    ox::ScrollView* getScrollView() const { return m_scrollView; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    struct ItemCtrl {
        unsigned targetId = 0;  // 0: the record is free
        ox::Node* root = nullptr;
        ox::Node* anchor = nullptr;
        ox::LabelTTF* name = nullptr;
        ox::LabelTTF* level = nullptr;
        ox::Node* expBar = nullptr;
        ox::ControlButton* button = nullptr;
        ox::Node* inTeam = nullptr;
    };

    // The role a row feeds; null when the pet is gone or there is no game.
    static BRoleInfo* roleOf(unsigned targetId);
    void showTip(const char* key);
    void showGain(const ItemCtrl& row, int value);

    KivTipsCtrl* m_tipsCtrl = nullptr;
    KivPowerCtrl* m_powerCtrl = nullptr;
    ox::Layer* m_scrollViewContainer = nullptr;

    unsigned m_foodId = 0;
    KivItemUseLayerEvent* m_listener = nullptr;
    ox::ScrollView* m_scrollView = nullptr;  // child of the container
    std::array<ItemCtrl, kMaxRows> m_items{};
    kiv::RowLayout m_rowLayout{"item_use_item.kivi"};
};

class KivItemUseLayerLoader final : public KivNodeLoader<KivItemUseLayerLoader, KivItemUseLayer> {};
