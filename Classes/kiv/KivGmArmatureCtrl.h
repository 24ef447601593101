#pragma once

#include <string>

#include "kiv/KivScreen.h"

namespace ox {
class Armature;
class LabelTTF;
}  // namespace ox

// One cell of the browser ("gm_armature_ctrl.kivi", read in place where another layout names the class): an
// armature scaled into 300 x 200 points in "container", its name and its movement's name. Its button cycles
// the movements; the other opens the armature at its own size.
class KivGmArmatureCtrl final : public KivScreen<KivGmArmatureCtrl> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    static KivGmArmatureCtrl* layer();
    // The armature of "armature/<name>.ExportJson", anchored at its centre; null when it cannot be made.
    static ox::Armature* makeArmature(const std::string& name);
    // Plays the movement after `index` (the first after the last) and gives its index; 0 without movements.
    static int playNextMovement(ox::Armature* armature, int index);

    // Replaces the armature with "armature/<name>.ExportJson" playing its first movement, looped.
    void setArmature(const char* name);
    ox::Armature* getArmature() const { return m_armature; }
    int getMovementIndex() const { return m_index; }

    // The next movement, after the last the first.
    void changeAnimation(ox::Ref* sender, unsigned int controlEvent);
    // The viewer at full size, over the browser.
    void onNormalSize(ox::Ref* sender, unsigned int controlEvent);

private:
    void showMovement();

    ox::Node* m_container = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_animationName = nullptr;
    ox::Armature* m_armature = nullptr;
    std::string m_armatureName;
    int m_index = 0;
};

class KivGmArmatureCtrlLoader final : public KivNodeLoader<KivGmArmatureCtrlLoader, KivGmArmatureCtrl> {
public:
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
