/*
 * Builds the assister list page and keeps its rows, its filter and the panel of the selected
 * assister in step. Data flows one way: initialize collects the assisters, updateFilter marks the
 * chosen filter, rebuildList makes the rows and selects the first, and updateAssisterUiInfo fills
 * the panel from that row. Button and row events change m_filter or m_selectedRow and then enter
 * this chain at the matching step. The panel also leaves its sorted skills in m_shownSkills, which
 * onSelect later uses to find the skill behind a pressed icon, so the two must use the same order.
 */
#include "battle/KivAssistantLayer.h"

#include <algorithm>
#include <string>

#include "Helper.h"
#include "Pet/KivStarLevelCtrl.h"
#include "battle/Assister.h"
#include "battle/AssisterManager.h"
#include "battle/KivAssistantSkillInfoLayer.h"
#include "base/Director.h"
#include "hero/KivSpiritAndAssistEquipJewelScene.h"
#include "scene/Scene.h"
#include "battle/TeamOrder.h"
#include "battle/TeamUi.h"
#include "controls/ScrollView.h"
#include "kiv/KivBossCtrl.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"
#include "intimacy/IntimacyManager.h"
#include "skill/SkillInfo.h"

namespace {

// Tested as a bit of the control event, so an event of 1 counts as a touch-down and one of 2 does
// not.
constexpr int kTouchDown = 1;
// The jewel scene's tab of the assisters.
constexpr int kJewelSceneAssisterTab = 1;

}  // namespace

// The indices of m_baseAttrs and m_addAttrs have to follow the order of the value arrays in
// updateAssisterUiInfo, or a number lands under the wrong label. Groups 0 to 4 hold the assister's
// own skills and group 5 the one for the hero.
const std::vector<KivAssistantLayer::Member> KivAssistantLayer::kMembers = {
    KIV_MEMBER("scrollview", m_scrollView),
    KIV_MEMBER("battleNode", m_battleNode),
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("lockNode", m_lockNode),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("battleTypeTTF", m_battleTypeTTF),
    KIV_MEMBER("intimacy", m_intimacy),
    KIV_MEMBER_AT("hp", m_baseAttrs, 0),
    KIV_MEMBER_AT("physics_attack", m_baseAttrs, 1),
    KIV_MEMBER_AT("magic_attack", m_baseAttrs, 2),
    KIV_MEMBER_AT("ad_defence", m_baseAttrs, 3),
    KIV_MEMBER_AT("ap_defence", m_baseAttrs, 4),
    KIV_MEMBER_AT("speed", m_baseAttrs, 5),
    KIV_MEMBER_AT("hp_add", m_addAttrs, 0),
    KIV_MEMBER_AT("physics_attack_add", m_addAttrs, 1),
    KIV_MEMBER_AT("magic_attack_add", m_addAttrs, 2),
    KIV_MEMBER_AT("ad_defence_add", m_addAttrs, 3),
    KIV_MEMBER_AT("ap_defence_add", m_addAttrs, 4),
    KIV_MEMBER_AT("speed_add", m_addAttrs, 5),
    KIV_MEMBER("quality", m_quality),
    KIV_MEMBER("star", m_star),
    KIV_MEMBER_AT("skill_0", m_skillGroups, 0),
    KIV_MEMBER_AT("skill_1", m_skillGroups, 1),
    KIV_MEMBER_AT("skill_2", m_skillGroups, 2),
    KIV_MEMBER_AT("skill_3", m_skillGroups, 3),
    KIV_MEMBER_AT("skill_4", m_skillGroups, 4),
    KIV_MEMBER_AT("skill_5", m_skillGroups, 5),
    KIV_MEMBER("btn_layer", m_btnLayer),
    KIV_MEMBER("jewel_hint", m_jewelHint),
};

const std::vector<KivSelector> KivAssistantLayer::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
    KIV_SELECTOR("on_unlock", onUnlock),
    KIV_SELECTOR("on_battle_type", onBattleType),
    KIV_SELECTOR("on_jewel", onJewel),
};

KivAssistantLayer* KivAssistantLayer::layer() {
    KivAssistantLayer* page = fromLayout("assistant_layer.kivi");
    if (page)
        page->initialize();
    return page;
}

// Runs once the layout's members are bound. It makes the hidden skill popup, gathers the assisters
// and builds the list with no filter.
void KivAssistantLayer::initialize() {
    m_skillPopup = KivAssistantSkillInfoLayer::layer();
    if (m_skillPopup) {
        m_skillPopup->setVisible(false);
        // Order 1 here and order 2 for the unlock popup keep the latter on top when both are open.
        addChild(m_skillPopup, 1);
    }
    m_assisters.clear();
    if (const AssisterManager* manager = AssisterManager::getInstance()) {
        std::vector<unsigned> ids;
        manager->getAssisterIds(ids);
        // Ids for which the manager has no assister are left out, so later code can use the
        // entries of m_assisters without a null check. The page does not own them.
        for (unsigned id : ids)
            if (Assister* assister = manager->getAssister(id))
                m_assisters.push_back(assister);
    }
    m_filter = 0;
    updateFilter();
}

// For each filter either the button or its selected look is visible. With m_filter at 2, index 1
// matches in kFilterTypes, so button 1 hides and look 1 shows while the other five show their
// buttons.
void KivAssistantLayer::updateFilter() {
    ox::Node* looks = teamui::child(m_battleNode, kFilterLooksTag);
    ox::Node* buttons = teamui::child(m_battleNode, kFilterButtonsTag);
    for (int k = 0; k < kFilterCount; ++k) {
        const bool chosen = kFilterTypes[k] == m_filter;
        teamui::show(teamui::child(buttons, k), !chosen);
        teamui::show(teamui::child(looks, k), chosen);
    }
    rebuildList();
}

// Throws the old rows away and makes new ones, so a row pointer or a selection from before the
// call does not survive it.
void KivAssistantLayer::rebuildList() {
    std::vector<Assister*> shown;
    for (Assister* assister : m_assisters)
        if (m_filter == 0 || assister->getAssisterBaseDbInfo().battleType == m_filter)
            shown.push_back(assister);
    shown = TeamOrder::orderAssisters(shown);
    // Cleared before the container drops its rows, as the pointer would otherwise refer to a row
    // that may be gone. It also lets the loop below recognise the first new row.
    m_selectedRow = nullptr;
    if (m_scrollView) {
        ox::Node* container = m_scrollView->getContainer();
        if (container)
            container->removeAllChildren();
        const size_t count = shown.size();
        m_scrollView->setContentSize(
            ox::Size(m_scrollView->getViewSize().width, kRowHeight * static_cast<float>(count)));
        for (size_t k = 0; k < count && container; ++k) {
            KivAssistantItemLayer* row = KivAssistantItemLayer::layer(shown[k], this, &m_rows);
            // A row that cannot be made leaves its slot empty, because positions come from k; the
            // first row that was made gets the selection.
            if (!row)
                continue;
            row->setName("assistant_item_" + std::to_string(row->getAssisterId()));
            // The y axis points up, so the first entry gets the highest position: with three
            // assisters the rows stand at 260, 130 and 0.
            row->setPosition(0, static_cast<float>(count - 1 - k) * kRowHeight);
            container->addChild(row);
            if (!m_selectedRow) {
                m_selectedRow = row;
                row->setSelectSpriteVisible(true);
            }
        }
        // The first row is at the top of the content, so the list starts from its minimum offset
        // to show it.
        m_scrollView->setContentOffset(m_scrollView->minContainerOffset());
    }
    // Also runs when no row was made, to hide the buttons, marks and skills of the previous
    // selection.
    updateAssisterUiInfo();
}

// Recovers the list order from the positions: a higher y means an earlier row, so 260, 130, 0
// gives rows 0, 1, 2. Children of other types are skipped, and without a scroll view the result is
// empty.
std::vector<KivAssistantItemLayer*> KivAssistantLayer::getRows() const {
    std::vector<std::pair<float, KivAssistantItemLayer*>> rows;
    if (ox::Node* container = m_scrollView ? m_scrollView->getContainer() : nullptr)
        for (ox::Node* node : container->getChildren())
            if (auto* row = dynamic_cast<KivAssistantItemLayer*>(node))
                rows.emplace_back(row->getPositionY(), row);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<KivAssistantItemLayer*> out;
    for (const auto& row : rows)
        out.push_back(row.second);
    return out;
}

Assister* KivAssistantLayer::getSelectedAssister() const {
    return m_selectedRow ? m_selectedRow->getAssister() : nullptr;
}

// Fills the panel from the selected row's assister, and can be called again at any time to pick up
// changed values.
void KivAssistantLayer::updateAssisterUiInfo() {
    using namespace teamui;
    Assister* assister = getSelectedAssister();
    // With a filter that lists nobody there is nothing to show, buy or fit.
    show(m_btnLayer, assister != nullptr);
    // Emptied before the early return, so getShownSkills does not keep the skills of an assister
    // no longer selected.
    m_shownSkills.clear();
    if (!assister) {
        show(m_lockNode, false);
        show(m_jewelHint, false);
        for (ox::Node* group : m_skillGroups)
            show(group, false);
        return;
    }
    // Brings back the groups that an empty selection had hidden. The loop further down decides on
    // groups 0 to 4 again, but the hero's group 5 is shown only here.
    for (int k = 0; k <= kHeroSkillGroup; ++k)
        show(m_skillGroups[k], true);
    const unsigned id = assister->getRoleInfo().getId();
    const AssisterBaseDbInfo& row = assister->getAssisterBaseDbInfo();
    setText(m_name, assister->getRoleInfo().getRoleDbInfo().name);
    setText(m_battleTypeTTF, Helper::getAssistantBattleTypeName(static_cast<RoleBattleType>(row.battleType)));
    const IntimacyManager* intimacy = IntimacyManager::getInstance();
    setText(m_intimacy, intimacy ? intimacy->getCurIntimacyName(id) : std::string());
    if (m_icon) {
        m_icon->initRole(id, false);
        m_icon->setScale(kFigureScale);
    }
    // The mark stands for either obstacle: an assister still locked, or one of the type to buy
    // that has not been bought.
    show(m_lockNode,
         assister->isLocked() || (row.assisterType == kAssisterTypeToBuy && !assister->hasBuyed()));

    // Skills are packed into the groups without gaps. If only indices 0 and 3 hold a skill, with
    // unlock levels 30 and 10, index 3 goes to group 0, index 0 to group 1, and groups 2 to 4 stay
    // hidden.
    for (int k = 0; k < kSkillGroupCount; ++k) {
        show(m_skillGroups[k], false);
        if (SkillInfo* skill = assister->getSkillByIndex(k); skill && skill->getId() != 0)
            m_shownSkills.push_back(skill);
    }
    // Sorted by unlock level, lowest first; the stable sort keeps skills of equal level in index
    // order.
    std::stable_sort(m_shownSkills.begin(), m_shownSkills.end(), [](const SkillInfo* a, const SkillInfo* b) {
        return a->getDbInfo().unlockLevel < b->getDbInfo().unlockLevel;
    });
    for (size_t k = 0; k < m_shownSkills.size() && k < static_cast<size_t>(kSkillGroupCount); ++k) {
        ox::Node* group = m_skillGroups[k];
        show(group, true);
        // Judged by the assister's own level, so the lock can go when the assister levels up.
        show(child(group, kSkillLockTag), !m_shownSkills[k]->isUnlocked(assister->getLevel()));
        showImage(child(group, kSkillIconTag), m_shownSkills[k]->getDbInfo().icon);
    }
    showImage(child(m_skillGroups[kHeroSkillGroup], kSkillIconTag),
              assister->getSkillForHero()->getDbInfo().icon);

    const RoleBattleAttrInfo base = assister->getRoleInfo().getAttrInfo().battleAttr;
    const RoleBattleAttrInfo added = assister->getJewelsAddAttr();
    const int baseValues[6] = {base.hp, base.ad, base.ap, base.adDefense, base.apDefense, base.speed};
    const int addValues[6] = {added.hp, added.ad, added.ap, added.adDefense, added.apDefense, added.speed};
    for (int i = 0; i < 6; ++i) {
        setText(m_baseAttrs[i], numberText(baseValues[i]));
        setText(m_addAttrs[i], "+" + numberText(addValues[i]));
        // A bonus of zero hides its label instead of showing "+0".
        show(m_addAttrs[i], addValues[i] != 0);
    }
    setText(m_quality, qualityText(assister->getRoleInfo().getQuality()));
    if (m_star)
        m_star->showStartLevelByQuality(assister->getRoleInfo().getQuality());
    show(m_jewelHint, assister->hasAllJewelReceivableAwards());
}

// Runs again when a scene pushed on top, such as the jewel scene, is popped, so new jewel bonuses
// and the hint appear. With no row selected, rebuildList has already set the empty panel.
void KivAssistantLayer::onEnter() {
    KivScreen::onEnter();
    if (m_selectedRow)
        updateAssisterUiInfo();
}

// --- rows and popups

void KivAssistantLayer::onAssistantItemSelected(KivAssistantItemLayer* row) {
    // Choosing the selected row again changes nothing, so exactly the old row is switched off and
    // the new one on below.
    if (!row || row == m_selectedRow)
        return;
    if (m_selectedRow)
        m_selectedRow->setSelectSpriteVisible(false);
    m_selectedRow = row;
    row->setSelectSpriteVisible(true);
    updateAssisterUiInfo();
}

void KivAssistantLayer::openUnlock(Assister* assister) {
    if (KivAssistantUnLockLayer* popup = KivAssistantUnLockLayer::layer(assister, this))
        addChild(popup, 2);
}

// Looks the assister up by id and checks type and purchase again, so a row's event opens the popup
// only for one that can still be bought.
void KivAssistantLayer::onAssistantItemBuy(unsigned assisterId) {
    const AssisterManager* manager = AssisterManager::getInstance();
    Assister* assister = manager ? manager->getAssister(assisterId) : nullptr;
    if (assister && assister->getAssisterBaseDbInfo().assisterType == kAssisterTypeToBuy &&
        !assister->hasBuyed())
        openUnlock(assister);
}

// Rebuilds the list under the current filter after a purchase, which moves the selection back to
// the first row. The popup calling this is a child of the page and not of a row, so the rebuild
// leaves it in place.
void KivAssistantLayer::onAssistantUnLockLayerEventUpgrade() {
    updateFilter();
}

void KivAssistantLayer::onUnlock(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    Assister* assister = getSelectedAssister();
    if (!assister)
        return;
    const bool toBuy =
        assister->getAssisterBaseDbInfo().assisterType == kAssisterTypeToBuy && !assister->hasBuyed();
    if (toBuy || assister->isLocked())
        openUnlock(assister);
}

// Finds the filter by comparing the sender with the six buttons; a sender that is none of them
// leaves the filter as it is.
void KivAssistantLayer::onBattleType(ox::Ref* sender, unsigned int /*controlEvent*/) {
    ox::Node* buttons = teamui::child(m_battleNode, kFilterButtonsTag);
    for (int k = 0; k < kFilterCount; ++k) {
        // Without the null check a null sender would match a button missing from the layout.
        if (!sender || teamui::child(buttons, k) != sender)
            continue;
        // The button index is not the fighting style: button 1 stands for style 2 and button 5 for
        // style 1.
        m_filter = kFilterTypes[k];
        updateFilter();
        return;
    }
}

void KivAssistantLayer::onJewel(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (const Assister* assister = getSelectedAssister())
        if (ox::Scene* scene = KivSpiritAndAssistEquipJewelScene::scene(nullptr, kJewelSceneAssisterTab,
                                                                         assister->getRoleInfo().getId(), 0))
            ox::Director::getInstance()->pushScene(scene);
}

void KivAssistantLayer::showSkillPopup(ox::Node* button, SkillInfo* skill, bool heroSkill) {
    if (!m_skillPopup || !button || !skill)
        return;
    // This also makes the popup visible.
    m_skillPopup->setSkillInfo(skill, heroSkill);
    const ox::Vec2 world = button->convertToWorldSpace(button->getPosition());
    // The popup is a child of the page, so its position must be in the page's space.
    ox::Vec2 point = convertToNodeSpace(world);
    if (const ox::Node* plate = m_skillPopup->getChildByTag(KivAssistantSkillInfoLayer::kPlateTag))
        point.x -= plate->getContentSize().width / 2;
    m_skillPopup->setPosition(point);
}

// Serves the buttons of all six skill groups and tells them apart by sender.
void KivAssistantLayer::onSelect(ox::Ref* sender, unsigned int controlEvent) {
    if (!(controlEvent & kTouchDown)) {
        teamui::show(m_skillPopup, false);
        return;
    }
    Assister* assister = getSelectedAssister();
    if (!assister || !sender)
        return;
    ox::Node* firstButton = teamui::child(m_skillGroups[0], kSkillButtonTag);
    if (teamui::child(m_skillGroups[kHeroSkillGroup], kSkillButtonTag) == sender) {
        showSkillPopup(firstButton, assister->getSkillForHero(), true);
        return;
    }
    // Group k shows m_shownSkills[k], so the index of the pressed button is also the index of its
    // skill.
    for (size_t k = 0; k < m_shownSkills.size() && k < static_cast<size_t>(kSkillGroupCount); ++k)
        if (teamui::child(m_skillGroups[k], kSkillButtonTag) == sender) {
            showSkillPopup(teamui::child(m_skillGroups[k], kSkillButtonTag), m_shownSkills[k], false);
            return;
        }
}
