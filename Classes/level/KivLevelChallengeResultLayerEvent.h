#pragma once

// Told when the player starts a challenge level again from its result popup.
class KivLevelChallengeResultLayerEvent {
public:
    virtual ~KivLevelChallengeResultLayerEvent() = default;
    virtual void onKivLevelChallengeResultLayerRetry() = 0;
};
