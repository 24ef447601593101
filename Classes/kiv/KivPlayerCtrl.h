#pragma once

#include "kiv/KivScreen.h"

class BRoleInfo;

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

// A role's result card on the victory screen ("player_ctrl.kivi"): level, name, experience gained, the
// experience bar growing to its new length and the level-up mark.
class KivPlayerCtrl final : public KivScreen<KivPlayerCtrl> {
public:
    static constexpr float kBarSeconds = 1;

    static const std::vector<Member> kMembers;

    // The card, autoreleased; null when the layout cannot be read.
    static KivPlayerCtrl* layer();

    // Fills the card for the role as it stands after the gain. At the highest level the bar is full at once;
    // below it grows from empty over a second.
    void initialize(const BRoleInfo* role, const char* name, int expGain, bool levelledUp);

    // The bar's length once it has grown: 1 at the highest level, else experience in the level over the
    // level's need (0 when the level needs none).
    static float expBarRatio(const BRoleInfo& role);

    ox::Node* getExpLayer() const { return m_expLayer; }

private:
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_expLabel = nullptr;
    ox::LabelTTF* m_level = nullptr;
    ox::Node* m_expLayer = nullptr;
    ox::Node* m_upgrade = nullptr;
    ox::Sprite* m_roleIcon = nullptr;
};

// At a layout's root the loader makes a bare card (the layout's children fill it); placed inside another
// screen's layout it reads its own layout, so the containing screen gets the whole widget.
class KivPlayerCtrlLoader final : public KivNodeLoader<KivPlayerCtrlLoader, KivPlayerCtrl> {
public:
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
