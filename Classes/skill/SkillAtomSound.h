/*
 * Keeps the script's sound name from parsing until the start of the atom.
 */
#pragma once

#include <string>

#include "skill/SkillAtom.h"

// Plays the sound "SoundFile".
class SkillAtomSound final : public SkillAtom {
public:
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    std::string m_sound;
};
