/*
 * Checks a stone total against the day's allowance, asks for confirmation and pays the stones out,
 * holding no state of its own. A page passes in its own total: showAllowance draws it,
 * askToDecompose puts up a box that answers to the page as listener, and the page's OK handler
 * then calls grantStones. The running count lives in DescomposeManager, which grantStones raises
 * and the other functions read.
 */
#include "descompose/DescomposeUi.h"

#include <string>

#include "BItemBox.h"
#include "Helper.h"
#include "Pet/PetUi.h"
#include "TextDb.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "descompose/DescomposeManager.h"
#include "kiv/KivGetItemsCtrl.h"
#include "kiv/KivMessageBoxLayer.h"
#include "kiv/KivTipsCtrl.h"

namespace descompose {

// Without a manager the allowance counts as 0, so a positive selection comes out negative and is
// refused. With 160 stones used today 8 are left: selecting 8 gives 0 and passes, selecting 10
// gives -2.
int allowanceLeftAfter(int selectedStones) {
    const DescomposeManager* manager = DescomposeManager::getInstance();
    return (manager ? manager->getCurDescomposeCount() : 0) - selectedStones;
}

void showAllowance(ox::Node* nodeIng, ox::Node* nodeComplete, ox::Node* count, ox::Node* countDay,
                   ox::Node* timeRun, int selectedStones) {
    // Both nodes are hidden first so that neither stays up when there is no manager.
    teamui::show(nodeIng, false);
    teamui::show(nodeComplete, false);
    const DescomposeManager* manager = DescomposeManager::getInstance();
    if (!manager)
        return;
    if (manager->isDescomposeComplete()) {
        teamui::show(nodeIng, true);
        teamui::setText(count, std::to_string(selectedStones));
        teamui::setText(countDay, "(" + std::to_string(manager->getCurDescomposeCount()) + "/" +
                                      std::to_string(DescomposeManager::kDailyStones) + ")");
    } else {
        teamui::show(nodeComplete, true);
        const int seconds = manager->getFreshTime();
        // Clamped before the cast, since a negative int would turn into a huge unsigned.
        teamui::setText(timeRun, Helper::SceneryTimeFormat(seconds > 0 ? static_cast<unsigned>(seconds) : 0));
    }
}

bool askToDecompose(ox::Node* host, KivMessageLayerEvent* listener, KivTipsCtrl* tips, int selectedStones,
                    const char* sureKey, const char* warningKey) {
    if (selectedStones <= 0)
        return false;
    if (allowanceLeftAfter(selectedStones) < 0) {
        if (!tips)
            tips = KivTipsCtrl::runningSceneTips();
        if (tips)
            tips->showTips(TextDb::getText("descompose_complete").c_str());
        ox::EventLog::emit("pets", "decomposition of " + std::to_string(selectedStones) +
                                       " stones refused, " + std::to_string(allowanceLeftAfter(0)) +
                                       " left today");
        return false;
    }
    KivMessageBoxLayer* box =
        KivMessageBoxLayer::layer(listener, TextDb::getText(sureKey).c_str(), TextDb::getText("OK").c_str(),
                                  TextDb::getText("Cancel").c_str());
    if (!box)
        return false;
    if (warningKey)
        box->showWarningNode(TextDb::getText(warningKey).c_str());
    // One above the host's highest child, so the box is drawn over the siblings already there.
    if (host)
        host->addChild(box, Helper::getChildMaxZOrder(host) + 1);
    else
        kiv::addToRunningScene(box, KivTipsCtrl::kZOrder);
    return true;
}

void grantStones(ox::Node* page, int stones, const char* titleKey) {
    if (BItemBox* box = BItemBox::getInstance())
        box->addItem(kStoneItemId, stones, true);
    petui::requestSave();
    if (KivGetItemsCtrl* popup = KivGetItemsCtrl::layer()) {
        const OneItem items[KivGetItemsCtrl::kSlotCount] = {{kStoneItemId, stones}};
        popup->initItems(items, nullptr, TextDb::getText(titleKey).c_str());
        if (page)
            page->addChild(popup, KivGetItemsCtrl::kZOrder);
    }
    // Kept outside the popup's block, so the stones count against the day even when no popup could
    // be made.
    if (DescomposeManager* manager = DescomposeManager::getInstance())
        manager->addCurDescomposeCount(stones);
    ox::EventLog::emit("pets", "decomposed into " + std::to_string(stones) + " spirit stones, " +
                                   std::to_string(allowanceLeftAfter(0)) + " left today");
}

}  // namespace descompose
