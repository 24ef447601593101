#pragma once

#include <vector>

#include "save/Savable.h"
#include "shop/GiftPackageDb.h"

class GiftPackageEvent;

// The limited-time offers of the shop. The limited-time packages (type 2 but the free coins) form a rotation
// list; one of them is the current package, and for three hours from the rotation start time, and again for
// three hours at the same time on each following day, its discounted twin (id + 5) is on sale. The free coins
// (package 4) can be taken once per local hour of the internet time through a video. A game-scene singleton,
// saved under "TimePackageLastBuyTime", "TimePackageLastBuyIndex", "TimePackageIsFreeCoinDo" and
// "TimePackageTypes".
//
// The rotation clock is the device clock (User::getCurrentTime); the hours of the free coins and the HUD's
// effect follow the internet time and stand still while none is known.
class GiftPackageManager final : public Savable {
public:
    static constexpr unsigned kSaleSeconds = 10800;
    static constexpr unsigned kDaySeconds = 86400;

    static GiftPackageManager* createInstance();
    static GiftPackageManager* getInstance();
    static void deleteInstance();

    // The per-frame tick; acts once a second.
    void update(float dt);

    // --- rotation
    // The stored index, or the one after it once the first three hours since the start time are over (never
    // past the last position, and not while no start time is set).
    int getCurBuyIndex() const;
    // The rotation entry at getCurBuyIndex(); 0 when that is outside the list.
    unsigned getCurPackageType() const;
    // Seconds left in the current sale window; 0 outside one, while "GiftPacket" is locked, while the review
    // switch is on, with no current package or before the start time is set.
    unsigned getTimeCountDown() const;
    void setLastBuyTime(unsigned time) { m_lastBuyTime = time; }
    unsigned getLastBuyTime() const { return m_lastBuyTime; }
    int getLastBuyIndex() const { return m_lastBuyIndex; }
    // The next position, or the first after the last.
    void addLastBuyIndex();
    // Takes the first occurrence of the package out of the list and steps the index back by one; nothing for
    // a package not in the list.
    void removeGift(GIFT_PACKAGE_TYPE id);
    const std::vector<unsigned>& getGifts() const { return m_gifts; }

    // --- lists for the shop
    // The timed tab: the free coins while they can be taken, the sale entry (id 0, "discount_entry") during a
    // window, then the limited-time packages.
    void getXianDingPackageDbInfo(std::vector<GiftPackageDbInfo>& out) const;
    // Every discounted twin.
    void getXianShiPackageDbInfo(std::vector<GiftPackageDbInfo>& out) const;
    // The limited-time rows, the free coins included.
    int getXianDingPackageCount() const;

    // --- free coins
    // Not taken this hour and the video-ad switch is on.
    bool canFreeCoinDo() const;
    void doFreeCoin() { m_freeCoinDo = true; }
    bool isFreeCoinDo() const { return m_freeCoinDo; }

    // --- listener; not owned, the shop clears it when it closes
    void setEvent(GiftPackageEvent* event) { m_event = event; }
    GiftPackageEvent* getEvent() const { return m_event; }
    // Tells the listener the offers changed.
    void updateGiftPackage();

    // --- the HUD's limited-time button
    // Enabled a minute into the hour, free coins not taken, the button not pressed this hour and
    // "GiftPacket" open.
    bool isShowEffect() const;
    void doWatch() { m_watched = true; }
    void setEffectFlag(bool flag) { m_effectFlag = flag; }
    bool getEffectFlag() const { return m_effectFlag; }

    void doSave(SaveFile* file) override;
    void doLoad();

    GiftPackageManager(const GiftPackageManager&) = delete;
    GiftPackageManager& operator=(const GiftPackageManager&) = delete;

private:
    GiftPackageManager();
    ~GiftPackageManager() override = default;

    void loadDbInfo();
    // The limited-time packages but the free coins, in id order.
    void initGifts();
    bool isRotationPackage(unsigned id) const;
    // Device-clock seconds since the rotation start time.
    unsigned elapsedSinceStart() const;

    unsigned m_lastBuyTime = 0;
    int m_lastBuyIndex = 0;
    bool m_freeCoinDo = false;
    // Internet time at the start or at the last change of local hour; 0 while none is known.
    unsigned m_hourReference = 0;
    float m_elapsed = 0;
    GiftPackageEvent* m_event = nullptr;
    std::vector<GiftPackageDbInfo> m_packages;
    bool m_effectEnabled = false;
    bool m_watched = false;
    bool m_effectFlag = true;
    std::vector<unsigned> m_gifts;
};
