/*
 * Fills a medal card from a prize mission row, with a static helper that puts the medal picture on
 * any sprite given to it.
 */
#include "direct/KivPrizeAnimationLayer.h"

#include "kiv/KivStrokeLabelTTF.h"
#include "save/SaveFile.h"
#include "sprite/Sprite.h"
#include "sprite/TextureCache.h"

const std::vector<KivPrizeAnimationLayer::Member> KivPrizeAnimationLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("title", m_title),
    KIV_MEMBER("perstige", m_perstige),
};

KivPrizeAnimationLayer* KivPrizeAnimationLayer::layer() {
    return fromLayout("prize_animation.kivi");
}

void KivPrizeAnimationLayer::setMedalImage(ox::Sprite* sprite, unsigned prizeType) {
    // The type becomes a two-digit number in the file name, so 3 gives "icon/icon_jp_03.png";
    // types outside the range never reach the texture cache.
    if (!sprite || prizeType < PRIZE_TYPE_GOLD || prizeType > PRIZE_TYPE_PLATINUM)
        return;
    ox::Texture2D* texture =
        ox::TextureCache::getInstance()->addImage(SaveFile::format("icon/icon_jp_%02u.png", prizeType));
    if (!texture)
        return;
    sprite->setTexture(texture);
    // The rectangle is taken from the new texture, so the sprite does not go on using the area of
    // an earlier image.
    sprite->setTextureRect(ox::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

void KivPrizeAnimationLayer::setPrizeMission(const PrizeMissionDbInfo& row) {
    // Kept as a copy, so getPrizeMission() does not depend on the caller's row staying alive.
    m_row = row;
    setMedalImage(m_icon, row.prizeType);
    if (m_title)
        m_title->setString(row.title);
    if (m_perstige)
        m_perstige->setString(SaveFile::format("+%u", row.prestige));
}
