/*
 * Draws the day's food requests, judges them against the inventory and tracks which are fulfilled
 * and whether the final award was taken. Construction draws first and loads second, so saved
 * requests replace the fresh ones. The states are worked out on demand from the flags and the
 * inventory, while the flags themselves are set from outside through the setters. Requests and
 * progress are saved with separate times and restored independently of each other.
 */
#include "activity/ActivityTrust.h"

#include <string>
#include <vector>

#include "BItemBox.h"
#include "Helper.h"
#include "save/SaveFile.h"

namespace {

// The asked and the reward list are drawn from independently, so a request for 40020 may pay
// 40033. Both need kFoodKinds entries, because getFoodId draws its index from that range; a
// missing entry would be an id of 0.
constexpr unsigned kAskedFoods[ActivityTrust::kFoodKinds] = {40020, 40023, 40026, 40029, 40032};
constexpr unsigned kRewardFoods[ActivityTrust::kFoodKinds] = {40021, 40024, 40027, 40030, 40033};
constexpr int kOneFoodCount = 10;
constexpr int kTwoFoodsCount = 5;

std::string foodKey(int request) {
    return "ActivityTrustFood" + std::to_string(request);
}

}  // namespace

ActivityTrust::ActivityTrust() {
    setActivityAwardsState(ACTIVITY_AWARD_WAITING);
    // Must run before doLoad: it gives the day its requests when none were saved today, and run
    // afterwards it would overwrite the restored ones.
    updateTrustFood();
    doLoad();
}

unsigned ActivityTrust::getFoodId(TrustFoodType type) {
    switch (type) {
        case TRUST_FOOD_ASKED:
            return kAskedFoods[Helper::randomIndex(kFoodKinds)];
        case TRUST_FOOD_REWARD:
            return kRewardFoods[Helper::randomIndex(kFoodKinds)];
    }
    return 0;
}

void ActivityTrust::updateTrustFood() {
    for (ActivityTrustRequest& request : m_requests.requests) {
        const bool oneFood = Helper::randomIndex(2) == 0;
        const unsigned first = getFoodId(TRUST_FOOD_ASKED);
        if (oneFood) {
            request.pairs[0] = {first, kOneFoodCount, false};
            // Clears what an earlier draw left here; a count of 0 marks the second food as not
            // asked.
            request.pairs[1] = {};
        } else {
            // Starting from the first food forces at least one draw, and the loop repeats until
            // the two differ. It can end only because kAskedFoods holds more than one distinct id.
            unsigned second = first;
            while (second == first)
                second = getFoodId(TRUST_FOOD_ASKED);
            request.pairs[0] = {first, kTwoFoodsCount, false};
            request.pairs[1] = {second, kTwoFoodsCount, false};
        }
        request.pairs[2] = {getFoodId(TRUST_FOOD_REWARD), 1, false};
    }
    // Saved as the requests' own time, by which doLoad decides whether they are still today's.
    m_drawTime = Helper::getInternetTime();
}

bool ActivityTrust::isResEnough(int request) const {
    const BItemBox* box = BItemBox::getInstance();
    if (!isRequest(request) || !box)
        return false;
    const ActivityTrustRequest& asked = m_requests.requests[static_cast<size_t>(request)];
    for (int pair = 0; pair < 2; ++pair) {
        const ItemBoxCellInfo& food = asked.pairs[static_cast<size_t>(pair)];
        // A count of 0 is an unused second pair and needs nothing from the inventory.
        if (food.count > 0 && box->getItemCount(food.id) < food.count)
            return false;
    }
    return true;
}

ActivityTrust::State ActivityTrust::getActivityTrustState(int request) const {
    // Tested before the inventory, since the foods of a fulfilled request have been handed over
    // and it could otherwise show as lacking. An index out of range falls through to isResEnough
    // and comes out as lacking.
    if (isRequest(request) && m_fulfilled[static_cast<size_t>(request)])
        return TRUST_STATE_DONE;
    return isResEnough(request) ? TRUST_STATE_READY : TRUST_STATE_LACKING;
}

void ActivityTrust::setActivityTrustState(int request, bool fulfilled) {
    if (isRequest(request))
        m_fulfilled[static_cast<size_t>(request)] = fulfilled;
}

ActivityTrust::State ActivityTrust::getReceiveAwardState() const {
    // Tested first because the requests stay fulfilled after the award is taken; without it the
    // award would show as ready again.
    if (m_received)
        return TRUST_STATE_DONE;
    for (bool fulfilled : m_fulfilled)
        if (!fulfilled)
            return TRUST_STATE_LACKING;
    return TRUST_STATE_READY;
}

int ActivityTrust::getTrustFoodCount(unsigned request) const {
    if (request >= static_cast<unsigned>(kRequestCount))
        return 0;
    int asked = 0;
    for (const ItemBoxCellInfo& pair : m_requests.requests[request].pairs)
        if (pair.count != 0)
            ++asked;
    // The loop counts the reward pair too, so one is taken off: counts of 10, 0 and 1 make 2,
    // which gives 1 food asked.
    return asked - 1;
}

int ActivityTrust::getAwardDiamondCount() const {
    // For example, 10500 reference coins at a ratio of 0.5 make 5250 coins, which round up to 6
    // diamonds.
    return ActivityReferenceEconomyDb::getDiamondByCoin(
        static_cast<int>(static_cast<float>(getReferenceCoin()) * getActivityDbInfo().coinRatio));
}

bool ActivityTrust::hasReceivableAwards() const {
    return getReceiveAwardState() == TRUST_STATE_READY;
}

void ActivityTrust::doReset() {
    m_fulfilled.fill(false);
    m_received = false;
    // The new requests are in place before the event fires, so the listener can redraw from them.
    updateTrustFood();
    fireActivityResetEvent();
}

void ActivityTrust::doSave(SaveFile* file) {
    if (!file)
        return;
    std::vector<unsigned> fulfilled;
    for (bool done : m_fulfilled)
        fulfilled.push_back(done ? 1u : 0u);
    file->setStringItem("ActivityTrustIsComplete", SaveFile::combineUintValues(fulfilled));
    file->setUintItem("ActivityTrustIsReceiveAward", m_received ? 1u : 0u);
    file->setUintItem("ActivityTrustSaveTime", getDoActivityTime());
    file->setUintItem("ActivityTrustFinishTimes", static_cast<unsigned>(getFinishTimes()));
    file->setUintItem("ActivityTrustAwardState", static_cast<unsigned>(getActivityAwardsState()));
    for (int r = 0; r < kRequestCount; ++r) {
        // Stored flat as id and count for each pair, so a one-food request is saved as the six
        // values 40020, 10, 0, 0, 40021, 1. doLoad reads them back in the same order.
        std::vector<unsigned> values;
        for (const ItemBoxCellInfo& pair : m_requests.requests[static_cast<size_t>(r)].pairs) {
            values.push_back(pair.id);
            values.push_back(static_cast<unsigned>(pair.count));
        }
        file->setStringItem(foodKey(r).c_str(), SaveFile::combineUintValues(values));
    }
    file->setUintItem("ActivityTrustFoodTime", m_drawTime);
}

void ActivityTrust::doLoad() {
    // Progress and requests are checked against different save times, so today's requests come
    // back even when the progress is from another day.
    if (const SaveFile* file = getSlotSavedToday("ActivityTrustSaveTime")) {
        const std::vector<unsigned> fulfilled =
            SaveFile::splitUnitValue(file->getStringItem("ActivityTrustIsComplete").c_str());
        for (size_t r = 0; r < fulfilled.size() && r < m_fulfilled.size(); ++r)
            m_fulfilled[r] = fulfilled[r] != 0;
        m_received = file->getUintItem("ActivityTrustIsReceiveAward") != 0;
        setFinishTimes(static_cast<int>(file->getUintItem("ActivityTrustFinishTimes")));
        setDoActivityTime(file->getUintItem("ActivityTrustSaveTime"));
        const unsigned state = file->getUintItem("ActivityTrustAwardState");
        // A saved number above the last state is ignored and the current state kept, instead of
        // being cast to a value the enum does not have.
        if (state <= ACTIVITY_AWARD_RECEIVED)
            setActivityAwardsState(static_cast<ActivityAwardState>(state));
    }
    if (const SaveFile* file = getSlotSavedToday("ActivityTrustFoodTime")) {
        for (int r = 0; r < kRequestCount; ++r) {
            const std::vector<unsigned> values =
                SaveFile::splitUnitValue(file->getStringItem(foodKey(r).c_str()).c_str());
            ActivityTrustRequest& request = m_requests.requests[static_cast<size_t>(r)];
            // 2 * pair + 1 is the index of the pair's count, so only complete pairs are taken:
            // five saved values restore two pairs and leave the third as drawn.
            for (size_t pair = 0; pair < request.pairs.size() && 2 * pair + 1 < values.size(); ++pair)
                request.pairs[pair] = {values[2 * pair], static_cast<int>(values[2 * pair + 1]), false};
        }
        m_drawTime = file->getUintItem("ActivityTrustFoodTime");
    }
}
