#pragma once

#include <array>
#include <vector>

#include "controls/ScrollView.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivMessageLayerEvent.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox

class KivTipsCtrl;
class Pet;

// Told by the pet skills popup: after every equip and unequip, and when it closes.
class KivPetSkillLayerEvent {
public:
    virtual ~KivPetSkillLayerEvent() = default;
    virtual void onKivPetSkillLayerEquipSkill() {}
    virtual void onKivPetSKillLayerBack() {}
};

// One row of the skill list, an instance of "pet_skill_item.kivi" whose parts are found by tag.
struct PetSkillCtrl {
    unsigned skillId = 0;
    ox::Node* root = nullptr;
    ox::Node* normalView = nullptr;  // tag 1: icon 0, not-learned mark 2, selection mark 3
    ox::Node* normalIcon = nullptr;
    ox::Node* notLearnedMark = nullptr;
    ox::Node* normalSelected = nullptr;
    ox::Node* equippedView = nullptr;  // tag 2: icon 0, selection mark 1
    ox::Node* equippedIcon = nullptr;
    ox::Node* equippedSelected = nullptr;
    ox::Node* lockedView = nullptr;  // tag 3: icon 0, unlock level 1, selection mark 2
    ox::Node* lockedIcon = nullptr;
    ox::Node* unlockLevel = nullptr;
    ox::Node* lockedSelected = nullptr;
    ox::Node* specialMark = nullptr;       // tag 4
    ox::Node* canUpgradeMark = nullptr;    // tag 10
    ox::Node* levelLabel = nullptr;        // tag 11
    std::array<ox::Node*, 4> names{};      // tags 5 to 8: learned, not learned, selected, equipped
    ox::ControlButton* button = nullptr;   // tag 9
};

// The popup in which the player manages one pet's skills ("pet_skil.kivi"): every skill the pet could have,
// grouped by kind, with its state; the pet's five equip slots; learning, upgrading, equipping and unequipping
// the selected skill for coins; arrows through all owned pets.
class KivPetSkillLayer final : public KivScreen<KivPetSkillLayer>,
                               public KivMessageLayerEvent,
                               public KivLackCoinLayerEvent,
                               public ox::ScrollViewDelegate {
public:
    static constexpr int kSlotCount = 5;
    static constexpr int kGroupCount = 7;
    static constexpr int kScrollViewTag = 20140806;
    // Caller tags of the coin-shortage popup.
    static constexpr int kLackCoinLearn = 1;
    static constexpr int kLackCoinUpgrade = 2;
    // The list's geometry: rows, headers and their gaps.
    static constexpr float kRowHeight = 57;
    static constexpr float kGroupExtra = 71;
    static constexpr float kTableTrim = 35;
    static constexpr float kFirstHeaderGap = 20;
    static constexpr float kHeaderToFirstRow = 20 + 26 + 2;
    static constexpr float kAfterGroup = 20 + 26 + 29;
    static constexpr float kTopFlagOffset = 94;
    static constexpr float kBottomFlagMargin = 52;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr int kUpgradeLevelStep = 6;
    // The confirmation and coin-shortage popups go over the running scene at this z-order.
    static constexpr int kPopupZOrder = 10;
    static constexpr const char* kCoinSound = "sound/sys_jinbiluodi.mp3";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup over the pet of the water id; autoreleased, null when the layout cannot be read. The listener
    // is not owned and may be null.
    static KivPetSkillLayer* layer(KivPetSkillLayerEvent* listener, unsigned waterId);

    KivPetSkillLayer();
    ~KivPetSkillLayer() override;

    void initialize();

    // --- rules
    // 5 for a spirit, else the reform row's "skillCount" of the pet's star level.
    int getSlotCount() const;
    // Learned, below its max level, and (pet level - 1) / 6 >= its level.
    bool canUpgrade(unsigned skillId) const;
    // The first equipped skill; else the first skill of the first non-empty group; else 0.
    unsigned getFirstSkillId() const;

    // --- refreshes
    void initPetSkillItems();
    void updatePetSkillItems();
    void updateBigSkillCtrls();
    void updateUi();

    // --- handlers
    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onLearn(ox::Ref* sender, unsigned int controlEvent);
    void onUpgrade(ox::Ref* sender, unsigned int controlEvent);
    void onEquip(ox::Ref* sender, unsigned int controlEvent);
    void onUnequip(ox::Ref* sender, unsigned int controlEvent);
    void onLastPetSkill(ox::Ref* sender, unsigned int controlEvent);
    void onNextPetSkill(ox::Ref* sender, unsigned int controlEvent);
    void onMySkillSelect(ox::Ref* sender, unsigned int controlEvent);
    void onSkillSelect(ox::Ref* sender, unsigned int controlEvent);

    void onMessageBoxOkBtn(KivMessageBoxLayer* box) override;
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override;
    void onKivLackCoinLayerUse(KivLackCoinLayer* layer) override;
    void scrollViewDidScroll(ox::ScrollView* view) override;
    void scrollViewDidZoom(ox::ScrollView*) override {}

    // --- for the runner and tests
    Pet* getPet() const { return m_pet; }
    unsigned getSelectedSkillId() const { return m_selectedSkillId; }
    void selectSkill(unsigned skillId);
    const std::vector<PetSkillCtrl>& getSkillRows() const { return m_rows; }
    // The skill id of each equip slot, 0 for none.
    std::array<unsigned, kSlotCount> getSlotSkillIds() const;
    ox::Node* getSlotNode(int slot) const;
    ox::ScrollView* getListView() const { return m_listView; }
    // The skill ids of group 0 to 6, in list order.
    std::vector<unsigned> getGroupSkills(int group) const;

private:
    struct SlotCtrl {
        unsigned skillId = 0;
        ox::Node* node = nullptr;
        ox::Node* openView = nullptr;    // tag 0: icon 0, selection mark 1, select button 2
        ox::Node* icon = nullptr;
        ox::Node* selected = nullptr;
        ox::Node* button = nullptr;
        ox::Node* lockedView = nullptr;  // tag 1
    };

    void bindSlots();
    void reloadSlots();
    void changePet(int step);
    void learnSelected();
    void upgradeSelected();
    void flyToSlot(int slot);
    // The learned level of the skill, 0 when not learned.
    int learnedLevel(unsigned skillId) const;
    int petLevel() const;
    // The "coin" of the skill's level row, 0 without a row.
    static int levelCoin(unsigned skillId, int level);
    static bool spendCoins(int coins, int reason);
    void openLackCoin(int coins, int tag);
    const PetSkillCtrl* rowOf(unsigned skillId) const;

    ox::LabelTTF* m_petName = nullptr;
    ox::LabelTTF* m_petLv = nullptr;
    ox::LabelTTF* m_skillColumnRatio = nullptr;
    ox::LabelTTF* m_battleType = nullptr;
    ox::Sprite* m_smallIcon = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::Node* m_layerSkill = nullptr;
    ox::Node* m_scrollviewContainer = nullptr;
    ox::Node* m_petSkillInfoLayer = nullptr;
    ox::LabelTTF* m_skillName = nullptr;
    ox::LabelTTF* m_skillLv = nullptr;
    ox::LabelTTF* m_costPoints = nullptr;
    ox::LabelTTF* m_skillType = nullptr;
    ox::LabelTTF* m_skillDesp = nullptr;
    ox::LabelTTF* m_harmUpgrade = nullptr;
    ox::LabelTTF* m_cost = nullptr;
    ox::Node* m_bigSkillLayer = nullptr;
    ox::Node* m_learnCostLabel = nullptr;
    ox::Node* m_upgradeCostLabel = nullptr;
    ox::Node* m_layerLvNotMax = nullptr;
    ox::Node* m_layerLvMax = nullptr;
    ox::LabelTTF* m_harmHighest = nullptr;
    ox::Node* m_learnedLayer = nullptr;
    ox::Node* m_learnableLayer = nullptr;
    ox::Node* m_lockLayer = nullptr;
    ox::LabelTTF* m_unlockLv = nullptr;
    ox::Node* m_equipNode = nullptr;
    ox::Node* m_unequipNode = nullptr;
    ox::Sprite* m_equipedSprite = nullptr;
    ox::Node* m_unequipLabel = nullptr;
    ox::ControlButton* m_upgradeBtn = nullptr;
    std::array<ox::Sprite*, kSlotCount> m_skillPoints{};
    std::array<ox::Sprite*, kSlotCount> m_skillPointBgs{};
    ox::Node* m_topFlag = nullptr;
    ox::Node* m_bottomFlag = nullptr;

    KivPetSkillLayerEvent* m_listener = nullptr;  // not owned
    Pet* m_pet = nullptr;                         // owned by PetManager
    unsigned m_selectedSkillId = 0;
    std::vector<PetSkillCtrl> m_rows;
    std::array<SlotCtrl, kSlotCount> m_slots{};
    kiv::RowLayout m_rowLayout{"pet_skill_item.kivi"};
    kiv::RowLayout m_headerLayout{"pet_skill_type.kivi"};
    ox::ScrollView* m_listView = nullptr;  // child of "scrollview_container"
};

class KivPetSkillLayerLoader final : public KivNodeLoader<KivPetSkillLayerLoader, KivPetSkillLayer> {};
