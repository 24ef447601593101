#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

class KivThreeStarsCtrl;
class KivTipsCtrl;
class LevelStory;

// The result of a cleared story or elite level ("level_story_result.kivi"), shown once per run over the game
// scene: the titles, the stars won, the three star conditions with the ones met, and the ways on: the next
// level of the chapter kind (its first map, or the home town while the story step has no level), leaving to
// the home town, or staying.
class KivLevelStoryResultLayer final : public KivScreen<KivLevelStoryResultLayer> {
public:

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Null when the layout cannot be read; the caller adds it to the game scene's popup layer.
    static KivLevelStoryResultLayer* layer(unsigned levelId);

    bool onTouchBegan(ox::Touch* touch) override;

    void onNextLevel(ox::Ref* sender, unsigned int controlEvent);
    void onExitLevel(ox::Ref* sender, unsigned int controlEvent);
    void onCloseStoryEnd(ox::Ref* sender, unsigned int controlEvent);

    unsigned getLevelId() const { return m_levelId; }
    ox::LabelTTF* getTitle() const { return m_title; }
    ox::LabelTTF* getChapterTitle() const { return m_chapterTitle; }
    ox::LabelTTF* getCondition(int i) const { return m_conditions.at(static_cast<size_t>(i)); }
    ox::Sprite* getConditionFinish(int i) const { return m_conditionFinish.at(static_cast<size_t>(i)); }
    KivThreeStarsCtrl* getStars() const { return m_starLevel; }
    KivTipsCtrl* getTips() const { return m_tipsCtrl; }

private:
    void initialize();

    ox::LabelTTF* m_chapterTitle = nullptr;
    ox::LabelTTF* m_sectionTitle = nullptr;
    ox::LabelTTF* m_title = nullptr;
    KivThreeStarsCtrl* m_starLevel = nullptr;
    std::array<ox::LabelTTF*, 3> m_conditions{};
    std::array<ox::Sprite*, 3> m_conditionFinish{};
    KivTipsCtrl* m_tipsCtrl = nullptr;

    unsigned m_levelId = 0;
    LevelStory* m_model = nullptr;
    bool m_elite = false;
};

class KivLevelStoryResultLayerLoader final
    : public KivNodeLoader<KivLevelStoryResultLayerLoader, KivLevelStoryResultLayer> {};
