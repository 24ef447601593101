/*
 * Holds the player's account values and the clocks that timed features read. Construction records
 * the start-up anchor, makes a random id and then loads the save, which may replace that id. The
 * internet time arrives later: initialize sends the request, one of the two callbacks stores the
 * answer, and getInternetTime extends it with the uptime. The share award depends on that time,
 * while push notifications are planned from getCurrentTime.
 */
#include "User.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "BItemBox.h"
#include "Helper.h"
#include "InternetTime.h"
#include "LockUiManager.h"
#include "PushWrapper.h"
#include "TextDb.h"
#include "UmengWrapper.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "save/SaveFile.h"
#include "shop/GiftPackageDb.h"

namespace {

User* g_instance = nullptr;

constexpr float kInternetTimeTimeout = 30;
constexpr int kSecondsPerDay = 86400;

int64_t wallMillis() {
    return static_cast<int64_t>(std::floor(ox::Clock::now() * 1000.0));
}

// Zero and negative times become 0, since a negative value would turn into a huge unsigned one.
// Fractions are dropped: 1999 gives 1.
unsigned toSeconds(int64_t millis) {
    return millis <= 0 ? 0u : static_cast<unsigned>(millis / 1000);
}

// The product id of the package of that type; false when the type has no row.
bool giftPackageProductId(unsigned type, std::string& productId) {
    GiftPackageDbInfo row;
    row.id = type;
    if (!GiftPackageDb::loadDbInfo(row))
        return false;
    productId = row.productId;
    return true;
}

}  // namespace

User* User::createInstance() {
    // The pointer is set only after the constructor returns, so code that runs during the load
    // still gets null from getInstance.
    if (!g_instance)
        g_instance = new User();
    return g_instance;
}

User* User::getInstance() {
    return g_instance;
}

void User::deleteInstance() {
    InternetTime::deleteInstance();
    delete g_instance;
    g_instance = nullptr;
}

User::User() : m_bootAnchorMillis(wallMillis() - ox::Clock::uptimeMillis()), m_userId(makeUserId()) {
    doLoad();
}

void User::initialize() {
    requestInternetTime();
}

std::string User::makeUserId() {
    // lrand48 gives 0 up to 2^31 - 1, so the product lies between 0 and ten million. A draw of one
    // half gives 5000000, which becomes 15000000 below.
    const float scaled = static_cast<float>(ox::Random::lrand48() * (1.0 / 2147483648.0)) * 10000000.0f;
    unsigned id = static_cast<unsigned>(scaled);
    // Adding ten million gives smaller numbers their eight digits. Rounding to float can yield
    // exactly 10000000, which already has eight and is left alone.
    if (id <= 9999999u)
        id += 10000000u;
    char text[16];
    snprintf(text, sizeof text, "%u", id);
    return text;
}

unsigned User::getCurrentTime() const {
    // A device clock moved forward during the run is held back to start-up wall time plus the uptime.
    const int64_t limit = m_bootAnchorMillis + ox::Clock::uptimeMillis();
    return toSeconds(std::min(wallMillis(), limit));
}

unsigned User::getInternetTime() const {
    if (m_internetTimeInfo.internetTime == 0)
        return 0;
    // Uses uptime rather than the wall clock, so changing the device time has no effect here. An
    // answer that came at 5000 ms and is read at 12900 ms has 7 whole seconds added.
    const int64_t elapsed =
        std::max<int64_t>(0, ox::Clock::uptimeMillis() - m_internetTimeInfo.uptimeAtArrival);
    return m_internetTimeInfo.internetTime + static_cast<unsigned>(elapsed / 1000);
}

void User::requestInternetTime() {
    if (m_internetTimeInfo.internetTime != 0)
        return;
    // Clears the error of an earlier request, so the flag describes the one now being sent.
    m_internetTimeInfo.failed = false;
    InternetTime::getInstance()->requestInternetTime(kInternetTimeTimeout, this);
}

void User::onInternetTimeSuccess(unsigned seconds) {
    m_internetTimeInfo.internetTime = seconds;
    // The arrival uptime has to be stored together with the time, because getInternetTime measures
    // the elapsed seconds from it.
    m_internetTimeInfo.uptimeAtArrival = ox::Clock::uptimeMillis();
    m_internetTimeInfo.failed = false;
}

void User::onInternetTimeError(InternetTimeErrorType /*code*/) {
    m_internetTimeInfo.failed = true;
}

// Passing 0 makes the time unknown again, which lets requestInternetTime ask the host once more.
void User::setTestInternetTime(unsigned seconds) {
    m_internetTimeInfo.internetTime = seconds;
    m_internetTimeInfo.uptimeAtArrival = ox::Clock::uptimeMillis();
}

void User::giveShareAward() {
    const unsigned now = getInternetTime();
    if (now == 0) {
        // Without a trusted day there is no telling whether today's award was given.
        ox::log("giveShareAward: no internet time");
        return;
    }
    if (Helper::isInSameDay(now, m_lastShareTime))
        return;
    // atoi turns an empty or non-numeric answer into 0.
    const int diamonds = atoi(UmengWrapper::getCustomProperty("WeXinShareAwardCount").c_str());
    if (BItemBox* box = BItemBox::getInstance())
        box->addDiamond(diamonds, ADD_DIAMOND_SHARE);
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
    m_lastShareTime = now;
}

bool User::isGiftPackagePurchased(GIFT_PACKAGE_TYPE type) const {
    std::string productId;
    if (!giftPackageProductId(type, productId))
        return false;
    // Purchases are remembered by product id, not by type, so two types whose rows share a product
    // id count as bought together.
    return std::find(m_purchasedGiftPackages.begin(), m_purchasedGiftPackages.end(), productId) !=
           m_purchasedGiftPackages.end();
}

void User::setGiftPackagePurchased(GIFT_PACKAGE_TYPE type) {
    std::string productId;
    // Checking for an earlier purchase keeps the list, and so the saved text, free of duplicates.
    if (!giftPackageProductId(type, productId) || isGiftPackagePurchased(type))
        return;
    m_purchasedGiftPackages.push_back(productId);
}

void User::addPushByTime(tm& local, const char* contentKey) {
    // -1 lets mktime work out daylight saving for the new date and hour; the flag left from
    // localtime_r may belong to another hour.
    local.tm_isdst = -1;
    const time_t when = mktime(&local);
    char date[32];
    char hour[16];
    char minute[16];
    // The texts are made after mktime, which brings the fields into their normal ranges. Month and
    // day are padded to two digits but hour and minute are not: month index 2 and day 5 end the
    // date with 0305, and 19:00 gives "19" and "0".
    snprintf(date, sizeof date, "%d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    snprintf(hour, sizeof hour, "%d", local.tm_hour);
    snprintf(minute, sizeof minute, "%d", local.tm_min);
    const std::string title = TextDb::getText("pushTitle");
    const std::string content = TextDb::getText(contentKey);
    PushWrapper::getInstance()->addLocalPush(static_cast<unsigned>(when), title.c_str(), content.c_str(),
                                             date, hour, minute);
}

void User::addPushNotify() {
    PushWrapper* push = PushWrapper::getInstance();
    if (!push) {
        ox::logError("addPushNotify: no push bridge");
        return;
    }
    // Old pushes go first, so calling this again does not pile up a second set.
    push->clearAll();

    const time_t now = getCurrentTime();
    // Moves on by whole days of 86400 seconds, lets localtime_r find the calendar day across month
    // and year ends, then overwrites the time of day.
    auto atDay = [now](int days, int hour, int minute) {
        const time_t t = now + static_cast<time_t>(days) * kSecondsPerDay;
        tm local{};
        localtime_r(&t, &local);
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = 0;
        return local;
    };
    for (int d = 1; d <= 3; ++d) {
        tm local = atDay(d, 19, 0);
        addPushByTime(local, "pushContent");
    }

    const LockUiManager* locks = LockUiManager::getInstance();
    // A missing lock manager counts as locked; only the evening pushes are then scheduled.
    if (!locks || !locks->isUiUnlocked("LuckyBagButton"))
        return;
    for (int d = 1; d <= 3; ++d) {
        tm local = atDay(d, 12, 0);
        addPushByTime(local, "pushContent2");
    }
    tm today{};
    localtime_r(&now, &today);
    // Before noon, today's push is moved to 12:00:00, so 09:30 becomes noon of the same day.
    if (today.tm_hour <= 11) {
        today.tm_hour = 12;
        today.tm_min = 0;
        today.tm_sec = 0;
    }
    addPushByTime(today, "pushContent2");
}

// The keys must match those in doLoad. Members not written here, such as the auto battle flag, the
// video count and the HP display flag, start from their defaults in a new account object.
void User::doSave(SaveFile* file) {
    m_buyCoinInfo.doSave(file);
    file->setUintItem("KillMonsterCount", static_cast<unsigned>(m_killMonsterCount));
    file->setUintItem("GetFreeDiamondTimes", static_cast<unsigned>(m_getFreeDiamondTimes));
    file->setStringItem("PurchasedGiftPackages", SaveFile::combineStringValues(m_purchasedGiftPackages));
    file->setUintItem("RateUsAwardReceived", m_rateUsAwardReceived ? 1u : 0u);
    file->setStringItem("UserId", m_userId);
    file->setUintItem("WeiXinShareLastTime", m_lastShareTime);
    file->setUintItem("PlayVideoLastTime", m_lastPlayVideoTime);
}

void User::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    // Without a valid save the defaults and the freshly made user id stay in force.
    if (!file || !file->isValid())
        return;
    m_buyCoinInfo.doLoad();
    m_killMonsterCount = static_cast<int>(file->getUintItem("KillMonsterCount"));
    m_getFreeDiamondTimes = static_cast<int>(file->getUintItem("GetFreeDiamondTimes"));
    const std::string packages = file->getStringItem("PurchasedGiftPackages");
    if (!packages.empty())
        m_purchasedGiftPackages = SaveFile::splitStringValue(packages.c_str());
    const std::string userId = file->getStringItem("UserId");
    // A save without an id keeps the random one from the constructor, and the next doSave makes it
    // permanent.
    if (!userId.empty())
        m_userId = userId;
    m_rateUsAwardReceived = file->getUintItem("RateUsAwardReceived") != 0;
    m_lastShareTime = file->getUintItem("WeiXinShareLastTime");
    m_lastPlayVideoTime = file->getUintItem("PlayVideoLastTime");
}
