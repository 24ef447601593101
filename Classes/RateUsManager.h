#pragma once

#include <string>

#include "save/Savable.h"

// The state of the rate-the-game request. A game-scene singleton; only the three push flags and the comment
// flag are saved ("RateUsPush_0" to "RateUsPush_2", "hasWriteComment").
class RateUsManager final : public Savable {
public:
    static constexpr int kPushCount = 3;

    static RateUsManager* createInstance();
    static RateUsManager* getInstance();
    static void deleteInstance();

    // Fetches the rate key ("RateUsKey" followed by the application version) the first time it is asked while
    // the key is empty. Always false: the rate popup is not offered on this platform.
    bool needShowComplete();
    const std::string& getRateUsKey() const { return m_rateUsKey; }

    bool getStartRateUs() const { return m_startRateUs; }
    void setStartRateUs(bool start) { m_startRateUs = start; }
    bool isShowRateUsLayer() const { return m_showRateUsLayer; }
    void setShowRateUsLayer(bool show) { m_showRateUsLayer = show; }
    bool isWriteComment() const { return m_writeComment; }
    void setWriteComment(bool written) { m_writeComment = written; }
    // False for an index outside 0..2.
    bool getPushComplete(int index) const;
    void setPushConmplete(int index, bool complete);

    void doSave(SaveFile* file) override;
    void doLoad();

    RateUsManager(const RateUsManager&) = delete;
    RateUsManager& operator=(const RateUsManager&) = delete;

private:
    RateUsManager();
    ~RateUsManager() override = default;

    bool m_pushComplete[kPushCount] = {};
    bool m_startRateUs = false;
    bool m_showRateUsLayer = false;
    bool m_writeComment = false;
    std::string m_rateUsKey;
};
