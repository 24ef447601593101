#pragma once

#include <array>

#include "kiv/KivScreen.h"
#include "level/KivLevelChallengeResultLayerEvent.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

class KivThreeStarsCtrl;
class KivTipsCtrl;

// The result of a cleared branch-line challenge level ("level_challenge_result.kivi"), shown over the game
// scene each time the level is won in a run: its title, stars and star conditions, and the ways on: the next
// mode or branch, the branch line (by way of the home town), the same level again, or staying. The map's coins
// hide while it shows.
class KivLevelChallengeResultLayer final : public KivScreen<KivLevelChallengeResultLayer> {
public:

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Null when the layout cannot be read; the caller adds it to the game scene's popup layer.
    static KivLevelChallengeResultLayer* layer(KivLevelChallengeResultLayerEvent* listener, unsigned levelId);

    bool onTouchBegan(ox::Touch* touch) override;

    void onRetry(ox::Ref* sender, unsigned int controlEvent);
    void onExit(ox::Ref* sender, unsigned int controlEvent);
    void onNextLevel(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    unsigned getLevelId() const { return m_levelId; }
    ox::LabelTTF* getTitle() const { return m_title; }
    ox::LabelTTF* getCondition(int i) const { return m_conditions.at(static_cast<size_t>(i)); }
    ox::Sprite* getConditionFinish(int i) const { return m_conditionFinish.at(static_cast<size_t>(i)); }
    KivThreeStarsCtrl* getStars() const { return m_starLevel; }
    KivTipsCtrl* getTips() const { return m_tipsCtrl; }

private:
    void initialize();

    ox::LabelTTF* m_title = nullptr;
    KivThreeStarsCtrl* m_starLevel = nullptr;
    std::array<ox::LabelTTF*, 3> m_conditions{};
    std::array<ox::Sprite*, 3> m_conditionFinish{};
    KivTipsCtrl* m_tipsCtrl = nullptr;

    unsigned m_levelId = 0;
    KivLevelChallengeResultLayerEvent* m_listener = nullptr;
};

class KivLevelChallengeResultLayerLoader final
    : public KivNodeLoader<KivLevelChallengeResultLayerLoader, KivLevelChallengeResultLayer> {};
