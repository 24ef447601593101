/*
 * Shows one pet or assister as a row of the member picker and reports its selection. The row
 * stores only a role type and an id and looks the member up again in its manager for every update
 * and assister tap. The type decides which manager is asked, how the name is found and whether the
 * lock and purchase nodes can appear.
 */
#include "battle/KivTeamItemLayer.h"

#include "Helper.h"
#include "Pet.h"
#include "PetManager.h"
#include "battle/Assister.h"
#include "battle/AssisterManager.h"
#include "battle/TeamOrder.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "kiv/KivRowLayout.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

const std::vector<KivTeamItemLayer::Member> KivTeamItemLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("level", m_level),
    KIV_MEMBER("battletype", m_battleType),
    KIV_MEMBER("power", m_power),
    KIV_MEMBER("free", m_free),
    KIV_MEMBER("qualify", m_qualify),
    KIV_MEMBER("node_free", m_nodeFree),
    KIV_MEMBER("lockSprite", m_lockSprite),
    KIV_MEMBER("btnSelect", m_btnSelect),
    KIV_MEMBER("btn_buy", m_btnBuy),
};

const std::vector<KivSelector> KivTeamItemLayer::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
    KIV_SELECTOR("on_buy", onBuy),
};

KivTeamItemLayer* KivTeamItemLayer::layer(FightRoleType type, unsigned id, TeamItemSelectedEvent* listener,
                                          kiv::RowLayout* rows) {
    // A list hands in its own RowLayout so that its rows are all built through one object; without
    // it the row loads the layout itself.
    KivTeamItemLayer* row = rows ? rows->build<KivTeamItemLayer>() : fromLayout("team_item.kivi");
    if (!row)
        return nullptr;
    row->m_type = type;
    row->m_id = id;
    row->m_listener = listener;
    // The update reads the type and id, so both have to be set first.
    row->updateUi();
    return row;
}

// The optional nodes are hidden first, so every early return leaves them hidden. An unknown type
// or a member that cannot be found also leaves the common labels untouched.
void KivTeamItemLayer::updateUi() {
    using namespace teamui;
    show(m_nodeFree, false);
    show(m_lockSprite, false);
    show(m_btnBuy, false);
    int power = 0;
    int level = 0;
    float quality = 0;
    const RoleDbInfo* role = nullptr;
    if (m_type == FIGHT_ROLE_TYPE_ASSISTER) {
        const AssisterManager* manager = AssisterManager::getInstance();
        const Assister* assister = manager ? manager->getAssister(m_id) : nullptr;
        if (!assister)
            return;
        const AssisterBaseDbInfo& row = assister->getAssisterBaseDbInfo();
        power = assister->getPower();
        level = assister->getLevel();
        quality = assister->getRoleInfo().getQuality();
        // Points into the member's own data and is used only until this method returns.
        role = &assister->getRoleInfo().getRoleDbInfo();
        setText(m_battleType,
                Helper::getAssistantBattleTypeName(static_cast<RoleBattleType>(row.battleType)));
        setText(m_name, role->name);
        // The lock takes precedence: a locked assister shows no buy button, even when it is of the
        // type to buy.
        if (assister->isLocked()) {
            show(m_lockSprite, true);
        } else if (row.assisterType == kAssisterTypeToBuy && !assister->hasBuyed()) {
            show(m_btnBuy, true);
            // The free node belongs to the purchase state: an unbought assister with 2 free uses
            // shows the button and the number 2, one with 0 shows the button alone.
            if (assister->getLeftFreeTimes() != 0) {
                setText(m_free, numberText(assister->getLeftFreeTimes()));
                show(m_nodeFree, true);
            }
        }
    } else if (m_type == FIGHT_ROLE_TYPE_PET) {
        const PetManager* pets = PetManager::getInstance();
        const Pet* pet = pets ? pets->getPetByWaterId(static_cast<int>(m_id)) : nullptr;
        if (!pet)
            return;
        power = pet->getPower();
        level = pet->getRoleInfo().getLevel();
        quality = pet->getRoleInfo().getQuality();
        role = &pet->getRoleInfo().getRoleDbInfo();
        // A pet without a base row falls back to battle type 0, so the null pointer is not read.
        const int battleType = pet->getPetBaseDbInfo() ? pet->getPetBaseDbInfo()->battleType : 0;
        setText(m_battleType, Helper::getAssistantBattleTypeName(static_cast<RoleBattleType>(battleType)));
        setText(m_name, pet->getNewName());
    } else {
        return;
    }
    // The role is set by now, because each branch that could not find one has returned.
    showImage(m_icon, role->smallIcon);
    setText(m_level, levelText(level));
    setText(m_power, numberText(power));
    setText(m_qualify, qualityText(quality));
}

// An assister is checked at the moment of the tap, because its right to join may have changed
// since the row was drawn. A refused tap does nothing and keeps the picker open. Pets are passed
// on without a check.
void KivTeamItemLayer::onSelect(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_type == FIGHT_ROLE_TYPE_ASSISTER) {
        const AssisterManager* manager = AssisterManager::getInstance();
        const Assister* assister = manager ? manager->getAssister(m_id) : nullptr;
        if (!assister || !TeamOrder::canJoinTeam(*assister))
            return;
    }
    // The listener may close the whole picker during this call, and this row with it, so nothing
    // may follow that uses the row.
    if (m_listener)
        m_listener->onTeamItemSelected(m_id);
}

void KivTeamItemLayer::onBuy(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {}
