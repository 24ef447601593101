#pragma once

#include <vector>

#include "Pet/KivInputBoxCtrl.h"
#include "PetCageDb.h"
#include "Pet/KivPetReformLayer.h"
#include "Pet/KivPetSkillLayer.h"
#include "base/Ref.h"
#include "controls/ScrollView.h"
#include "descompose/KivDescomposeMainLayer.h"
#include "hero/KivRoleUpgradeLevelLayer.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivMessageLayerEvent.h"
#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

class KivBossCtrl;
class KivMessageBoxLayer;
class KivPetColumnsAttrLayer;
class KivPetColumnsItemCtrl;
class KivStarLevelCtrl;
class KivTipsCtrl;
class Pet;

// The roster page of the pet scene ("pet_columns.kivi"): the cages as a grid of three columns (the owned
// pets, battle-team members first, then the empty cages and one cell selling the next cage) and the selected
// pet beside it, its summary on the "abstract" tab and its attribute panel on the "attributes" tab. Its
// buttons open the pet's skills, reform, jewel scene, level-up purchase, rename box and release popup, which
// report back through the listener operations. While the page lives getInstance() gives it.
class KivPetColumnsLayer final : public KivScreen<KivPetColumnsLayer>,
                                 public KivMessageLayerEvent,
                                 public KivInputBoxCtrlEvent,
                                 public KivTabControllerEvent,
                                 public KivPetReformLayerEvent,
                                 public KivRoleUpgradeLevelLayerEvent,
                                 public KivPetSkillLayerEvent,
                                 public KivLackCoinLayerEvent,
                                 public ox::ScrollViewDelegate,
                                 public KivDescomposePetLayerEvent {
public:
    static constexpr int kColumns = 3;
    static constexpr float kRowHeight = 140;
    static constexpr float kContentExtra = 10;
    static constexpr float kCellTop = 65;
    static constexpr float kTopFlagOffset = 140;
    static constexpr float kBottomFlagMargin = 142;
    static constexpr int kScrollViewTag = 20140806;
    static constexpr int kScrollTouchPriority = 1;
    static constexpr int kCellTouchPriority = 2;
    static constexpr int kMaxLevel = 60;
    static constexpr int kJewelStarLevel = 4;  // the jewel button shows above it
    // Above this many cages no cell sells another.
    static constexpr int kLastExpandCageCount = 99;
    // Spend reasons of a cage.
    static constexpr int kCageCoinReason = 9;
    static constexpr int kCageDiamondReason = 11;
    static constexpr int kPopupZOrder = 10;
    static constexpr const char* kCoinSound = "sound/sys_jinbiluodi.mp3";

    // One grid cell: the pet's water id (0 without a pet), its select button and selection mark.
    struct CellRecord {
        KivPetColumnsItemCtrl* cell = nullptr;
        int waterId = 0;
        ox::ControlButton* selectButton = nullptr;
        ox::Node* selectedMark = nullptr;
    };

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page from its layout, autoreleased; null when the layout cannot be read.
    static KivPetColumnsLayer* layer();
    // The live page, or null.
    static KivPetColumnsLayer* getInstance();

    KivPetColumnsLayer();
    ~KivPetColumnsLayer() override;

    void initialize();
    // Rebuilds the grid from the cages and pets.
    void updateItems();
    // Shows the selected pet.
    void updateUi();
    // Selects PetManager's first pet and shows it; without pets only the grey layer shows.
    void showDefaultView();
    void selectPet(int waterId);

    // The pets in grid order: battle-team members in list order, then the others by level, highest first.
    static std::vector<Pet*> orderedPets();
    // Skill slots of the pet: 5 for a spirit, else the "skillCount" of its star level's reform row.
    static int skillSlotCount(const Pet* pet);

    void onTabSelected(int tab) override;

    void onSkillColumn(ox::Ref* sender, unsigned int controlEvent);
    void onPetReform(ox::Ref* sender, unsigned int controlEvent);
    void onQuickUpgrade(ox::Ref* sender, unsigned int controlEvent);
    void onJewel(ox::Ref* sender, unsigned int controlEvent);
    void onRename(ox::Ref* sender, unsigned int controlEvent);
    void onFreeYourPet(ox::Ref* sender, unsigned int controlEvent);
    void onCellSelect(ox::Ref* sender, unsigned int controlEvent);
    // The next cage's confirmation box, its price from the "pet_cage" row of today's cage count.
    void onExpand(ox::Ref* sender, unsigned int controlEvent);

    void onInputBoxOkBtn(KivInputBoxCtrl* box) override;
    void onMessageBoxOkBtn(KivMessageBoxLayer* box) override;
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override;
    void onKivLackCoinLayerUse(KivLackCoinLayer* layer) override;
    void onPetReformLayerReform() override;
    void onKivPetSkillLayerEquipSkill() override;
    void onKivRoleUpgradeLevelLayerEventUpgrade() override;
    void onKivDescomposePetLayerClose() override;
    // The jewel scene closed: the attribute panel shows the selected pet again.
    void onKivSpiritAndAssistEquipJewelSceneClose();
    void scrollViewDidScroll(ox::ScrollView* view) override;
    void scrollViewDidZoom(ox::ScrollView*) override {}

    // --- for the runner and tests
    int getSelected() const { return m_selected; }
    Pet* getSelectedPet() const;
    const std::vector<CellRecord>& getCells() const { return m_cells; }
    ox::ScrollView* getGridView() const { return m_gridView; }
    KivMessageBoxLayer* getMessageBox() const { return m_messageBox.get(); }
    KivPetColumnsAttrLayer* getAttrLayer() const { return m_attrLayer; }

private:
    // A missing row reads as a free cage.
    static PetCageDbInfo nextCageRow();
    void closeMessageBox();
    void refreshLevelLabels(const Pet* pet);

    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::Node* m_previewLayer = nullptr;
    ox::LabelTTF* m_petName = nullptr;
    ox::LabelTTF* m_renameContainer = nullptr;
    KivBossCtrl* m_petBigIcon = nullptr;
    ox::Node* m_scrollContainer = nullptr;
    ox::LabelTTF* m_skillColumnRatio = nullptr;
    ox::ControlButton* m_reformBtn = nullptr;
    ox::ControlButton* m_jewelBtn = nullptr;
    ox::Node* m_layerAbstract = nullptr;
    ox::LabelTTF* m_fightType = nullptr;
    KivStarLevelCtrl* m_starLevel = nullptr;
    ox::LabelTTF* m_quality = nullptr;
    ox::LabelTTF* m_skillColumnCount = nullptr;
    ox::LabelTTF* m_firstMeetTime = nullptr;
    ox::LabelTTF* m_evolveCount = nullptr;
    ox::LabelTTF* m_togetherFightCount = nullptr;
    ox::LabelTTF* m_petLevel = nullptr;
    ox::LabelTTF* m_petDaohang = nullptr;
    ox::LabelTTF* m_expInfo = nullptr;
    ox::Node* m_layerAttr = nullptr;
    ox::ScrollView* m_attrScrollview = nullptr;
    KivTabController* m_tabController = nullptr;
    ox::Node* m_detailLayer = nullptr;
    ox::Node* m_grayLayer = nullptr;
    ox::Node* m_topFlag = nullptr;
    ox::Node* m_bottomFlag = nullptr;
    ox::ControlButton* m_quickUpgradeBtn = nullptr;
    ox::LabelTTF* m_cannotUpgradeLabel = nullptr;

    ox::ScrollView* m_gridView = nullptr;             // child of "scroll_container"
    KivPetColumnsAttrLayer* m_attrLayer = nullptr;    // inside "attr_scrollview"
    std::vector<CellRecord> m_cells;
    int m_selected = 0;
    ox::RefPtr<KivMessageBoxLayer> m_messageBox;       // the cage confirmation while it is open
};

class KivPetColumnsLayerLoader final : public KivNodeLoader<KivPetColumnsLayerLoader, KivPetColumnsLayer> {};
