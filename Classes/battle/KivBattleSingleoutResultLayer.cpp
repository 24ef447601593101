/*
 * Fills the popup that closes a duel and takes the player out of the battle. layer() reads the
 * layout and runs initialize() once, which takes the hero's half from the role table and the
 * opponent's half, with the win and loss counts, from the duel manager. onOk() then writes the end
 * of the battle into the world and pops the scene, with m_left as its latch.
 */
#include "battle/KivBattleSingleoutResultLayer.h"

#include "HeroDataCenter.h"
#include "RoleDb.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "battle/KivBattleScene.h"
#include "battle/SingleOutManager.h"
#include "battle/TeamUi.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

const std::vector<KivBattleSingleoutResultLayer::Member> KivBattleSingleoutResultLayer::kMembers = {
    KIV_MEMBER("win_icon", m_winIcon),   KIV_MEMBER("lose_icon", m_loseIcon),
    KIV_MEMBER("hero_icon", m_heroIcon), KIV_MEMBER("npc_icon", m_npcIcon),
    KIV_MEMBER("hero_name", m_heroName), KIV_MEMBER("npc_name", m_npcName),
    KIV_MEMBER("win_count", m_winCount), KIV_MEMBER("lose_count", m_loseCount),
};

const std::vector<KivSelector> KivBattleSingleoutResultLayer::kSelectors = {
    KIV_SELECTOR("on_ok", onOk),
};

KivBattleSingleoutResultLayer* KivBattleSingleoutResultLayer::layer(bool won) {
    KivBattleSingleoutResultLayer* popup = fromLayout("battle_singleout_result.kivi");
    if (popup)
        popup->initialize(won);
    return popup;
}

void KivBattleSingleoutResultLayer::initialize(bool won) {
    using namespace teamui;
    m_won = won;
    show(m_winIcon, won);
    show(m_loseIcon, !won);
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    // Without a hero data center the row of role 101 stands in, so the name and icon are still
    // set.
    const RoleDbInfo heroRole = roleRow(hero ? hero->getRoleInfo().getId() : 101);
    setText(m_heroName, heroRole.name);
    showImage(m_heroIcon, heroRole.smallIcon);
    SingleOutManager* duels = SingleOutManager::getInstance();
    const unsigned npcId = duels ? duels->getSingleOutNpcId() : 0;
    RoleDbInfo npc;
    // When no row is found for the npc, its name and icon keep what the layout gave them, while
    // the counts below are written regardless.
    if (const RoleDb* roles = RoleDb::getInstance(); roles && roles->loadRoleDbInfo(npcId, npc)) {
        setText(m_npcName, npc.name);
        showImage(m_npcIcon, npc.smallIcon);
    }
    setText(m_winCount, numberText(duels ? duels->getSingleOutWinCount(npcId) : 0));
    setText(m_loseCount, numberText(duels ? duels->getSingleOutLoseCount(npcId) : 0));
}

void KivBattleSingleoutResultLayer::onOk(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // One tap leaves once, however fast the second comes.
    if (m_left)
        return;
    m_left = true;
    // Won whatever the outcome: a lost duel is no lost battle of the map.
    KivBattleScene::endInWorld(BattleResultWin);
    ox::Director::getInstance()->popScene();
}
