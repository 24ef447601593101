#pragma once

#include <string>

#include "skill/SkillAtom.h"

namespace ox {
class Sprite;
}

// The image "FadeoutSprite" (at most 122 characters) on the fighter named by "ReferenceRoleCard", fading out
// over 0.5 s; its presentation lasts while it fades.
class SkillAtomFadeoutSprite final : public SkillAtom {
public:
    static constexpr float kFadeTime = 0.5f;

    bool onCheckPresentationEnd() override;
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    char m_image[123] = {};
    std::string m_target;
    ox::Sprite* m_sprite = nullptr;  // kept by the base
};
