#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class Armature;
class LabelTTF;
class SkeletonAnimation;
}  // namespace ox

// A role's idle animation standing centred in a box ("boss_ctrl.kivi"): pet, assister, spirit, handbook,
// duel and section screens show their roles with it. With fitting on, an animation larger than the box is
// scaled down to fit it; without, it keeps its size and may overflow. One animation at a time.
class KivBossCtrl final : public KivScreen<KivBossCtrl> {
public:
    static constexpr const char* kIdle = "idle";

    static const std::vector<Member> kMembers;

    // The preview alone, autoreleased; null when the layout cannot be read.
    static KivBossCtrl* layer();

    void initRole(unsigned roleId);
    // Keeps the fit flag, then shows the role.
    void initRole(unsigned roleId, bool fit);
    // The role of the monster's row; 0 shows nothing.
    void initMonster(unsigned monsterId);

    void setArmatureOpacity(unsigned char opacity);
    // Null when the role shows an armature (or nothing).
    ox::SkeletonAnimation* getSkeletonAnimation() const { return m_skeleton; }
    ox::Armature* getArmature() const { return m_armature; }
    // The animation shown, or null.
    ox::Node* getFigure() const;
    ox::Node* getIconContainer() const { return m_iconContainer; }
    bool isFit() const { return m_fit; }

    // The scale that fits a figure of that size into the box: 1 unless fitting is on and the figure is
    // larger than the box in one dimension, then the tighter of the two ratios.
    static float fitScale(const ox::Size& figure, const ox::Size& box, bool fit);

private:
    void showRole(unsigned roleId);
    void removeFigure();

    ox::Node* m_iconContainer = nullptr;
    ox::LabelTTF* m_level = nullptr;

    // Children of the box while shown.
    ox::Armature* m_armature = nullptr;
    ox::SkeletonAnimation* m_skeleton = nullptr;
    bool m_fit = false;
};

// At a layout's root the loader makes the bare preview (the layout's children fill it); placed inside another
// screen's layout it reads the preview's own layout, so the box is there to stand the role in.
class KivBossCtrlLoader final : public KivNodeLoader<KivBossCtrlLoader, KivBossCtrl> {
public:
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
