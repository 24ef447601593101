#pragma once

#include <array>

#include "bigmap/BigMapProgressCells.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// The world map ("world_map.kivi"), opened from the HUD's map button on a big map: the eight regions of the
// world (locked, open, selected, where the hero is) and the search progress of the selected one, with the
// way into it.
class KivWorldMapLayer final : public KivScreen<KivWorldMapLayer> {
public:
    static constexpr int kRegionCount = 8;
    // Children of a region node by tag.
    enum RegionTag { kLockedTag = 0, kOpenTag = 1 };
    // The big-map level each region's button selects: "haiwai" selects the first big map too.
    static constexpr unsigned kRegionLevels[kRegionCount] = {10001, 10002, 10003, 10004,
                                                             10005, 10006, 10007, 10001};

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The screen, on the current level run's big map, autoreleased; null when the layout cannot be read.
    static KivWorldMapLayer* layer();

    void initialize();
    void updateUi();
    // Selects the big map of the level unless it is locked.
    void showMapInfo(unsigned levelId);
    unsigned getSelectedLevelId() const { return m_selectedLevelId; }

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // Into the selected big map; on the current one the toast "you_are_in_the_map".
    void onEnterMap(ox::Ref* sender, unsigned int controlEvent);
    void onZhongZhou(ox::Ref* sender, unsigned int controlEvent);
    void onTaiHua(ox::Ref* sender, unsigned int controlEvent);
    void onDaHuang(ox::Ref* sender, unsigned int controlEvent);
    void onNanDian(ox::Ref* sender, unsigned int controlEvent);
    void onWuYue(ox::Ref* sender, unsigned int controlEvent);
    void onDongJi(ox::Ref* sender, unsigned int controlEvent);
    void onTaiBai(ox::Ref* sender, unsigned int controlEvent);
    void onHaiWai(ox::Ref* sender, unsigned int controlEvent);

private:
    ox::LabelTTF* m_titleName = nullptr;
    ox::LabelTTF* m_searchPersent = nullptr;
    std::array<ox::Node*, BigMapProgressCells::kCellCount> m_nodes{};
    std::array<ox::Node*, kRegionCount> m_regions{};
    std::array<ox::Node*, kRegionCount> m_selected{};
    std::array<ox::Node*, kRegionCount> m_heroes{};

    BigMapProgressCells m_cells;
    unsigned m_selectedLevelId = 0;
    unsigned m_currentLevelId = 0;
};

class KivWorldMapLayerLoader final : public KivNodeLoader<KivWorldMapLayerLoader, KivWorldMapLayer> {};
