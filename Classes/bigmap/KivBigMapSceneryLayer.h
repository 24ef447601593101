#pragma once

#include <string>

#include "BaseItemLayer.h"
#include "kiv/KivScreen.h"
#include "scenery/SceneryStageInfo.h"

namespace ox {
class Sprite;
}

// A scenery spot on a big map ("big_map_scenery.kivi"). Reached by the hero, it opens the scenery info popup
// of the current level.
class KivBigMapSceneryLayer final : public KivScreen<KivBigMapSceneryLayer, BaseItemLayer> {
public:
    static constexpr int kItemType = 2;

    static const std::vector<Member> kMembers;

    // The spot of the level's scenery row, autoreleased; null when the layout cannot be read. A level without
    // a row keeps an empty one.
    static KivBigMapSceneryLayer* layer(unsigned levelId);

    // The row's title, the spot's name on the map.
    std::string getSceneryName() const { return m_row.title; }
    const SceneryDbInfo& getSceneryRow() const { return m_row; }

    void onShow() override;
    void initialize() override;
    // Twice the icon's size, from the spot's position less half the icon.
    ox::Rect getBoundingBox() const override;
    void initAnimationPosition() override;
    void initItemType() override { m_itemType = kItemType; }

private:
    ox::Sprite* m_icon = nullptr;
    SceneryDbInfo m_row;
};

class KivBigMapSceneryLayerLoader final
    : public KivNodeLoader<KivBigMapSceneryLayerLoader, KivBigMapSceneryLayer> {};
