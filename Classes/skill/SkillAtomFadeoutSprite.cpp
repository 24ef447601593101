/*
 * Puts a picture on a chosen fighter and fades it away. Parsing stores the image and the fighter's
 * name; the start looks the fighter up, attaches the sprite and runs the fade. Without a fighter,
 * an image name or a sprite, m_sprite stays null and the presentation counts as ended.
 */
#include "skill/SkillAtomFadeoutSprite.h"

#include "Helper.h"
#include "actions/ActionInterval.h"
#include "battle/FightingRole.h"
#include "sprite/Sprite.h"

bool SkillAtomFadeoutSprite::onCheckPresentationEnd() {
    return !m_sprite || m_sprite->getNumberOfRunningActions() == 0;
}

void SkillAtomFadeoutSprite::onParseProperties(const SkillAtomProperties& properties) {
    Helper::copyTextField(m_image, textOf(properties, "FadeoutSprite"));
    m_target = textOf(properties, "ReferenceRoleCard");
}

void SkillAtomFadeoutSprite::onStart() {
    SkillAtom::onStart();
    FightingRole* role = getReferenceRoleCard(m_target);
    if (!role || !m_image[0])
        return;
    m_sprite = ox::Sprite::create(m_image);
    if (!m_sprite)
        return;
    role->addChild(m_sprite);
    keepNode(m_sprite);
    m_sprite->runAction(ox::FadeOut::create(kFadeTime));
}
