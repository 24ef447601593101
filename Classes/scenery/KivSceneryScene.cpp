/*
 * Binds one scenery stage to the screen and drives play through listener callbacks: the stage
 * holds the state, and the scene turns it into cells, slots, the bee pad and popups. layer() sets
 * m_stage before initialize() runs, because the other methods use it without a null check. A
 * chosen bee arrives in onSceneryBeeStarted(), and a finished step in BeeSpriteMoved(), which
 * plays the cell's action. onSceneryItemEvent() then redraws and decides whether the bee jumps, a
 * popup opens or play goes on. The ways out meet in leave().
 */
#include "scenery/KivSceneryScene.h"

#include <map>
#include <string>

#include "BGMManager.h"
#include "TextDb.h"
#include "UmengWrapper.h"
#include "WorldLayer.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/ControlButton.h"
#include "direct/PrizeMissionManager.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivMessageBoxLayer.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "luckyBag/LuckyBagManager.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"
#include "scenery/KivBeeSpriteLayer.h"
#include "scenery/KivSceneryBeeLayer.h"
#include "scenery/KivSceneryItemLayer.h"
#include "scenery/KivSceneryResetLayer.h"
#include "scenery/SceneryLaterLink.h"
#include "scenery/SceneryManager.h"
#include "shop/ShopUi.h"
#include "sprite/Sprite.h"

namespace {

// Column 0, at the bottom, gets z-order 7 and column 6 gets 7 - 6 = 1, so each column is drawn
// over the one above it.
constexpr int kCellZOrderTop = 7;

// Only raises the save flag, and does nothing without a save file.
void requestSave() {
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
}

std::string countText(int found, int total) {
    return std::to_string(found) + "/" + std::to_string(total);
}

}  // namespace

// Layout names and the fields they fill. The pointers start null and are checked before use. Each
// reward slot needs its own entry here: without one its m_slots element stays null and updateUi()
// skips it.
const std::vector<KivSceneryScene::Member> KivSceneryScene::kMembers = {
    KIV_MEMBER("item_node", m_itemNode),
    KIV_MEMBER("reward_des", m_rewardDes),
    KIV_MEMBER("cur_reward", m_curReward),
    KIV_MEMBER("btn_reset", m_resetBtn),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("btn_buy", m_buyBtn),
    KIV_MEMBER_AT("reward_0", m_slots, 0),
    KIV_MEMBER_AT("reward_1", m_slots, 1),
    KIV_MEMBER_AT("reward_2", m_slots, 2),
    KIV_MEMBER_AT("reward_3", m_slots, 3),
    KIV_MEMBER_AT("reward_4", m_slots, 4),
    KIV_MEMBER_AT("reward_5", m_slots, 5),
};

const std::vector<KivSelector> KivSceneryScene::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_reset", onReset),
    KIV_SELECTOR("on_show_bee", onShowBee),
    KIV_SELECTOR("on_speak", onSpeak),
};

ox::Scene* KivSceneryScene::scene() {
    return scene(currentLevelId());
}

ox::Scene* KivSceneryScene::scene(int levelId) {
    return kiv::sceneWith(layer(levelId));
}

// The 0 goes through the same stage lookup as a real level, so layer() logs it and returns null
// unless a row has that id.
int KivSceneryScene::currentLevelId() {
    const WorldLayer* world = WorldLayer::getInstance();
    return world ? static_cast<int>(world->getLevelInfo().getLevelId()) : 0;
}

// The stage is looked up before the layout is read, so a level without one costs no layout. The
// screen keeps a plain pointer to it; SceneryManager owns the stage and must outlive the screen.
KivSceneryScene* KivSceneryScene::layer(int levelId) {
    SceneryManager* scenery = SceneryManager::getInstance();
    SceneryStageInfo* stage = scenery ? scenery->getSceneryStageInfo(levelId) : nullptr;
    if (!stage) {
        ox::logError("KivSceneryScene: level %d has no scenery stage", levelId);
        return nullptr;
    }
    KivSceneryScene* screen = fromLayout("scenery.kivi");
    if (!screen)
        return nullptr;
    screen->m_stage = stage;
    screen->initialize();
    return screen;
}

void KivSceneryScene::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    // Built once and kept hidden; showResetLayer() shows this same popup again each time.
    m_resetLayer = KivSceneryResetLayer::layer(this, m_stage);
    if (m_resetLayer) {
        m_resetLayer->setVisible(false);
        addChild(m_resetLayer, kPopupZOrder);
    }
    // Drops the flag that SceneryManager::update() raises on a new day: the cells built below
    // already show the re-rolled grid.
    m_stage->setNeedFreshScenery(false);
    if (m_itemNode) {
        for (int column = 0; column < SceneryStageInfo::kColumns; ++column)
            for (int row = 0; row < SceneryStageInfo::kRows; ++row) {
                KivSceneryItemLayer* cell =
                    KivSceneryItemLayer::layer(m_stage, m_stage->getSceneryItemInfo(column, row), this);
                if (!cell)
                    continue;
                cell->setPosition(KivBeeSpriteLayer::cellPoint(column, row));
                m_itemNode->addChild(cell, kCellZOrderTop - column);
                // A plain pointer for lookup. A cell that could not be created stays null here, so
                // users of m_cells and getCell() have to check.
                m_cells[static_cast<size_t>(column)][static_cast<size_t>(row)] = cell;
            }
    }
    updateUi();
    // The order matters: a grid with isSceneryAllMove() set opens the reset popup even if moves
    // are left. Otherwise leftover moves put the bee back on the grid, and without moves the
    // player is offered a bee.
    if (m_stage->isSceneryAllMove())
        showResetLayer();
    else if (m_stage->hasMoveCount())
        showBeeSprite();
    else
        showBeeLayer();
}

KivSceneryItemLayer* KivSceneryScene::getCell(int column, int row) const {
    if (column < 0 || column >= SceneryStageInfo::kColumns || row < 0 || row >= SceneryStageInfo::kRows)
        return nullptr;
    return m_cells[static_cast<size_t>(column)][static_cast<size_t>(row)];
}

ox::Node* KivSceneryScene::getRewardSlot(int slot) const {
    return slot >= 0 && slot < kRewardSlots ? m_slots[static_cast<size_t>(slot)] : nullptr;
}

void KivSceneryScene::updateUi() {
    const SceneryDbInfo& row = m_stage->getSceneryItemDbInfo();
    for (int i = 0; i < kRewardSlots; ++i) {
        ox::Node* slot = m_slots[static_cast<size_t>(i)];
        // Noted even when the layout lacks the slot node, because BeeSpriteMoved() matches rewards
        // by this array and not by the nodes.
        m_slotItems[static_cast<size_t>(i)] = row.items[i];
        if (!slot)
            continue;
        // Item 0 marks an unused slot, which is hidden and keeps its old icon and count.
        slot->setVisible(row.items[i] != 0);
        if (row.items[i] == 0)
            continue;
        kiv::showWhole(slot->getChildByTag(kSlotIconTag),
                       kiv::itemIcon(kiv::itemRow(static_cast<unsigned>(row.items[i]))));
        if (auto* count = dynamic_cast<ox::LabelTTF*>(slot->getChildByTag(kSlotCountTag)))
            count->setString(countText(m_stage->getCurInfoCount(i), row.counts[i]));
    }
    if (m_curReward)
        m_curReward->setString(countText(m_stage->getCurRushReward(), m_stage->getMaxRushReward()));
    if (m_buyBtn)
        m_buyBtn->setVisible(!m_stage->hasMoveCount());
}

// The stage has to reveal first, since the cells redraw from its state; the other way round they
// would show the grid as it was before.
void KivSceneryScene::revealCells() {
    m_stage->showRewards();
    for (auto& column : m_cells)
        for (KivSceneryItemLayer* cell : column)
            if (cell)
                cell->updateUi();
}

// Creates the pad on first use and keeps it for later bees. Only a new pad is placed before the
// choice below; an existing one starts from where it stands.
void KivSceneryScene::showBeeSprite() {
    const int column = m_stage->getBeeColumn();
    const int row = m_stage->getBeeRow();
    if (!m_pad) {
        m_pad = KivBeeSpriteLayer::layer(this, m_stage);
        if (!m_pad || !m_itemNode)
            return;
        m_pad->setPosition(KivBeeSpriteLayer::cellPoint(column, row));
        m_itemNode->addChild(m_pad, kPopupZOrder);
    }
    // Mind the argument order: the isBeeCanMove calls take the row first, while cellPoint() and
    // getCell() take the column first. Both are ints, so a swap compiles unnoticed. A bee that can
    // move and has moves plays its action, and one with no way on around it jumps. In the
    // remaining cases, such as a bee with a way on but no moves, it rests on its cell.
    if (m_stage->isBeeCanMove(row, column) && m_stage->hasMoveCount()) {
        m_pad->playBeeAction();
    } else if (!m_stage->isBeeCanMoveAround(row, column)) {
        m_pad->randomPosition();
    } else {
        m_pad->stopAllActions();
        m_pad->setPosition(KivBeeSpriteLayer::cellPoint(column, row));
        m_pad->updateUi();
    }
}

// Makes a new popup on each call. It answers through onSceneryBeeStarted() when a bee is chosen,
// or onSceneryBeeClosed() when it is closed without one.
void KivSceneryScene::showBeeLayer() {
    if (KivSceneryBeeLayer* popup = KivSceneryBeeLayer::layer(this, m_stage))
        addChild(popup, kPopupZOrder);
}

void KivSceneryScene::showResetLayer() {
    if (m_resetLayer)
        m_resetLayer->show();
}

void KivSceneryScene::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (BGMManager* sounds = BGMManager::getInstance())
        sounds->playSound("sound/sys_close.mp3");
    requestSave();
    leave();
}

void KivSceneryScene::onReset(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // The popup covers the grid; the button only refuses a second tap of the same touch.
    if (m_resetBtn)
        m_resetBtn->setEnabled(false);
    showResetLayer();
    if (m_resetBtn)
        m_resetBtn->setEnabled(true);
}

void KivSceneryScene::onShowBee(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    showBeeLayer();
}

// Steps through texts 0, 1, 2 and back to 0. Once the stage is finished, the fixed index 3
// (kSpeeches) is used and m_speech stays where it was.
void KivSceneryScene::onSpeak(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    int index = kSpeeches;
    if (!m_stage->isAllSceneryFinish()) {
        index = m_speech;
        m_speech = (m_speech + 1) % kSpeeches;
    }
    const std::string key = "scenery_speak_" + std::to_string(index);
    if (m_rewardDes)
        m_rewardDes->setString(TextDb::getText(key.c_str()));
}

void KivSceneryScene::onSceneryBeeStarted() {
    const int column = m_stage->getBeeColumn();
    const int row = m_stage->getBeeRow();
    // With a pad already on the grid the new moves go straight to it; the first bee of this screen
    // goes through showBeeSprite(), which creates it.
    if (m_pad) {
        if (m_stage->isBeeCanMoveAround(row, column)) {
            if (m_stage->isBeeCanMove(row, column))
                m_pad->playBeeAction();
            else
                m_pad->updateUi();
        } else {
            m_pad->randomPosition();
        }
    } else {
        showBeeSprite();
    }
    revealCells();
    updateUi();
    // The return keeps a start on such a grid out of the play counters below.
    if (m_stage->isSceneryAllMove()) {
        showResetLayer();
        return;
    }
    const int levelId = m_stage->getLevelId();
    if (LuckyBagManager* bag = LuckyBagManager::getInstance())
        bag->addSceneryTimes();
    PrizeMissionManager::getInstance()->addSceneryCount();
    SceneryLaterLink::addSceneryCount(levelId);
    std::map<std::string, std::string> values{{"scenery_level_id", std::to_string(static_cast<unsigned>(levelId))}};
    UmengWrapper::event("scenery", &values);
    requestSave();
}

void KivSceneryScene::onSceneryBeeClosed() {
    leave();
}

// Reacts to the bee's arrival: a reward that a slot still needs flies there, and then the cell
// plays its own action whether or not anything flew.
void KivSceneryScene::BeeSpriteMoved() {
    KivSceneryItemLayer* cell = getCell(m_stage->getBeeColumn(), m_stage->getBeeRow());
    if (!cell || !cell->getCell())
        return;
    const SceneryItemInfo& info = *cell->getCell();
    if (info.itemId != 0 && (info.kind == SCENERY_ITEM_REWARD_SHINE || info.kind == SCENERY_ITEM_REWARD)) {
        const SceneryDbInfo& row = m_stage->getSceneryItemDbInfo();
        // The first slot that lists the item and is not yet full wins. If slots 1 and 3 both list
        // it and slot 1 stands at 2/2, the copy flies to slot 3; if both are full, nothing flies.
        for (int i = 0; i < kRewardSlots; ++i)
            if (m_slotItems[static_cast<size_t>(i)] == info.itemId && m_stage->getCurInfoCount(i) < row.counts[i]) {
                flyToSlot(cell, i);
                break;
            }
    }
    cell->playItemAction();
}

// Flies a copy, so the cell's own sprite stays free for the cell's action. Without a sprite, a
// slot node or an icon the flight is left out; the counts do not depend on it.
void KivSceneryScene::flyToSlot(KivSceneryItemLayer* cell, int slot) {
    ox::Sprite* item = cell->getItemSprite();
    ox::Node* slotNode = m_slots[static_cast<size_t>(slot)];
    ox::Node* icon = slotNode ? slotNode->getChildByTag(kSlotIconTag) : nullptr;
    if (!item || !item->getParent() || !icon)
        return;
    ox::Sprite* copy = ox::Sprite::createWithTexture(item->getTexture());
    if (!copy)
        return;
    // The two ends sit under different parents, so both go through world space into this layer's.
    // The sprite's position is relative to its parent, hence the parent converts it, while the
    // target is a point inside the icon, which converts it itself.
    const ox::Vec2 from = convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition()));
    const ox::Size& size = icon->getContentSize();
    const ox::Vec2 to = convertToNodeSpace(icon->convertToWorldSpace(ox::Vec2(size.width * 0.5f, size.height * 0.59f)));
    const float dx = to.x - from.x;
    ox::BezierConfig curve;
    curve.endPosition = to;
    // The control points are absolute and lift the path. From (100, 100) to (300, 500), dx is 200,
    // so they are (160, 200) and (200, 300).
    curve.controlPoint1 = ox::Vec2(from.x + 0.3f * dx, from.y + 100);
    curve.controlPoint2 = ox::Vec2(from.x + 0.5f * dx, from.y + 200);
    copy->setPosition(from);
    addChild(copy, kPopupZOrder);
    // The move takes 0.7 s and the fade 1.4 s, so the copy reaches the icon half faded and
    // vanishes there. The second action removes it after the same 1.4 s; otherwise each reward
    // would leave an invisible sprite behind.
    copy->runAction(ox::Spawn::create(ox::BezierTo::create(kFlySeconds, curve), ox::FadeOut::create(kFlyFadeSeconds)));
    copy->runAction(ox::Sequence::create(ox::DelayTime::create(kFlyFadeSeconds), ox::RemoveSelf::create()));
}

// Decides what follows an eaten cell. The slots are refreshed first because the branch for a stuck
// bee returns early.
void KivSceneryScene::onSceneryItemEvent() {
    updateUi();
    const int column = m_stage->getBeeColumn();
    const int row = m_stage->getBeeRow();
    if (m_stage->hasMoveCount()) {
        // Moves are left but there is no way on around the bee: it jumps elsewhere, or the reset
        // popup opens when isSceneryAllMove() holds. The reveal and the finish message below are
        // skipped in both cases.
        if (!m_stage->isBeeCanMoveAround(row, column)) {
            if (!m_stage->isSceneryAllMove()) {
                if (m_pad)
                    m_pad->randomPosition();
            } else {
                showResetLayer();
            }
            return;
        }
    } else {
        shopui::showTips(m_tipsCtrl, "NoMove");
        showBeeLayer();
    }
    revealCells();
    if (m_pad)
        m_pad->updateUi();
    if (m_stage->isAllSceneryFinish()) {
        const std::string text = TextDb::getText("NoRewards");
        const std::string ok = TextDb::getText("OK");
        if (KivMessageBoxLayer* box = KivMessageBoxLayer::layer(this, text.c_str(), ok.c_str(), ""))
            kiv::addToRunningScene(box, kBoxZOrder);
    }
}

void KivSceneryScene::onSceneryReseted(bool paid) {
    // Only a paid re-roll still has to be done here. For the daily one SceneryManager::update()
    // has already reset the stage, and a second reset would roll the new grid again.
    if (paid)
        m_stage->reSetStageInfo(false);
    // The cell layers are kept and only handed their new contents, so their positions and z-orders
    // stay valid.
    for (int column = 0; column < SceneryStageInfo::kColumns; ++column)
        for (int row = 0; row < SceneryStageInfo::kRows; ++row)
            if (KivSceneryItemLayer* cell = getCell(column, row))
                cell->resetItem(m_stage->getSceneryItemInfo(column, row));
    updateUi();
    if (m_stage->hasMoveCount())
        showBeeSprite();
    else
        showBeeLayer();
    requestSave();
}

void KivSceneryScene::onSceneryClose() {
    requestSave();
    leave();
}

void KivSceneryScene::onMessageBoxOkBtn(KivMessageBoxLayer* box) {
    if (box)
        box->removeFromParent();
    leave();
}

void KivSceneryScene::onMessageBoxCancelBtn(KivMessageBoxLayer* box) {
    if (box)
        box->removeFromParent();
}

// Several buttons and popups can ask to leave. The flag lets the first one through, since a second
// popScene() would also take away the scene underneath.
void KivSceneryScene::leave() {
    if (m_leaving)
        return;
    m_leaving = true;
    SceneryLaterLink::setShowSearchInfoLayer(false);
    ox::Director::getInstance()->popScene();
}
