#pragma once

#include <array>
#include <string>

#include "kiv/KivScreen.h"

class BenefitFreshman;
class KivEquipmentCtrl;
class KivStrokeLabelTTF;
class KivTipsCtrl;

// The newcomer gifts page ("benefit_freshman.kivi"): the first four gifts of the chain, each with its get
// button once it may be taken and its received mark after, and the countdown to the gift being waited for,
// refreshed every second.
class KivBenefitFreshmanLayer final : public KivScreen<KivBenefitFreshmanLayer> {
public:
    static constexpr int kGifts = 4;
    // Inside an item layer: the received mark, the holder of the item cell (its child tag 0) and the button.
    static constexpr int kReceivedTag = 4;
    static constexpr int kCellHolderTag = 0;
    static constexpr int kGetButtonTag = 2;
    static constexpr float kTickSeconds = 1.0f;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page, set up; autoreleased, null when the layout cannot be read.
    static KivBenefitFreshmanLayer* layer();

    // Shows the gifts, turns the current one receivable when its time is over, and starts the countdown.
    void initialize();
    // Every gift's button and mark by its state; the countdown panel while the last gift waits.
    void updateLayers();
    // The countdown label from the seconds left.
    void updateTTF();
    // Once a second: a gift whose time is over becomes receivable (the countdown then stops); the label
    // follows.
    void timeUpdate(float dt);
    void startSchedule();
    void stopSchedule();

    // Takes the gift of the pressed get button and starts waiting for the next.
    void onGetFreshManGift(ox::Ref* sender, unsigned int controlEvent);

    // The countdown text of the seconds left: minutes and seconds, each at least two digits.
    static std::string countdownText(long long seconds);

    ox::Node* getItemLayer(int gift) const;
    KivEquipmentCtrl* getGiftCell(int gift) const;
    ox::Node* getGetButton(int gift) const;
    ox::Node* getReceivedMark(int gift) const;
    KivStrokeLabelTTF* getCountdown() const { return m_countBackwards; }
    ox::Node* getBackwardNode() const { return m_backwardNode; }

private:
    struct Gift {
        ox::Node* received = nullptr;
        KivEquipmentCtrl* cell = nullptr;
        ox::Node* getButton = nullptr;
    };

    std::array<ox::Node*, kGifts> m_itemLayers{};
    KivStrokeLabelTTF* m_countBackwards = nullptr;
    ox::Node* m_backwardNode = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    std::array<Gift, kGifts> m_gifts{};
};

class KivBenefitFreshmanLayerLoader final
    : public KivNodeLoader<KivBenefitFreshmanLayerLoader, KivBenefitFreshmanLayer> {};
