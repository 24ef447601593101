/*
 * Shows one story chapter as a strip of section cards with star rewards below it, on a common or
 * an elite tab. The layer factory loads the layout, sets the chapter id, builds the cards and then
 * selects a tab. Tab selection picks the level model and gives each card its level id; updateUi
 * then redraws cards, rewards and arrows from the chapter id, tab and model that the methods
 * share. A tap on an open card pushes the section's detail scene, while the chapter arrows and the
 * back button replace the whole scene.
 */
#include "level/KivChapterSectionsScene.h"

#include "BItemBox.h"
#include "BItemDb.h"
#include "GameTutorial/TutorailManager.h"
#include "Helper.h"
#include "TextDb.h"
#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/KivLevelEntryScene.h"
#include "level/KivSectionInfoScene.h"
#include "level/KivThreeStarsCtrl.h"
#include "level/LevelManager.h"
#include "level/LevelScreens.h"
#include "save/SaveFile.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

using levelscreens::setText;
using levelscreens::show;

const char* const kCardLayout = "section_item_ctrl.kivi";
constexpr int kCommonTab = 0;
constexpr int kEliteTab = 1;
// A card carries both looks as children, open under tag 0 and locked under tag 1, and fillCard
// shows one of them. The button, tag 2, hangs on the card itself, so it serves both looks.
constexpr int kOpenTag = 0;
constexpr int kClosedTag = 1;
constexpr int kButtonTag = 2;
// Card i starts moving after 0.3 + 0.1 * i seconds and travels for 0.1 seconds. The third card (i
// = 2) therefore starts at 0.5 s and stands still at 0.6 s, just as the fourth one starts.
constexpr float kEntryDelay = 0.3f;
constexpr float kEntryStep = 0.1f;
constexpr float kEntryMove = 0.1f;
constexpr float kEntryEaseRate = 0.5f;

void nextTutorialStep() {
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->nextStep();
}

}  // namespace

// The strings are the names used in the layout. A field can be renamed freely, but a string has to
// change together with the layout, or the field is left unbound.
const std::vector<KivChapterSectionsScene::Member> KivChapterSectionsScene::kMembers = {
    KIV_MEMBER("section", m_section),
    KIV_MEMBER("layer_reward", m_layerReward),
    KIV_MEMBER("chapter_title", m_chapterTitle),
    KIV_MEMBER("elite", m_elite),
    KIV_MEMBER("common", m_common),
    KIV_MEMBER("star_ratio", m_starRatio),
    KIV_MEMBER("last_chapter_btn", m_lastChapterBtn),
    KIV_MEMBER("next_chapter_btn", m_nextChapterBtn),
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivChapterSectionsScene::kSelectors = {
    KIV_SELECTOR("on_back", onBack),
    KIV_SELECTOR("on_recieve_award", onRecieveAward),
    KIV_SELECTOR("on_last_chapter", onLastChapter),
    KIV_SELECTOR("on_next_chapter", onNextChapter),
};

ox::Scene* KivChapterSectionsScene::scene(unsigned chapterId, int tab) {
    return kiv::sceneWith(layer(chapterId, tab));
}

KivChapterSectionsScene* KivChapterSectionsScene::layer(unsigned chapterId, int tab) {
    KivChapterSectionsScene* screen = fromLayout("chapter_sections.kivi");
    if (!screen)
        return nullptr;
    // The chapter id has to be set before initialize, which reads it for the elite lock and for
    // the number of cards.
    screen->m_chapterId = chapterId;
    screen->initialize();
    if (screen->m_tabController)
        screen->m_tabController->setTabIndex(tab);
    // This call gives the cards their level ids and fills them in. m_shownTab changes only when
    // onTabSelected accepts a tab, so a different value afterwards means that the tab was refused.
    screen->onTabSelected(tab);
    // An elite tab that stays shut would leave the strip without levels: the common tab shows instead.
    if (screen->m_shownTab != tab) {
        if (screen->m_tabController)
            screen->m_tabController->setTabIndex(kCommonTab);
        screen->onTabSelected(kCommonTab);
    }
    return screen;
}

// fillCard reads the routed level to place its target mark. The record is dropped with this
// screen, so a screen built afterwards marks the story's current level instead.
KivChapterSectionsScene::~KivChapterSectionsScene() {
    levelscreens::resetAutoRouting();
}

// Builds the parts that stay the same across tab changes. The scroll view must exist before
// updateItems, which puts the cards into its container, and the rewards must be bound before the
// first updateUi. Card contents are left to onTabSelected.
void KivChapterSectionsScene::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    LevelManager* levels = LevelManager::getInstance();
    m_model = levels ? levels->getCommonLevelStory() : nullptr;
    if (m_tabController) {
        m_tabController->setEventHandler(this);
        // The elite tab is also locked when there is no level manager to ask.
        m_tabController->setLockState(kEliteTab, !(levels && levels->isEliteChapterUnlock(m_chapterId)));
    }
    if (m_section) {
        m_scrollView = ox::ScrollView::create(m_section->getContentSize());
        m_scrollView->setDirection(ox::ScrollViewDirection::Horizontal);
        m_scrollView->setTag(kScrollTag);
        m_section->addChild(m_scrollView);
    } else {
        ox::logError("KivChapterSectionsScene: chapter_sections.kivi has no \"section\" layer");
    }
    bindRewards();
    updateItems();
    // Slides the parked cards into their places one after another. Card i ends with its centre at
    // (i + 0.5) card widths, so the first stands half a width from the strip's start. Cards that
    // failed to load are not in m_sections, so they leave no gap.
    for (size_t i = 0; i < m_sections.size(); ++i) {
        ox::Node* card = m_sections[i].card;
        const float x = kCardWidth / 2 + kCardWidth * static_cast<float>(i);
        card->runAction(ox::Sequence::create(
            {ox::DelayTime::create(kEntryDelay + kEntryStep * static_cast<float>(i)),
             ox::EaseInOut::create(ox::MoveTo::create(kEntryMove, ox::Vec2(x, card->getPositionY())),
                                   kEntryEaseRate)}));
    }
    if (levelscreens::isOnFirstStoryStep())
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->beginTutorail(this, kTutorial);
}

// Finds each reward row by its index as tag, and the parts inside it by their own tags. An
// incomplete row is only logged, and the screen still opens.
void KivChapterSectionsScene::bindRewards() {
    for (int i = 0; i < kRewardCount; ++i) {
        RewardRow& reward = m_rewards[static_cast<size_t>(i)];
        reward.row = m_layerReward ? m_layerReward->getChildByTag(i) : nullptr;
        reward.cell = kiv::childByTags<KivEquipmentCtrl>(reward.row, {kRewardCellTag});
        reward.stars = kiv::childByTags<ox::LabelTTF>(reward.row, {kRewardStarTag});
        reward.reached = kiv::childByTags(reward.row, {kRewardReachedTag});
        reward.notReached = kiv::childByTags(reward.row, {kRewardNotReachedTag});
        reward.receive = kiv::childByTags<ox::ControlButton>(reward.row, {kRewardReceiveTag});
        reward.received = kiv::childByTags(reward.row, {kRewardReceivedTag});
        reward.cover = kiv::childByTags(reward.row, {kRewardCoverTag});
        // The effect is a child of the award cell, not of the row, and it is left out of the check
        // below, so a layout without it logs no error.
        reward.readyEffect = kiv::childByTags(reward.cell, {kReadyEffectTag});
        if (!reward.cell || !reward.stars || !reward.reached || !reward.notReached || !reward.receive ||
            !reward.received || !reward.cover)
            ox::logError("KivChapterSectionsScene: layer_reward has no full reward row %d", i);
    }
}

// Rebuilds the strip for the current chapter. The new cards stay parked outside the view until
// initialize moves them, and they have no level until onTabSelected assigns one, so a rebuild from
// another place needs both steps as well.
void KivChapterSectionsScene::updateItems() {
    // The cards must leave the container before the list is cleared, because the list holds the
    // pointers used to reach them.
    for (SectionCtrl& section : m_sections)
        if (section.card)
            section.card->removeFromParent();
    m_sections.clear();
    LevelManager* levels = LevelManager::getInstance();
    ox::Node* container = m_scrollView ? m_scrollView->getContainer() : nullptr;
    if (!levels || !container)
        return;
    const int n = levels->getSectionCountByChapterId(m_chapterId);
    const ox::Size area = m_section->getContentSize();
    m_scrollView->setContentSize(ox::Size(kCardWidth * static_cast<float>(n), area.height));
    // The largest offset the view allows: the strip's start.
    m_scrollView->setContentOffset(m_scrollView->maxContainerOffset(), false);
    for (int i = 0; i < n; ++i) {
        SectionCtrl section;
        section.card = KivLoaderFactory::loadNodeFromLayout(kCardLayout);
        if (!section.card)
            continue;
        bindCard(section);
        // The parking place is one card width past the right edge of the view, which stands at the
        // strip's start, so the cards enter from the right.
        section.card->setPosition(area.width + kCardWidth, area.height / 2);
        container->addChild(section.card);
        // The list stores a copy of the struct, so bindCard has to fill it in first.
        m_sections.push_back(section);
    }
}

// Looks up the parts of both looks by tag. The numbers restart in each look: tag 2 is the stars in
// the open look but the title in the locked one. A missing part is logged and the card is still
// used.
void KivChapterSectionsScene::bindCard(SectionCtrl& section) {
    ox::Node* card = section.card;
    section.open = card->getChildByTag(kOpenTag);
    section.icon = kiv::childByTags<ox::Sprite>(section.open, {0});
    section.sectionTitle = kiv::childByTags<ox::LabelTTF>(section.open, {1});
    section.stars = kiv::childByTags<KivThreeStarsCtrl>(section.open, {2});
    section.power = kiv::childByTags<ox::LabelTTF>(section.open, {3});
    section.current = kiv::childByTags(section.open, {4});
    section.title = kiv::childByTags<ox::LabelTTF>(section.open, {5});
    section.cleared = kiv::childByTags(section.open, {6});
    section.target = kiv::childByTags(section.open, {7});
    section.current2 = kiv::childByTags(section.open, {8});
    section.closed = card->getChildByTag(kClosedTag);
    section.closedSectionTitle = kiv::childByTags<ox::LabelTTF>(section.closed, {0});
    section.closedStars = kiv::childByTags<KivThreeStarsCtrl>(section.closed, {1});
    section.closedTitle = kiv::childByTags<ox::LabelTTF>(section.closed, {2});
    section.button = kiv::childByTags<ox::ControlButton>(card, {kButtonTag});
    if (!section.icon || !section.sectionTitle || !section.stars || !section.power || !section.current ||
        !section.title || !section.cleared || !section.target || !section.current2 || !section.closedSectionTitle ||
        !section.closedStars || !section.closedTitle || !section.button)
        ox::logError("KivChapterSectionsScene: %s lacks a part (tags 0 to 8 of its open look, 0 to 2 of its "
                     "locked look, the button tag 2)",
                     kCardLayout);
    if (section.button)
        section.button->addTargetWithActionForControlEvents(this, &KivChapterSectionsScene::onSelectSection,
                                                            ox::ControlEvent::TouchUpInside);
}

// Switches model and chapter for the tab, then reassigns the card levels and redraws. A locked
// elite tab shows a tip and returns before any state changes, so the previous tab's content stays;
// layer() relies on this to detect the refusal.
void KivChapterSectionsScene::onTabSelected(int index) {
    LevelManager* levels = LevelManager::getInstance();
    if (!levels)
        return;
    if (index == kEliteTab) {
        if (!levels->isEliteChapterUnlock(m_chapterId)) {
            levelscreens::showTip(m_tipsCtrl, "EliteLockTips");
            return;
        }
        m_model = levels->getEliteLevelStory();
        // The elite tab does not show a chapter beyond the elite progress: with chapter 5 on
        // screen and the last enabled elite level in chapter 3, it shows chapter 3. The
        // kNoChapterId test keeps "no chapter" from being taken for a lower one.
        const unsigned eliteChapter = m_model->getChapterIdByLevelId(m_model->getLastEnableLevelId());
        if (eliteChapter != kNoChapterId && eliteChapter < m_chapterId)
            m_chapterId = eliteChapter;
    } else if (index == kCommonTab) {
        m_model = levels->getCommonLevelStory();
    }
    for (size_t i = 0; i < m_sections.size(); ++i) {
        const LevelDbInfo* level = m_model ? m_model->getLevelDbInfo(m_chapterId, static_cast<int>(i)) : nullptr;
        // Id 0 stands for a card without a level. updateUi turns it into a null level, and
        // onSelectSection ignores taps on it.
        m_sections[i].levelId = level ? level->id : 0;
    }
    m_tab = index;
    m_shownTab = index;
    updateUi();
}

// Fills one card from its level. With a null level the card takes the locked look and keeps its
// earlier texts. Otherwise both looks receive titles and stars, and the unlock state decides which
// one is visible.
void KivChapterSectionsScene::fillCard(SectionCtrl& section, const LevelDbInfo* level) {
    show(section.open, false);
    show(section.closed, level == nullptr);
    section.locked = true;
    if (!level)
        return;
    const unsigned id = level->id;
    section.locked = !m_model->isLevelUnlock(id);
    show(section.open, !section.locked);
    show(section.closed, section.locked);
    levelscreens::setSpriteImage(section.icon, level->icon);
    setText(section.sectionTitle, level->sectionTitle);
    setText(section.closedSectionTitle, level->sectionTitle);
    setText(section.title, level->title);
    setText(section.closedTitle, level->title);
    const int stars = m_model->getLevelStar(id);
    for (KivThreeStarsCtrl* row : {section.stars, section.closedStars})
        if (row)
            row->showStars(KivThreeStarsCtrl::StarTypeLine, stars);
    const bool cleared = m_model->isLevelComplete(id);
    // The last enabled level stops being current once it is complete, so no card carries the mark
    // when there is no further level to play.
    const bool current = id == m_model->getLastEnableLevelId() && !cleared;
    show(section.current, current);
    show(section.current2, current);
    show(section.cleared, cleared);
    const unsigned routed = levelscreens::autoRoutingLevelId();
    // An auto-routed level takes the target mark alone: with 12 routed, only level 12 has it, even
    // if level 15 is current. Without a route the mark goes to the current level, provided the
    // story step has a level.
    show(section.target, routed != 0 ? id == routed : current && levelscreens::currentStepHasLevel());
    setText(section.power, formatTextString("%d", levelscreens::suggestedPower(id)));
}

// Redraws everything that depends on chapter, tab, progress or claimed rewards. It only reads the
// model, so it can be called again after any change, as onRecieveAward does.
void KivChapterSectionsScene::updateUi() {
    LevelManager* levels = LevelManager::getInstance();
    if (!levels || !m_model)
        return;
    for (SectionCtrl& section : m_sections)
        fillCard(section, section.levelId != 0 ? m_model->getLevelDbInfo(section.levelId) : nullptr);
    const char* title = m_model->getChapterTitle(m_chapterId);
    setText(m_chapterTitle, title ? title : "");
    const int chapterStars = m_model->getLevelStarByChapterId(m_chapterId);
    // A section counts for three stars at most: 24 stars in a chapter of 10 sections read "24/30".
    setText(m_starRatio,
            formatTextString("%d/%d", chapterStars, 3 * levels->getSectionCountByChapterId(m_chapterId)));
    const StoryChapterDbInfo* chapter = m_model->getChapterDbInfo(m_chapterId);
    for (int i = 0; i < kRewardCount; ++i) {
        RewardRow& reward = m_rewards[static_cast<size_t>(i)];
        // All four are hidden first, so nothing from the previous tab or claim remains, and a
        // chapter without a record offers no reward to take.
        show(reward.receive, false);
        show(reward.received, false);
        show(reward.cover, false);
        show(reward.readyEffect, false);
        if (!chapter)
            continue;
        if (reward.cell)
            reward.cell->initialize(static_cast<unsigned>(chapter->items[i]), chapter->counts[i]);
        setText(reward.stars, formatTextString("%u", static_cast<unsigned>(chapter->stars[i])));
        // The threshold itself counts: a reward for 10 stars is reached with exactly 10.
        const bool reached = chapterStars >= chapter->stars[i];
        show(reward.reached, reached);
        show(reward.notReached, !reached);
        // The claimed state is tested first, since a claimed reward is normally also reached and
        // would otherwise offer its button again.
        if (m_model->getRewardState(m_chapterId, i)) {
            show(reward.received, true);
            show(reward.cover, true);
        } else if (reached) {
            show(reward.receive, true);
            show(reward.readyEffect, true);
            for (int tag : {0, 1})
                if (ox::Node* part = kiv::childByTags(reward.readyEffect, {tag}))
                    part->setOpacity(50);
        }
    }
    show(m_common, m_tab == kCommonTab);
    show(m_elite, m_tab == kEliteTab);
    show(m_lastChapterBtn, levels->getPreviousChapterId(m_chapterId) != kNoChapterId);
    const unsigned next = levels->getNextChapterId(m_chapterId);
    bool nextShown = false;
    if (next != kNoChapterId) {
        // On the elite tab the arrow shows only while the chapter lies behind the elite progress:
        // with progress in chapter 3 it shows on chapters 1 and 2 and is hidden on 3. The common
        // tab asks whether the next chapter is unlocked.
        if (m_tab == kEliteTab)
            nextShown = m_chapterId < m_model->getChapterIdByLevelId(m_model->getLastEnableLevelId());
        else
            nextShown = levels->isCommonChapterUnlock(next);
    }
    show(m_nextChapterBtn, nextShown);
}

// Finds the card by its button, checks that the level may be entered under the rules of the
// current tab, and opens its detail scene. A refused level leaves the player on this screen.
void KivChapterSectionsScene::onSelectSection(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    nextTutorialStep();
    const SectionCtrl* chosen = nullptr;
    for (const SectionCtrl& section : m_sections)
        if (section.button == sender && section.button->isVisible())
            chosen = &section;
    if (!chosen || chosen->levelId == 0 || !m_model)
        return;
    const LevelDbInfo* level = m_model->getLevelDbInfo(chosen->levelId);
    if (m_tab == kCommonTab) {
        // The tips control is handed to the common check, while the elite branch below shows its
        // own tip.
        if (!levelscreens::checkCommonLevelOpen(level, m_tipsCtrl))
            return;
    } else if (!m_model->isLevelUnlock(chosen->levelId)) {
        levelscreens::showTip(m_tipsCtrl, "TipsEliteLock");
        return;
    }
    // This second step is reached only when the level may be entered; the one at the top runs for
    // every tap.
    nextTutorialStep();
    const ChapterType type = m_tab == kEliteTab ? ChapterTypeElite : ChapterTypeCommon;
    if (ox::Scene* detail = KivSectionInfoScene::scene(chosen->levelId, type)) {
        // The scene is pushed, not replaced, so this screen stays underneath with its chapter and
        // tab.
        ox::Director::getInstance()->pushScene(detail);
        levelscreens::playSound("sound/sys_open.mp3");
    }
}

// Finds the reward by its button; the row index is also the index into the chapter's items, counts
// and stars. The handler does not compare stars itself: it depends on updateUi showing the button
// only for a reached, unclaimed reward.
void KivChapterSectionsScene::onRecieveAward(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    const StoryChapterDbInfo* chapter = m_model ? m_model->getChapterDbInfo(m_chapterId) : nullptr;
    for (int i = 0; i < kRewardCount; ++i) {
        if (!sender || m_rewards[static_cast<size_t>(i)].receive != sender || !chapter)
            continue;
        // The claim must be recorded before updateUi runs below, because the redraw reads this
        // state to swap the button for the received mark.
        m_model->setRewardState(m_chapterId, i);
        const unsigned item = static_cast<unsigned>(chapter->items[i]);
        if (BItemBox* box = BItemBox::getInstance())
            box->addItem(item, chapter->counts[i], true);
        BItemDbInfo row;
        // The id is the key for the load, which supplies the name for the message.
        row.id = item;
        BItemDb::loadItemDbInfo(row);
        const std::string format = TextDb::getText("ReceiveItems");
        // The arguments are passed as name, then count, so the "ReceiveItems" text needs its
        // placeholders in that order.
        const std::string text = formatTextString(format.c_str(), row.name, chapter->counts[i]);
        if (KivTipsCtrl* tips = m_tipsCtrl ? m_tipsCtrl : KivTipsCtrl::runningSceneTips())
            tips->showTips(text.c_str());
        updateUi();
        if (SaveFile* file = SaveFile::getInstance())
            file->setNeedSaveFlag(true);
        return;
    }
}

// Builds a complete new screen for the chapter. If that yields no scene, the present one stays.
void KivChapterSectionsScene::replaceWith(unsigned chapterId, int tab) {
    if (ox::Scene* next = scene(chapterId, tab))
        ox::Director::getInstance()->replaceScene(next);
}

void KivChapterSectionsScene::onNextChapter(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    LevelManager* levels = LevelManager::getInstance();
    if (!levels)
        return;
    const unsigned next = levels->getNextChapterId(m_chapterId);
    // Falls back to the common tab when the next chapter's elite levels are locked. Asking for the
    // elite tab would also end on the common one through layer(), but only after showing the lock
    // tip.
    replaceWith(next, levels->isEliteChapterUnlock(next) ? m_tab : kCommonTab);
}

void KivChapterSectionsScene::onLastChapter(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The tab is passed on unchecked here, and layer() switches to the common tab if the elite one
    // is refused.
    if (LevelManager* levels = LevelManager::getInstance())
        replaceWith(levels->getPreviousChapterId(m_chapterId), m_tab);
}

void KivChapterSectionsScene::onBack(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    levelscreens::playSound("sound/sys_close.mp3");
    if (ox::Scene* entry = KivLevelEntryScene::scene(0))
        ox::Director::getInstance()->replaceScene(entry);
}
