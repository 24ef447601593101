/*
 * Gives guide screens their common row handling: finding a row's parts by tag, testing a feature
 * lock, explaining a closed one and opening the lucky bag.
 */
#include "Pet/PetGuideRows.h"

#include "LockUiManager.h"
#include "base/Director.h"
#include "battle/TeamUi.h"
#include "kiv/KivTipsCtrl.h"
#include "luckyBag/KivLuckyBagScene.h"
#include "scene/Scene.h"

namespace petguide {

GuideRow bindRow(ox::Node* row) {
    GuideRow parts;
    parts.row = row;
    parts.go = teamui::child(row, kGoTag);
    parts.openView = teamui::child(row, kOpenViewTag);
    parts.lockedView = teamui::child(row, kLockedViewTag);
    return parts;
}

bool isUnlocked(const char* lock) {
    const LockUiManager* locks = LockUiManager::getInstance();
    // A null name counts as closed, just like missing lock rules.
    return lock && locks && locks->isUiUnlocked(lock);
}

void showUnlockTip(KivTipsCtrl* tips, const char* lock) {
    const LockUiManager* locks = LockUiManager::getInstance();
    // Without the lock rules the toast is still requested, with an empty text.
    if (tips && lock)
        tips->showTips(locks ? locks->getUnlockString(lock).c_str() : "");
}

void pushLuckyBag() {
    if (ox::Scene* bag = KivLuckyBagScene::scene())
        ox::Director::getInstance()->pushScene(bag);
}

}  // namespace petguide
