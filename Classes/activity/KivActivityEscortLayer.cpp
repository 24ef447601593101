/*
 * Plays one escort run: it draws a route between two places, moves an icon along it one step per
 * timer tick, stops for events on the way and pays a reward at the end. initialize labels the
 * places, draws the route and starts the timer; from then on onTimeUpdate drives the run until no
 * steps are left. The pause flag is derived in showPanel from the visible panels, so a panel that
 * should halt or release the run has to be opened and closed through it.
 */
#include "activity/KivActivityEscortLayer.h"

#include <string>

#include "BItemBox.h"
#include "Helper.h"
#include "activity/ActivityEscort.h"
#include "activity/ActivityEscortDb.h"
#include "activity/ActivityUi.h"
#include "base/Director.h"
#include "base/Log.h"
#include "battle/KivBattleScene.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "shop/ShopUi.h"
#include "sprite/Sprite.h"

namespace {

// Under each place.
constexpr int kPlaceIconTag = 0;
constexpr int kPlaceNameTag = 1;
// The events come at 79, 59, 39 and 19 steps left.
constexpr int kFirstEventStep = 79;
constexpr int kEventGap = 20;

}  // namespace

// The numbers of place0 to place7 must match the place indices in the database, because initialize
// uses the array index as the row's placeIndex.
const std::vector<KivActivityEscortLayer::Member> KivActivityEscortLayer::kMembers = {
    KIV_MEMBER("player_icon", m_playerIcon),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("escort_content", m_escortContent),
    KIV_MEMBER("lucky_ui", m_luckyUi),
    KIV_MEMBER("lucky_coin", m_luckyCoin),
    KIV_MEMBER("quit_ui", m_quitUi),
    KIV_MEMBER("fight_ui", m_fightUi),
    KIV_MEMBER("pay_gold", m_payGold),
    KIV_MEMBER("finish_ui", m_finishUi),
    KIV_MEMBER("reward_coin", m_rewardCoin),
    KIV_MEMBER("reward_exp", m_rewardExp),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("finish_times", m_finishTimes),
    KIV_MEMBER("left_seconds", m_leftSeconds),
    KIV_MEMBER_AT("place0", m_places, 0),
    KIV_MEMBER_AT("place1", m_places, 1),
    KIV_MEMBER_AT("place2", m_places, 2),
    KIV_MEMBER_AT("place3", m_places, 3),
    KIV_MEMBER_AT("place4", m_places, 4),
    KIV_MEMBER_AT("place5", m_places, 5),
    KIV_MEMBER_AT("place6", m_places, 6),
    KIV_MEMBER_AT("place7", m_places, 7),
};

const std::vector<KivSelector> KivActivityEscortLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_close_fight", onCloseFightUi),
    KIV_SELECTOR("on_close_finish", onCloseFinishUI),
    KIV_SELECTOR("on_close_quit", onCloseQuitUI),
    KIV_SELECTOR("on_close_lucky", onCloseLuckyUI),
    KIV_SELECTOR("on_luck_ok", onLuckyOk),
    KIV_SELECTOR("on_quit", onQuit),
    KIV_SELECTOR("on_fight", onFight),
    KIV_SELECTOR("on_pay", onPayGold),
};

// Gives null when the layout cannot be loaded, so the caller has to check before adding the
// screen.
KivActivityEscortLayer* KivActivityEscortLayer::layer() {
    KivActivityEscortLayer* screen = fromLayout("activity_escort.kivi");
    if (screen)
        screen->initialize();
    return screen;
}

ox::Node* KivActivityEscortLayer::getPlace(int place) const {
    return place >= 0 && place < kPlaceCount ? m_places[static_cast<size_t>(place)] : nullptr;
}

void KivActivityEscortLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    m_escort = activityui::find<ActivityEscort>("ActivityEscort");

    for (int i = 0; i < kPlaceCount; ++i) {
        ox::Node* place = m_places[static_cast<size_t>(i)];
        ActivityEscortPlaceDbInfo row;
        row.placeIndex = i;
        // A place missing from the layout or without a row is skipped, and the others are still
        // filled in.
        if (!place || !ActivityEscortDb::loadActivityEscortPlaces(row))
            continue;
        shopui::showImage(kiv::childByTags<ox::Sprite>(place, {kPlaceIconTag}), row.icon);
        shopui::showText(kiv::childByTags<ox::LabelTTF>(place, {kPlaceNameTag}), row.name);
    }
    // Checked after the places are labelled, so the map is complete even when no run can start.
    // Without the timer onTimeUpdate never ticks.
    if (!m_escort) {
        ox::logError("KivActivityEscortLayer: no escort activity, the run does not start");
        return;
    }
    // Needs the place labels filled in above, because it reads the two names back from them for
    // the title.
    drawRoute();
    schedule(&KivActivityEscortLayer::onTimeUpdate, kTickSeconds);
}

void KivActivityEscortLayer::drawRoute() {
    // Picks the two ends of the route, so it has to come before getFromPlace and getToPlace.
    m_escort->randomEscortPath();
    ox::Node* from = getPlace(m_escort->getFromPlace());
    ox::Node* to = getPlace(m_escort->getToPlace());
    if (!from || !to || !m_playerIcon)
        return;
    const ox::Vec2 start = from->getPosition();
    const ox::Vec2 end = to->getPosition();
    m_playerIcon->setZOrder(kIconZOrder);
    m_playerIcon->setPosition(start);
    // The move for one tick; updateEscortInfo adds it to the icon's position at each step.
    m_step = (end - start) / static_cast<float>(kSteps);

    auto placeName = [](ox::Node* place) {
        ox::LabelTTF* label = kiv::childByTags<ox::LabelTTF>(place, {kPlaceNameTag});
        return label ? label->getString() : std::string();
    };
    shopui::showText(m_name, formatTextString("%s----%s", placeName(from).c_str(), placeName(to).c_str()));

    addPathDot(end);
    addPathDot(start);
    const ox::Vec2 route = end - start;
    // With a spacing of 20 and a length of 210, n is 9.5 cut to 9, so the dots stand about 23.3
    // apart and the last one falls on the end. A route shorter than two spacings gives n below 1,
    // which skips the loop and with it the division by n.
    const int n = static_cast<int>(route.length() / kDotSpacing - 1);
    for (int i = 1; i <= n; ++i)
        addPathDot(start + route / static_cast<float>(n) * static_cast<float>(i));
}

void KivActivityEscortLayer::addPathDot(const ox::Vec2& position) {
    if (!m_escortContent)
        return;
    ox::Sprite* dot = ox::Sprite::create(kPathDot);
    if (!dot)
        return;
    dot->setPosition(position);
    m_escortContent->addChild(dot);
}

void KivActivityEscortLayer::onEnter() {
    KivScreen<KivActivityEscortLayer>::onEnter();
    updateUI();
}

void KivActivityEscortLayer::updateUI() {
    if (m_escort)
        shopui::showText(m_finishTimes, formatTextString("%d/%d", m_escort->getFinishTimes(),
                                                         m_escort->getActivityDbInfo().totalTimes));
    shopui::showNumber(m_leftSeconds, m_stepsLeft);
}

void KivActivityEscortLayer::onTimeUpdate(float dt) {
    (void)dt;
    if (m_paused || !m_escort || m_stepsLeft <= 0)
        return;
    // Holds the icon at the start for the first ticks: a delay of 3 lets three ticks pass and the
    // fourth makes the first step. The counter then stays negative, which lets the later ticks
    // through.
    if (--m_startDelay >= 0)
        return;
    // The tick that brings the count to 0 neither moves the icon nor triggers an event; it goes
    // straight to the end of the run.
    if (--m_stepsLeft > 0) {
        updateEscortInfo();
        return;
    }
    // Reached once a run, because the check for steps left at the top turns away later ticks; this
    // keeps the run from being counted or paid twice. The count goes up before updateUI so that
    // the label shows it.
    m_escort->increaseFinishTimes();
    updateUI();
    finishRun();
}

void KivActivityEscortLayer::updateEscortInfo() {
    shopui::showNumber(m_leftSeconds, m_stepsLeft);
    if (m_playerIcon)
        m_playerIcon->setPosition(m_playerIcon->getPosition() + m_step);
    // The threshold falls with each event: 79 - 20 * 0 = 79 for the first, 79 - 20 * 1 = 59 for
    // the second.
    if (m_eventCount < kMaxEvents && m_stepsLeft <= kFirstEventStep - kEventGap * m_eventCount)
        triggerEvent();
}

void KivActivityEscortLayer::triggerEvent() {
    // Counted whichever event is drawn; otherwise the threshold would stay where it is and the
    // next tick would trigger again.
    ++m_eventCount;
    if (m_escort->randomEscortEventType() == ActivityEscort::ESCORT_EVENT_FIGHT) {
        // Drawn before the panel opens, as the price shown here, the one charged in onPayGold and
        // the map used in onFight all come from this same fight info.
        m_escort->randomFightInfo();
        shopui::showNumber(m_payGold, m_escort->getFightInfo().payGold);
        showPanel(m_fightUi, true);
        return;
    }
    const int coins = m_escort->randomLuckyCoin();
    // The coins are added as the event happens; closing the panel by either button only hides it
    // and lets the run go on.
    if (BItemBox* box = BItemBox::getInstance())
        box->addCoin(coins, ADD_COIN_ESCORT);
    shopui::showNumber(m_luckyCoin, coins);
    showPanel(m_luckyUi, true);
}

void KivActivityEscortLayer::finishRun() {
    const int coins = m_escort->getRewardCoin();
    const int exp = m_escort->getRewardExp();
    shopui::showNumber(m_rewardCoin, coins);
    shopui::showNumber(m_rewardExp, exp);
    // Paid when the run ends and not when the panel is closed, so the reward does not depend on
    // the player's last tap.
    ActivityBase::grantCoinAndExp(coins, ADD_COIN_ESCORT_AWARD, exp);
    showPanel(m_finishUi, true);
}

void KivActivityEscortLayer::showPanel(ox::Node* panel, bool shown) {
    shopui::setShown(panel, shown);
    // Worked out afresh from all four panels after the visibility change, so closing one does not
    // resume the run while another is open. Closing the quit question above an open fight panel,
    // for example, leaves the run paused.
    m_paused = false;
    for (ox::Node* open : {m_luckyUi, m_quitUi, m_fightUi, m_finishUi})
        if (open && open->isVisible())
            m_paused = true;
}

void KivActivityEscortLayer::leave() {
    // The listener is told while this screen is still attached, before the removal that ends its
    // use.
    activityui::tellInfoChange(m_escort);
    removeFromParent();
}

void KivActivityEscortLayer::onFight(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Hidden before the battle scene is pushed, so that the run is no longer paused by this panel
    // when the player comes back.
    showPanel(m_fightUi, false);
    if (!m_escort)
        return;
    // The run goes on after the battle whatever its result.
    const ActivityEscortDbInfo& fight = m_escort->getFightInfo();
    if (ox::Scene* battle = KivBattleScene::scene(static_cast<unsigned>(fight.mapId), fight.mapIndex,
                                                  BATTLE_TYPE_NORMAL, true))
        ox::Director::getInstance()->pushScene(battle);
}

void KivActivityEscortLayer::onPayGold(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (!m_escort)
        return;
    const int price = m_escort->getFightInfo().payGold;
    BItemBox* box = BItemBox::getInstance();
    // The panel closes only once decDiamond reports success. When the balance is short or the
    // payment fails, it stays open with the run paused, and the player can still choose the
    // battle.
    if (box && box->getDiamond() >= price && box->decDiamond(price, DEC_DIAMOND_ESCORT)) {
        showPanel(m_fightUi, false);
        return;
    }
    shopui::showTips(m_tipsCtrl, "NotEnoughDiamonds");
}

void KivActivityEscortLayer::onLuckyOk(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    showPanel(m_luckyUi, false);
}

void KivActivityEscortLayer::onCloseLuckyUI(ox::Ref* sender, unsigned int controlEvent) {
    onLuckyOk(sender, controlEvent);
}

void KivActivityEscortLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Only asks the question and pauses the run; leaving happens in onQuit.
    showPanel(m_quitUi, true);
}

// The fight panel stays open under the question.
void KivActivityEscortLayer::onCloseFightUi(ox::Ref* sender, unsigned int controlEvent) {
    onClose(sender, controlEvent);
}

void KivActivityEscortLayer::onCloseQuitUI(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    showPanel(m_quitUi, false);
}

// Leaving before the last step neither counts the run nor pays its reward, since both happen in
// onTimeUpdate at 0 steps. Lucky coins already added stay with the player.
void KivActivityEscortLayer::onQuit(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    leave();
}

// The run was counted and paid before this panel opened, so all that remains is to leave.
void KivActivityEscortLayer::onCloseFinishUI(ox::Ref* sender, unsigned int controlEvent) {
    onQuit(sender, controlEvent);
}
