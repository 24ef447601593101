/*
 * Loads the layout first and creates the page only around content that loaded, so a failed load
 * leaves no empty page.
 */
#include "shop/KivGiftPacketWechatLayer.h"

#include "kiv/KivLoaderFactory.h"

KivGiftPacketWechatLayer* KivGiftPacketWechatLayer::layer() {
    ox::Node* content = KivLoaderFactory::loadNodeFromLayout("gift_packet_wechat.kivi");
    if (!content)
        return nullptr;
    KivGiftPacketWechatLayer* page = create();
    page->addChild(content);
    page->initialize();
    return page;
}
