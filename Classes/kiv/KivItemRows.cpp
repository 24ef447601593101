/*
 * Turns item ids into what the item widgets draw: a data row, the icon texture it names and a
 * background frame picked by rarity. An id goes through itemRow, and itemIcon and showWhole then
 * put its picture on a sprite. A missing icon or frame comes back as null, which the two show
 * functions accept.
 */
#include "kiv/KivItemRows.h"

#include "BItemBox.h"
#include "base/Log.h"
#include "kiv/KivEquipmentCtrl.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"
#include "sprite/SpriteFrameCache.h"
#include "sprite/Texture2D.h"
#include "sprite/TextureCache.h"

namespace kiv {

BItemDbInfo itemRow(unsigned itemId) {
    if (itemId == 0)
        return BItemDbInfo();  // an empty cell or slot
    if (BItemBox* box = BItemBox::getInstance())
        return box->getItemDbInfo(itemId);
    ox::logError("item widgets: no inventory to read item %u from", itemId);
    BItemDbInfo row;
    row.id = itemId;
    return row;
}

ox::Texture2D* itemIcon(const BItemDbInfo& row) {
    if (row.icon[0] == '\0')
        return nullptr;
    return ox::TextureCache::getInstance()->addImage(row.icon);
}

void showWhole(ox::Node* node, ox::Texture2D* texture) {
    auto* sprite = dynamic_cast<ox::Sprite*>(node);
    if (!sprite)
        return;
    sprite->setTexture(texture);
    const ox::Size size = texture ? texture->getContentSize() : ox::Size();
    sprite->setTextureRect(ox::Rect(0, 0, size.width, size.height));
}

ox::SpriteFrame* rarityFrame(int rarity) {
    const char* name = KivEquipmentCtrl::frameOfRarity(rarity);
    if (!name)
        return nullptr;
    ox::SpriteFrameCache* frames = ox::SpriteFrameCache::getInstance();
    // Only a miss reads the sheet, so later calls find its frames in the cache.
    if (!frames->hasSpriteFrame(name))
        frames->addSpriteFramesWithFile(KivEquipmentCtrl::kFrameSheet);
    return frames->spriteFrameByName(name);
}

void showRarityFrame(ox::Node* frame, int rarity, const ox::Size& size) {
    ox::SpriteFrame* look = rarityFrame(rarity);
    if (auto* nineSlice = dynamic_cast<ox::Scale9Sprite*>(frame)) {
        if (look)
            nineSlice->setSpriteFrame(look);
        nineSlice->setPreferredSize(size);
    } else if (auto* sprite = dynamic_cast<ox::Sprite*>(frame)) {
        if (look)
            sprite->setDisplayFrame(look);
        // Read after the frame is set, so the scale fits the new image: a 50 by 50 frame shown at
        // 100 by 75 gets 2 and 1.5. An image without a size is left unscaled, which avoids a
        // division by zero.
        const ox::Size own = sprite->getContentSize();
        if (own.width > 0 && own.height > 0) {
            sprite->setScaleX(size.width / own.width);
            sprite->setScaleY(size.height / own.height);
        }
    }
}

}  // namespace kiv
