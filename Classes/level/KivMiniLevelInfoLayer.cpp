/*
 * Runs the in-level HUD on two separate paths. The scheduler calls update, which only moves the
 * light, while updateUi is called from outside, builds the star panel when it is first needed,
 * picks the button for the level kind and passes the refresh on to the panel. The panel reports
 * back through the listener it was created with, which switches the light on or off. Closing a
 * pause popup makes the panel read its level again.
 */
#include "level/KivMiniLevelInfoLayer.h"

#include <cmath>

#include "WorldLayer.h"
#include "controls/ControlButton.h"
#include "kiv/KivGameUiLayer.h"
#include "level/LevelDb.h"
#include "level/LevelScreens.h"

namespace {
using levelscreens::show;
// One full turn in radians, so m_time counts turns: at 0 the light is at (18, 50), at 0.25 at (50,
// 18).
constexpr float kTurn = 6.28318f;
}  // namespace

const std::vector<KivMiniLevelInfoLayer::Member> KivMiniLevelInfoLayer::kMembers = {
    KIV_MEMBER("content", m_content),
    KIV_MEMBER("particle", m_particle),
    KIV_MEMBER("quite_battle_btn", m_quiteBattleBtn),
    KIV_MEMBER("btn_car", m_btnCar),
};

const std::vector<KivSelector> KivMiniLevelInfoLayer::kSelectors = {
    KIV_SELECTOR("on_pause", onPause),
};

KivMiniLevelInfoLayer* KivMiniLevelInfoLayer::layer() {
    KivMiniLevelInfoLayer* hud = fromLayout("mini_level_info.kivi");
    if (hud)
        show(hud->m_particle, false);
    return hud;
}

void KivMiniLevelInfoLayer::onEnter() {
    KivScreen::onEnter();
    scheduleUpdate();
}

void KivMiniLevelInfoLayer::update(float dt) {
    m_time += dt;
    if (m_particle)
        m_particle->setPosition(ox::Vec2(kOrbitCentre - kOrbitRadius * std::cos(kTurn * m_time),
                                         kOrbitCentre - kOrbitRadius * std::sin(kTurn * m_time)));
}

void KivMiniLevelInfoLayer::updateUi() {
    // A panel that could not be made leaves the pointer null, so the next call tries again.
    if (!m_starPanel && m_content) {
        if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
            hud->setSmallMapLayerVisible(true);
        m_starPanel = KivStarConditionInfoLayer::layer(this);
        if (m_starPanel) {
            m_starPanel->ignoreAnchorPointForPosition(false);
            m_starPanel->setAnchorPoint(ox::Vec2(0.5f, 0.5f));
            const ox::Size area = m_content->getContentSize();
            m_starPanel->setPosition(ox::Vec2(area.width / 2, area.height / 2));
            m_content->addChild(m_starPanel);
        }
    }
    const WorldLayer* world = WorldLayer::getInstance();
    const int type = world ? world->getLevelInfo().getLevelType() : 0;
    // All are hidden first, so a button from the previous level kind cannot stay and at most one
    // is shown.
    show(m_content, false);
    show(m_quiteBattleBtn, false);
    show(m_btnCar, false);
    if (type == LevelTypeBigMap)
        show(m_btnCar, true);
    else if (type != LevelTypeCarMap)
        show(m_quiteBattleBtn, true);
    show(m_content, true);
    if (m_starPanel)
        m_starPanel->updateUi();
}

bool KivMiniLevelInfoLayer::mustBeShow() {
    if (KivLevelPauseLayer::getInstance())
        return true;
    return m_starPanel && m_starPanel->mustBeShow();
}

void KivMiniLevelInfoLayer::onPause(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (KivLevelPauseLayer* pause = KivLevelPauseLayer::layer(this))
        addChild(pause);
}

void KivMiniLevelInfoLayer::onStarConditionInfoLayerAllComplete(bool allComplete) {
    show(m_particle, allComplete);
}

void KivMiniLevelInfoLayer::onKivLevelPauseLayerExit() {
    if (m_starPanel)
        m_starPanel->updateInfo();
}
