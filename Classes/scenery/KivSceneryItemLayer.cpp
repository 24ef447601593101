/*
 * Draws one grid cell from its record and grants what the cell holds when the bee eats it. The
 * record's kind decides which pictures show, and playItemAction turns the record into an eaten
 * floor before redrawing. A coin has to go on rising through that redraw, so m_collecting makes
 * updateUi leave the item sprite alone until coinCollected or resetItem clears it.
 */
#include "scenery/KivSceneryItemLayer.h"

#include "BItemBox.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "kiv/KivItemRows.h"
#include "scenery/SceneryEvents.h"
#include "scenery/SceneryStageInfo.h"
#include "sprite/Sprite.h"

namespace {

void setShown(ox::Node* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

}  // namespace

const std::vector<KivSceneryItemLayer::Member> KivSceneryItemLayer::kMembers = {
    KIV_MEMBER("root", m_root),   KIV_MEMBER("floor", m_floor),   KIV_MEMBER("stone", m_stone),
    KIV_MEMBER("cloud", m_cloud), KIV_MEMBER("blinks", m_blinks), KIV_MEMBER("item", m_item),
};

const std::vector<KivSelector> KivSceneryItemLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_start", onStart),
};

KivSceneryItemLayer* KivSceneryItemLayer::layer(SceneryStageInfo* stage, SceneryItemInfo* cell,
                                                SceneryItemEvent* listener) {
    KivSceneryItemLayer* item = fromLayout("scenery_item.kivi");
    if (!item)
        return nullptr;
    item->m_stage = stage;
    item->m_listener = listener;
    item->resetItem(cell);
    return item;
}

void KivSceneryItemLayer::showItemIcon() {
    if (!m_item || !m_cell)
        return;
    // A coin's picture comes from a fixed item id, whatever the record's itemId says.
    const unsigned id = m_cell->kind == SCENERY_ITEM_COIN ? kCoinItemId : static_cast<unsigned>(m_cell->itemId);
    kiv::showWhole(m_item, kiv::itemIcon(kiv::itemRow(id)));
}

void KivSceneryItemLayer::updateUi() {
    // Everything is hidden first, so nothing of an earlier kind remains, and a layer without a
    // cell shows none of these pictures.
    setShown(m_floor, false);
    setShown(m_stone, false);
    setShown(m_cloud, false);
    setShown(m_blinks, false);
    if (!m_cell)
        return;
    switch (m_cell->kind) {
        case SCENERY_ITEM_EMPTY:
            setShown(m_floor, true);
            break;
        case SCENERY_ITEM_STONE:
            setShown(m_stone, true);
            break;
        case SCENERY_ITEM_COIN:
            setShown(m_cloud, true);
            showItemIcon();
            break;
        case SCENERY_ITEM_REWARD_SHINE:
            setShown(m_blinks, true);
            // The shining reward adds only the sparkle; its cloud and icon come from the plain
            // reward's case.
            [[fallthrough]];
        case SCENERY_ITEM_REWARD:
            setShown(m_cloud, true);
            showItemIcon();
            break;
    }
    // Without this test the redraw after eating a coin would stop the rise, and with it the
    // callback that ends the collecting.
    if (m_collecting || !m_item)
        return;
    // Stops the earlier blink, so repeated redraws do not stack several on one sprite.
    m_item->stopAllActions();
    if (m_cell->shown) {
        m_item->setVisible(true);
        // A stopped blink can leave the opacity anywhere between 0 and 255.
        m_item->setOpacity(255);
        m_item->runAction(ox::RepeatForever::create(
            ox::Sequence::create(ox::FadeOut::create(kBlinkSeconds), ox::FadeIn::create(kBlinkSeconds))));
    } else {
        m_item->setVisible(false);
    }
}

void KivSceneryItemLayer::resetItem(SceneryItemInfo* cell) {
    m_cell = cell;
    m_collecting = false;
    if (m_item) {
        // Stopping a rise also drops its coinCollected call, so the flag, the position and the
        // visibility are all restored here instead.
        m_item->stopAllActions();
        if (m_root) {
            const ox::Size& size = m_root->getContentSize();
            m_item->setPosition(ox::Vec2(size.width / 2, size.height / 2));
        }
        m_item->setOpacity(255);
        m_item->setVisible(false);
    }
    updateUi();
}

void KivSceneryItemLayer::playItemAction() {
    if (!m_cell)
        return;
    // Must be set before the updateUi call below; the branches without a rise clear it again.
    m_collecting = true;
    BItemBox* items = BItemBox::getInstance();
    if (m_cell->kind == SCENERY_ITEM_COIN) {
        if (m_item) {
            m_item->stopAllActions();
            m_item->setVisible(true);
            m_item->setOpacity(255);
            // MoveBy leaves the sprite 50 above its place, which is why coinCollected puts it back
            // in the middle.
            m_item->runAction(ox::Sequence::create(ox::MoveBy::create(kCoinRiseSeconds, ox::Vec2(0, kCoinRise)),
                                                   ox::CallFunc::create(this, &KivSceneryItemLayer::coinCollected)));
        } else {
            // With no sprite there is no action to call coinCollected, so the flag would stay set.
            m_collecting = false;
        }
        // The coins are added at once, not when the rise ends, so a reset that cuts the animation
        // short loses none.
        if (items)
            items->addCoin(kCoins, ADD_COIN_SCENERY);
    } else if (m_cell->kind == SCENERY_ITEM_REWARD_SHINE || m_cell->kind == SCENERY_ITEM_REWARD) {
        if (m_item) {
            m_item->stopAllActions();
            m_item->setVisible(false);
        }
        m_collecting = false;
        // Id 0 means there is no item: nothing is added or counted, but the cell still becomes a
        // floor.
        if (m_cell->itemId != 0) {
            if (items)
                items->addItem(static_cast<unsigned>(m_cell->itemId), 1, true);
            if (m_stage) {
                m_stage->addFindRewardsCount(m_cell->itemId);
                m_stage->minusCurRushReward();
            }
        }
        // Cleared only now, because the item box and the stage's find count both need the id.
        m_cell->itemId = 0;
    } else {
        // An empty cell or a stone grants nothing, yet it ends as a floor and the listener is
        // told.
        m_collecting = false;
    }
    m_cell->kind = SCENERY_ITEM_EMPTY;
    m_cell->shown = false;
    updateUi();
    // The record is already an empty floor here, though a coin may still be rising; isCollecting
    // tells the two apart.
    if (m_listener)
        m_listener->onSceneryItemEvent();
}

void KivSceneryItemLayer::coinCollected() {
    if (m_item) {
        m_item->setVisible(false);
        if (m_root) {
            const ox::Size& size = m_root->getContentSize();
            m_item->setPosition(ox::Vec2(size.width / 2, size.height / 2));
        }
    }
    m_collecting = false;
}

void KivSceneryItemLayer::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    removeFromParent();
}

void KivSceneryItemLayer::onStart(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {}
