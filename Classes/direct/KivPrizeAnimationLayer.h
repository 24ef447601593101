#pragma once

#include "direct/PrizeMissionDb.h"
#include "kiv/KivScreen.h"

namespace ox {
class Sprite;
}
class KivStrokeLabelTTF;

// The medal card of the prize popup ("prize_animation.kivi"): the medal, the mission's title and its
// prestige.
class KivPrizeAnimationLayer final : public KivScreen<KivPrizeAnimationLayer> {
public:
    static const std::vector<Member> kMembers;

    // The card from its layout, autoreleased; null when the layout cannot be read.
    static KivPrizeAnimationLayer* layer();
    // Shows the medal image of the prize type ("icon/icon_jp_01.png" to "icon/icon_jp_04.png") on the sprite,
    // its texture rectangle covering the whole image; another type leaves the sprite as it is.
    static void setMedalImage(ox::Sprite* sprite, unsigned prizeType);

    void setPrizeMission(const PrizeMissionDbInfo& row);
    const PrizeMissionDbInfo& getPrizeMission() const { return m_row; }

    ox::Sprite* getIcon() const { return m_icon; }
    KivStrokeLabelTTF* getTitle() const { return m_title; }
    KivStrokeLabelTTF* getPrestige() const { return m_perstige; }

private:
    ox::Sprite* m_icon = nullptr;
    KivStrokeLabelTTF* m_title = nullptr;
    KivStrokeLabelTTF* m_perstige = nullptr;
    PrizeMissionDbInfo m_row;
};

class KivPrizeAnimationLayerLoader final
    : public KivNodeLoader<KivPrizeAnimationLayerLoader, KivPrizeAnimationLayer> {};
