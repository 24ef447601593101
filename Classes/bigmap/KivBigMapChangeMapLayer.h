#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// A walk-in region of a big map that leads on ("big_map_change_map.kivi"), named after its level. While the
// region is in the scene it looks for the hero every 0.1 s; the hero stepping in sets off for the first map of
// the first big map, unless the region's level is locked, in which case nothing more happens until the hero
// has stepped out and in again.
class KivBigMapChangeMapLayer final : public KivScreen<KivBigMapChangeMapLayer> {
public:
    static constexpr float kTickSeconds = 0.1f;
    // Where every region leads: the first map of this level.
    static constexpr unsigned kTargetLevelId = 10001;

    static const std::vector<Member> kMembers;

    // The region of the level, autoreleased; null when the layout cannot be read.
    static KivBigMapChangeMapLayer* layer(int levelId);

    void initialize();
    void onEnter() override;
    void onExit() override;

    int getLevelId() const { return m_levelId; }
    bool isInside() const { return m_inside; }
    // The region's rectangle in the map: its position and the size of "root".
    ox::Rect getRegion() const;

private:
    void tick(float dt);

    ox::Layer* m_root = nullptr;
    ox::LabelTTF* m_name = nullptr;
    int m_levelId = 0;
    bool m_inside = false;
};

class KivBigMapChangeMapLayerLoader final
    : public KivNodeLoader<KivBigMapChangeMapLayerLoader, KivBigMapChangeMapLayer> {};
