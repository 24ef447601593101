#pragma once

#include <array>
#include <string>
#include <vector>

#include "BItemBoxEvent.h"
#include "PetEvolveDb.h"
#include "base/Ref.h"
#include "controls/ScrollView.h"
#include "hero/KivItemGuideLayer.h"
#include "kiv/KivMessageLayerEvent.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class Armature;
class ControlButton;
class LabelTTF;
class NodeReader;
class Scene;
class Sprite;
enum class MovementEventType;
}  // namespace ox

class KivBossCtrl;
class KivEquipmentCtrl;
class KivStarLevelCtrl;
class KivTipsCtrl;
class Pet;

// The full scene in which an owned pet becomes a spirit ("sprite_evolve.kivi"). The player picks a spirit from
// the list of "pet_evolve" rows; the screen picks an owned pet of one of the spirit's source kinds (the player
// cycles through them), shows the evolve item and coin price, lets the player add spirit stones (item 19001,
// 0.2 % each) to the success rate, asks for confirmation and rolls the result when the evolve animation ends.
// The item, the coins and the stones are spent whatever the result; on success the source pet gives way to a
// new pet of the spirit that keeps its experience, its special skills and its jewels. Its openers push the
// scene; close pops it.
class KivSpriteEvolveScene final : public KivScreen<KivSpriteEvolveScene>,
                                   public KivMessageLayerEvent,
                                   public ox::ScrollViewDelegate,
                                   public KivItemGuideLayerEvent,
                                   public BItemBoxEvent {
public:
    static constexpr unsigned kStoneItem = 19001;
    static constexpr float kStoneRate = 0.2f;
    static constexpr float kBaseRateCap = 65;
    static constexpr int kStoneStep = 10;
    static constexpr unsigned kTutorialStoryId = 402010201;
    static constexpr int kTutorial = 24;
    static constexpr unsigned kTutorialPetId = 41001;
    static constexpr int kListTag = 20140806;
    static constexpr float kCellHeight = 231;
    static constexpr float kCellTop = 110;
    static constexpr float kCellShift = 15;
    static constexpr float kTopFlagDistance = 221;
    static constexpr float kSkillRowHeight = 40;
    static constexpr float kSkillLeftX = 60;
    static constexpr float kSkillRightX = 180;
    static constexpr float kSkillTop = 20;
    static constexpr int kMaterialCount = 6;
    static constexpr int kPopupZOrder = 10;
    static constexpr const char* kArmatureFile = "armature/uief_sljh.ExportJson";
    static constexpr const char* kArmatureName = "uief_sljh";
    static constexpr const char* kCoinSound = "sound/sys_jinbiluodi.mp3";

    // The parts of a spirit's cell, by tag.
    enum CellPart {
        CELL_NAME = 0,
        CELL_ICON,
        CELL_STAR_LEVEL,
        CELL_SELECT,
        CELL_SELECTED_MARK,
        CELL_QUALITY,
        CELL_BATTLE_TYPE,
        CELL_PART_COUNT
    };

    // One spirit of the list.
    struct SpriteCtrl {
        ox::Node* node = nullptr;  // in the list's container
        int sourceWaterId = -1;    // the chosen source pet, -1 when no owned pet can become the spirit
        unsigned spiritId = 0;
        std::array<ox::Node*, CELL_PART_COUNT> parts{};
    };

    struct RoleAction {
        std::string name;
        bool loop = false;
    };

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the screen, the spirit of the id (0: the screen's own choice) selected; null when the
    // layout cannot be read. The caller pushes it.
    static ox::Scene* scene(unsigned spiritId);
    // The screen alone, built, autoreleased.
    static KivSpriteEvolveScene* layer(unsigned spiritId);
    // scene(spiritId) pushed, as every opener does; false when it could not be built.
    static bool pushScene(unsigned spiritId);

    KivSpriteEvolveScene();
    ~KivSpriteEvolveScene() override;

    void initialize();
    void updateUi();
    void updateEvolveCondition();
    void updateAddPetLayer();
    void setDefaultSelectSpirit();

    // In percent, 0 without a spirit or a source pet: the source pet's level + 5 x quality^3.5, capped at 65,
    // then 0.2 a stone, capped at 100.
    float getEvolveSuccessRate() const;
    // Draws the game's generator once.
    bool getEvolveResult() const;
    // The water ids of the owned pets, in list order, whose kind is one of the spirit's source kinds.
    void getMyPetToSpriteWaterIds(std::vector<unsigned>& waterIds, unsigned spiritId) const;
    // An evolve item is owned and some owned pet can become the spirit.
    bool isSpiritCanEvolve(unsigned spiritId) const;
    // The selected spirit's candidate after the pet, wrapping to the first; -1 without candidates.
    int getNextPetWaterId(unsigned waterId) const;
    // The selected spirit's special skills.
    int getLearnableSkillCount() const;
    // The skill is not among the special skills of the pet's own kind.
    static bool canSpecialSkillInherit(unsigned skillId, const Pet* pet);
    // The non-zero source kinds of the selected spirit's row.
    int getAbleToSpriteCount() const;

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onEvolve(ox::Ref* sender, unsigned int controlEvent);
    void onChangeAction(ox::Ref* sender, unsigned int controlEvent);
    void onAdd(ox::Ref* sender, unsigned int controlEvent);
    void onAddAll(ox::Ref* sender, unsigned int controlEvent);
    void onSub(ox::Ref* sender, unsigned int controlEvent);
    void onGoToTujian(ox::Ref* sender, unsigned int controlEvent);
    void onGetLingshi(ox::Ref* sender, unsigned int controlEvent);
    void onExchangePet(ox::Ref* sender, unsigned int controlEvent);
    void onAddTicketGuide(ox::Ref* sender, unsigned int controlEvent);
    // A cell's select button.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);

    // Starts the evolution: the spin, counted for the prize missions; the result follows its end.
    void onMessageBoxOkBtn(KivMessageBoxLayer* box) override;
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override;
    void onItemBoxItemChanged() override { updateEvolveCondition(); }
    void scrollViewDidScroll(ox::ScrollView* view) override;
    void scrollViewDidZoom(ox::ScrollView*) override {}
    void onAnimationEvent(ox::Armature* armature, ox::MovementEventType type, const std::string& movementId);
    void showIdleAction();

    const std::vector<SpriteCtrl>& getSpriteCtrls() const { return m_ctrls; }
    unsigned getSelectedSpiritId() const { return m_selectedSpiritId; }
    int getAddedStones() const { return m_addedStones; }
    ox::ScrollView* getListView() const { return m_listView; }
    ox::ScrollView* getSkillView() const { return m_skillView; }
    ox::Armature* getArmature() const { return m_armature; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }
    int getActionIndex() const { return m_actionIndex; }
    bool isIdle() const { return m_idle; }

private:
    SpriteCtrl* selectedCtrl();
    const SpriteCtrl* selectedCtrl() const;
    // The selected spirit's row; false when it has none.
    bool selectedRow(PetEvolveDbInfo& row) const;
    Pet* sourcePet() const;
    void resetSourcePets();
    // The roll, the spending and, on success, the new pet.
    void finishEvolve();
    void replaceSourcePet(SpriteCtrl& ctrl);
    void playArmature(const char* movement);
    void nextTutorialStep();

    ox::Layer* m_scrollviewContainer = nullptr;
    ox::LabelTTF* m_petAbleSprite = nullptr;
    ox::ControlButton* m_changeAction = nullptr;
    ox::LabelTTF* m_evolveTicket = nullptr;
    ox::LabelTTF* m_ticketName = nullptr;
    ox::Sprite* m_spriteSmallIcon = nullptr;
    ox::ControlButton* m_screenBtn = nullptr;
    KivBossCtrl* m_monsterCtrl = nullptr;
    ox::LabelTTF* m_stamina = nullptr;
    ox::LabelTTF* m_strength = nullptr;
    ox::LabelTTF* m_magic = nullptr;
    ox::LabelTTF* m_defence = nullptr;
    ox::LabelTTF* m_dexterity = nullptr;
    ox::LabelTTF* m_quality = nullptr;
    KivStarLevelCtrl* m_starLevel = nullptr;
    ox::Layer* m_petAddItem = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::Node* m_topFlag = nullptr;
    ox::Node* m_bottomFlag = nullptr;
    ox::Layer* m_addTicketLayer = nullptr;
    ox::Layer* m_ticketGuide = nullptr;
    KivEquipmentCtrl* m_ticketCtrl = nullptr;
    ox::Node* m_armatureNode = nullptr;
    ox::Node* m_noneEvolvableNode = nullptr;
    ox::Node* m_noneEvolvableLayer = nullptr;
    ox::Node* m_evolvableNode = nullptr;
    ox::Layer* m_noLingshiLayer = nullptr;
    ox::Layer* m_lingshiLayer = nullptr;
    ox::Sprite* m_grayLingshiIcon = nullptr;
    ox::Sprite* m_lingshiIcon = nullptr;
    ox::LabelTTF* m_lingshiCount = nullptr;
    ox::LabelTTF* m_hasLingshiCount = nullptr;
    ox::LabelTTF* m_evolveSuccessRate = nullptr;
    ox::LabelTTF* m_costCoin = nullptr;
    std::array<ox::Node*, kMaterialCount> m_materialPets{};
    ox::Layer* m_learnableSkillsContent = nullptr;

    ox::RefPtr<ox::NodeReader> m_reader;  // keeps the layout's timelines
    std::vector<SpriteCtrl> m_ctrls;
    unsigned m_selectedSpiritId = 0;
    unsigned m_preselectedId = 0;
    int m_addedStones = 0;
    int m_actionIndex = 0;
    bool m_idle = true;
    std::vector<RoleAction> m_actions;
    ox::Armature* m_armature = nullptr;      // child of "armature_node"
    ox::ScrollView* m_listView = nullptr;    // child of "scrollview_container"
    ox::ScrollView* m_skillView = nullptr;   // child of "learnable_skills_content"
    ox::RefPtr<KivItemGuideLayer> m_itemGuide;  // the item guide last opened
    std::array<ox::Sprite*, kMaterialCount> m_materialIcons{};
    std::array<ox::LabelTTF*, kMaterialCount> m_materialNames{};
    kiv::RowLayout m_cellLayout{"sprite_ctrl.kivi"};
    kiv::RowLayout m_skillLayout{"spirit_learnable_skills.kivi"};
    bool m_listening = false;
    bool m_evolving = false;
};

class KivSpriteEvolveSceneLoader final : public KivNodeLoader<KivSpriteEvolveSceneLoader, KivSpriteEvolveScene> {};
