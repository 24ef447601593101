#pragma once

#include <string>

#include "BaseItemLayer.h"
#include "TownDb.h"
#include "kiv/KivScreen.h"

namespace ox {
class Sprite;
}

// A town's marker on a big map ("big_map_town.kivi"). Reached by the hero, it opens the town's search
// progress dialog.
class KivBigMapTownLayer final : public KivScreen<KivBigMapTownLayer, BaseItemLayer> {
public:
    static constexpr int kItemType = 1;

    static const std::vector<Member> kMembers;

    // The marker of the town level, autoreleased; null when the layout cannot be read. The map's size ratio at
    // its place is kept but not used.
    static KivBigMapTownLayer* layer(int townLevelId, float sizeRatio);

    void onShow() override;
    // The title of the town's level row.
    std::string getName() override;
    void initialize() override;
    // Twice the icon's size, from the marker's position less half the icon.
    ox::Rect getBoundingBox() const override;
    void initAnimationPosition() override;
    void initItemType() override { m_itemType = kItemType; }

    const TownDbInfo& getTownInfo() const { return m_townInfo; }
    float getSizeRatio() const { return m_sizeRatio; }

private:
    ox::Sprite* m_icon = nullptr;
    TownDbInfo m_townInfo;
    float m_sizeRatio = 1.0f;
};

class KivBigMapTownLayerLoader final : public KivNodeLoader<KivBigMapTownLayerLoader, KivBigMapTownLayer> {};
