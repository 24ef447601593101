/*
 * Shared helpers for the level screens: checking whether a level is open, estimating its
 * difficulty and likely awards, entering and leaving its map, and building horizontal card strips.
 * They keep no state of their own and fetch the managers on each call. Most managers are tested
 * for null first, so a helper then falls back to a default or skips that step. The small node
 * helpers accept null nodes too, which lets a screen pass in parts its layout lacks.
 */
#include "level/LevelScreens.h"

#include <algorithm>
#include <map>
#include <vector>

#include "BGMManager.h"
#include "EnergyManager.h"
#include "GameScene.h"
#include "Helper.h"
#include "HeroDataCenter.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "UmengWrapper.h"
#include "User.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "battle/MonsterTeamDb.h"
#include "Pet/KivScrollView.h"
#include "event/Touch.h"
#include "kiv/KivGameUiLayer.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/LevelDb.h"
#include "level/LevelManager.h"
#include "scene/Layer.h"
#include "sprite/Sprite.h"
#include "sprite/TextureCache.h"

namespace levelscreens {

bool isOnFirstStoryStep() {
    return StoryManager::currentStoryId() == kFirstStoryStep;
}

unsigned autoRoutingLevelId() {
    User* user = User::getInstance();
    return user ? user->getAutoRoutingInfo().levelId : 0;
}

void resetAutoRouting() {
    if (User* user = User::getInstance())
        user->getAutoRoutingInfo() = AutoRoutingInfo{};
}

bool currentStepHasLevel() {
    const StoryManager* story = StoryManager::getInstance();
    return story && story->getDbInfo().levelId != 0;
}

std::string tipText(const char* key, int value) {
    const std::string format = TextDb::getText(key);
    return formatTextString(format.c_str(), value);
}

void showTip(KivTipsCtrl* tips, const char* key, int value) {
    // Without a tips control from the caller, the one of the running scene is used; if there is
    // none either, the tip is dropped.
    if (!tips)
        tips = KivTipsCtrl::runningSceneTips();
    if (tips)
        tips->showTips(tipText(key, value).c_str());
}

bool checkCommonLevelOpen(const LevelDbInfo* level, KivTipsCtrl* tips) {
    if (!level)
        return false;
    const StoryManager* story = StoryManager::getInstance();
    // With no story manager, only a level without a story limit passes. The story is tested before
    // the hero's level, so a level locked on both counts shows just the story tip.
    if (!(story ? story->isRunningOrComplete(level->storyLimit) : level->storyLimit == 0)) {
        showTip(tips, "StoryUnlock");
        return false;
    }
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    // Without hero data the level is taken as 1, so levels unlocked at 0 or 1 still open.
    const int heroLevel = hero ? hero->getRoleInfo().getLevel() : 1;
    if (heroLevel < static_cast<int>(level->unlockLv)) {
        showTip(tips, "RoleLvNotEnough", static_cast<int>(level->unlockLv));
        return false;
    }
    return true;
}

// The level is rated by its strongest single team, not by the sum of its teams. Teams of power 100
// + 50 and 120 give 150. Monster slots holding 0 are skipped, and a level without teams gives 0.
int suggestedPower(unsigned levelId) {
    const MonsterTeamDb* teams = MonsterTeamDb::getInstance();
    if (!teams)
        return 0;
    std::vector<MonsterTeamDbInfo> rows;
    teams->loadDbInfos(levelId, rows);
    int strongest = 0;
    for (const MonsterTeamDbInfo& team : rows) {
        int power = 0;
        for (unsigned monster : team.monsters)
            if (monster != 0)
                power += Helper::getMonsterPower(monster);
        strongest = std::max(strongest, power);
    }
    return strongest;
}

// Adds up each item's chance over all teams, leaving out awards tied to a story, then drops the
// smallest sums until at most `most` items remain. With sums 30 for item 5 and 10 each for items 7
// and 9, a limit of 2 drops item 7. The result is in id order, not ordered by chance.
std::vector<unsigned> likelyAwards(const std::vector<MonsterTeamDbInfo>& teams, size_t most) {
    std::map<unsigned, int> sums;
    for (const MonsterTeamDbInfo& team : teams)
        for (const MonsterTeamAwardInfo& award : team.awards)
            if (award.storyId == 0 && award.chance > 0)
                sums[award.itemId] += award.chance;
    // The loop runs only while the map holds more than `most` entries, so it is never empty here
    // and begin() is a valid start, even for a limit of 0.
    while (sums.size() > most) {
        // The map runs in id order, so the first smallest sum found is the lowest id among equals.
        auto smallest = sums.begin();
        for (auto it = sums.begin(); it != sums.end(); ++it)
            if (it->second < smallest->second)
                smallest = it;
        sums.erase(smallest);
    }
    std::vector<unsigned> ids;
    for (const auto& entry : sums)
        ids.push_back(entry.first);
    return ids;
}

// Neither the level's conditions nor the energy are tested here; that must happen before the call.
// The scenes on top are popped before the map change is requested from the game scene.
void enterLevelMap(unsigned levelId, int mapId) {
    if (EnergyManager* energy = EnergyManager::getInstance())
        energy->decEnergy(kEnterEnergy);
    ox::Director::getInstance()->popToSceneStackLevel(1);
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->hideFunctionUi();
    if (GameScene* game = GameScene::getInstance())
        game->changeMap(static_cast<unsigned>(mapId), 0);
    UmengWrapper::startLevel(formatTextString("%d", static_cast<int>(levelId)).c_str());
}

void showStarConditions(const LevelDbInfo& level, const std::array<ox::LabelTTF*, 3>& labels,
                        const std::array<ox::Sprite*, 3>& marks, const std::function<bool(int)>& met) {
    // `met` is called for every index, even where the mark is null, so it must hold a callable.
    for (int i = 0; i < LevelDbInfo::kStarConditionCount; ++i) {
        std::string text;
        LevelManager::getConditionStr(level.starConditions[i], text);
        setText(labels[static_cast<size_t>(i)], text);
        show(marks[static_cast<size_t>(i)], met(i));
    }
}

void leaveLevelTo(unsigned mapId, ox::Node* popup) {
    // The popup may be destroyed by this, so it is not touched again below, and a caller should
    // not rely on it afterwards either.
    if (popup)
        popup->removeFromParent();
    if (WorldLayer* world = WorldLayer::getInstance())
        world->changeMap(mapId != 0 ? mapId : kHomeTownMapId, 0);
}

void setSpriteImage(ox::Node* sprite, const char* image) {
    if (!sprite || !image || !*image)
        return;
    kiv::showWhole(sprite, ox::TextureCache::getInstance()->addImage(image));
}

void setText(ox::LabelTTF* label, const std::string& text) {
    if (label)
        label->setString(text);
}

void show(ox::Node* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

// A node's position is given in its parent's space, so the parent does the conversion. Without a
// parent the position is used as it stands.
float worldX(const ox::Node* node) {
    if (!node)
        return 0;
    const ox::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()).x : node->getPositionX();
}

// Returns null without an area or when the strip cannot be created, so check the result. The strip
// becomes a child of the area and takes its size.
KivScrollView* addCarousel(ox::Node* area, KivScrollViewEvent* listener, ox::ScrollViewDelegate* delegate) {
    KivScrollView* strip = area ? KivScrollView::create() : nullptr;
    if (!strip)
        return nullptr;
    strip->setEvent(listener);
    strip->setDelegate(delegate);
    strip->setViewSize(area->getContentSize());
    strip->setDirection(ox::ScrollViewDirection::Horizontal);
    area->addChild(strip);
    return strip;
}

void takeCarouselTouches(ox::Layer* page) {
    page->setTouchEnabled(true);
    page->setTouchMode(ox::TouchMode::OneByOne);
    page->setTouchPriority(1);
    // Touches are left unswallowed so that the strip and its cards can still receive them.
    page->setSwallowsTouches(false);
}

bool isCarouselDrag(const ox::Touch* touch) {
    // This is the movement since the last touch event, not since the touch began. Exactly 3 either
    // way is still no drag, which leaves room for an unsteady finger.
    const float dx = touch->getDelta().x;
    return dx > 3 || dx < -3;
}

void scrollUnderMarker(ox::ScrollView* strip, const ox::Node* marker, const ox::Node* card, bool animated) {
    if (!strip || !card)
        return;
    ox::Vec2 offset = strip->getContentOffset();
    // Shifts the content by the gap between marker and card. With the marker at 400 and the card
    // at 250, the offset grows by 150 and the card lands under the marker. A null marker counts as
    // position 0.
    offset.x += worldX(marker) - worldX(card);
    strip->setContentOffset(offset, animated);
}

void playSound(const char* name) {
    if (BGMManager* music = BGMManager::getInstance())
        music->playSound(name);
}

}  // namespace levelscreens
