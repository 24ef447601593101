/*
 * Runs the shop's rotating sale and the hourly free coins. The package rows are loaded once, the
 * rotation list is built from them, and a valid save then replaces the defaults. The package on
 * offer and the time left are not stored but worked out on request from the start time, the stored
 * index and the device clock. The per-frame update follows the internet time instead, giving the
 * free coins back when the local hour changes and telling the listener, if one is set.
 */
#include "shop/GiftPackageManager.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "Helper.h"
#include "LockUiManager.h"
#include "base/Log.h"
#include "save/SaveFile.h"
#include "shop/GiftPackageEvent.h"

namespace {

GiftPackageManager* g_instance = nullptr;

constexpr unsigned kTypeLimitedTime = 2;
constexpr unsigned kTypeDiscount = 3;
// The free coins are a limited-time row but never part of the rotation.
constexpr unsigned kFreeCoinId = GIFT_PACKAGE_FREE_COIN;
// The sale entry of the timed list stands before the first rotation package.
constexpr unsigned kFirstRotationId = GIFT_PACKAGE_YUANBAO;
// A saved rotation shorter than this is taken as worn out and the full list comes back.
constexpr size_t kMinSavedGifts = 3;
// The HUD's effect waits this long into each hour.
constexpr unsigned kEffectDelay = 59;

// Without a lock manager the feature counts as locked.
bool giftPacketOpen() {
    const LockUiManager* locks = LockUiManager::getInstance();
    return locks && locks->isUiUnlocked("GiftPacket");
}

// Id and type stay 0, which tells this entry apart from the real packages. The texts are fixed and
// fit their arrays, as strcpy does not check.
GiftPackageDbInfo discountEntry() {
    GiftPackageDbInfo entry;
    std::strcpy(entry.productId, "discount_entry");
    std::strcpy(entry.icon, "icon/icon_sdlb_03.png");
    std::strcpy(entry.title, "DiscountTitle");
    return entry;
}

}  // namespace

GiftPackageManager* GiftPackageManager::createInstance() {
    if (!g_instance)
        g_instance = new GiftPackageManager();
    return g_instance;
}

GiftPackageManager* GiftPackageManager::getInstance() {
    return g_instance;
}

void GiftPackageManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

GiftPackageManager::GiftPackageManager() {
    // The order matters: initGifts and doLoad both test ids against m_packages, and doLoad may
    // keep the full list that initGifts made.
    loadDbInfo();
    initGifts();
    doLoad();
}

void GiftPackageManager::loadDbInfo() {
    for (unsigned id = GiftPackageDb::kFirstId; id <= GiftPackageDb::kLastId; ++id) {
        GiftPackageDbInfo row;
        row.id = id;
        if (GiftPackageDb::loadDbInfo(row))
            m_packages.push_back(row);
    }
}

bool GiftPackageManager::isRotationPackage(unsigned id) const {
    return std::any_of(m_packages.begin(), m_packages.end(), [id](const GiftPackageDbInfo& row) {
        return row.id == id && row.type == kTypeLimitedTime && row.id != kFreeCoinId;
    });
}

void GiftPackageManager::initGifts() {
    m_gifts.clear();
    for (const GiftPackageDbInfo& row : m_packages)
        if (isRotationPackage(row.id))
            m_gifts.push_back(row.id);
}

unsigned GiftPackageManager::elapsedSinceStart() const {
    // A device clock set back before the start time counts as the start itself.
    const unsigned now = Helper::getCurrentTime();
    // Without the comparison the unsigned subtraction would wrap to a huge elapsed time.
    return now > m_lastBuyTime ? now - m_lastBuyTime : 0;
}

// With five entries and stored index 1, the result is 1 up to 10799 seconds and 2 from 10800 on,
// however many days pass. At the last position it stays put.
int GiftPackageManager::getCurBuyIndex() const {
    const int last = static_cast<int>(m_gifts.size()) - 1;
    if (m_lastBuyTime == 0 || m_lastBuyIndex == last)
        return m_lastBuyIndex;
    return elapsedSinceStart() < kSaleSeconds ? m_lastBuyIndex : m_lastBuyIndex + 1;
}

unsigned GiftPackageManager::getCurPackageType() const {
    const int index = getCurBuyIndex();
    // The index can be -1 after removeGift, or past the end when a loaded index does not suit the
    // list; both mean no current package.
    if (index < 0 || index >= static_cast<int>(m_gifts.size()))
        return 0;
    return m_gifts[static_cast<size_t>(index)];
}

unsigned GiftPackageManager::getTimeCountDown() const {
    if (!giftPacketOpen() || Helper::isReviewSwitchOn() || getCurPackageType() == 0 || m_lastBuyTime == 0)
        return 0;
    // An elapsed time of 3600 leaves 7200 seconds. At 50000 no window is open, and at 90000 the
    // second day's window is 3600 seconds old, again leaving 7200.
    const unsigned elapsed = elapsedSinceStart();
    if (elapsed < kSaleSeconds)
        return kSaleSeconds - elapsed;
    if (elapsed >= kDaySeconds && elapsed % kDaySeconds < kSaleSeconds)
        return kSaleSeconds - elapsed % kDaySeconds;
    return 0;
}

void GiftPackageManager::addLastBuyIndex() {
    const int last = static_cast<int>(m_gifts.size()) - 1;
    m_lastBuyIndex = m_lastBuyIndex >= last ? 0 : m_lastBuyIndex + 1;
}

void GiftPackageManager::removeGift(GIFT_PACKAGE_TYPE id) {
    auto found = std::find(m_gifts.begin(), m_gifts.end(), static_cast<unsigned>(id));
    if (found == m_gifts.end())
        return;
    m_gifts.erase(found);
    // Stepping back lets addLastBuyIndex land on the entry that moved into the gap: with {5, 6, 7,
    // 8, 9} and index 2, removing 7 gives index 1, and the next step reaches 8. From index 0 it
    // becomes -1.
    --m_lastBuyIndex;
}

void GiftPackageManager::getXianDingPackageDbInfo(std::vector<GiftPackageDbInfo>& out) const {
    for (const GiftPackageDbInfo& row : m_packages) {
        if (row.id == kFreeCoinId && !canFreeCoinDo())
            continue;
        // Tied to the row in m_packages, not to the rotation list, so the sale entry keeps its
        // place even after package 5 has left the rotation.
        if (row.id == kFirstRotationId && getTimeCountDown() != 0 && getCurPackageType() != 0)
            out.push_back(discountEntry());
        if (row.type == kTypeLimitedTime)
            out.push_back(row);
    }
}

void GiftPackageManager::getXianShiPackageDbInfo(std::vector<GiftPackageDbInfo>& out) const {
    for (const GiftPackageDbInfo& row : m_packages)
        if (row.type == kTypeDiscount)
            out.push_back(row);
}

// Counts table rows, so it can differ from the size of the timed list, which drops taken free
// coins and adds the sale entry.
int GiftPackageManager::getXianDingPackageCount() const {
    return static_cast<int>(
        std::count_if(m_packages.begin(), m_packages.end(),
                      [](const GiftPackageDbInfo& row) { return row.type == kTypeLimitedTime; }));
}

bool GiftPackageManager::canFreeCoinDo() const {
    return !m_freeCoinDo && Helper::isVideoAdSwitchOn();
}

void GiftPackageManager::updateGiftPackage() {
    if (m_event)
        m_event->onGiftPackageUpdate();
}

bool GiftPackageManager::isShowEffect() const {
    return m_effectEnabled && !m_freeCoinDo && !m_watched && giftPacketOpen();
}

void GiftPackageManager::update(float dt) {
    m_elapsed += dt;
    // Retried each frame until an internet time is known; nothing below runs before that.
    if (m_hourReference == 0)
        m_hourReference = Helper::getInternetTime();
    if (!(m_elapsed > 1.0f) || m_hourReference == 0)
        return;
    m_elapsed = 0;
    const unsigned now = Helper::getInternetTime();
    if (Helper::getLocalTime(now).tm_hour != Helper::getLocalTime(m_hourReference).tm_hour) {
        m_hourReference = now;
        m_freeCoinDo = false;
        // Tested before m_watched is cleared, so a button pressed in the past hour still counts as
        // not showing and the flag is raised again.
        if (!isShowEffect())
            m_effectFlag = true;
        m_watched = false;
        if (m_event)
            m_event->onGiftPackageUpdatePerHour();
    }
    // The first comparison keeps the unsigned difference from wrapping if the internet time steps
    // back.
    if (now > m_hourReference && now - m_hourReference > kEffectDelay)
        m_effectEnabled = true;
}

void GiftPackageManager::doSave(SaveFile* file) {
    if (!file)
        return;
    file->setUintItem("TimePackageLastBuyTime", m_lastBuyTime);
    // An index of -1 is stored as the largest unsigned value, and the cast in doLoad turns that
    // value back into -1.
    file->setUintItem("TimePackageLastBuyIndex", static_cast<unsigned>(m_lastBuyIndex));
    file->setUintItem("TimePackageIsFreeCoinDo", m_freeCoinDo ? 1u : 0u);
    file->setStringItem("TimePackageTypes", SaveFile::combineUintValues(m_gifts));
}

void GiftPackageManager::doLoad() {
    const SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    m_lastBuyTime = file->getUintItem("TimePackageLastBuyTime");
    m_lastBuyIndex = static_cast<int>(file->getUintItem("TimePackageLastBuyIndex"));
    m_freeCoinDo = file->getUintItem("TimePackageIsFreeCoinDo") != 0;
    const std::vector<unsigned> saved =
        SaveFile::splitUnitValue(file->getStringItem("TimePackageTypes").c_str());
    std::vector<unsigned> gifts;
    // Keeps the saved order and drops ids that are not in the rotation, so a changed package table
    // cannot bring in an unknown offer.
    for (unsigned id : saved)
        if (isRotationPackage(id))
            gifts.push_back(id);
    if (gifts.size() != saved.size())
        ox::logError(
            "GiftPackageManager: save item \"TimePackageTypes\" holds %zu ids that are no limited-time "
            "package; dropped",
            saved.size() - gifts.size());
    // With fewer than three usable ids the full list from initGifts stays, while the loaded start
    // time and index still apply to it.
    if (gifts.size() >= kMinSavedGifts)
        m_gifts = std::move(gifts);
}
