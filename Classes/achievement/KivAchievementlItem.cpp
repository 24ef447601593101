/*
 * Fills one list row from an achievement chain and pays out the chain's award when the receive
 * button fires. The row keeps only the chain's index and asks the manager for the chain again on
 * each use. updateUi() shows one of two panels, for a finished chain or for the current goal.
 * onReceiveAwards() announces the award, lets the chain pay it and ends in updateUi(), so the same
 * row object goes on to show the new state.
 */
#include "achievement/KivAchievementlItem.h"

#include <algorithm>
#include <string>

#include "BItemDb.h"
#include "Helper.h"
#include "TextDb.h"
#include "achievement/BAchievementManager.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"

namespace {

using teamui::setText;
using teamui::show;

// The toast of the rows goes over the list popup.
constexpr int kTipsZOrder = 100;

}  // namespace

const std::vector<KivAchievementlItem::Member> KivAchievementlItem::kMembers = {
    KIV_MEMBER("not_over_layer", m_notOverLayer),
    KIV_MEMBER("icon1", m_icon1),
    KIV_MEMBER("title", m_title),
    KIV_MEMBER("desp", m_desp),
    KIV_MEMBER("progress_bar", m_progressBar),
    KIV_MEMBER("complete_bar", m_completeBar),
    KIV_MEMBER("complete_ratio", m_completeRatio),
    KIV_MEMBER("award", m_award),
    KIV_MEMBER("recievable_node", m_recievableNode),
    KIV_MEMBER("unrecievable_btn", m_unrecievableBtn),
    KIV_MEMBER("over_layer", m_overLayer),
    KIV_MEMBER("icon2", m_icon2),
    KIV_MEMBER("title2", m_title2),
    KIV_MEMBER("desp2", m_desp2),
    KIV_MEMBER("finish_desp", m_finishDesp),
};

const std::vector<KivSelector> KivAchievementlItem::kSelectors = {
    KIV_SELECTOR("on_recieve", onReceiveAwards),
};

KivAchievementlItem* KivAchievementlItem::layer(int index) {
    KivAchievementlItem* row = fromLayout("achievement_item.kivi");
    if (!row)
        return nullptr;
    // The index has to be set before updateUi(), which finds the chain through it; until then it
    // is -1.
    row->m_index = index;
    row->updateUi();
    return row;
}

BAchievementInfo* KivAchievementlItem::getInfo() const {
    BAchievementManager* manager = BAchievementManager::getInstance();
    return manager ? manager->getAchievementInfoByIndex(m_index) : nullptr;
}

void KivAchievementlItem::updateUi() {
    // Both panels are hidden first, so a row without a chain stays blank, and a chain that has
    // just finished does not leave its goal panel showing under the finish text.
    show(m_notOverLayer, false);
    show(m_overLayer, false);
    const BAchievementInfo* info = getInfo();
    if (!info)
        return;
    const BAchievementDbInfo& chain = info->getDbInfo();
    // The finished case returns before getSubDbInfo() is reached, so the current goal is read only
    // while the chain still runs.
    if (info->isAllFinished()) {
        show(m_overLayer, true);
        teamui::showImage(m_icon2, chain.icon);
        setText(m_title2, chain.title);
        setText(m_finishDesp, chain.finishDesc);
        return;
    }
    show(m_notOverLayer, true);
    const BSubAchivementDbInfo& goal = info->getSubDbInfo();
    const int progress = info->getProgressValue();
    const int total = info->getTotalValue();
    teamui::showImage(m_icon1, chain.icon);
    setText(m_title, chain.title);
    setText(m_desp, goal.desc);
    setText(m_completeRatio, std::to_string(progress) + "/" + std::to_string(total));
    // A total of 0 or less counts as full, which also avoids dividing by zero. A progress of 30
    // out of 40 gives 0.75.
    const float ratio = total > 0 ? static_cast<float>(progress) / static_cast<float>(total) : 1.0f;
    // The bar is scaled by the clamped ratio: 50 out of 40 is 1.25 and draws as 1, while the text
    // beside it still reads 50/40.
    if (m_progressBar)
        m_progressBar->setScaleX(std::min(std::max(ratio, 0.0f), 1.0f));
    // The full bar follows the numbers, whereas the receive button below follows isComplete().
    show(m_completeBar, ratio >= 1);
    if (m_award)
        m_award->initialize(goal.awardParam, goal.awardCount);
    const bool complete = info->isComplete();
    // The two are set from one flag, so the row shows either the receivable node or the
    // unreceivable button, not both.
    show(m_recievableNode, complete);
    show(m_unrecievableBtn, !complete);
}

void KivAchievementlItem::onReceiveAwards(ox::Ref*, unsigned int) {
    BAchievementInfo* info = getInfo();
    if (info && !info->isAllFinished()) {
        if (!m_tipsCtrl) {
            m_tipsCtrl = KivTipsCtrl::layer();
            if (m_tipsCtrl) {
                m_tipsCtrl->setName("achievement_tips");
                if (ox::Scene* running = ox::Director::getInstance()->getRunningScene())
                    running->addChild(m_tipsCtrl, kTipsZOrder);
            }
        }
        // A copy, not a reference as in updateUi(): the log line below still reads it after
        // doReceiveAwards(), when the chain may already stand at its next goal.
        const BSubAchivementDbInfo goal = info->getSubDbInfo();
        BItemDbInfo item;
        // The item is both key and result of the lookup, so its id must be filled in before the
        // call; the name for the toast comes back in the same struct.
        item.id = goal.awardParam;
        BItemDb::loadItemDbInfo(item);
        // The name is passed before the count, so the "ReceiveItems" text has to take them in that
        // order.
        const std::string text =
            formatTextString(TextDb::getText("ReceiveItems").c_str(), item.name, goal.awardCount);
        if (m_tipsCtrl)
            m_tipsCtrl->showTips(text.c_str());
        info->doReceiveAwards();
        ox::EventLog::emit("achievement", "achievement " + std::to_string(goal.conditionType) + "." +
                                              std::to_string(goal.subId) + " received: " +
                                              std::to_string(goal.awardCount) + " of item " +
                                              std::to_string(goal.awardParam));
    }
    // Runs even when nothing was received, which brings an outdated row back in line with its
    // chain.
    updateUi();
}
