/*
 * Shows the player where the internet time request stands: running, known or failed. While the
 * layer is on stage, updateUi() runs every frame, derives the state from the user's data and shows
 * the matching views, so an answer appears without a callback. Other code enters through
 * refuseWithoutInternetTime(), which opens the layer only when no time is known.
 */
#include "kiv/KivInternetTimeCheckLayer.h"

#include <cstdio>
#include <ctime>

#include "Helper.h"
#include "InternetTime.h"
#include "User.h"
#include "label/LabelTTF.h"

namespace {

// Accepts null because the views come from tag lookups that may find nothing.
void show(ox::Node* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

}  // namespace

const std::vector<KivInternetTimeCheckLayer::Member> KivInternetTimeCheckLayer::kMembers = {
    KIV_MEMBER("internet_time_ui", m_internetTimeUi),
    KIV_MEMBER("error_code", m_errorCode),
};

const std::vector<KivSelector> KivInternetTimeCheckLayer::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
    KIV_SELECTOR("on_confirm", onConfirm),
    KIV_SELECTOR("on_retry", onRetry),
};

KivInternetTimeCheckLayer* KivInternetTimeCheckLayer::layer() {
    KivInternetTimeCheckLayer* gate = fromLayout("internet_time_check.kivi");
    if (gate)
        gate->initialize();
    return gate;
}

bool KivInternetTimeCheckLayer::refuseWithoutInternetTime() {
    const User* user = User::getInstance();
    // A time of 0 means not known, and a missing user is treated the same way. True tells the
    // caller to stop, false to go on.
    if (user && user->getInternetTime() != 0)
        return false;
    // One above the scene's highest z-order, so the layer lies over everything already there.
    kiv::addToRunningScene(layer(), Helper::getCurrentSceneMaxZOrder() + 1);
    return true;
}

void KivInternetTimeCheckLayer::initialize() {
    if (!m_internetTimeUi)
        return;
    // The views are told apart by tag, not by member name; without the container all of them stay
    // unset and updateUi() skips them.
    m_failedView = m_internetTimeUi->getChildByTag(kFailedView);
    m_requestingView = m_internetTimeUi->getChildByTag(kRequestingView);
    m_knownView = m_internetTimeUi->getChildByTag(kKnownView);
    m_timeLabel =
        m_knownView ? dynamic_cast<ox::LabelTTF*>(m_knownView->getChildByTag(kTimeLabelTag)) : nullptr;
    m_confirmView = m_internetTimeUi->getChildByTag(kConfirmView);
    m_spareView = m_internetTimeUi->getChildByTag(kSpareView);
    m_retryView = m_internetTimeUi->getChildByTag(kRetryView);
}

std::string KivInternetTimeCheckLayer::formatTime(unsigned seconds) {
    const time_t time = static_cast<time_t>(seconds);
    tm local{};
    // The result is in the device's own time zone.
    localtime_r(&time, &local);
    char text[64];
    // tm counts years from 1900 and months from 0, so 124 and 2 print as 2024 and 3. Only the
    // clock part is padded: "2024-3-5 07:08:09".
    std::snprintf(text, sizeof text, "%d-%d-%d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

void KivInternetTimeCheckLayer::updateUi() {
    const User* user = User::getInstance();
    const unsigned internetTime = user ? user->getInternetTime() : 0;
    // A known time wins over a failure flag. When neither holds, m_state is left alone, which is
    // what keeps the requesting view up after a retry.
    if (internetTime != 0)
        m_state = kKnown;
    else if (user && user->getInternetTimeInfo().failed)
        m_state = kFailed;

    // Everything is hidden first, so each case below names only what it shows. m_spareView is not
    // in the list and keeps its visibility.
    for (ox::Node* view : {m_failedView, m_requestingView, m_knownView, m_confirmView, m_retryView})
        show(view, false);
    show(m_errorCode, false);

    switch (m_state) {
        case kRequesting:
            show(m_requestingView, true);
            break;
        case kKnown:
            show(m_knownView, true);
            show(m_confirmView, true);
            if (m_timeLabel)
                m_timeLabel->setString(formatTime(internetTime));
            break;
        case kFailed:
            show(m_failedView, true);
            show(m_retryView, true);
            show(m_errorCode, true);
            // The bridge belongs to the player account; without an account there is no code to show.
            if (m_errorCode)
                m_errorCode->setString(
                    "(" + std::to_string(user ? InternetTime::getInstance()->getErrorCode() : 0) + ")");
            break;
    }
}

void KivInternetTimeCheckLayer::onEnter() {
    KivScreen::onEnter();
    scheduleUpdate();
    // Refreshed at once, so the first frame does not show the layout's default views.
    updateUi();
}

void KivInternetTimeCheckLayer::onExit() {
    unscheduleUpdate();
    KivScreen::onExit();
}

void KivInternetTimeCheckLayer::update(float dt) {
    (void)dt;
    updateUi();
}

void KivInternetTimeCheckLayer::onBack(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

void KivInternetTimeCheckLayer::onConfirm(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Confirming only closes the layer, just as going back does; the time is already stored in the
    // user.
    removeFromParent();
}

void KivInternetTimeCheckLayer::onRetry(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (User* user = User::getInstance())
        user->requestInternetTime();
    // Set by hand because updateUi() derives only the known and failed states. If the user still
    // reports a failure, the failed view comes straight back.
    m_state = kRequesting;
    updateUi();
}
