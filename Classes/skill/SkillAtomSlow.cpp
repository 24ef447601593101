/*
 * Sets the time scale of the engine's shared scheduler from the script's value, which touches
 * everything that scheduler drives.
 */
#include "skill/SkillAtomSlow.h"

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"

void SkillAtomSlow::onParseProperties(const SkillAtomProperties& properties) {
    m_scale = floatOf(properties, "SlowScale", 1.0f);
}

void SkillAtomSlow::onStart() {
    SkillAtom::onStart();
    // Written as a negation so that a NaN is refused too; "m_scale <= 0" would let it pass.
    if (!(m_scale > 0)) {
        ox::logError("SkillAtomSlow: skill %u: \"SlowScale\" %g is not above 0", getSkillId(),
                     static_cast<double>(m_scale));
        return;
    }
    ox::Director::getInstance()->getScheduler()->setTimeScale(m_scale);
}
