#pragma once

class KivMessageBoxLayer;

// Told which button of a message box the player pressed. The box never owns its listener, and removing the
// box is the listener's job.
class KivMessageLayerEvent {
public:
    virtual ~KivMessageLayerEvent() = default;
    virtual void onMessageBoxOkBtn(KivMessageBoxLayer* box) = 0;
    virtual void onMessageBoxCancelBtn(KivMessageBoxLayer* box) = 0;
};
