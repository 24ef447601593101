#pragma once

#include <array>

#include "activity/ActivityBase.h"
#include "activity/ActivityReferenceEconomyDb.h"
#include "save/Savable.h"

// The two kinds of commission food.
enum TrustFoodType {
    TRUST_FOOD_ASKED = 1,   // the foods a request asks for: 40020, 40023, 40026, 40029, 40032
    TRUST_FOOD_REWARD = 2,  // the foods a request pays: 40021, 40024, 40027, 40030, 40033
};

// One commission request: pairs 0 and 1 are the foods to hand over (pair 1 is (0, 0) when one food is
// asked), pair 2 the reward.
struct ActivityTrustRequest {
    static constexpr int kPairCount = 3;
    std::array<ItemBoxCellInfo, kPairCount> pairs{};
};

// The day's three requests.
struct ActivityTrustOneDayInfo {
    static constexpr int kRequestCount = 3;
    std::array<ActivityTrustRequest, kRequestCount> requests{};
};

// The commission activity ("ActivityTrust"): three food requests a day; fulfilling one hands the foods over
// and pays a special food (the screen does both and counts the run); when all three are fulfilled a diamond
// award can be received once. The day's progress is saved under "ActivityTrustIsComplete",
// "ActivityTrustIsReceiveAward", "ActivityTrustSaveTime", "ActivityTrustFinishTimes" and
// "ActivityTrustAwardState", the requests under "ActivityTrustFood0" to "ActivityTrustFood2" with their draw
// time "ActivityTrustFoodTime"; each part comes back on the day it was saved only.
class ActivityTrust final : public Savable, public ActivityBase {
public:
    static constexpr int kRequestCount = ActivityTrustOneDayInfo::kRequestCount;
    static constexpr int kFoodKinds = 5;

    // What a request or the award shows.
    enum State {
        TRUST_STATE_READY = 1,    // enough food held / all requests fulfilled
        TRUST_STATE_LACKING = 2,  // not enough food / requests still open
        TRUST_STATE_DONE = 3,     // fulfilled / received
    };

    // Draws the day's requests, then loads.
    ActivityTrust();
    ~ActivityTrust() override = default;

    ActivityTrustOneDayInfo getActivityTrustOneDayInfo() const { return m_requests; }
    // One of the five foods of the type, drawn evenly; 0 for any other type.
    static unsigned getFoodId(TrustFoodType type);
    // Draws three new requests: 10 of one food, or 5 each of two different foods, and one reward food.
    void updateTrustFood();
    // The inventory holds the request's foods; false outside 0 to 2.
    bool isResEnough(int request) const;
    State getActivityTrustState(int request) const;
    void setActivityTrustState(int request, bool fulfilled);
    State getReceiveAwardState() const;
    void setReceiveAwardState(bool received) { m_received = received; }
    // How many foods the request asks: 1 or 2 (0 outside 0 to 2).
    int getTrustFoodCount(unsigned request) const;
    // The diamonds worth the day's reference coins times the row's ratio.
    int getAwardDiamondCount() const;
    unsigned getTrustFoodTime() const { return m_drawTime; }

    bool hasReceivableAwards() const override;
    // Nothing fulfilled or received and new requests; the screen is told.
    void doReset() override;

    void doSave(SaveFile* file) override;
    void doLoad();

private:
    static bool isRequest(int request) { return request >= 0 && request < kRequestCount; }

    ActivityTrustOneDayInfo m_requests;
    std::array<bool, kRequestCount> m_fulfilled{};
    bool m_received = false;
    // Internet time of the draw.
    unsigned m_drawTime = 0;
};
