#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox

class FightingRole;
class KivSkillCommentCtrl;
class SkillInfo;

// One of the seven skill cells of the skill bar: the skill shown (0 for an empty cell), the cell node, its
// parts found by tag and where the layout placed it.
struct KivBattleSkillSelectionLayerItemCell {
    static constexpr int kActiveTag = 1;
    static constexpr int kPassiveTag = 2;
    static constexpr int kButtonTag = 3;
    static constexpr int kLevelTag = 5;
    static constexpr int kSelectedTag = 1;  // in the active look
    static constexpr int kIconTag = 4;      // in either look
    static constexpr int kPayableMarksTag = 6;
    static constexpr int kCostMarksTag = 7;
    static constexpr int kMarkCount = 5;

    unsigned skillId = 0;
    ox::Node* node = nullptr;
    ox::Node* active = nullptr;
    ox::Node* selected = nullptr;
    ox::Sprite* activeIcon = nullptr;
    std::array<ox::Node*, kMarkCount> payable{};
    std::array<ox::Node*, kMarkCount> cost{};
    ox::Node* passive = nullptr;
    ox::Sprite* passiveIcon = nullptr;
    ox::ControlButton* button = nullptr;
    ox::LabelTTF* level = nullptr;
    ox::Vec2 position;
};

// The battle's skill bar ("battle_skill_selection.kivi"), made once per battle at z-order 20: five attack
// cells, two auxiliary cells (the hero's), the common attack, hold, and sixteen point pips. While the player
// chooses an action it shows the attacker's skills with cost, level and cooldown, takes the choice, and
// flags the fighters the chosen skill can be aimed at; the catch skill is only taken when a catch can work.
class KivBattleSkillSelectionLayer final : public KivScreen<KivBattleSkillSelectionLayer>,
                                           public KivLiveInstance<KivBattleSkillSelectionLayer> {
public:
    using Cell = KivBattleSkillSelectionLayerItemCell;
    static constexpr int kAttackCellCount = 5;
    static constexpr int kAuxiliaryCellCount = 2;
    static constexpr int kPipCount = 16;
    static constexpr float kCellShift = 110;
    static constexpr float kButtonsShift = 120;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr int kCatchEffect = 18;
    static constexpr int kStealEffect = 19;
    static constexpr const char* kYellowPip = "program/ui_battle_jnd_02.png";
    static constexpr const char* kBluePip = "program/ui_battle_jnd_01.png";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The bar, built and hidden; autoreleased, null when the layout cannot be read.
    static KivBattleSkillSelectionLayer* layer();
    void initilize();

    // Phase 3 starts in manual mode: enabled, shown and filled for the attacker.
    void updateUI();
    // The cells slide out of view; disabled.
    void hideSkills();
    void updateSkills();
    void updateSkillState();
    void showTargetFlags();
    void updatePoints();
    void setSkill(Cell& cell, SkillInfo* skill, bool auxiliary);
    void showSkillComment(const Cell& cell, bool below);

    // The image of pip i with y yellow and b blue points; null for an unlit pip.
    static const char* pipImage(int i, int yellow, int blue);
    // Whether the monster can be aimed at with the skill (target type, catch and steal rules, position).
    static bool isMonsterTarget(const FightingRole* attacker, const FightingRole* monster, const SkillInfo* skill);

    void onSelect(ox::Ref* sender, unsigned int controlEvent);
    void onCommonAttack(ox::Ref* sender, unsigned int controlEvent);
    void onHold(ox::Ref* sender, unsigned int controlEvent);

    bool isEnabled() const { return m_enabled; }
    Cell& getCell(int i) { return i < kAttackCellCount ? m_items[i] : m_auxiliaryItems[i - kAttackCellCount]; }
    int getSelectedCell() const { return m_selectedCell; }
    KivSkillCommentCtrl* getComment() const { return m_comment; }
    ox::Sprite* getPip(int i) const { return i >= 0 && i < kPipCount ? m_pips[i] : nullptr; }

private:
    void setupCell(Cell& cell, ox::Node* node);
    void placeCell(Cell& cell, bool inCd, float shift);
    // The catch skill's rules, with their toasts: cage room, a monster with a pet, a catchable monster.
    bool canSelectCatch() const;
    void hideComment();

    std::array<ox::Node*, kAttackCellCount> m_itemNodes{};
    std::array<ox::Node*, kAuxiliaryCellCount> m_auxiliaryNodes{};
    std::array<Cell, kAttackCellCount> m_items;
    std::array<Cell, kAuxiliaryCellCount> m_auxiliaryItems;
    std::array<ox::Sprite*, kPipCount> m_pips{};
    ox::Node* m_auxiliaryNode = nullptr;
    ox::Node* m_points = nullptr;
    ox::Node* m_commonAttack = nullptr;
    ox::Node* m_hold = nullptr;
    ox::Node* m_commonAttackSelected = nullptr;
    ox::Vec2 m_commonAttackPosition;
    ox::Vec2 m_holdPosition;
    KivSkillCommentCtrl* m_comment = nullptr;
    int m_selectedCell = -1;
    bool m_enabled = false;
};

class KivBattleSkillSelectionLayerLoader final
    : public KivNodeLoader<KivBattleSkillSelectionLayerLoader, KivBattleSkillSelectionLayer> {};
