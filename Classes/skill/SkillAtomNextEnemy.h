#pragma once

#include <string>

#include "skill/SkillAtom.h"

// Chooses the next enemy of the attacker, who becomes the skill's only defender and the defender of all its
// atoms: "random" any living enemy at random; "successive" the first living enemy in slot order that this
// skill has not hit yet, or one at random once all are hit. With no living enemy the skill ends at once; any
// other type changes nothing.
class SkillAtomNextEnemy final : public SkillAtom {
public:
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    std::string m_type;
};
