/*
 * Works out four completion rates when the screen is built and writes each into a label, a bar and
 * a finished bar that share one index. The layout binds its nodes into arrays by that index, so a
 * single loop can fill all the rows. The rates stay as computed until updateUi is called again,
 * and going back pops the scene.
 */
#include "kiv/KivGameProgressScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "BGMManager.h"
#include "PetManager.h"
#include "StoryManager.h"
#include "base/Director.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelManager.h"
#include "level/LevelStory.h"
#include "storyReview/StoryReviewComicDb.h"

namespace {

// An empty total gives 0 instead of a division by zero: 3 of 12 is 0.25, while 0 of 0 is 0.
float share(float done, float all) {
    return all > 0 ? done / all : 0;
}

// The comics of the story review in table order: how many lead the list with their story complete.
float cartoonRate() {
    std::vector<StoryReviewComicDbInfo> comics;
    StoryReviewComicDb::loadDbInfos(comics);
    const StoryManager* story = StoryManager::getInstance();
    size_t leading = 0;
    // Counting stops at the first incomplete story, so completed ones after it add nothing:
    // complete, complete, open, complete gives 2 of 4, a rate of 0.5. Without a story manager the
    // count stays 0.
    while (story && leading < comics.size() && story->isComplete(comics[leading].storyId))
        ++leading;
    return share(static_cast<float>(leading), static_cast<float>(comics.size()));
}

}  // namespace

const std::vector<KivGameProgressScene::Member> KivGameProgressScene::kMembers = {
    KIV_MEMBER_AT("monsters_progressbar", m_bars, RateMonsters),
    KIV_MEMBER_AT("main_story_progressbar", m_bars, RateMainStory),
    KIV_MEMBER_AT("branch_progressbar", m_bars, RateBranch),
    KIV_MEMBER_AT("cartoon_progressbar", m_bars, RateCartoon),
    KIV_MEMBER_AT("monsters_finished_progressbar", m_finishedBars, RateMonsters),
    KIV_MEMBER_AT("main_story_finished_progressbar", m_finishedBars, RateMainStory),
    KIV_MEMBER_AT("branch_finished_progressbar", m_finishedBars, RateBranch),
    KIV_MEMBER_AT("cartoon_finished_progressbar", m_finishedBars, RateCartoon),
    KIV_MEMBER_AT("monsters_complete_rate", m_labels, RateMonsters),
    KIV_MEMBER_AT("main_story_complete_rate", m_labels, RateMainStory),
    KIV_MEMBER_AT("branch_complete_rate", m_labels, RateBranch),
    KIV_MEMBER_AT("cartoon_complete_rate", m_labels, RateCartoon),
};

const std::vector<KivSelector> KivGameProgressScene::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
    KIV_SELECTOR("on_monster_handbook", onMonsterHandbook),
    KIV_SELECTOR("on_juqing", onJuqing),
};

ox::Scene* KivGameProgressScene::scene() {
    return kiv::sceneWith(layer());
}

KivGameProgressScene* KivGameProgressScene::layer() {
    KivGameProgressScene* screen = fromLayout("game_progress.kivi");
    if (screen)
        screen->updateUi();
    return screen;
}

void KivGameProgressScene::updateUi() {
    const PetManager* pets = PetManager::getInstance();
    std::vector<unsigned> cards;
    // Without a pet manager the list stays empty, so the total below is 0 and so is the rate.
    if (pets)
        pets->getAllPetCards(cards);
    m_rates[RateMonsters] =
        share(pets ? static_cast<float>(pets->getPetActiveCount()) : 0, static_cast<float>(cards.size()));
    LevelManager* levels = LevelManager::getInstance();
    // The percentage is brought to the scale of the other rates, as a float so the fraction
    // survives: 45 becomes 0.45.
    m_rates[RateMainStory] =
        levels ? static_cast<float>(levels->getCommonLevelStory()->getTotalProcessPercent()) / 100 : 0;
    const LevelChallengeManager* challenges = LevelChallengeManager::getInstance();
    m_rates[RateBranch] = challenges ? share(static_cast<float>(challenges->getClearedLevelCount()),
                                             static_cast<float>(challenges->getLevelTotalCount()))
                                     : 0;
    m_rates[RateCartoon] = cartoonRate();

    for (size_t i = 0; i < RateCount; ++i) {
        const float rate = m_rates[i];
        // The cast cuts the fraction off, so 0.999 reads 99%, not 100%.
        if (m_labels[i])
            m_labels[i]->setString(std::to_string(static_cast<int>(rate * 100)) + "%");
        // Only the pets' bar is capped: 15 active pets of 10 cards would read 150% but draw a bar
        // of scale 1.
        if (m_bars[i])
            m_bars[i]->setScaleX(i == RateMonsters ? std::min(rate, 1.0f) : rate);
        if (m_finishedBars[i])
            m_finishedBars[i]->setVisible(i != RateCartoon && rate >= 1);
    }
}

void KivGameProgressScene::onBack(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (BGMManager* music = BGMManager::getInstance())
        music->playSound(kBackSound);
    ox::Director::getInstance()->popScene();
}

void KivGameProgressScene::onMonsterHandbook(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}

void KivGameProgressScene::onJuqing(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}
