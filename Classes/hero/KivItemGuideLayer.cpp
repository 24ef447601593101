/*
 * Works out where an item can be had, lists up to four of those sources as rows, and takes the
 * player to the one tapped. The factory stores the item and options, then initialize finds each
 * row's widgets and updateUiInfo adds rows source by source through addRow, so earlier sources
 * take the places first. The row array and its count are the shared state: the add methods write
 * them, onGo and describeRows read them. onGo finds the row by its button and branches on its
 * kind, either changing level or map or putting another popup in the guide's place.
 */
#include "hero/KivItemGuideLayer.h"

#include <vector>

#include "BItemBox.h"
#include "GameConfigDb.h"
#include "GameScene.h"
#include "MapLayer.h"
#include "RoleDb.h"
#include "TextDb.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/MonsterTeamDb.h"
#include "battle/SingleOutManager.h"
#include "battle/TeamUi.h"
#include "bigmap/KivMainGameLayer.h"
#include "controls/ControlButton.h"
#include "descompose/KivDescomposeMainLayer.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/LevelDb.h"
#include "save/SaveFile.h"
#include "scenery/SceneryManager.h"
#include "shop/KivItemQuickBuyLayer.h"
#include "shop/KivShopLayer.h"
#include "sprite/Sprite.h"

namespace {

constexpr ox::Color3B kLockedColor = {166, 166, 166};

const LevelDbInfo* levelRow(unsigned levelId) {
    const LevelDb* levels = LevelDb::getInstance();
    return levels ? levels->loadLevelDbInfo(levelId) : nullptr;
}

// Without a game scene nothing can be entered, so every destination counts as locked.
bool levelUnlocked(unsigned levelId) {
    GameScene* game = GameScene::getInstance();
    return game && game->isLevelUnlocked(levelId);
}

bool isShopItem(unsigned itemId) {
    for (unsigned id : SaveFile::splitUnitValue(GameConfigDb::getStringValue("shopItems").c_str()))
        if (id == itemId)
            return true;
    return false;
}

void popToGame() {
    ox::Director::getInstance()->popToSceneStackLevel(1);
}

}  // namespace

const std::vector<KivItemGuideLayer::Member> KivItemGuideLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("title", m_title),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("guide_0", m_guide0),
    KIV_MEMBER("guide_1", m_guide1),
    KIV_MEMBER("guide_2", m_guide2),
    KIV_MEMBER("guide_3", m_guide3),
};

const std::vector<KivSelector> KivItemGuideLayer::kSelectors = {
    KIV_SELECTOR("on_go", onGo),
    KIV_SELECTOR("on_cancel", onCancel),
};

KivItemGuideLayer* KivItemGuideLayer::layer(unsigned itemId, KivItemGuideLayerEvent* listener, bool offerShop) {
    KivItemGuideLayer* guide = fromLayout("item_guide.kivi");
    if (!guide)
        return nullptr;
    // The item and the shop option must be in place before initialize, since it runs updateUiInfo,
    // which reads both to choose the rows.
    guide->m_itemId = itemId;
    guide->m_listener = listener;
    guide->m_offerShop = offerShop;
    guide->initialize();
    return guide;
}

std::string KivItemGuideLayer::getLevelText(const LevelDbInfo* level) {
    if (!level)
        return std::string();
    std::string text;
    switch (level->levelType) {
        case LevelTypeCommonStory:
            text = TextDb::getText("LevelTypeStory");
            break;
        case LevelTypeChallenge:
            text = TextDb::getText("LevelTypeChallenge");
            break;
        case LevelTypeEliteStory:
            text = TextDb::getText("LevelElite");
            break;
        default:
            break;
    }
    // No separator goes between prefix and title, and any other level type yields the title alone.
    return text + level->title;
}

void KivItemGuideLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    ox::Node* holders[kRowCount] = {m_guide0, m_guide1, m_guide2, m_guide3};
    for (int i = 0; i < kRowCount; ++i) {
        Row& row = m_rows[static_cast<size_t>(i)];
        // Every row starts from defaults, with kind -1 matching no GuideKind. A holder or child
        // the layout lacks leaves its pointer null, which is why go and label are tested before
        // each use.
        row = Row();
        row.holder = holders[i];
        if (row.holder) {
            row.go = dynamic_cast<ox::ControlButton*>(row.holder->getChildByTag(kGoTag));
            row.label = dynamic_cast<ox::LabelTTF*>(row.holder->getChildByTag(kTextTag));
            row.lock = row.holder->getChildByTag(kLockTag);
        }
        // Rows start hidden and addRow shows those it fills, so an item with two sources leaves
        // the last two holders hidden.
        teamui::show(row.holder, false);
    }
    updateUiInfo();
}

void KivItemGuideLayer::setTitle(const char* title) {
    teamui::setText(m_title, title ? title : "");
}

void KivItemGuideLayer::addRow(int kind, unsigned id, unsigned extra, const std::string& text, bool locked) {
    // Sources after the fourth are dropped here, so the loops that call this need not count.
    if (isFull())
        return;
    // The count doubles as the next free index: the first call fills row 0 and raises it to 1, the
    // fourth fills row 3 and makes isFull true.
    Row& row = m_rows[static_cast<size_t>(m_rowCount++)];
    row.kind = kind;
    row.id = id;
    row.extra = extra;
    row.locked = locked;
    teamui::show(row.holder, true);
    teamui::show(row.lock, locked);
    if (row.label) {
        if (!text.empty())
            row.label->setString(text);
        if (locked)
            row.label->setColor(kLockedColor);
    }
}

void KivItemGuideLayer::updateUiInfo() {
    BItemBox* box = BItemBox::getInstance();
    const BItemDbInfo item = box ? box->getItemDbInfo(m_itemId) : BItemDbInfo();
    teamui::showImage(m_icon, item.icon);
    teamui::setText(m_name, item.name);

    // The order of these steps is the priority among the four places. If item 19001 has a price
    // and is on the offered shop's list, the three fixed rows come first and leave one place, so
    // of two levels dropping it only the first gets a row.
    if (m_offerShop && isShopItem(m_itemId))
        addRow(GuideKindDiamondShop, 0, 0, TextDb::getText("BuyInDiamondShop"), false);
    if (item.purchasePrice != 0 || item.diamondPrice != 0)
        addRow(GuideKindQuickBuy, 0, 0, TextDb::getText("GuideQuickBuy"), false);
    if (m_itemId == kSpiritStone)
        addRow(GuideKindExchange, 0, 0, TextDb::getText("GuideLingshiExchange"), false);
    addLevelRows();
    addSingleOutRows();
    addSceneryRows();
    ox::EventLog::emit("hero", "item guide for " + std::to_string(m_itemId) + ": " + describeRows());
}

// A shop row followed by a locked level 12 gives "shop, level 12 (locked)". The comma is added
// only once there is text, so none leads the list.
std::string KivItemGuideLayer::describeRows() const {
    std::string text;
    for (int i = 0; i < m_rowCount; ++i) {
        const Row& row = m_rows[static_cast<size_t>(i)];
        if (!text.empty())
            text += ", ";
        switch (row.kind) {
            case GuideKindLevel:
                text += "level " + std::to_string(row.id);
                break;
            case GuideKindSingleOut:
                text += "duel " + std::to_string(row.id);
                break;
            case GuideKindDiamondShop:
                text += "shop";
                break;
            case GuideKindQuickBuy:
                text += "buy";
                break;
            case GuideKindExchange:
                text += "exchange";
                break;
            default:
                text += "map " + std::to_string(row.id);
                break;
        }
        if (row.locked)
            text += " (locked)";
    }
    return text.empty() ? "no source" : text;
}

void KivItemGuideLayer::addLevelRows() {
    const MonsterTeamDb* teams = MonsterTeamDb::getInstance();
    if (!teams || isFull())
        return;
    std::vector<std::pair<unsigned, unsigned>> levels;
    teams->getAwardItemLevels(m_itemId, levels);
    for (const auto& entry : levels) {
        const LevelDbInfo* level = levelRow(entry.first);
        if (!level)
            continue;
        const bool story = level->levelType == LevelTypeCommonStory || level->levelType == LevelTypeChallenge ||
                           level->levelType == LevelTypeEliteStory;
        // The kind decides how onGo travels: a story level is entered by its level id, any other
        // is reached through the map id kept in extra, here the pair's second value.
        addRow(story ? GuideKindLevel : GuideKindMap, entry.first, entry.second, getLevelText(level),
               !levelUnlocked(entry.first));
    }
}

void KivItemGuideLayer::addSingleOutRows() {
    SingleOutManager* duels = SingleOutManager::getInstance();
    if (!duels || isFull())
        return;
    std::vector<unsigned> npcs;
    duels->getAwardItemNpcs(m_itemId, npcs);
    for (unsigned npcId : npcs) {
        const SingleOutInfo* duel = duels->loadSingleOutInfo(npcId);
        // A duel without info is listed as locked rather than left out. Likewise a character
        // without a role record still gets a row: its text stays empty, and addRow then keeps what
        // the layout put in the label.
        const bool locked = !duel || !levelUnlocked(duel->levelId);
        const RoleDb* roles = RoleDb::getInstance();
        RoleDbInfo role;
        std::string text;
        if (roles && roles->loadRoleDbInfo(npcId, role))
            text = TextDb::getText("SingleOut") + "-" + role.name;
        addRow(GuideKindSingleOut, npcId, 0, text, locked);
    }
}

void KivItemGuideLayer::addSceneryRows() {
    const SceneryManager* scenery = SceneryManager::getInstance();
    if (!scenery || isFull())
        return;
    std::vector<int> levels;
    scenery->getItemInScenery(levels, static_cast<int>(m_itemId));
    for (int levelId : levels) {
        const LevelDbInfo* level = levelRow(static_cast<unsigned>(levelId));
        if (!level)
            continue;
        addRow(GuideKindMap, static_cast<unsigned>(levelId), static_cast<unsigned>(level->mapId),
               TextDb::getText("scenery_text") + "-" + getLevelText(level),
               !levelUnlocked(static_cast<unsigned>(levelId)));
    }
}

void KivItemGuideLayer::onEnter() {
    KivScreen::onEnter();
    // onGo disables the pressed button before leaving, so a guide that comes back on screen would
    // otherwise keep a dead button.
    for (Row& row : m_rows)
        if (row.go)
            row.go->setEnabled(true);
}

void KivItemGuideLayer::toast(const char* key) {
    // The guide's own tips come first, then the running scene's; with neither, the message is
    // dropped.
    KivTipsCtrl* tips = m_tipsCtrl ? m_tipsCtrl : KivTipsCtrl::runningSceneTips();
    if (tips)
        tips->showTips(TextDb::getText(key).c_str());
}

void KivItemGuideLayer::goToMap(Row& row, unsigned mapId, unsigned spawnIndex) {
    // The button goes off before the scene changes, so that a second tap cannot start the trip
    // again.
    if (row.go)
        row.go->setEnabled(false);
    popToGame();
    if (GameScene* game = GameScene::getInstance())
        game->changeMap(mapId, spawnIndex);
}

void KivItemGuideLayer::onGo(ox::Ref* sender, unsigned int /*controlEvent*/) {
    Row* found = nullptr;
    for (int i = 0; i < m_rowCount; ++i)
        if (m_rows[static_cast<size_t>(i)].go == sender)
            found = &m_rows[static_cast<size_t>(i)];
    if (!found)
        return;
    Row& row = *found;
    switch (row.kind) {
        case GuideKindLevel: {
            // The lock is asked again at tap time instead of reading row.locked, so a level
            // unlocked since the guide was filled can be entered even though its row is still
            // grey.
            if (!levelUnlocked(row.id)) {
                toast("TipsLevelLocked");
                return;
            }
            if (row.go)
                row.go->setEnabled(false);
            popToGame();
            if (GameScene* game = GameScene::getInstance())
                game->changeLevel(row.id);
            // Only this destination also takes the hub layer away; trips through goToMap leave it
            // alone.
            if (KivMainGameLayer* hub = KivMainGameLayer::getInstance())
                hub->removeFromParent();
            return;
        }
        case GuideKindSingleOut: {
            SingleOutManager* duels = SingleOutManager::getInstance();
            const SingleOutInfo* duel = duels ? duels->loadSingleOutInfo(row.id) : nullptr;
            if (!duel)
                return;
            const WorldLayer* world = WorldLayer::getInstance();
            const MapLayer* map = world ? world->getCurrentMap() : nullptr;
            // This test precedes the lock test, so a player already on the duel's map is told that
            // even when its level is locked.
            if (map && map->getMapId() == duel->npcMapId) {
                toast("TipsAllReadyInMap");
                return;
            }
            if (!levelUnlocked(duel->levelId)) {
                toast("TipsLevelLocked");
                return;
            }
            goToMap(row, duel->npcMapId, static_cast<unsigned>(duel->npcMapIndex));
            return;
        }
        case GuideKindDiamondShop:
        case GuideKindQuickBuy:
        case GuideKindExchange: {
            if (row.go)
                row.go->setEnabled(false);
            ox::Node* next = nullptr;
            if (row.kind == GuideKindDiamondShop)
                next = KivShopLayer::layer(kShopTab);
            else if (row.kind == GuideKindQuickBuy)
                next = KivItemQuickBuyLayer::layer(m_itemId);
            else
                next = KivDescomposeMainLayer::layer();
            // These popups open over the running scene, so no scene is popped and no lock is
            // checked. The guide then closes itself without telling the listener.
            kiv::addToRunningScene(next, kPopupZOrder);
            removeFromParent();
            return;
        }
        case GuideKindMap:
            if (!levelUnlocked(row.id)) {
                toast("TipsLevelLocked");
                return;
            }
            // For this kind extra holds the map whether the row came from a drop level or a
            // scenery spot. The spawn index is 0, while a duel passes its own npcMapIndex.
            goToMap(row, row.extra, 0);
            return;
        default:
            return;
    }
}

void KivItemGuideLayer::onCancel(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // The listener hears of the cancel before the removal, because leaving the parent may release
    // the guide and its members cannot be relied on afterwards. The pointer is not owned, so a
    // listener must stay valid while the guide is open.
    if (m_listener)
        m_listener->onMeterialGuideLayerCancel();
    removeFromParent();
}
