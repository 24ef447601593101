/*
 * Attaches a picture to one fighter and animates it with the position and scale of another.
 * Parsing stores the image and both names; the start creates the sprite and runs the move and the
 * growth side by side. A missing fighter, image name or sprite leaves m_sprite null, which ends
 * the presentation at once.
 */
#include "skill/SkillAtomMovableSprite.h"

#include "Helper.h"
#include "actions/ActionInterval.h"
#include "battle/FightingRole.h"
#include "skill/SkillAtomMovableAnimation.h"
#include "sprite/Sprite.h"

bool SkillAtomMovableSprite::onCheckPresentationEnd() {
    return !m_sprite || m_sprite->getNumberOfRunningActions() == 0;
}

void SkillAtomMovableSprite::onParseProperties(const SkillAtomProperties& properties) {
    Helper::copyTextField(m_image, textOf(properties, "MovableSprite"));
    m_start = textOf(properties, "ReferenceRoleCardStart");
    m_end = textOf(properties, "ReferenceRoleCardEnd");
    const char* const names[] = {"StartOffsetX", "StartOffsetY", "EndOffsetX", "EndOffsetY"};
    for (int i = 0; i < 4; ++i)
        m_offsets[i] = floatOf(properties, names[i]);
}

void SkillAtomMovableSprite::onStart() {
    SkillAtom::onStart();
    FightingRole* start = getReferenceRoleCard(m_start);
    FightingRole* end = getReferenceRoleCard(m_end);
    if (!start || !end || !m_image[0])
        return;
    m_sprite = ox::Sprite::create(m_image);
    if (!m_sprite)
        return;
    start->addChild(m_sprite);
    keepNode(m_sprite);
    // The move and the growth are separate actions, so the presentation lasts until the longer of
    // the two is done.
    m_sprite->runAction(
        ox::Sequence::create(ox::MoveTo::create(kMoveTime, end->getPosition()), ox::FadeOut::create(0)));
    m_sprite->runAction(SkillAtomMovableAnimation::createGrowth(end));
}
