#pragma once

#include "skill/SkillAtom.h"

// Waits its time and does nothing else.
class SkillAtomDelay final : public SkillAtom {};
