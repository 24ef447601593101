/*
 * Holds the three benefits behind one global instance and answers whether one of them has
 * something to take. The sign-in and the seven-day rewards are built by their getters on first
 * use, and those getters return null again whenever the internet time reads 0. The per-frame
 * update never builds them; it only refreshes the ones that exist when the local day changes.
 */
#include "benefit/BenefitGiftPacketManager.h"

#include <ctime>

#include "Helper.h"
#include "benefit/Benefit7Days.h"
#include "benefit/BenefitFreshman.h"
#include "benefit/BenefitSignIn.h"

namespace {

BenefitGiftPacketManager* g_instance = nullptr;

}  // namespace

BenefitGiftPacketManager* BenefitGiftPacketManager::createInstance() {
    if (!g_instance)
        g_instance = new BenefitGiftPacketManager();
    return g_instance;
}

BenefitGiftPacketManager* BenefitGiftPacketManager::getInstance() {
    return g_instance;
}

void BenefitGiftPacketManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

BenefitGiftPacketManager::BenefitGiftPacketManager() : m_freshman(std::make_unique<BenefitFreshman>()) {}

// Defaulted here, where the three held types are complete, because unique_ptr needs the full type
// to delete its object.
BenefitGiftPacketManager::~BenefitGiftPacketManager() = default;

BenefitSignIn* BenefitGiftPacketManager::getBenefitSignIn() {
    if (!m_signIn && Helper::getInternetTime() != 0)
        m_signIn = std::make_unique<BenefitSignIn>();
    return Helper::getInternetTime() != 0 ? m_signIn.get() : nullptr;
}

Benefit7Days* BenefitGiftPacketManager::getBenefit7Days() {
    if (!m_sevenDays && Helper::getInternetTime() != 0)
        m_sevenDays = std::make_unique<Benefit7Days>();
    return Helper::getInternetTime() != 0 ? m_sevenDays.get() : nullptr;
}

void BenefitGiftPacketManager::update(float dt) {
    m_elapsed += dt;
    if (m_dayReference == 0)
        m_dayReference = Helper::getInternetTime();
    // With no reference day there is nothing to compare, so the elapsed time just keeps adding up
    // until an internet time arrives.
    if (!(m_elapsed > 1.0f) || m_dayReference == 0)
        return;
    m_elapsed = 0;
    const unsigned now = Helper::getInternetTime();
    if (Helper::getLocalTime(now).tm_yday == Helper::getLocalTime(m_dayReference).tm_yday)
        return;
    m_dayReference = now;
    if (m_signIn) {
        // The week is refreshed before the listener is told, so a listener that reads the states
        // back gets the new ones.
        m_signIn->reset();
        m_signIn->onSignInUpdate();
    }
    if (m_sevenDays)
        m_sevenDays->updateState();
}

bool BenefitGiftPacketManager::hasReceivableAwards() {
    if (Helper::getInternetTime() == 0)
        return false;
    return hasReceivableBenefitAwards() || hasReceivableGiftAwards();
}

bool BenefitGiftPacketManager::hasReceivableBenefitAwards() {
    // Both getters run before the test, so this question can build both objects. The || stops at
    // the first yes, so the newcomer gift is looked at, and marked receivable, only when the other
    // two have nothing.
    BenefitSignIn* signIn = getBenefitSignIn();
    Benefit7Days* sevenDays = getBenefit7Days();
    return (signIn && signIn->hasReceivableSignInAwards()) ||
           (sevenDays && sevenDays->hasReceivableBenefit7DaysAwards()) ||
           m_freshman->hasReceivableBenefitFreshmanAwards();
}
