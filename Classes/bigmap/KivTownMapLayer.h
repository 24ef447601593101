#pragma once

#include <array>
#include <vector>

#include "TownDb.h"
#include "bigmap/BigMapProgressCells.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

// The town map ("town_map.kivi"), opened from the HUD's map button in a town: a small picture of the current
// map, placed once for the hero's position, with markers of its gates, characters, monsters and
// collectables, and the town's search progress.
class KivTownMapLayer final : public KivScreen<KivTownMapLayer> {
public:
    static constexpr int kNpcMarkers = 16;
    static constexpr int kMonsterMarkers = 8;
    static constexpr int kCollectableMarkers = 8;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The screen of the town level, autoreleased; null when the layout cannot be read.
    static KivTownMapLayer* layer(unsigned townLevelId);

    void initialize(unsigned townLevelId);
    void updateUi();
    // The current map's small picture "map/<MiniMapFileName>" fitted to the screen, with its markers; without
    // a picture the content layer is hidden.
    void resetSmallMap();
    // Places the picture, the arrow and the markers for the hero's position (map pixels).
    void updateMapPosition(const ox::Vec2& heroPosition);

    void onClose(ox::Ref* sender, unsigned int controlEvent);

    unsigned getTownLevelId() const { return m_townInfo.id; }
    ox::Sprite* getSmallMap() const { return m_smallMap; }
    ox::Sprite* getArrow() const { return m_arrow; }
    const std::vector<ox::Sprite*>& getGateMarkers() const { return m_gateMarkers; }
    const std::vector<ox::Sprite*>& getNpcMarkers() const { return m_npcMarkers; }

private:
    ox::LabelTTF* m_titleName = nullptr;
    ox::LabelTTF* m_searchPersent = nullptr;
    ox::Layer* m_content = nullptr;
    std::array<ox::Node*, BigMapProgressCells::kCellCount> m_nodes{};
    ox::Node* m_node6 = nullptr;

    TownDbInfo m_townInfo;
    BigMapProgressCells m_cells;
    ox::Sprite* m_smallMap = nullptr;  // child of the content layer
    float m_smallMapScale = 1.0f;
    ox::Sprite* m_arrow = nullptr;  // child of the content layer
    std::vector<ox::Sprite*> m_gateMarkers;  // children of the picture
    std::vector<ox::Sprite*> m_npcMarkers;
    std::vector<ox::Sprite*> m_monsterMarkers;
    std::vector<ox::Sprite*> m_collectableMarkers;
};

class KivTownMapLayerLoader final : public KivNodeLoader<KivTownMapLayerLoader, KivTownMapLayer> {};
