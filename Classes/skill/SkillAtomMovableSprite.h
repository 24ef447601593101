#pragma once

#include <string>

#include "skill/SkillAtom.h"

namespace ox {
class Sprite;
}

// A flying picture: the image "MovableSprite" (at most 127 characters) is put on the fighter named by
// "ReferenceRoleCardStart" and moves in 0.5 s to the position value of the one named by
// "ReferenceRoleCardEnd", then fades out at once, growing as the flying armature does. Its presentation lasts
// while the picture has running actions. The four offsets are read and have no effect.
class SkillAtomMovableSprite final : public SkillAtom {
public:
    static constexpr float kMoveTime = 0.5f;

    bool onCheckPresentationEnd() override;
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    char m_image[128] = {};
    std::string m_start;
    std::string m_end;
    float m_offsets[4] = {};
    ox::Sprite* m_sprite = nullptr;  // kept by the base
};
