/*
 * Turns the shop configuration and the scenery rewards into a scrolling list of places to get
 * jewels, and takes the player to the one pressed. initialize() has to create the scroll view
 * before it calls updateUi(), which builds nothing without one. updateUi() records each row it
 * adds in m_entries, and onGo() searches the same vector for the pressed button to learn its
 * target. The vector must therefore match the rows in the container.
 */
#include "Pet/KivJewelGuideLayer.h"

#include <string>

#include "BItemBox.h"
#include "BItemDb.h"
#include "GameConfigDb.h"
#include "GameScene.h"
#include "Helper.h"
#include "TextDb.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivScrollButton.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/LevelDb.h"
#include "save/SaveFile.h"
#include "scenery/SceneryManager.h"
#include "shop/KivShopLayer.h"

const std::vector<KivJewelGuideLayer::Member> KivJewelGuideLayer::kMembers = {
    KIV_MEMBER("content", m_content),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("mask_btn", m_maskBtn),
    KIV_MEMBER("small_mask_btn", m_smallMaskBtn),
};

const std::vector<KivSelector> KivJewelGuideLayer::kSelectors = {
    KIV_SELECTOR("on_cancel", onCancel),
};

KivJewelGuideLayer* KivJewelGuideLayer::layer() {
    KivJewelGuideLayer* guide = fromLayout("jewel_guide.kivi");
    if (guide)
        guide->initialize();
    return guide;
}

void KivJewelGuideLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    if (m_content && !m_scrollView) {
        m_scrollView = ox::ScrollView::create(m_content->getContentSize());
        m_scrollView->setDirection(ox::ScrollViewDirection::Vertical);
        m_scrollView->setTag(KivScrollButton::kScrollAreaTag);
        m_content->addChild(m_scrollView);
    }
    updateUi();
}

bool KivJewelGuideLayer::canJewelBuyFromShop() {
    // The setting holds several item ids in one string; the first jewel among them settles the
    // answer.
    for (unsigned id : SaveFile::splitUnitValue(GameConfigDb::getStringValue("shopItems").c_str()))
        if (BItemBox::getItemTypeById(id) == BITEM_TYPE_JEWEL)
            return true;
    return false;
}

void KivJewelGuideLayer::updateUi() {
    // The old rows leave the container before their pointers are dropped; clearing the vector
    // alone would leave them on screen beneath the new ones.
    for (const Entry& entry : m_entries)
        if (entry.node)
            entry.node->removeFromParent();
    m_entries.clear();
    if (!m_scrollView)
        return;

    std::vector<Entry> entries;
    if (canJewelBuyFromShop()) {
        Entry shop;
        shop.type = ENTRY_DIAMOND_SHOP;
        entries.push_back(shop);
    }
    std::vector<int> levels;
    if (const SceneryManager* scenery = SceneryManager::getInstance())
        scenery->getContainJewelLevels(levels);
    for (int level : levels) {
        Entry entry;
        entry.type = ENTRY_LEVEL;
        entry.levelId = static_cast<unsigned>(level);
        entries.push_back(entry);
    }

    const float width = m_content->getContentSize().width;
    // The height is needed before any row is placed, because rows are positioned down from the top
    // of the content.
    const float height = kEntryHeight * static_cast<float>(entries.size());
    m_scrollView->setContentSize(ox::Size(width, height));
    const std::string sceneryText = TextDb::getText("scenery_text");
    const LevelDb* levelDb = LevelDb::getInstance();
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        entry.node = m_entryLayout.build();
        // A row that cannot be built ends the list; the rows added before it stay usable.
        if (!entry.node)
            break;
        entry.go = dynamic_cast<ox::ControlButton*>(entry.node->getChildByTag(kGoTag));
        entry.text = dynamic_cast<ox::LabelTTF*>(entry.node->getChildByTag(kTextTag));
        if (entry.type == ENTRY_DIAMOND_SHOP) {
            teamui::setText(entry.text, TextDb::getText("BuyInDiamondShop"));
        } else {
            const LevelDbInfo* row = levelDb ? levelDb->loadLevelDbInfo(entry.levelId) : nullptr;
            // A level without a database row gets an empty title, so its text ends after the dash.
            teamui::setText(entry.text, formatTextString("%s-%s", sceneryText.c_str(), row ? row->title : ""));
        }
        if (entry.go) {
            entry.go->setName("jewel_guide_go_" + std::to_string(i));
            entry.go->addTargetWithActionForControlEvents(this, &KivJewelGuideLayer::onGo,
                                                          ox::ControlEvent::TouchUpInside);
        }
        // With three entries the height is 198, and the rows sit at y 168, 102 and 36, the first
        // entry highest.
        entry.node->setPosition(width * 0.5f, height - kFirstEntryTop - static_cast<float>(i) * kEntryHeight);
        m_scrollView->getContainer()->addChild(entry.node);
        m_entries.push_back(entry);
    }
    // The lowest offset brings the upper end of the content into view, where the first entry is.
    m_scrollView->setContentOffset(m_scrollView->minContainerOffset());
}

void KivJewelGuideLayer::onGo(ox::Ref* sender, unsigned int) {
    const Entry* chosen = nullptr;
    // Entries without a button are passed over, so a null sender cannot match one of them.
    for (const Entry& entry : m_entries)
        if (entry.go && entry.go == sender)
            chosen = &entry;
    if (!chosen)
        return;
    if (chosen->type == ENTRY_DIAMOND_SHOP) {
        kiv::addToRunningScene(KivShopLayer::layer(kShopItemsTab), kShopZOrder);
        // Removal can free this popup together with the entry that chosen points to, so nothing
        // may touch either afterwards.
        removeFromParent();
        return;
    }
    GameScene* game = GameScene::getInstance();
    // A missing game scene is treated like a locked level: the toast shows and the popup stays
    // open.
    if (!game || !game->isLevelUnlocked(chosen->levelId)) {
        if (m_tipsCtrl)
            m_tipsCtrl->showTips(TextDb::getText("TipsLevelLocked").c_str());
        return;
    }
    const LevelDb* levelDb = LevelDb::getInstance();
    // The map is looked up before the scene stack is unwound, since unwinding can destroy this
    // popup and its entries. After that only the locals game and mapId are used.
    const int mapId = levelDb ? levelDb->getMapIdByLevelId(chosen->levelId) : 0;
    ox::EventLog::emit("jewel", "guide to level " + std::to_string(chosen->levelId) + ", map " +
                                    std::to_string(mapId));
    ox::Director::getInstance()->popToSceneStackLevel(1);
    game->changeMap(static_cast<unsigned>(mapId), 0);
}

void KivJewelGuideLayer::onCancel(ox::Ref*, unsigned int) {
    removeFromParent();
}
