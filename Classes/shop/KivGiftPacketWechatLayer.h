#pragma once

#include "scene/Layer.h"

// The chat-application gift page ("gift_packet_wechat.kivi"). It shows its layout and does nothing more;
// nothing in the game opens it. The class is not among the layout classes, so its layout's root is a plain
// layer, which this page holds as its one child.
class KivGiftPacketWechatLayer final : public ox::Layer {
public:
    static KivGiftPacketWechatLayer* create() { return ox::createObject<KivGiftPacketWechatLayer>(); }
    // The page, autoreleased; null when the layout cannot be read.
    static KivGiftPacketWechatLayer* layer();
    void initialize() {}
};
