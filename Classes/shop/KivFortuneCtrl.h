#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// The coin, diamond and energy counters that screens embed in their layouts ("fortune_ctrl.kivi", read in
// place), with their add buttons. While shown they follow the inventory every frame: a changed value pulses
// its label (when the label is idle) and counts up or down to the new value over half a second.
class KivFortuneCtrl final : public KivScreen<KivFortuneCtrl> {
public:
    static constexpr const char* kNumberSound = "sound/sys_number_change.mp3";
    static constexpr const char* kAddSound = "sound/sys_jinbiluodi.mp3";
    static constexpr float kCountSeconds = 0.5f;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The counters from their own layout, autoreleased; null when it cannot be read. Layouts that name the
    // class get this in place.
    static KivFortuneCtrl* layer();

    KivFortuneCtrl();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Opens the coin purchase popup over the running scene.
    void onAddCoin(ox::Ref* sender, unsigned int controlEvent);
    // Opens the shop on its diamond packs.
    void onAddDiamond(ox::Ref* sender, unsigned int controlEvent);
    void onAddEnergy(ox::Ref* sender, unsigned int controlEvent);

    ox::LabelTTF* getCoinLabel() const { return m_coin; }
    ox::LabelTTF* getDiamondLabel() const { return m_diamond; }
    ox::LabelTTF* getEnergyLabel() const { return m_energy; }

private:
    // One counter: follows `value`, remembered in `shown`.
    static void follow(ox::LabelTTF* label, int value, int& shown);

    ox::LabelTTF* m_coin = nullptr;
    ox::LabelTTF* m_diamond = nullptr;
    ox::LabelTTF* m_energy = nullptr;
    int m_shownCoin = 0;
    int m_shownDiamond = 0;
};

// At a layout's root the loader makes a bare widget (the layout's children fill it); placed inside another
// screen's layout it reads the widget's own layout.
class KivFortuneCtrlLoader final : public KivNodeLoader<KivFortuneCtrlLoader, KivFortuneCtrl> {
public:
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
