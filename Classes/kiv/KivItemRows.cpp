#include "kiv/KivItemRows.h"

#include "BItemBox.h"
#include "base/Log.h"
#include "sprite/Sprite.h"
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

}  // namespace kiv
