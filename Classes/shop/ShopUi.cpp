/*
 * Gives the shop's screens null-tolerant helpers for labels, nodes, toasts and purchases, so a
 * setter called for a member the layout lacks does nothing. Text by key passes through showTips to
 * showTipsText, which picks the toast to use.
 */
#include "shop/ShopUi.h"

#include "HeroDataCenter.h"
#include "IAPWrapper.h"
#include "PetManager.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "base/Log.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"
#include "sprite/TextureCache.h"

namespace shopui {

bool petCagesFull() {
    const PetManager* pets = PetManager::getInstance();
    // Without a pet manager the cages count as not full.
    return pets && pets->getCageCount() >= PetManager::kMaxCageCount;
}

void buyProduct(const char* productId) {
    IAPWrapper* store = IAPWrapper::getInstance();
    if (!store) {
        ox::logError("shop: no purchase bridge to buy %s", productId ? productId : "(null)");
        return;
    }
    store->buyProduct(productId);
}

void showNumber(ox::LabelTTF* label, int value) {
    if (label)
        label->setString(SaveFile::format("%d", value));
}

void showText(ox::LabelTTF* label, const std::string& text) {
    if (label)
        label->setString(text);
}

void setShown(ox::Node* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

void showImage(ox::Node* sprite, const char* path) {
    if (!sprite || !path || !*path)
        return;
    // An image that fails to load leaves the sprite's present picture in place.
    if (ox::Texture2D* texture = ox::TextureCache::getInstance()->addImage(path))
        kiv::showWhole(sprite, texture);
}

void showTipsText(KivTipsCtrl* tips, const std::string& text) {
    // The running scene may have no toast either, in which case the text is dropped.
    if (!tips)
        tips = KivTipsCtrl::runningSceneTips();
    if (tips)
        tips->showTips(text.c_str());
}

void showTips(KivTipsCtrl* tips, const char* key) {
    showTipsText(tips, TextDb::getText(key));
}

void addPlayerKeys(std::map<std::string, std::string>& values) {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    const StoryManager* story = StoryManager::getInstance();
    // Both keys are written even without their managers, with 0 as the value, and replace values
    // already in the map.
    values["level"] = SaveFile::format("%d", hero ? hero->getRoleInfo().getLevel() : 0);
    values["storyId"] = SaveFile::format("%d", story ? static_cast<int>(story->getDbInfo().id) : 0);
}

}  // namespace shopui
