#pragma once

#include "BaseItemLayer.h"
#include "armature/Armature.h"
#include "base/Ref.h"
#include "kiv/KivScreen.h"

namespace ox {
class Sprite;
}

// The caravan stop on a map ("big_map_stop_car.kivi"): reached by the hero, it asks whether to leave. On a big
// map it shows its icon; elsewhere the bouncing arrow "MapCommon" instead, which the map tints while it is
// selected. It never shows the selection armature.
class KivBigMapStopCarLayer final : public KivScreen<KivBigMapStopCarLayer, BaseItemLayer> {
public:
    static constexpr int kItemType = 7;

    static const std::vector<Member> kMembers;

    // The stop on a map of the level, autoreleased; null when the layout cannot be read.
    static KivBigMapStopCarLayer* layer(unsigned levelId);

    void onShow() override;
    void showAnimation() override {}
    void hideAnimation() override {}
    void initialize() override;
    // From the stop's position, the icon's size while the icon shows, else the arrow's.
    ox::Rect getBoundingBox() const override;
    void initAnimationPosition() override {}
    void initItemType() override { m_itemType = kItemType; }

    // The arrow, or null on a big map (or without its armature).
    ox::Armature* getArmature() const { return m_armature.get(); }
    ox::Size getStopContentSize() const;
    unsigned getLevelId() const { return m_levelId; }

private:
    ox::Layer* m_root = nullptr;
    ox::Sprite* m_icon = nullptr;
    unsigned m_levelId = 0;
    ox::RefPtr<ox::Armature> m_armature;
};

class KivBigMapStopCarLayerLoader final
    : public KivNodeLoader<KivBigMapStopCarLayerLoader, KivBigMapStopCarLayer> {};
