#pragma once

// Told by the equipment scene's jewel page after a jewel went in or came out.
class KivJewelLayerEvent {
public:
    virtual ~KivJewelLayerEvent() = default;
    virtual void onJewelLayerOk() = 0;
};
