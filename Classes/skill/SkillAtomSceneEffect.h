#pragma once

#include <string>

#include "skill/SkillAtom.h"

namespace ox {
class Armature;
}

// An effect over the whole battle at z-order "zorder": the armature of "EffectName" ("file.movement") playing
// at the centre of the window, and the layout "kivi_file", which removes itself after "PresentationTime"
// seconds. Its presentation lasts while the armature has running actions.
class SkillAtomSceneEffect final : public SkillAtom {
public:
    bool onCheckPresentationEnd() override;
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    std::string m_effect;
    float m_presentationTime = 0;
    std::string m_layout;
    int m_zOrder = 0;
    ox::Armature* m_armature = nullptr;  // kept by the base
};
