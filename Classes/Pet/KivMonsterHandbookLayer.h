#pragma once

#include <array>
#include <vector>

#include "BItemBoxEvent.h"
#include "Pet/KivScrollView.h"
#include "PetDb.h"
#include "controls/ScrollView.h"
#include "hero/KivItemGuideLayer.h"
#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class ControlButton;
class LabelTTF;
class LayerColor;
class Scale9Sprite;
class Sprite;
class Touch;
}  // namespace ox

class KivBossCtrl;
class KivPetCellItemCtrl;
class KivRadarChartCtrl;
class KivStarLevelCtrl;
class KivTipsCtrl;

// The pet handbook, the pet scene's second page ("monster_handbook.kivi"): every pet card of the pet table on
// an endless vertical wheel of 41 cells, seven tabs by pet type, and the details of the card on the wheel's
// centre line: name, number, battle type, catch difficulty, element, rarity, stars and quality range, its
// figure, the radar of its growth or its learnable special skills (swipe right for the skills, left for the
// radar), and its state (active, pieces gathered, spirit). A card whose pieces are all in the bag is
// activated here. The page takes touches itself beside the wheel, without swallowing them.
class KivMonsterHandbookLayer final : public KivScreen<KivMonsterHandbookLayer>,
                                      public KivTabControllerEvent,
                                      public ox::ScrollViewDelegate,
                                      public KivScrollViewEvent,
                                      public KivItemGuideLayerEvent,
                                      public BItemBoxEvent {
public:
    static constexpr int kTabCount = 7;
    static constexpr int kCellCount = 41;
    static constexpr int kCentreCell = 20;
    static constexpr int kWrapAbove = 10;  // more cards than this and the wheel wraps round
    static constexpr float kWheelHeight = 2214;
    static constexpr float kCellStep = 54;
    static constexpr float kPageSeconds = 0.2f;
    static constexpr float kRecentreDelay = 0.01f;
    static constexpr float kRadarRadius = 60;
    static constexpr float kSkillRowHeight = 40;
    static constexpr float kSkillColumnWidth = 150;
    static constexpr unsigned kTutorialStoryId = 4010402;
    static constexpr int kElementCount = 7;
    static constexpr int kPopupZOrder = 5;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page, opening on the pet (0: the page's own choice) on every list rebuild; autoreleased, null when
    // the layout cannot be read. The caller adds it.
    static KivMonsterHandbookLayer* layer(unsigned petId);

    KivMonsterHandbookLayer();
    ~KivMonsterHandbookLayer() override;

    void initialize();
    void onEnter() override;
    void onExit() override;

    // Tabs: 0 every card, 1 to 6 the cards of that pet type.
    void onTabSelected(int tab) override;
    void updateMonsterHandBook();
    void updateScrollViewItems();
    void updateTabControlHint();
    void showPetInfoById(unsigned petId);
    // The visible cell nearest to the centre line gives the current card; the wheel is set back around it.
    void homeToCenterFlag();

    void scrollViewDidScroll(ox::ScrollView* view) override;
    void scrollViewDidZoom(ox::ScrollView*) override {}
    void onScollViewTouchEnd() override;
    void onItemBoxItemChanged() override;

    bool onTouchBegan(ox::Touch* touch) override;
    void onTouchMoved(ox::Touch* touch) override;
    void onTouchEnded(ox::Touch* touch) override;

    void onArrest(ox::Ref* sender, unsigned int controlEvent);
    void onEvolve(ox::Ref* sender, unsigned int controlEvent);
    void onDetail(ox::Ref* sender, unsigned int controlEvent);
    void onLastPage(ox::Ref* sender, unsigned int controlEvent);
    void onNextPage(ox::Ref* sender, unsigned int controlEvent);
    void onPieceGuide(ox::Ref* sender, unsigned int controlEvent);
    // Spends the card's pieces and activates it; nothing while the bag lacks them.
    void onActivate(ox::Ref* sender, unsigned int controlEvent);
    void onWuWei(ox::Ref* sender, unsigned int controlEvent);
    void onPetSkills(ox::Ref* sender, unsigned int controlEvent);

    // The cards of the tab, in table order.
    static std::vector<PetDbInfo> initPetIds(int tab);
    // The card index cell k shows around the current index c of n cards; -1 for a hidden cell.
    static int cardIndexOfCell(int cell, int current, int count);
    // The radar's five axes: strength, stamina, defence, dexterity, magic growth, each over the largest plus
    // 2 (plus 12 when all five are equal).
    static std::array<float, 5> radarAbilities(const RoleBaseAttrDbInfo& attributes);
    // A cell's touch-area scale and opacity at a distance from the centre line.
    static float cellScale(int distance);
    static unsigned char cellOpacity(int distance);

    int getTab() const { return m_tab; }
    unsigned getSelectedPetId() const { return m_selectedPetId; }
    int getCurrentIndex() const { return m_currentIndex; }
    const std::vector<PetDbInfo>& getCards() const { return m_cards; }
    KivPetCellItemCtrl* getCell(int k) const {
        return k >= 0 && k < kCellCount ? m_cells[static_cast<size_t>(k)] : nullptr;
    }
    KivScrollView* getWheel() const { return m_wheel; }
    KivRadarChartCtrl* getRadar() const { return m_radar; }
    ox::ScrollView* getSkillsView() const { return m_skillsView; }
    float getCentringOffset() const { return m_centringOffset; }

private:
    const PetDbInfo* selectedPet();
    unsigned getFirstSelectPetId() const;
    void selectPet(unsigned petId);
    void recentre();
    void scaleCells();
    void showSkills(const PetBaseDbInfo& row);
    void showCollection();
    void jumpPage(float direction);

    ox::Layer* m_content = nullptr;
    ox::Layer* m_layerCenterFlag = nullptr;
    KivTabController* m_tabController = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_serialNumber = nullptr;
    ox::LabelTTF* m_type = nullptr;
    ox::LabelTTF* m_difficult = nullptr;
    ox::LabelTTF* m_difficultLabel = nullptr;
    ox::Sprite* m_metal = nullptr;
    ox::Sprite* m_wood = nullptr;
    ox::Sprite* m_water = nullptr;
    ox::Sprite* m_fire = nullptr;
    ox::Sprite* m_earth = nullptr;
    ox::Sprite* m_rareNormal = nullptr;
    ox::Sprite* m_rareSilver = nullptr;
    ox::Sprite* m_rareGold = nullptr;
    ox::Sprite* m_rarePlatinum = nullptr;
    ox::Layer* m_radarChart = nullptr;
    ox::Node* m_wuweiNode = nullptr;
    ox::Layer* m_petSkillsLayer = nullptr;
    ox::Layer* m_gestureLayer = nullptr;
    ox::Layer* m_petSkillsContent = nullptr;
    KivBossCtrl* m_bigIcon = nullptr;
    KivStarLevelCtrl* m_starLevel = nullptr;
    std::array<ox::Sprite*, kElementCount> m_wuxing{};
    ox::LabelTTF* m_qualityLabel = nullptr;
    ox::ControlButton* m_arrestButton = nullptr;
    ox::ControlButton* m_evolveButton = nullptr;
    ox::ControlButton* m_detailButton = nullptr;
    ox::ControlButton* m_lastPage = nullptr;
    ox::ControlButton* m_nextPage = nullptr;
    ox::Scale9Sprite* m_collectDegree = nullptr;
    ox::Scale9Sprite* m_collectDegreeComplete = nullptr;
    ox::LabelTTF* m_collectDegreeLabel = nullptr;
    ox::LabelTTF* m_pieceRatio = nullptr;
    ox::Scale9Sprite* m_pieceBar = nullptr;
    ox::Scale9Sprite* m_pieceFullBar = nullptr;
    ox::Layer* m_pieceBarLayer = nullptr;
    ox::Layer* m_lockLayer = nullptr;
    ox::Layer* m_spriteLockLayer = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::ControlButton* m_pieceGuideBtn = nullptr;
    ox::Layer* m_activableLayer = nullptr;
    ox::Sprite* m_pieceGuideSpt = nullptr;
    ox::Sprite* m_pieceIcon = nullptr;
    ox::LayerColor* m_clothBg = nullptr;

    std::vector<PetDbInfo> m_cards;
    int m_tab = -1;
    unsigned m_selectedPetId = 0;
    int m_currentIndex = 0;
    unsigned m_openingPetId = 0;
    KivScrollView* m_wheel = nullptr;  // child of "content"
    std::array<KivPetCellItemCtrl*, kCellCount> m_cells{};
    std::array<int, kCellCount> m_cellCards{};  // the card index each cell shows, -1 hidden
    float m_centringOffset = 0;
    bool m_pagingAllowed = true;
    ox::Vec2 m_touchStart;
    bool m_touchInGesture = false;
    bool m_moved = false;
    ox::ScrollView* m_skillsView = nullptr;  // child of "pet_skills_content"
    KivRadarChartCtrl* m_radar = nullptr;    // child of "wuwei_node"
    bool m_listening = false;
};

class KivMonsterHandbookLayerLoader final
    : public KivNodeLoader<KivMonsterHandbookLayerLoader, KivMonsterHandbookLayer> {};
