#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "BuyCoinInfo.h"
#include "InternetTimeEvent.h"
#include "save/Savable.h"
#include "shop/GiftPackageDb.h"

// Where the hero is being sent automatically: once the map is the current map the hero walks to the
// character and talks. All zero when there is none.
struct AutoRoutingInfo {
    unsigned levelId = 0;
    unsigned mapId = 0;
    unsigned npcId = 0;
};

// The internet time as it arrived from the host.
struct InternetTimeInfo {
    unsigned internetTime = 0;    // seconds; 0 while none is known
    int64_t uptimeAtArrival = 0;  // uptime in milliseconds when it arrived
    bool failed = false;          // the last request was answered with an error
};

// The player's account state for the open save slot: the two time sources every timed feature uses, the
// local push notifications, the share award, the purchased one-time gift packages, a few counters and flags
// that several screens share, and a random user id. A game-scene singleton.
//
// Time sources:
// - getCurrentTime(): the device wall clock, but never later than the wall clock at start-up plus the
//   uptime since, so moving the device clock forward gains nothing during a run; moving it back is followed.
// - getInternetTime(): the host's internet time plus the uptime elapsed since it arrived; 0 while none is
//   known. Daily features count days of this one and refuse to open while it is 0.
class User final : public Savable, public InternetTimeEvent {
public:
    // Constructs once and loads the saved keys.
    static User* createInstance();
    static User* getInstance();
    // Deletes the internet-time bridge first (so no answer can reach a deleted account), then the account.
    static void deleteInstance();

    // Asks for the internet time; called by the game scene right after creation.
    void initialize();

    // --- time
    unsigned getCurrentTime() const;
    unsigned getInternetTime() const;
    // Nothing when an internet time is known; otherwise asks the host again (time-out 30 s).
    void requestInternetTime();
    void onInternetTimeSuccess(unsigned seconds) override;
    void onInternetTimeError(InternetTimeErrorType code) override;
    const InternetTimeInfo& getInternetTimeInfo() const { return m_internetTimeInfo; }
    // Takes a time as if the host had sent it (debug screen).
    void setTestInternetTime(unsigned seconds);

    // --- account
    const std::string& getUserId() const { return m_userId; }
    AutoRoutingInfo& getAutoRoutingInfo() { return m_autoRoutingInfo; }
    BuyCoinInfo& getBuyCoinInfo() { return m_buyCoinInfo; }

    int getKillMonsterCount() const { return m_killMonsterCount; }
    void addKillMonsterCount(int count) { m_killMonsterCount += count; }
    int getGetFreeDiamondTimes() const { return m_getFreeDiamondTimes; }
    void addGetFreeDiamondTimes() { ++m_getFreeDiamondTimes; }
    unsigned getLastRequiredItemId() const { return m_lastRequiredItemId; }
    void setLastRequiredItemId(unsigned itemId) { m_lastRequiredItemId = itemId; }
    void setPopupGiftPackageShowed() { m_popupGiftPackageShowed = true; }
    bool isPopupGiftPackageShowed() const { return m_popupGiftPackageShowed; }
    bool isAutoBattle() const { return m_autoBattle; }
    void setAutoBattle(bool autoBattle) { m_autoBattle = autoBattle; }
    bool isRateUsAwardReceived() const { return m_rateUsAwardReceived; }
    void setRateUsAwardReceived(bool received) { m_rateUsAwardReceived = received; }
    void setSelectPetIdOfMonsterHandbook(unsigned petId) { m_handbookPetId = petId; }
    unsigned getSelectPetIdOfMonsterHandbook() const { return m_handbookPetId; }
    void setIsShowHp(bool show) { m_showHp = show; }
    bool isShowHp() const { return m_showHp; }

    // --- share and video awards
    void setLastShareTime(unsigned time) { m_lastShareTime = time; }
    unsigned getLastShareTime() const { return m_lastShareTime; }
    // A successful share: the remote "WeXinShareAwardCount" diamonds once per local day of the internet time.
    // Nothing while no internet time is known.
    void giveShareAward();
    void setLastPlayVideoTime(unsigned time) { m_lastPlayVideoTime = time; }
    unsigned getLastPlayVideoTime() const { return m_lastPlayVideoTime; }
    void addPlayVideoCount() { ++m_playVideoCount; }
    void resetPlayVideoCount() { m_playVideoCount = 0; }
    unsigned getPlayVideoCount() const { return m_playVideoCount; }

    // --- gift packages, by package type 1 to 14; a type without a package row is never purchased
    bool isGiftPackagePurchased(GIFT_PACKAGE_TYPE type) const;
    void setGiftPackagePurchased(GIFT_PACKAGE_TYPE type);
    const std::vector<std::string>& getPurchasedGiftPackages() const { return m_purchasedGiftPackages; }

    // Clears the host's local pushes and schedules them again from the current time: 19:00 on the next three
    // days and, once the lucky bag is unlocked, also 12:00 on the next three days and one for today.
    void addPushNotify();

    void doSave(SaveFile* file) override;
    void doLoad();

    User(const User&) = delete;
    User& operator=(const User&) = delete;

private:
    User();
    ~User() override = default;

    // Eight decimal digits beginning with 1, from the game's random generator.
    static std::string makeUserId();
    static void addPushByTime(tm& local, const char* contentKey);

    AutoRoutingInfo m_autoRoutingInfo;
    BuyCoinInfo m_buyCoinInfo;
    int m_killMonsterCount = 0;
    int m_getFreeDiamondTimes = 0;
    // Wall clock minus uptime at construction, in milliseconds.
    int64_t m_bootAnchorMillis = 0;
    unsigned m_lastRequiredItemId = 0;
    bool m_popupGiftPackageShowed = false;
    bool m_autoBattle = false;
    bool m_rateUsAwardReceived = false;
    unsigned m_handbookPetId = 0;
    InternetTimeInfo m_internetTimeInfo;
    unsigned m_lastShareTime = 0;
    unsigned m_lastPlayVideoTime = 0;
    unsigned m_playVideoCount = 0;
    bool m_showHp = false;
    std::string m_userId;
    std::vector<std::string> m_purchasedGiftPackages;
};
