/*
 * Runs the save slot screen, where a slot can be entered, restored, erased or passed to the cloud
 * dialogs. Setup caches the slots' nodes by tag and loads the stored rows into m_slotItems, which
 * both the labels and the digest check read. A tap stores m_selectedSlot, and the later steps
 * (entering, restoring, erasing) act on that index. After the files change on disk,
 * reloadSlotItems() has to run before updateUi() or checkMd5(), or they work from old rows.
 */
#include "kiv/KivSaveScene.h"

#include <cctype>

#include "BGMManager.h"
#include "GameScene.h"
#include "Helper.h"
#include "Md5.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "controls/ControlButton.h"
#include "controls/EditBox.h"
#include "kiv/KivCloudStorageLayer.h"
#include "kiv/KivGameNoticeLayer.h"
#include "kiv/KivMainScene.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"
#include "save/SaveFileDb.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

const char* const kOpenSound = "sound/sys_open.mp3";
const char* const kCloseSound = "sound/sys_close.mp3";

// Tags inside a slot layer.
constexpr int kOpenBtnHolderTag = 1;
// A tag is looked up among one parent's children, so values may repeat: 0 names the open button in
// its holder, the game time in the info node and the erase button in its holder.
constexpr int kOpenBtnTag = 0;
constexpr int kInfoTag = 3;
constexpr int kEmptyTag = 4;
constexpr int kGameTimeTag = 0;
constexpr int kMapNameTag = 1;
constexpr int kHeroLevelTag = 2;
constexpr int kCoinTag = 3;
constexpr int kDiamondTag = 4;
constexpr int kEraseBtnHolderTag = 5;
constexpr int kEraseBtnTag = 0;

constexpr float kEditBoxInset = 8;
constexpr float kEditBoxHeight = 30;
constexpr float kEditBoxFontSize = 30;
// Above the slots and the erase panel.
constexpr int kDialogZOrder = 10;

// The child of `node` by the tags, each one level further down; null when one is missing.
ox::Node* childByTags(ox::Node* node, std::initializer_list<int> tags) {
    // From the info node, {5, 0} goes to the holder tagged 5 and then to its child tagged 0. A
    // null start gives null.
    for (int tag : tags) {
        if (!node)
            return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

// A missing node and a node of another class both give null and a log line, so callers have to
// test the result.
template <class T>
T* typedChild(ox::Node* node, std::initializer_list<int> tags, int slot, const char* what) {
    auto* found = dynamic_cast<T*>(childByTags(node, tags));
    if (!found)
        ox::logError("KivSaveScene: slot %d has no %s", slot, what);
    return found;
}

// Rows are stored under a transformed name, not the plain one. Each name is transformed once and
// then served from the cache; the returned reference stays valid because adding to a std::map does
// not move its entries.
const std::string& keyOf(const char* name) {
    static std::map<std::string, std::string> cache;
    auto found = cache.find(name);
    if (found == cache.end())
        found = cache.emplace(name, Helper::keyChangeMd5(name)).first;
    return found->second;
}

// The pointer belongs to the entry in `items` and must not be kept past a reload or erase of that
// slot. Null means the row is absent.
const char* storedValue(const KivSaveScene::Items& items, const char* name) {
    auto found = items.find(keyOf(name));
    return found == items.end() ? nullptr : found->second.c_str();
}

void setLabel(ox::LabelTTF* label, const std::string& text) {
    if (label)
        label->setString(text);
}

std::string lowerCase(std::string text) {
    // The cast to unsigned char is needed because tolower() is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII text.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

const std::vector<KivSaveScene::Member> KivSaveScene::kMembers = {
    KIV_MEMBER("archive_0", m_archive0),
    KIV_MEMBER("archive_1", m_archive1),
    KIV_MEMBER("archive_2", m_archive2),
    KIV_MEMBER("erase_verify_layer", m_eraseVerifyLayer),
    KIV_MEMBER("layer_cloud_storage", m_layerCloudStorage),
    KIV_MEMBER("save_to_cloud", m_saveToCloud),
    KIV_MEMBER("load_from_cloud", m_loadFromCloud),
};

const std::vector<KivSelector> KivSaveScene::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_archive_item", onArchiveItem),
    KIV_SELECTOR("on_delete", onDelete),
    KIV_SELECTOR("on_erase_ok", onEraseOk),
    KIV_SELECTOR("on_erase_cancel", onEraseCancel),
    KIV_SELECTOR("on_save_to_cloud", onSaveToCloud),
    KIV_SELECTOR("on_load_from_cloud", onLoadFromCloud),
};

ox::Scene* KivSaveScene::scene() {
    KivSaveScene* slots = fromLayout("save.kivi");
    if (!slots) {
        ox::logError("KivSaveScene: save.kivi gave no slot list");
        return nullptr;
    }
    // Runs after the layout has been read, since it works on the members bound there.
    slots->initialize();
    return kiv::sceneWith(slots);
}

void KivSaveScene::initialize() {
    if (m_layerCloudStorage)
        m_layerCloudStorage->setVisible(false);
    if (m_eraseVerifyLayer)
        m_eraseVerifyLayer->setVisible(false);
    // The layers must be in m_slots before findSlotNodes() searches them.
    m_slots[0].layer = m_archive0;
    m_slots[1].layer = m_archive1;
    m_slots[2].layer = m_archive2;
    for (int slot = 0; slot < kSlotCount; ++slot)
        findSlotNodes(slot);
    createEraseEditBox();
    // The rows must be loaded before updateUi(), which indexes them with at() for all three slots
    // and would throw on a missing one.
    reloadSlotItems();
    updateUi();
    if (Helper::isNoticeSwitchOn())
        openGameNoticeLayer();
}

void KivSaveScene::findSlotNodes(int slot) {
    SlotNodes& nodes = m_slots[static_cast<size_t>(slot)];
    // A slot without its layer keeps null nodes, which the later code tests for.
    if (!nodes.layer)
        return;
    nodes.openBtn =
        typedChild<ox::ControlButton>(nodes.layer, {kOpenBtnHolderTag, kOpenBtnTag}, slot, "open button");
    nodes.info = typedChild<ox::Node>(nodes.layer, {kInfoTag}, slot, "info node");
    nodes.empty = typedChild<ox::Node>(nodes.layer, {kEmptyTag}, slot, "empty node");
    // The labels and the erase button are looked up below the info node, so hiding that node on an
    // empty slot also removes the way to erase it.
    nodes.gameTime = typedChild<ox::LabelTTF>(nodes.info, {kGameTimeTag}, slot, "game time label");
    nodes.mapName = typedChild<ox::LabelTTF>(nodes.info, {kMapNameTag}, slot, "map name label");
    nodes.heroLevel = typedChild<ox::LabelTTF>(nodes.info, {kHeroLevelTag}, slot, "hero level label");
    nodes.coin = typedChild<ox::LabelTTF>(nodes.info, {kCoinTag}, slot, "coin label");
    nodes.diamond = typedChild<ox::LabelTTF>(nodes.info, {kDiamondTag}, slot, "diamond label");
    nodes.eraseBtn =
        typedChild<ox::ControlButton>(nodes.info, {kEraseBtnHolderTag, kEraseBtnTag}, slot, "erase button");
}

void KivSaveScene::createEraseEditBox() {
    ox::Node* container = childByTags(m_eraseVerifyLayer, {0, 0, 0});
    if (!container) {
        ox::logError("KivSaveScene: the erase layer has no text box place (tags 0, 0, 0)");
        return;
    }
    const ox::Size size = container->getContentSize();
    // The box is centred in its container and a little narrower: a container 200 wide gives a box
    // of 192 by 30 at x = 100.
    m_eraseEditBox = ox::EditBox::create(ox::Size(size.width - kEditBoxInset, kEditBoxHeight), nullptr);
    if (!m_eraseEditBox)
        return;
    m_eraseEditBox->setFontSize(kEditBoxFontSize);
    m_eraseEditBox->setFontColor(ox::Color3B(255, 0, 0));
    m_eraseEditBox->setAnchorPoint(ox::Vec2(0.5f, 0.5f));
    m_eraseEditBox->setPosition(ox::Vec2(size.width / 2, size.height / 2));
    m_eraseEditBox->setText("");
    // So the runner and the host can find the box to tap it.
    m_eraseEditBox->setName("erase_edit_box");
    container->addChild(m_eraseEditBox);
}

void KivSaveScene::reloadSlotItems() {
    // Creates a missing slot file with its empty table.
    SaveFileDb::loadSaveFilesDbInfo(m_slotItems);
}

void KivSaveScene::updateUi() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotNodes& nodes = m_slots[static_cast<size_t>(slot)];
        const Items& items = m_slotItems.at(static_cast<size_t>(slot));
        // The digest row alone decides whether a slot counts as saved; other rows without it still
        // show the empty node.
        const bool saved = items.count(keyOf("md5")) != 0;
        if (nodes.info)
            nodes.info->setVisible(saved);
        if (nodes.empty)
            nodes.empty->setVisible(!saved);
        // The labels may keep old text here, but they sit under the info node that was just
        // hidden.
        if (!saved)
            continue;
        // Nothing writes "MapName" yet, so that label stays empty.
        setLabel(nodes.mapName, Helper::getStringItem(storedValue(items, "MapName")));
        setLabel(nodes.gameTime, Helper::getStringItem(storedValue(items, "GameTime")));
        setLabel(nodes.heroLevel,
                 formatTextString("%u", Helper::getUintItem(storedValue(items, "HeroLevel"))));
        setLabel(nodes.coin, formatTextString("%u", Helper::getUintItem(storedValue(items, "Coin"))));
        setLabel(nodes.diamond, formatTextString("%u", Helper::getUintItem(storedValue(items, "Diamond"))));
    }
}

// One handler serves the three open buttons, so the slot is found by comparing the sender with the
// cached ones. Testing the sender for null keeps it from matching a slot whose button was not
// found.
void KivSaveScene::onArchiveItem(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    int slot = -1;
    for (int n = 0; n < kSlotCount; ++n)
        if (sender && sender == m_slots[static_cast<size_t>(n)].openBtn)
            slot = n;
    if (slot < 0)
        return;
    m_selectedSlot = slot;
    if (BGMManager* bgm = BGMManager::getInstance()) {
        bgm->playSound(kOpenSound);
        bgm->stopBackgroundMusic();
    }
    // The file test comes first and the digest is compared only when it passes. If either fails
    // the slot is not entered and the reload dialog is offered.
    if (checkSaveFile() && checkMd5())
        enterSlot();
    else
        showReloadDialog(true);
}

bool KivSaveScene::checkSaveFile() const {
    if (m_selectedSlot < 0 || m_selectedSlot >= kSlotCount)
        return false;
    // A real read: SQLite opens any file without complaint and only a query tells a database from the rest.
    return SaveFileDb::checkSaveFileDb(m_selectedSlot) != SaveFileDb::SlotState::Broken;
}

// Compares the digest of the loaded rows with the one stored beside them. It judges the rows held
// in memory, so a file changed since the last reload is not noticed here.
bool KivSaveScene::checkMd5() const {
    if (m_selectedSlot < 0 || m_selectedSlot >= kSlotCount)
        return false;
    const Items& items = m_slotItems.at(static_cast<size_t>(m_selectedSlot));
    const std::string digest = SaveFile::getValuesMd5(items);
    const char* stored = storedValue(items, "md5");
    if (stored)
        return digest == stored;
    // Without a digest row only a slot that holds nothing yet passes.
    static const std::string kEmptyDigest = Md5::hex("");
    return digest == kEmptyDigest;
}

void KivSaveScene::enterSlot() {
    ox::Scene* game = GameScene::scene(m_selectedSlot);
    // Without a game scene the player stays on the slot list.
    if (!game)
        return;
    ox::EventLog::emit("game", "enter slot " + std::to_string(m_selectedSlot));
    ox::Director::getInstance()->replaceScene(game);
}

void KivSaveScene::showReloadDialog(bool needReload) {
    KivSaveReloadLayer* dialog = KivSaveReloadLayer::layer(this);
    if (!dialog)
        return;
    // True on the first offer after a failed check, false once a restore has been tried and
    // failed.
    dialog->setNeedReload(needReload);
    addChild(dialog, kDialogZOrder);
}

// Replaces the selected slot's file with its back-up and repeats the checks made on the tap.
void KivSaveScene::onSaveReloadEvent() {
    if (m_selectedSlot < 0 || m_selectedSlot >= kSlotCount)
        return;
    Helper::copySaveFile(SaveFile::getBackupFilePath(m_selectedSlot),
                         SaveFile::getSlotFilePath(m_selectedSlot));
    // Without this reload checkMd5() would judge the rows of the file that was just replaced.
    reloadSlotItems();
    updateUi();
    if (checkSaveFile() && checkMd5()) {
        enterSlot();
        return;
    }
    ox::logError("KivSaveScene: slot %d could not be restored from its back-up", m_selectedSlot);
    showReloadDialog(false);
}

// Only remembers the slot and opens the confirmation panel; the erase itself waits for
// onEraseOk().
void KivSaveScene::onDelete(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    int slot = -1;
    for (int n = 0; n < kSlotCount; ++n)
        if (sender && sender == m_slots[static_cast<size_t>(n)].eraseBtn)
            slot = n;
    if (slot < 0)
        return;
    m_selectedSlot = slot;
    if (m_eraseVerifyLayer)
        m_eraseVerifyLayer->setVisible(true);
}

void KivSaveScene::onEraseCancel(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (m_eraseVerifyLayer)
        m_eraseVerifyLayer->setVisible(false);
}

void KivSaveScene::onEraseOk(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The typed text is lowered before it is compared with the erase word. A wrong word or a
    // missing box leaves the panel open and the slot untouched.
    if (!m_eraseEditBox || lowerCase(m_eraseEditBox->getText()) != kEraseWord)
        return;
    if (m_selectedSlot < 0 || m_selectedSlot >= kSlotCount)
        return;
    // Cleared so that the word has to be typed again for another erase.
    m_eraseEditBox->setText("");
    resetDb(m_selectedSlot);
    // No reload is needed first, because resetDb() hands the slot's own entry in m_slotItems to
    // the erase.
    updateUi();
    if (m_eraseVerifyLayer)
        m_eraseVerifyLayer->setVisible(false);
}

void KivSaveScene::resetDb(int slot) {
    // The size is tested as well as the slot range, because operator[] below does no checking of
    // its own.
    if (slot < 0 || slot >= kSlotCount || static_cast<size_t>(slot) >= m_slotItems.size())
        return;
    // A failed erase leaves the file and the map as they were, so the slot still shows what it holds.
    if (SaveFileDb::resetSaveFileDb(slot, m_slotItems[static_cast<size_t>(slot)]))
        ox::EventLog::emit("game", "erase slot " + std::to_string(slot));
}

void KivSaveScene::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (BGMManager* bgm = BGMManager::getInstance())
        bgm->playSound(kCloseSound);
    // The slot list stays on screen when the title scene cannot be built.
    if (ox::Scene* title = KivMainScene::scene())
        ox::Director::getInstance()->replaceScene(title);
}

void KivSaveScene::onSaveToCloud(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    openCloudStorageLayer(CLOUD_STORAGE_BACKUP);
}

void KivSaveScene::onLoadFromCloud(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    openCloudStorageLayer(CLOUD_STORAGE_RESTORE);
}

// Reads the slot files again, so that the labels and the next digest check use their current rows.
void KivSaveScene::onKivCloudStorageLayerStart() {
    reloadSlotItems();
    updateUi();
}

// Both cloud buttons end here and differ only in the mode. The dialog goes onto the running scene,
// whereas the reload dialog and the notice are children of this layer.
void KivSaveScene::openCloudStorageLayer(CloudStorageType mode) {
    if (KivCloudStorageLayer* cloud = KivCloudStorageLayer::layer(this, mode))
        kiv::addToRunningScene(cloud, kDialogZOrder);
}

void KivSaveScene::openGameNoticeLayer() {
    // A notice whose layout cannot be loaded is skipped, and the slot list works without it.
    if (KivGameNoticeLayer* notice = KivGameNoticeLayer::layer())
        addChild(notice, kDialogZOrder);
}
