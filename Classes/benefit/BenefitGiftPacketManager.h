#pragma once

#include <memory>

class Benefit7Days;
class BenefitFreshman;
class BenefitSignIn;

// The daily benefits: the weekly sign-in, the seven-day rewards and the newcomer gifts. A game-scene
// singleton without state of its own to save. The newcomer gifts exist with the manager; the sign-in and the
// seven-day rewards need a known internet time and are made on the first question after one arrived, loading
// their keys then.
class BenefitGiftPacketManager final {
public:
    static BenefitGiftPacketManager* createInstance();
    static BenefitGiftPacketManager* getInstance();
    static void deleteInstance();

    // Null while no internet time is known.
    BenefitSignIn* getBenefitSignIn();
    Benefit7Days* getBenefit7Days();
    BenefitFreshman* getBenefitFreshman() { return m_freshman.get(); }

    // The per-frame tick; once a second it looks for a new local day of the internet time, which resets the
    // sign-in and opens the next seven-day reward.
    void update(float dt);

    // The benefits button's red mark: false while no internet time is known.
    bool hasReceivableAwards();
    // A sign-in today, an obtainable seven-day reward or a newcomer gift whose time is over (which marks it
    // receivable).
    bool hasReceivableBenefitAwards();
    // The gift packets have no awards to wait for.
    bool hasReceivableGiftAwards() const { return false; }

    BenefitGiftPacketManager(const BenefitGiftPacketManager&) = delete;
    BenefitGiftPacketManager& operator=(const BenefitGiftPacketManager&) = delete;

private:
    BenefitGiftPacketManager();
    ~BenefitGiftPacketManager();

    std::unique_ptr<BenefitSignIn> m_signIn;
    std::unique_ptr<Benefit7Days> m_sevenDays;
    std::unique_ptr<BenefitFreshman> m_freshman;
    // Internet time of the day last seen; 0 until one is known.
    unsigned m_dayReference = 0;
    float m_elapsed = 0;
};
