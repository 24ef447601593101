/*
 * Shows one dialogue line at a time and carries out the button the player picks. startTalk resets
 * the state and fills the box, then the scheduled typeStep reveals the text and finally the click
 * flag. A line without buttons is closed from outside through canStop, stopType and stopTalk. A
 * button goes through onFunction, which hides the box and raises m_manualStoped, the flag the talk
 * command polls to end itself. Duels and big-map fights supply both the reward shown and the
 * action behind a button.
 */
#include "cutscenes/KivTalkLayer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BigMapManager.h"
#include "Helper.h"
#include "MapLayer.h"
#include "Npc.h"
#include "RoleDb.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/KivBattleScene.h"
#include "battle/MonsterTeamDb.h"
#include "battle/SingleOutManager.h"
#include "controls/ControlButton.h"
#include "kiv/KivColorTextCtrl.h"
#include "kiv/KivItemRows.h"
#include "label/LabelTTF.h"
#include "level/LevelDb.h"
#include "playGuide/KivPlayGuideLayer.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"
#include "sprite/TextureCache.h"

namespace {

const char* const kExplainPrefix = "explain#";

// The character last chosen on a big map, null for none.
Npc* bigMapSelectNpc() {
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    return bigMaps ? bigMaps->getSelectNpc() : nullptr;
}

// A title of "0" counts as no button, just like an empty one.
bool offersButton(const char* title) {
    return title[0] != '\0' && std::strcmp(title, "0") != 0;
}

// The guide id of "explain#<n>"; false for any other name.
bool explainGuideId(const std::string& name, unsigned& guideId) {
    // "explain#12" gives 12. "explain#" is refused for having no id, and "explain#12a" because
    // parsing stops at the "a" before the end of the string.
    const size_t prefix = std::strlen(kExplainPrefix);
    if (name.compare(0, prefix, kExplainPrefix) != 0 || name.size() == prefix)
        return false;
    char* end = nullptr;
    const unsigned long id = std::strtoul(name.c_str() + prefix, &end, 10);
    // strtoul accepts a sign and would wrap "-1" to a huge id, so a leading sign is refused here.
    if (!end || *end != '\0' || name[prefix] == '-' || name[prefix] == '+')
        return false;
    guideId = static_cast<unsigned>(id);
    return true;
}

}  // namespace

void TalkInfo::setText(char* field, size_t size, const std::string& value) {
    Helper::copyTextField(field, size, value.c_str());
}

// Ties node names in the layout to the fields. Code that uses these fields checks them for null,
// so a layout may leave a node out.
const std::vector<KivTalkLayer::Member> KivTalkLayer::kMembers = {
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("text", m_text),
    KIV_MEMBER("text_bg", m_textBg),
    KIV_MEMBER("click_flag", m_clickFlag),
    KIV_MEMBER("role_icon", m_roleIcon),
    KIV_MEMBER("btn1", m_btn1),
    KIV_MEMBER("btn2", m_btn2),
    KIV_MEMBER("btn3", m_btn3),
    KIV_MEMBER("item", m_item),
    KIV_MEMBER("item_icon", m_itemIcon),
    KIV_MEMBER("count", m_count),
};

// Ties the selector names in the layout to the button handlers; renaming one side alone breaks the
// link.
const std::vector<KivSelector> KivTalkLayer::kSelectors = {
    KIV_SELECTOR("on_btn1", onBtn1),
    KIV_SELECTOR("on_btn2", onBtn2),
    KIV_SELECTOR("on_btn3", onBtn3),
};

KivTalkLayer* KivTalkLayer::layer() {
    KivTalkLayer* talk = fromLayout("talk.kivi");
    if (talk)
        talk->setVisible(false);
    return talk;
}

void KivTalkLayer::onEnter() {
    KivScreen::onEnter();
    if (m_text)
        m_text->setStroke(true);
    // Typing runs for as long as the box is in the scene, also while it is hidden; onExit takes
    // the step off again.
    schedule(&KivTalkLayer::typeStep, kTypeInterval);
}

void KivTalkLayer::onExit() {
    unschedule(&KivTalkLayer::typeStep);
    KivScreen::onExit();
}

// Reveals one more node per call. A text of 50 nodes is whole after 50 calls, about 1 s, and the
// call after that shows the click flag, unless a button is visible.
void KivTalkLayer::typeStep(float dt) {
    (void)dt;
    if (!m_text)
        return;
    if (m_text->getShowNodeCount() < m_text->getNodeCount()) {
        m_text->setShowNodeCount(m_text->getShowNodeCount() + 1);
        return;
    }
    if (m_clickFlag)
        m_clickFlag->setVisible(!hasBtn());
}

// The order matters: the flags are cleared first, the talker id is stored before fillReward looks
// up the duel by it, and the buttons are set before m_hasButtons decides whether the reward shows.
void KivTalkLayer::startTalk(const TalkInfo& info) {
    // Left set from the previous line, this flag would make CutscenesTalk::update end the new line
    // at once.
    m_manualStoped = false;
    m_hasButtons = false;
    m_info = info;

    RoleDbInfo role;
    const RoleDb* roles = RoleDb::getInstance();
    const bool hasRole = roles && roles->loadRoleDbInfo(static_cast<unsigned>(info.talkerId), role);
    // A script name counts from two bytes up. An empty or one-byte name such as "0" falls back to
    // the role's name, or to nothing when the role is unknown.
    if (m_name)
        m_name->setString(std::strlen(info.talkerName) >= 2 ? info.talkerName : hasRole ? role.name : "");

    if (m_text) {
        m_text->setString(info.text);
        // Zero shown nodes is what makes isTyping true and lets typeStep begin again from the
        // first one.
        m_text->setShowNodeCount(0);
    }

    if (m_roleIcon) {
        // Without a known role or a picture path longer than one byte there is no portrait, and
        // the sprite is hidden rather than keeping the previous speaker's.
        ox::Texture2D* portrait =
            hasRole && std::strlen(role.bigIcon) > 1 ? ox::TextureCache::getInstance()->addImage(role.bigIcon) : nullptr;
        kiv::showWhole(m_roleIcon, portrait);
        m_roleIcon->setVisible(portrait != nullptr);
    }

    if (m_clickFlag)
        m_clickFlag->setVisible(false);
    m_talkerId = info.talkerId;
    setVisible(true);
    ox::EventLog::emit("talk", "line of " + std::to_string(info.talkerId) + " " +
                                   (m_name ? m_name->getString() : std::string()) + ": " + info.text);

    showButton(m_btn1, info.btn1Text);
    showButton(m_btn2, info.btn2Text);
    showButton(m_btn3, info.btn3Text);

    if (m_item)
        m_item->setVisible(false);
    // fillReward stands first so that the icon and count are refreshed even for a line without
    // buttons, where the item itself stays hidden.
    if (fillReward() && m_hasButtons && m_item)
        m_item->setVisible(true);
}

void KivTalkLayer::showButton(ox::ControlButton* button, const char* title) {
    const bool offered = offersButton(title);
    if (offered)
        m_hasButtons = true;
    if (!button)
        return;
    if (offered) {
        // Both states get the title, so the caption stays the same while the button is pressed.
        button->setTitleForState(title, ox::ControlState::Normal);
        button->setTitleForState(title, ox::ControlState::Highlighted);
    }
    button->setVisible(offered);
}

// Both sources are tried in turn and write to the same icon and count. When a duel and a big-map
// fight both apply, the fight's reward comes last and is the one shown.
bool KivTalkLayer::fillReward() {
    bool filled = false;
    SingleOutManager* duels = SingleOutManager::getInstance();
    if (const SingleOutInfo* duel = duels ? duels->loadSingleOutInfo(static_cast<unsigned>(m_talkerId)) : nullptr) {
        // A duel already won at least once offers no reward here.
        if (duel->winCount == 0) {
            showReward(duel->itemId, duel->itemCount);
            filled = true;
        }
    }
    WorldLayer* world = WorldLayer::getInstance();
    MapLayer* map = world ? world->getCurrentMap() : nullptr;
    if (map && world->getLevelInfo().getLevelType() == LevelTypeBigMap) {
        Npc* selected = bigMapSelectNpc();
        MonsterTeamDbInfo team;
        const MonsterTeamDb* teams = MonsterTeamDb::getInstance();
        if (selected && selected->getMonsterTypeId() != 0 && teams &&
            teams->loadDbInfo(map->getMapId(), static_cast<int>(selected->getMonsterTypeId()), team)) {
            // Shows the first award of the team; further ones are not displayed.
            showReward(team.awards[0].itemId, team.awards[0].count);
            filled = true;
        }
    }
    return filled;
}

void KivTalkLayer::showReward(unsigned itemId, int count) {
    if (m_itemIcon)
        kiv::showWhole(m_itemIcon, kiv::itemIcon(kiv::itemRow(itemId)));
    if (m_count) {
        // Room enough for any 32-bit count: "-2147483648" takes 11 characters plus the terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%d", count);
        m_count->setString(text);
    }
}

void KivTalkLayer::stopTalk() {
    if (m_text)
        m_text->setString("");
    setVisible(false);
}

bool KivTalkLayer::isTyping() const {
    return m_text && m_text->getShowNodeCount() < m_text->getNodeCount();
}

// Raising the shown count to the total makes isTyping false, so the next tap closes the line and
// the next typeStep can show the click flag.
void KivTalkLayer::stopType() {
    if (m_text)
        m_text->setShowNodeCount(m_text->getNodeCount());
}

bool KivTalkLayer::canStop() const {
    // A tap during a portrait action is ignored altogether; it does not even complete the typing,
    // since the talk command asks this first.
    if (m_roleIcon && m_roleIcon->getNumberOfRunningActions() > 0)
        return false;
    return !m_hasButtons;
}

// Goes by the visible button nodes, whereas canStop goes by the titles the line offered.
bool KivTalkLayer::hasBtn() const {
    for (const ox::ControlButton* button : {m_btn1, m_btn2, m_btn3})
        if (button && button->isVisible())
            return true;
    return false;
}

void KivTalkLayer::onFunction(const std::string& name) {
    setVisible(false);
    unsigned guideId = 0;
    // Set for any name, known or not, so that the waiting talk command ends at its next update.
    m_manualStoped = true;
    ox::EventLog::emit("talk", "button function " + name);
    if (name == "singleout") {
        // The duel is looked up by the speaker's role id, the same id fillReward used for the
        // reward.
        if (SingleOutManager* duels = SingleOutManager::getInstance())
            duels->beginSingleOut(static_cast<unsigned>(m_talkerId));
    } else if (name == "fight") {
        fight();
    } else if (name == "cancel") {
        // The line ends; nothing else happens.
    } else if (explainGuideId(name, guideId)) {
        kiv::addToRunningScene(KivPlayGuideLayer::layer(guideId), kPlayGuideZOrder);
    } else {
        // Scripts use only the four names; any other ends the line rather than leave the script waiting.
        ox::logError("KivTalkLayer: unknown button function \"%s\" of talker %d, the line ends", name.c_str(),
                     m_talkerId);
    }
}

void KivTalkLayer::fight() {
    Npc* selected = bigMapSelectNpc();
    WorldLayer* world = WorldLayer::getInstance();
    MapLayer* map = world ? world->getCurrentMap() : nullptr;
    // Without a selected character that has a monster team, or without a map, no battle starts;
    // onFunction has already ended the line by then.
    if (!selected || selected->getMonsterTypeId() == 0 || !map)
        return;
    if (ox::Scene* battle = KivBattleScene::scene(map->getMapId(), static_cast<int>(selected->getMonsterTypeId()),
                                                  BATTLE_TYPE_NPC, false))
        ox::Director::getInstance()->pushScene(battle);
    // The world is not null here, because the map came from it. The character's id is read before
    // the selection is removed below.
    world->setBattleStateNpc(selected->getId());
    if (BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->removeSelectNpc();
}

void KivTalkLayer::onBtn1(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The field is copied into a temporary string, so the name stays valid even if a new line
    // overwrites m_info during the call.
    onFunction(m_info.btn1Func);
}

void KivTalkLayer::onBtn2(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    onFunction(m_info.btn2Func);
}

void KivTalkLayer::onBtn3(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    onFunction(m_info.btn3Func);
}
