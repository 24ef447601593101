/*
 * Shows a place name that fades with the hero's distance. The arrow's hop starts once in the
 * factory, while update measures the distance at intervals and calls fade only when the hero
 * crosses the limit. The shown flag links the two and starts false, so a hero already near
 * triggers a fade in.
 */
#include "bigmap/KivBigMapTitleLayer.h"

#include "MapLayer.h"
#include "WorldLayer.h"
#include "actions/ActionInterval.h"
#include "bigmap/BigMapScreens.h"
#include "label/LabelTTF.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"

const std::vector<KivBigMapTitleLayer::Member> KivBigMapTitleLayer::kMembers = {
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("bg", m_bg),
    KIV_MEMBER("arrow", m_arrow),
};

KivBigMapTitleLayer* KivBigMapTitleLayer::layer() {
    KivBigMapTitleLayer* title = fromLayout("big_map_title.kivi");
    if (title && title->m_arrow)
        title->m_arrow->runAction(ox::RepeatForever::create(
            ox::JumpBy::create(kJumpSeconds, ox::Vec2(0, 0), kJumpHeight, 1)));
    return title;
}

void KivBigMapTitleLayer::setTitle(const std::string& text) {
    if (m_name)
        m_name->setString(text);
}

void KivBigMapTitleLayer::setArrowVisible(bool visible) {
    BigMapScreens::show(m_arrow, visible);
}

void KivBigMapTitleLayer::update(float dt) {
    m_elapsed += dt;
    if (m_elapsed < kCheckSeconds)
        return;
    m_elapsed = 0;
    ox::Vec2 hero;
    if (!BigMapScreens::heroPosition(hero))
        return;
    // With tiles 40 wide the limit is 6 * 40 = 240, and a distance of exactly 240 still counts as
    // near.
    const float near = WorldLayer::getInstance()->getCurrentMap()->getTiledSize().width * kNearTiles;
    const float distance = getPosition().distance(hero);
    if (distance <= near && !m_shown)
        fade(true);
    else if (distance > near && m_shown)
        fade(false);
}

void KivBigMapTitleLayer::fade(bool in) {
    m_shown = in;
    // The arrow is left out on purpose: stopping its actions would also end the endless hop
    // started in layer().
    for (ox::Node* part : {static_cast<ox::Node*>(m_bg), static_cast<ox::Node*>(m_name)})
        if (part)
            part->stopAllActions();
    const float seconds = in ? kFadeInSeconds : kFadeOutSeconds;
    for (ox::Node* part :
         {static_cast<ox::Node*>(m_bg), static_cast<ox::Node*>(m_arrow), static_cast<ox::Node*>(m_name)}) {
        if (!part)
            continue;
        if (in)
            part->runAction(ox::FadeIn::create(seconds));
        else
            part->runAction(ox::FadeOut::create(seconds));
    }
}
