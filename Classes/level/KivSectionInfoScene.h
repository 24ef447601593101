#pragma once

#include <array>
#include <vector>

#include "kiv/KivScreen.h"
#include "level/LevelStory.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Scene;
class Sprite;
}  // namespace ox

class KivBossCtrl;
class KivEquipmentCtrl;
class KivSectionInfoScene;
class KivThreeStarsCtrl;
class KivTipsCtrl;
struct MonsterTeamDbInfo;

// Told when the player enters the level from its detail scene.
class KivSectionInfoSceneEvent {
public:
    virtual ~KivSectionInfoSceneEvent() = default;
    virtual void onKivSectionInfoSceneEnterMap(KivSectionInfoScene* scene) = 0;
};

// The detail of one story level ("section_info.kivi"): its titles, the suggested power, the three star
// conditions with the ones met, the stars won, up to four likely awards, the strongest monster, the levels
// before and after, enter (5 energy when there are 5, then the level's first map) and sweep (three stars). At
// most one exists at a time.
class KivSectionInfoScene final : public KivScreen<KivSectionInfoScene> {
public:
    static constexpr int kAwardCells = 4;
    static constexpr int kTutorial = 4;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Null while a detail scene exists, or when the layout cannot be read.
    static ox::Scene* scene(unsigned levelId, ChapterType type);
    static bool isOpen() { return s_open != nullptr; }
    // The awards shown for the teams: the four likeliest (levelscreens::likelyAwards).
    static std::vector<unsigned> likelyAwards(const std::vector<MonsterTeamDbInfo>& teams);
    // Clears the open flag when it is this scene's: a scene replaced by its previous or next level goes after
    // the new one has taken the flag.
    ~KivSectionInfoScene() override;

    void setEventHandler(KivSectionInfoSceneEvent* handler) { m_listener = handler; }
    void updateUi();

    void onBack(ox::Ref* sender, unsigned int controlEvent);
    void onEnterMap(ox::Ref* sender, unsigned int controlEvent);
    void onClearLevel(ox::Ref* sender, unsigned int controlEvent);
    void onPreviousLevel(ox::Ref* sender, unsigned int controlEvent);
    void onNextLevel(ox::Ref* sender, unsigned int controlEvent);

    unsigned getLevelId() const { return m_levelId; }
    ChapterType getChapterType() const { return m_type; }
    const std::vector<unsigned>& getAwards() const { return m_awardIds; }
    KivEquipmentCtrl* getAwardCell(int i) const { return m_awards.at(static_cast<size_t>(i)); }
    ox::LabelTTF* getLabel(const char* member) const;
    ox::Sprite* getConditionFinish(int i) const { return m_conditionFinish.at(static_cast<size_t>(i)); }
    ox::ControlButton* getPreviousButton() const { return m_previousLevelBtn; }
    ox::ControlButton* getNextButton() const { return m_nextLevelBtn; }
    KivThreeStarsCtrl* getStarCtrl() const { return m_starCtrl; }
    unsigned getBossMonsterId() const { return m_bossMonsterId; }
    KivTipsCtrl* getTips() const { return m_tipsCtrl; }

private:
    void initialize();
    void replaceWith(unsigned levelId);

    // The detail scene that holds the open flag, null for none.
    static KivSectionInfoScene* s_open;

    ox::LabelTTF* m_chapterTitle = nullptr;
    ox::LabelTTF* m_sectionTitle = nullptr;
    ox::LabelTTF* m_title = nullptr;
    ox::LabelTTF* m_suggestPower = nullptr;
    std::array<ox::LabelTTF*, 3> m_conditions{};
    std::array<ox::Sprite*, 3> m_conditionFinish{};
    ox::ControlButton* m_previousLevelBtn = nullptr;
    ox::ControlButton* m_nextLevelBtn = nullptr;
    std::array<KivEquipmentCtrl*, kAwardCells> m_awards{};
    KivTipsCtrl* m_tipsCtrl = nullptr;
    KivThreeStarsCtrl* m_starCtrl = nullptr;
    KivBossCtrl* m_bossCtrl = nullptr;

    unsigned m_levelId = 0;
    ChapterType m_type = ChapterTypeCommon;
    LevelStory* m_model = nullptr;
    KivSectionInfoSceneEvent* m_listener = nullptr;
    std::vector<unsigned> m_awardIds;
    unsigned m_bossMonsterId = 0;
};

class KivSectionInfoSceneLoader final : public KivNodeLoader<KivSectionInfoSceneLoader, KivSectionInfoScene> {};
