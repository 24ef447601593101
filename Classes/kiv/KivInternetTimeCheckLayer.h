#pragma once

#include <string>

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// The gate in front of a daily feature while no internet time is known ("internet_time_check.kivi"): it
// shows that the time failed (with a retry), is being asked for, or has arrived (with a confirm button). It
// never opens the feature: once the time is known the player opens the feature again.
class KivInternetTimeCheckLayer final : public KivScreen<KivInternetTimeCheckLayer> {
public:
    enum State { kFailed = 1, kRequesting = 2, kKnown = 3 };

    // Children of "internet_time_ui" by tag.
    enum ViewTag {
        kFailedView = 0,
        kRequestingView = 1,
        kKnownView = 2,
        kConfirmView = 3,
        kSpareView = 4,
        kRetryView = 5,
    };
    // The time label inside the known view.
    static constexpr int kTimeLabelTag = 1;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The gate, autoreleased; null when the layout cannot be read. The refused feature adds it over the
    // running scene.
    static KivInternetTimeCheckLayer* layer();
    // For daily features: true, with the gate added over the running scene, while no internet time is known;
    // false once it is, and the feature may open.
    static bool refuseWithoutInternetTime();

    // Looks up the tagged views.
    void initialize();
    // Follows the player's internet time and shows the view of the state.
    void updateUi();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void onBack(ox::Ref* sender, unsigned int controlEvent);
    void onConfirm(ox::Ref* sender, unsigned int controlEvent);
    // Asks for the internet time again and shows the requesting view.
    void onRetry(ox::Ref* sender, unsigned int controlEvent);

    State getState() const { return m_state; }
    // The local time as the known view writes it: "%d-%d-%d %02d:%02d:%02d".
    static std::string formatTime(unsigned seconds);

private:
    ox::Node* m_internetTimeUi = nullptr;
    ox::LabelTTF* m_errorCode = nullptr;

    ox::Node* m_failedView = nullptr;
    ox::Node* m_requestingView = nullptr;
    ox::Node* m_knownView = nullptr;
    ox::LabelTTF* m_timeLabel = nullptr;
    ox::Node* m_confirmView = nullptr;
    ox::Node* m_spareView = nullptr;
    ox::Node* m_retryView = nullptr;

    State m_state = kFailed;
};

class KivInternetTimeCheckLayerLoader final
    : public KivNodeLoader<KivInternetTimeCheckLayerLoader, KivInternetTimeCheckLayer> {};
