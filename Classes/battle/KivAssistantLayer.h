#pragma once

#include <array>
#include <vector>

#include "battle/KivAssistantItemLayer.h"
#include "battle/KivAssistantUnLockLayer.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class ScrollView;
}  // namespace ox

class Assister;
class KivAssistantSkillInfoLayer;
class KivBossCtrl;
class KivStarLevelCtrl;
class SkillInfo;

// The assister list, first tab of the battle-team scene ("assistant_layer.kivi"): the assisters of one
// fighting style (or all) in rows of 130 points, and the selected one's figure, attributes, jewel bonus,
// affection, skills and the skill it lends the hero, with the buttons to buy it and to fit its jewels.
class KivAssistantLayer final : public KivScreen<KivAssistantLayer>,
                                public AssistantItemSelectedEvent,
                                public AssistantUnLockLayerEvent {
public:
    static constexpr float kRowHeight = 130;
    static constexpr int kFilterCount = 6;
    static constexpr int kSkillGroupCount = 5;
    static constexpr int kHeroSkillGroup = 5;
    static constexpr int kAssisterTypeToBuy = 2;
    // Children of "battleNode": the selected looks and the buttons, each with the six filters by tag.
    static constexpr int kFilterLooksTag = 0;
    static constexpr int kFilterButtonsTag = 1;
    // Children of a skill group.
    static constexpr int kSkillButtonTag = 0;
    static constexpr int kSkillIconTag = 1;
    static constexpr int kSkillLockTag = 2;
    static constexpr float kFigureScale = 0.7f;
    // The fighting styles of filter buttons 0 to 5; 0 lists every assister.
    static constexpr std::array<int, kFilterCount> kFilterTypes = {0, 2, 3, 4, 5, 1};

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page, filled; autoreleased, null when the layout cannot be read.
    static KivAssistantLayer* layer();

    void initialize();
    // Shows the filter's buttons, then rebuilds the list (its first row selected).
    void updateFilter();
    void rebuildList();
    // The selected assister's figure, attributes, skills and marks.
    void updateAssisterUiInfo();

    void onEnter() override;

    void onAssistantItemSelected(KivAssistantItemLayer* row) override;
    void onAssistantItemBuy(unsigned assisterId) override;
    void onAssistantUnLockLayerEventUpgrade() override;

    // A skill icon pressed (touch-down) shows its description above it; any other event hides it.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);
    void onUnlock(ox::Ref* sender, unsigned int controlEvent);
    void onBattleType(ox::Ref* sender, unsigned int controlEvent);
    // The jewel scene on the assister tab, for the selected assister.
    void onJewel(ox::Ref* sender, unsigned int controlEvent);

    int getFilter() const { return m_filter; }
    KivAssistantItemLayer* getSelectedRow() const { return m_selectedRow; }
    Assister* getSelectedAssister() const;
    // The rows in list order.
    std::vector<KivAssistantItemLayer*> getRows() const;
    // The selected assister's skills in the order the skill groups show them.
    const std::vector<SkillInfo*>& getShownSkills() const { return m_shownSkills; }
    KivAssistantSkillInfoLayer* getSkillPopup() const { return m_skillPopup; }

private:
    void openUnlock(Assister* assister);
    void showSkillPopup(ox::Node* button, SkillInfo* skill, bool heroSkill);

    ox::ScrollView* m_scrollView = nullptr;
    ox::Node* m_battleNode = nullptr;
    KivBossCtrl* m_icon = nullptr;
    ox::Node* m_lockNode = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_battleTypeTTF = nullptr;
    ox::LabelTTF* m_intimacy = nullptr;
    std::array<ox::LabelTTF*, 6> m_baseAttrs{};
    std::array<ox::LabelTTF*, 6> m_addAttrs{};
    ox::LabelTTF* m_quality = nullptr;
    KivStarLevelCtrl* m_star = nullptr;
    std::array<ox::Node*, 6> m_skillGroups{};
    ox::Node* m_btnLayer = nullptr;
    ox::Node* m_jewelHint = nullptr;

    std::vector<Assister*> m_assisters;
    KivAssistantItemLayer* m_selectedRow = nullptr;  // a row of the list
    int m_filter = 0;
    std::vector<SkillInfo*> m_shownSkills;
    KivAssistantSkillInfoLayer* m_skillPopup = nullptr;  // child
    kiv::RowLayout m_rows{"assistant_item.kivi"};
};

class KivAssistantLayerLoader final : public KivNodeLoader<KivAssistantLayerLoader, KivAssistantLayer> {};
