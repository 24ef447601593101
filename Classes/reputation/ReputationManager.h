#pragma once

#include "save/Savable.h"

class KivReputationShopLayer;

// The reputation coins the loop tasks pay and the reputation shop spends. A game-scene singleton saved with
// the slot; it knows the shop while one is open, to keep its coin label up to date.
class ReputationManager final : public Savable {
public:
    static ReputationManager* createInstance();
    static ReputationManager* getInstance();
    static void deleteInstance();

    unsigned getReputationCoin() const { return m_reputationCoin; }
    // Takes n coins, or all of them when n is not below what is held.
    void decReputatinCoin(unsigned n);
    // Pays the owner's reward row of "loop_task_reward" (nothing, logged, without one).
    void finishLoopTasks(int ownerId);

    // Opens the reputation shop on the game scene and remembers it; the open shop when there is one already.
    // Null when the shop cannot be built.
    KivReputationShopLayer* showReputationShop();
    // The shop is closing (or going): it is forgotten.
    void onReputationShopClose();
    KivReputationShopLayer* getReputationShop() const { return m_shop; }

    void doSave(SaveFile* file) override;
    void doLoad();

    ReputationManager(const ReputationManager&) = delete;
    ReputationManager& operator=(const ReputationManager&) = delete;

private:
    ReputationManager();
    ~ReputationManager() override = default;

    void addReputationCoin(unsigned n);
    void refreshShop();

    unsigned m_reputationCoin = 0;
    KivReputationShopLayer* m_shop = nullptr;
};
