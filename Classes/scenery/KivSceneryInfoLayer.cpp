/*
 * Shows how much of a level's scenery stage has been found and leads from there into the grid
 * scene. The stage is looked up before the layout is loaded and no popup is made without one, so
 * fill and the enter handler use m_stage unchecked. The popup also drives the scale of the world
 * layer's current map: coming on stage starts the growth and leaving it starts the shrink, whether
 * the player closed the popup or went into the grid.
 */
#include "scenery/KivSceneryInfoLayer.h"

#include <cstdio>
#include <string>

#include "MapLayer.h"
#include "WorldLayer.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/ControlButton.h"
#include "kiv/KivInternetTimeCheckLayer.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivChildByTags.h"
#include "label/LabelTTF.h"
#include "shop/ShopUi.h"
#include "level/LevelDb.h"
#include "scene/Scene.h"
#include "scenery/KivSceneryScene.h"
#include "scenery/SceneryLaterLink.h"
#include "scenery/SceneryManager.h"

namespace {

constexpr float kIconScale = 0.5f;

// The text into the parent's label of that tag; nothing without one.
void setLabel(ox::Node* parent, int tag, const std::string& text) {
    shopui::showText(kiv::childByTags<ox::LabelTTF>(parent, {tag}), text);
}

}  // namespace

const std::vector<KivSceneryInfoLayer::Member> KivSceneryInfoLayer::kMembers = {
    KIV_MEMBER("btn_enter", m_enterBtn),
    KIV_MEMBER("title", m_title),
    KIV_MEMBER("search_persent", m_searchPersent),
    KIV_MEMBER_AT("node0", m_nodes, 0),
    KIV_MEMBER_AT("node1", m_nodes, 1),
    KIV_MEMBER_AT("node2", m_nodes, 2),
    KIV_MEMBER_AT("node3", m_nodes, 3),
    KIV_MEMBER_AT("node4", m_nodes, 4),
    KIV_MEMBER_AT("node5", m_nodes, 5),
    KIV_MEMBER_AT("node6", m_nodes, 6),
};

const std::vector<KivSelector> KivSceneryInfoLayer::kSelectors = {
    KIV_SELECTOR("on_enter", onEnterBtn),
    KIV_SELECTOR("on_close", onClose),
};

KivSceneryInfoLayer* KivSceneryInfoLayer::layer() {
    return layer(KivSceneryScene::currentLevelId());
}

KivSceneryInfoLayer* KivSceneryInfoLayer::layer(int levelId) {
    SceneryManager* scenery = SceneryManager::getInstance();
    SceneryStageInfo* stage = scenery ? scenery->getSceneryStageInfo(levelId) : nullptr;
    if (!stage) {
        ox::logError("KivSceneryInfoLayer: level %d has no scenery stage", levelId);
        return nullptr;
    }
    KivSceneryInfoLayer* popup = fromLayout("scenery_info.kivi");
    if (!popup)
        return nullptr;
    popup->m_stage = stage;
    popup->fill(levelId);
    return popup;
}

// Every piece weighs the same, not every item: 1 of 2 and 3 of 8 make 4 of 10, so 40 percent,
// where the mean of the two shares would be 43.75.
float KivSceneryInfoLayer::getSearchPersent(const SceneryStageInfo& stage) {
    int found = 0;
    int total = 0;
    for (int i = 0; i < SceneryDbInfo::kItemCount; ++i) {
        found += stage.getCurInfoCount(i);
        total += stage.getSceneryItemDbInfo().counts[i];
    }
    // Both sums become floats before the division; as integers they would give 0 until everything
    // is found.
    return total > 0 ? static_cast<float>(found) / static_cast<float>(total) * 100.0f : 0.0f;
}

void KivSceneryInfoLayer::fill(int levelId) {
    const SceneryDbInfo& row = m_stage->getSceneryItemDbInfo();
    const LevelDb* levels = LevelDb::getInstance();
    const LevelDbInfo* level = levels ? levels->loadLevelDbInfo(static_cast<unsigned>(levelId)) : nullptr;
    // A level without a database row leaves the part before "~" empty, and the stage's own title
    // still shows.
    if (m_title)
        m_title->setString(std::string(level ? level->title : "") + "~" + row.title);
    for (int i = 0; i < kRows; ++i) {
        ox::Node* node = m_nodes[static_cast<size_t>(i)];
        if (!node)
            continue;
        // There can be more row nodes than items, so the index is tested before row.items is read.
        // Item id 0 marks an unused entry, and its row is hidden.
        const bool used = i < SceneryDbInfo::kItemCount && row.items[i] != 0;
        node->setVisible(used);
        if (!used)
            continue;
        const BItemDbInfo item = kiv::itemRow(static_cast<unsigned>(row.items[i]));
        if (ox::Node* icon = node->getChildByTag(kIconTag)) {
            kiv::showWhole(icon, kiv::itemIcon(item));
            // Set after the picture, so that this scale is the one that stands.
            icon->setScale(kIconScale);
        }
        setLabel(node, kNameTag, item.name);
        const int found = m_stage->getCurInfoCount(i);
        setLabel(node, kCountTag, " " + std::to_string(found) + "/" + std::to_string(row.counts[i]));
        // A count above the target is done as well: 6/5 shows the mark just as 5/5 does.
        if (ox::Node* done = node->getChildByTag(kDoneTag))
            done->setVisible(found >= row.counts[i]);
    }
    if (m_searchPersent) {
        char text[32];
        // The doubled percent sign prints one, so 4 of 10 reads "40.00%".
        std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(getSearchPersent(*m_stage)));
        m_searchPersent->setString(text);
    }
}

ox::Node* KivSceneryInfoLayer::currentMap() {
    const WorldLayer* world = WorldLayer::getInstance();
    return world ? world->getCurrentMap() : nullptr;
}

void KivSceneryInfoLayer::onEnter() {
    KivScreen<KivSceneryInfoLayer>::onEnter();
    if (ox::Node* map = currentMap()) {
        // A shrink left over from an earlier popup would pull the scale the other way at the same
        // time. The tags let each action be stopped without touching the map's others.
        map->stopActionByTag(kShrinkActionTag);
        // ScaleTo has a fixed end, so the map reaches 1.5 even from a half-finished shrink.
        ox::Action* grow = ox::ScaleTo::create(kScaleSeconds, 1.5f);
        grow->setTag(kGrowActionTag);
        map->runAction(grow);
    }
}

void KivSceneryInfoLayer::onExit() {
    // The map is asked for again, not remembered from onEnter, because the current map may have
    // changed or gone meanwhile.
    if (ox::Node* map = currentMap()) {
        map->stopActionByTag(kGrowActionTag);
        ox::Action* shrink = ox::ScaleTo::create(kScaleSeconds, 1.0f);
        shrink->setTag(kShrinkActionTag);
        // The map runs the action itself, so the shrink goes on after this popup is gone.
        map->runAction(shrink);
    }
    KivScreen<KivSceneryInfoLayer>::onExit();
}

void KivSceneryInfoLayer::hideBaseItemAnimation() {
    // The cast lets maps of other classes, and no map at all, pass without effect.
    if (auto* map = dynamic_cast<MapLayer*>(currentMap()))
        map->hideBaseItemAnimation();
}

void KivSceneryInfoLayer::onEnterBtn(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (KivInternetTimeCheckLayer::refuseWithoutInternetTime())
        return;
    // A finished stage only answers with a tip, and the popup stays open.
    if (m_stage->isAllSceneryFinish()) {
        shopui::showTips(nullptr, "NoRewards");
        return;
    }
    // The grid is built before anything is changed, so a failure leaves the popup usable.
    ox::Scene* grid = KivSceneryScene::scene(m_stage->getLevelId());
    if (!grid)
        return;
    hideBaseItemAnimation();
    // Keeps a second press from pushing a second grid.
    if (m_enterBtn)
        m_enterBtn->setEnabled(false);
    ox::Director::getInstance()->pushScene(grid);
    // Comes last, since it may destroy the popup.
    removeFromParent();
}

void KivSceneryInfoLayer::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // Cleared on closing only; going into the grid leaves this flag as it is.
    SceneryLaterLink::setShowSearchInfoLayer(false);
    hideBaseItemAnimation();
    removeFromParent();
}
