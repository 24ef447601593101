/*
 * Plays one sound when the atom starts. An empty name, or no music manager, leaves it silent while
 * the atom still runs.
 */
#include "skill/SkillAtomSound.h"

#include "BGMManager.h"

void SkillAtomSound::onParseProperties(const SkillAtomProperties& properties) {
    m_sound = textOf(properties, "SoundFile");
}

void SkillAtomSound::onStart() {
    SkillAtom::onStart();
    BGMManager* music = BGMManager::getInstance();
    if (music && !m_sound.empty())
        music->playSound(m_sound.c_str());
}
