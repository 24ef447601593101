#pragma once

#include <array>
#include <vector>

#include "RoleDb.h"
#include "battle/KivTeamAssistantLayer.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

class Assister;
class KivTipsCtrl;
struct TeamPosInfo;

// Told after every change of a member of the line-up.
class KivTeamLayerEvent {
public:
    virtual ~KivTeamLayerEvent() = default;
    virtual void onTeamLayerOk() = 0;
};

// The arrangement page of the battle-team scene ("team_layer.kivi"): the six battle positions with their
// members' figures, the button groups to change or put down the member of a selected position, the swap
// panels to exchange positions, and the skill an assister of the line-up lends the hero. Position 4 is the
// hero's and is never selected or swapped.
class KivTeamLayer final : public KivScreen<KivTeamLayer>, public TeamAssistantSelectedEvent {
public:
    static constexpr int kPositionCount = 6;
    static constexpr int kHeroPosition = 4;
    // Children of a location node.
    static constexpr int kSelectTag = 0;
    static constexpr int kStateTag = 1;
    static constexpr int kNamePanelTag = 2;
    static constexpr int kSwapPanelTag = 3;
    static constexpr int kHintTag = 4;
    // Children of the state node, the name panel and the swap panel.
    static constexpr int kLockMarkTag = 1;
    static constexpr int kEmptyMarkTag = 2;
    static constexpr int kEmptyAssisterMarkTag = 4;
    static constexpr int kEmptyPetMarkTag = 5;
    static constexpr int kNameTag = 0;
    static constexpr int kLevelTag = 1;
    static constexpr int kSwapButtonTag = 0;
    // The figures stand 20 points up in their location, mirrored to face the monsters at 0.6 of their size.
    static constexpr float kFigureY = 20;
    static constexpr float kFigureScale = 0.6f;
    static constexpr int kTutorialStoryId = 4010301;
    static constexpr int kPickerTutorial = 14;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page, drawn; autoreleased, null when the layout cannot be read. The listener is not owned.
    static KivTeamLayer* layer(KivTeamLayerEvent* listener);

    void initialize();
    // Redraws the member, name and marks of the slot standing at position p.
    void updatePos(int p);
    // The line-up's power, the lent skill and the hints.
    void updateUiInfo();
    void updateHint();
    // Hides the selection groups, the swap panels and the skill choice.
    void resetTeam();

    void onTeamAssistantSelected(unsigned id) override;

    void onSelect(ox::Ref* sender, unsigned int controlEvent);
    void onChangeSeat(ox::Ref* sender, unsigned int controlEvent);
    void onChangePeople(ox::Ref* sender, unsigned int controlEvent);
    void onPutDownPeople(ox::Ref* sender, unsigned int controlEvent);
    // The formations are not part of the game: nothing.
    void onChangeTactics(ox::Ref* sender, unsigned int controlEvent);
    void onSelectSkill(ox::Ref* sender, unsigned int controlEvent);
    void onChangeSkill(ox::Ref* sender, unsigned int controlEvent);
    void onRemove(ox::Ref* sender, unsigned int controlEvent);

    int getSelectedPosition() const { return m_selected; }
    ox::Node* getLocation(int p) const;
    // The figure standing at the position, null for none.
    ox::Node* getFigure(int p) const;
    // The line-up's assisters, by position.
    std::vector<Assister*> lineUpAssisters() const;

private:
    struct Location {
        ox::Node* node = nullptr;
        ox::Node* select = nullptr;
        ox::Node* state = nullptr;
        ox::Node* namePanel = nullptr;
        ox::Node* swapPanel = nullptr;
        ox::Node* swapButton = nullptr;
        ox::Node* hint = nullptr;
        ox::Node* figure = nullptr;  // child of the location while shown
    };

    void findLocationChildren();
    void showFigure(Location& location, const RoleDbInfo& role);
    void setHeroAssistantSkill(const std::vector<Assister*>& assisters);
    void showAlternativeHeroSkill(const std::vector<Assister*>& assisters);
    void hideGroups();
    void openPicker(TeamPosInfo* slot, ox::Node* parent);
    void afterMemberChange();

    std::array<ox::Node*, kPositionCount> m_locationNodes{};
    ox::LabelTTF* m_power = nullptr;
    ox::Node* m_nodeChangePeople = nullptr;
    ox::Node* m_nodePutDown = nullptr;
    ox::Node* m_nodeUpgrade0 = nullptr;
    ox::Node* m_nodeUpgrade1 = nullptr;
    ox::Sprite* m_skillChange0 = nullptr;
    ox::Node* m_nodeSkillInfo = nullptr;
    ox::Node* m_nodeEmpty = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    std::array<Location, kPositionCount> m_locations{};
    int m_selected = -1;
    KivTeamLayerEvent* m_listener = nullptr;
};

class KivTeamLayerLoader final : public KivNodeLoader<KivTeamLayerLoader, KivTeamLayer> {};
