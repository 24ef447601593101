#pragma once

#include <array>
#include <vector>

#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Scene;
class Sprite;
}  // namespace ox

class KivTipsCtrl;
class SkillInfo;

// The hero skills scene ("bskill.kivi"): the hero's ten attack skills and six auxiliary skills on two tabs,
// which of them the hero takes into battle (four attack and two auxiliary at most), and raising the
// selected skill's level with coins once the hero's level allows it. One such scene at a time; its openers
// push it, back pops it.
class KivSkillLayer final : public KivScreen<KivSkillLayer>,
                            public KivLackCoinLayerEvent,
                            public KivTabControllerEvent {
public:
    static constexpr int kAttackTab = 0;
    static constexpr int kAuxiliaryTab = 1;
    static constexpr int kAttackCellCount = 10;
    static constexpr int kAssistCellCount = 6;
    // From this level on a skill shows as fully raised, whatever its table allows.
    static constexpr int kTopLevel = 10;
    static constexpr int kLackCoinUpgrade = 2;
    static constexpr int kLackCoinZOrder = 1;
    static constexpr int kUpgradeLevelStep = 6;
    static constexpr unsigned kFirstTutorialStory = 4010203;
    static constexpr int kFirstTutorial = 9;
    static constexpr unsigned kSecondTutorialStory = 4010402;
    static constexpr int kSecondTutorial = 18;
    static constexpr const char* kOpenSound = "sound/sys_open.mp3";
    static constexpr const char* kCloseSound = "sound/sys_close.mp3";
    static constexpr const char* kUpgradeSound = "sound/sys_shengjineng.mp3";

    // One skill cell: a holder bound by name whose parts are its children by tag.
    struct SkillCell {
        unsigned skillId = 0;
        ox::Node* holder = nullptr;
        ox::ControlButton* button = nullptr;  // tag 0
        ox::Sprite* icon = nullptr;           // tag 1
        ox::Node* lock = nullptr;             // tag 2
        ox::Node* hint = nullptr;             // tag 3: can be upgraded
        ox::Node* selected = nullptr;         // tag 4
        ox::Sprite* grayIcon = nullptr;       // tag 5
        ox::LabelTTF* level = nullptr;        // tag 6
        ox::Node* equipped = nullptr;         // tag 7
    };

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the screen on the tab, for the caller to push; null while a hero skills scene
    // exists or when the layout cannot be read. The tab opens even while its lock is set: the lock only stops
    // switching to it.
    static ox::Scene* scene(int tab);
    static ox::Scene* scene() { return scene(kAttackTab); }
    static bool exists() { return s_exists; }

    ~KivSkillLayer() override;

    void initialize();
    void updateUiInfo();

    // Tab 1 only while the auxiliary tab is not locked; refreshes in every case.
    void onTabSelected(int tab) override;
    // Custom data 2: the upgrade runs again.
    void onKivLackCoinLayerUse(KivLackCoinLayer* popup) override;

    void onBack(ox::Ref* sender, unsigned int controlEvent);
    void onSelect(ox::Ref* sender, unsigned int controlEvent);
    void onAssistSelect(ox::Ref* sender, unsigned int controlEvent);
    void onUpgrade(ox::Ref* sender, unsigned int controlEvent);
    // The button of an equipped skill: takes it off.
    void onEquiped(ox::Ref* sender, unsigned int controlEvent);
    // The button of a skill not equipped: puts it on, within four attack and two auxiliary skills.
    void onUnequip(ox::Ref* sender, unsigned int controlEvent);

    // The unlock effect over the selected attack cell's lock mark, gone after a second.
    void onUnlockSkillEffect1();

    int getTab() const { return m_tab; }
    int getSelected() const { return m_selected; }
    // Null past the tab's cells.
    const SkillCell* getCell(int tab, int index) const;
    // The selected skill of the current tab; null when the hero has no such skill.
    SkillInfo* getSelectedSkill() const;
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }
    KivTabController* getTabController() const { return m_tabController; }

private:
    static bool s_exists;

    void bindCells();
    void fillCells();
    void refreshCells(std::vector<SkillCell>& cells, const std::vector<unsigned>& equipped);
    void selectBySender(const std::vector<SkillCell>& cells, ox::Ref* sender);
    std::vector<SkillCell>& currentCells() { return m_tab == kAuxiliaryTab ? m_assistCells : m_attackCells; }
    const std::vector<SkillCell>& currentCells() const {
        return m_tab == kAuxiliaryTab ? m_assistCells : m_attackCells;
    }
    void toast(const char* textKey);
    void toastText(const std::string& text);
    static int heroLevel();
    // The "coin" of the skill's level row, 0 without a row.
    static int levelCoin(unsigned skillId, int level);

    std::vector<SkillCell> m_attackCells;
    std::vector<SkillCell> m_assistCells;
    std::array<ox::Node*, kAttackCellCount> m_attackHolders{};
    std::array<ox::Node*, kAssistCellCount> m_assistHolders{};

    KivTabController* m_tabController = nullptr;
    ox::Node* m_tabLockNode = nullptr;
    ox::ControlButton* m_btnBack = nullptr;
    ox::ControlButton* m_btnAttack = nullptr;
    ox::ControlButton* m_btnAssist = nullptr;
    ox::Node* m_nodeAttack = nullptr;
    ox::Node* m_nodeAssist = nullptr;
    ox::Node* m_pickupNode = nullptr;
    ox::LabelTTF* m_ttfPickup = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_level = nullptr;
    ox::LabelTTF* m_magicUsed = nullptr;
    ox::LabelTTF* m_desc = nullptr;
    ox::LabelTTF* m_typeDesc = nullptr;
    ox::LabelTTF* m_ttfUpdateTips = nullptr;
    ox::LabelTTF* m_attackValue = nullptr;
    ox::Node* m_nodeConsume = nullptr;
    ox::LabelTTF* m_ttfConsume = nullptr;
    ox::LabelTTF* m_lvMax = nullptr;
    ox::Node* m_nodeUpdate = nullptr;
    ox::Node* m_lockNode = nullptr;
    ox::LabelTTF* m_ttfUnlock = nullptr;
    ox::Node* m_equipedNode = nullptr;
    ox::ControlButton* m_btnEquiped = nullptr;
    ox::LabelTTF* m_ttfEquiped = nullptr;
    ox::ControlButton* m_btnUnequip = nullptr;
    ox::LabelTTF* m_ttfUnequip = nullptr;
    ox::ControlButton* m_currentUpgradeBtn = nullptr;
    ox::LabelTTF* m_passiveSkill = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::Node* m_powerCtrl = nullptr;

    int m_tab = kAttackTab;
    int m_selected = 0;
    std::vector<unsigned> m_attackIds;
    std::vector<unsigned> m_assistIds;
};

class KivSkillLayerLoader final : public KivNodeLoader<KivSkillLayerLoader, KivSkillLayer> {};
