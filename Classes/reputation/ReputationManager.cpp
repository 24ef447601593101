/*
 * Keeps the coin balance in one shared object, which reads it from the save file when built and
 * writes it back whenever that file collects its modules. The save file has to be open before
 * createInstance runs; otherwise the balance starts at 0 and the object is not registered for
 * saving. Spending and earning both end in refreshShop, so an open shop hears of the new balance.
 */
#include "reputation/ReputationManager.h"

#include <climits>
#include <string>

#include "base/EventLog.h"
#include "base/Log.h"
#include "reputation/KivReputationShopLayer.h"
#include "reputation/LoopTaskDb.h"
#include "save/SaveFile.h"

namespace {

ReputationManager* g_instance = nullptr;

}  // namespace

ReputationManager* ReputationManager::createInstance() {
    if (!g_instance)
        g_instance = new ReputationManager();
    return g_instance;
}

ReputationManager* ReputationManager::getInstance() {
    return g_instance;
}

void ReputationManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

ReputationManager::ReputationManager() {
    doLoad();
}

void ReputationManager::decReputatinCoin(unsigned n) {
    // With 30 held, taking 50 leaves 0 instead of wrapping to a huge unsigned number.
    m_reputationCoin = n < m_reputationCoin ? m_reputationCoin - n : 0;
    refreshShop();
}

void ReputationManager::addReputationCoin(unsigned n) {
    // Never wraps round to a small number.
    m_reputationCoin = n > UINT_MAX - m_reputationCoin ? UINT_MAX : m_reputationCoin + n;
    refreshShop();
}

void ReputationManager::finishLoopTasks(int ownerId) {
    LoopTaskReward reward;
    // The sign is tested before the cast, because -1 would turn into a very large unsigned id.
    if (ownerId <= 0 || !LoopTaskDb::LoadLoopTaskReward(static_cast<unsigned>(ownerId), reward)) {
        ox::logError("ReputationManager: %s: \"loop_task_reward\" has no row for owner %d; nothing paid",
                     LoopTaskDb::kDbName, ownerId);
        return;
    }
    addReputationCoin(reward.reputationCoin);
    ox::EventLog::emit("reputation", "owner " + std::to_string(ownerId) + " finished, " +
                                         std::to_string(reward.reputationCoin) + " reputation coins, " +
                                         std::to_string(m_reputationCoin) + " held");
}

KivReputationShopLayer* ReputationManager::showReputationShop() {
    if (!m_shop)
        m_shop = KivReputationShopLayer::layer();
    return m_shop;
}

void ReputationManager::onReputationShopClose() {
    m_shop = nullptr;
}

void ReputationManager::refreshShop() {
    if (m_shop)
        m_shop->onReputationCoinChanged();
}

void ReputationManager::doSave(SaveFile* file) {
    if (file)
        file->setUintItem("ReputationCoin", m_reputationCoin);
}

void ReputationManager::doLoad() {
    const SaveFile* file = SaveFile::getInstance();
    // A slot without a digest row was never saved, so the balance keeps its default of 0.
    if (file && file->isValid())
        m_reputationCoin = file->getUintItem("ReputationCoin");
}
