/*
 * Runs the world map screen: the layout fills the node arrays through kMembers, and initialize
 * takes the level the hero is on as the first selection. From then on everything visible is
 * derived from two level ids, the selected and the current one, which updateUi turns into region
 * states, title and search progress. A region button passes its level to showMapInfo, which
 * changes the selection and redraws. The enter button changes the game's map to the selected one
 * and closes the screen.
 */
#include "bigmap/KivWorldMapLayer.h"

#include "BigMapManager.h"
#include "GameScene.h"
#include "TextDb.h"
#include "WorldLayer.h"
#include "bigmap/BigMapScreens.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"
#include "level/LevelDb.h"

namespace {

using BigMapScreens::levelRow;
using BigMapScreens::show;

// Gives 0 when there is no world layer, so the screen can still be built outside a running level.
unsigned currentLevelId() {
    const WorldLayer* world = WorldLayer::getInstance();
    return world ? world->getLevelInfo().getLevelId() : 0;
}

}  // namespace

// The index ties a region together: its node, highlight and hero marker must share one slot, which
// is also its place in kRegionLevels and the argument to bigMapAt. For example, "wuyue" is 4 in
// all three arrays, and onWuYue selects kRegionLevels[4], level 10005.
const std::vector<KivWorldMapLayer::Member> KivWorldMapLayer::kMembers = {
    KIV_MEMBER("title_name", m_titleName),
    KIV_MEMBER("search_persent", m_searchPersent),
    KIV_MEMBER_AT("node0", m_nodes, 0),
    KIV_MEMBER_AT("node1", m_nodes, 1),
    KIV_MEMBER_AT("node2", m_nodes, 2),
    KIV_MEMBER_AT("node3", m_nodes, 3),
    KIV_MEMBER_AT("node4", m_nodes, 4),
    KIV_MEMBER_AT("node5", m_nodes, 5),
    KIV_MEMBER_AT("zhongzhou_node", m_regions, 0),
    KIV_MEMBER_AT("taihua", m_regions, 1),
    KIV_MEMBER_AT("dahuang", m_regions, 2),
    KIV_MEMBER_AT("nandian", m_regions, 3),
    KIV_MEMBER_AT("wuyue", m_regions, 4),
    KIV_MEMBER_AT("dongji", m_regions, 5),
    KIV_MEMBER_AT("taibai", m_regions, 6),
    KIV_MEMBER_AT("haiwai", m_regions, 7),
    KIV_MEMBER_AT("zhongzhou_selected", m_selected, 0),
    KIV_MEMBER_AT("taihua_selected", m_selected, 1),
    KIV_MEMBER_AT("dahuang_selected", m_selected, 2),
    KIV_MEMBER_AT("nandian_selected", m_selected, 3),
    KIV_MEMBER_AT("wuyue_selected", m_selected, 4),
    KIV_MEMBER_AT("dongji_selected", m_selected, 5),
    KIV_MEMBER_AT("taibai_selected", m_selected, 6),
    KIV_MEMBER_AT("haiwai_selected", m_selected, 7),
    KIV_MEMBER_AT("zhongzhou_hero", m_heroes, 0),
    KIV_MEMBER_AT("taihua_hero", m_heroes, 1),
    KIV_MEMBER_AT("dahuang_hero", m_heroes, 2),
    KIV_MEMBER_AT("nandian_hero", m_heroes, 3),
    KIV_MEMBER_AT("wuyue_hero", m_heroes, 4),
    KIV_MEMBER_AT("dongji_hero", m_heroes, 5),
    KIV_MEMBER_AT("taibai_hero", m_heroes, 6),
    KIV_MEMBER_AT("haiwai_hero", m_heroes, 7),
};

const std::vector<KivSelector> KivWorldMapLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),         KIV_SELECTOR("on_enter", onEnterMap),
    KIV_SELECTOR("onZhongZhou", onZhongZhou),  KIV_SELECTOR("onTaiHua", onTaiHua),
    KIV_SELECTOR("onDaHuang", onDaHuang),      KIV_SELECTOR("onNanDian", onNanDian),
    KIV_SELECTOR("onWuYue", onWuYue),          KIV_SELECTOR("onDongJi", onDongJi),
    KIV_SELECTOR("onTaiBai", onTaiBai),        KIV_SELECTOR("onHaiWai", onHaiWai),
};

KivWorldMapLayer* KivWorldMapLayer::layer() {
    KivWorldMapLayer* screen = fromLayout("world_map.kivi");
    if (screen)
        screen->initialize();
    return screen;
}

void KivWorldMapLayer::initialize() {
    m_currentLevelId = currentLevelId();
    m_selectedLevelId = m_currentLevelId;
    // The cells need the nodes the layout has filled in, and must be bound before updateUi asks
    // them to show progress.
    m_cells.bind(m_nodes);
    updateUi();
}

void KivWorldMapLayer::updateUi() {
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    for (int i = 0; i < kRegionCount; ++i) {
        ox::Node* region = m_regions[i];
        ox::Node* locked = region ? region->getChildByTag(kLockedTag) : nullptr;
        ox::Node* open = region ? region->getChildByTag(kOpenTag) : nullptr;
        // Every region starts again as open, unselected and without the hero, because updateUi
        // also runs after each new selection and must clear the previous highlight.
        show(locked, false);
        show(open, true);
        show(m_selected[i], false);
        show(m_heroes[i], false);
        const BigMapInfo info = BigMapScreens::bigMapAt(i);
        if (BigMapScreens::isLocked(info.levelId)) {
            show(locked, true);
            show(open, false);
            // A locked region gets neither highlight nor hero marker, even if its level id
            // matches.
            continue;
        }
        // The highlight takes the place of the open picture. Regions are matched by level id and
        // not by index, so regions with equal ids would be highlighted together.
        if (info.levelId == m_selectedLevelId) {
            show(open, false);
            show(m_selected[i], true);
        }
        // Tested apart from the selection, since one region can be both: on opening, the two ids
        // are equal.
        if (info.levelId == m_currentLevelId)
            show(m_heroes[i], true);
    }

    const LevelDbInfo* row = levelRow(m_selectedLevelId);
    if (m_titleName)
        m_titleName->setString(row ? row->title : "");
    // Only the level id is set, as the key for the lookup; without a manager the items keep their
    // default.
    BigMapInfo selected;
    selected.levelId = m_selectedLevelId;
    if (bigMaps)
        bigMaps->getMapInfoByLevel(selected);
    // This call both fills the cells and returns the percentage text, so it is made even when the
    // layout has no label for it.
    const std::string percent = m_cells.show(selected.bigMapItems, m_selectedLevelId);
    if (m_searchPersent)
        m_searchPersent->setString(percent);
}

// A locked level leaves the selection as it was. onEnterMap makes no lock test of its own and
// relies on this one.
void KivWorldMapLayer::showMapInfo(unsigned levelId) {
    if (BigMapScreens::isLocked(levelId))
        return;
    m_selectedLevelId = levelId;
    updateUi();
}

void KivWorldMapLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

void KivWorldMapLayer::onEnterMap(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The toast leaves the screen open, so another region can still be picked.
    if (m_selectedLevelId == m_currentLevelId) {
        BigMapScreens::showToast(TextDb::getText("you_are_in_the_map"));
        return;
    }
    const LevelDbInfo* row = levelRow(m_selectedLevelId);
    // The level's row supplies the map id, as changeMap takes a map and not a level. Without a
    // game scene or a row the map stays the same, but the screen closes all the same.
    if (GameScene* game = GameScene::getInstance(); game && row)
        game->changeMap(unsigned(row->mapId), 0);
    removeFromParent();
}

// Defines one handler per region. The index alone decides the level, so sender and event are
// ignored: onNanDian passes 3 and selects 10004, while onHaiWai passes 7 and selects 10001, the
// same level as onZhongZhou.
#define KIV_WORLD_REGION(handler, index)                                   \
    void KivWorldMapLayer::handler(ox::Ref* sender, unsigned int controlEvent) { \
        (void)sender;                                                      \
        (void)controlEvent;                                                \
        showMapInfo(kRegionLevels[index]);                                 \
    }
KIV_WORLD_REGION(onZhongZhou, 0)
KIV_WORLD_REGION(onTaiHua, 1)
KIV_WORLD_REGION(onDaHuang, 2)
KIV_WORLD_REGION(onNanDian, 3)
KIV_WORLD_REGION(onWuYue, 4)
KIV_WORLD_REGION(onDongJi, 5)
KIV_WORLD_REGION(onTaiBai, 6)
KIV_WORLD_REGION(onHaiWai, 7)
#undef KIV_WORLD_REGION
