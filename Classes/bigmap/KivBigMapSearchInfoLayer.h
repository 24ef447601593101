#pragma once

#include <array>

#include "TownDb.h"
#include "bigmap/BigMapProgressCells.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

// A town's search progress ("big_map_search_info.kivi"), opened by its marker: the town's kinds done and to
// do, the share done, the way in and close. While it is up the current map is zoomed to 1.5.
class KivBigMapSearchInfoLayer final : public KivScreen<KivBigMapSearchInfoLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The dialog of the town level, autoreleased; null when the layout cannot be read.
    static KivBigMapSearchInfoLayer* layer(int townLevelId);

    void initialize(int townLevelId);
    void updateUi();
    void onEnter() override;
    void onExit() override;

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // Into the town, to the first map of its level.
    void onEnterBtn(ox::Ref* sender, unsigned int controlEvent);

    const TownDbInfo& getTownInfo() const { return m_townInfo; }

private:
    ox::ControlButton* m_enterBtn = nullptr;
    ox::LabelTTF* m_title = nullptr;
    ox::LabelTTF* m_searchPersent = nullptr;
    std::array<ox::Node*, BigMapProgressCells::kCellCount> m_nodes{};

    TownDbInfo m_townInfo;
    BigMapProgressCells m_cells;
};

class KivBigMapSearchInfoLayerLoader final
    : public KivNodeLoader<KivBigMapSearchInfoLayerLoader, KivBigMapSearchInfoLayer> {};
