/*
 * Builds a scrolling row of chapter cards and turns a touch into a chosen chapter that the enter
 * button can open. initialize works in a fixed order: carousel, cards, card texts, then a jump to
 * the target chapter. From then on scrollViewDidScroll restyles the cards by their distance to the
 * marker, while the touch methods share m_moved and m_enterReady: a tap is settled in
 * onTouchEnded, a drag in onScollViewTouchEnd, and both store m_selectedChapterId for
 * onEnterSections. An auto-routing level id, when set, decides the start chapter, the target mark
 * and whether the elite tab opens.
 */
#include "level/KivTotalChaptersLayer.h"

#include <cmath>
#include <cstdint>

#include "GameTutorial/TutorailManager.h"
#include "Helper.h"
#include "base/Director.h"
#include "base/Log.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/KivChapterSectionsScene.h"
#include "level/LevelManager.h"
#include "level/LevelScreens.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"
#include "storyReview/KivStoryReviewScene.h"

namespace {

using levelscreens::setText;
using levelscreens::show;
using levelscreens::worldX;

const char* const kCardLayout = "chapter_item_ctrl.kivi";
constexpr int kCommonTab = 0;
constexpr int kEliteTab = 1;

LevelStory* commonModel() {
    LevelManager* levels = LevelManager::getInstance();
    return levels ? levels->getCommonLevelStory() : nullptr;
}

LevelStory* eliteModel() {
    LevelManager* levels = LevelManager::getInstance();
    return levels ? levels->getEliteLevelStory() : nullptr;
}

}  // namespace

const std::vector<KivTotalChaptersLayer::Member> KivTotalChaptersLayer::kMembers = {
    KIV_MEMBER("chapter", m_chapter),
    KIV_MEMBER("flag_sprite", m_flagSprite),
    KIV_MEMBER("process_bar", m_processBar),
    KIV_MEMBER("process_value", m_processValue),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivTotalChaptersLayer::kSelectors = {
    KIV_SELECTOR("on_enter_sections", onEnterSections),
    KIV_SELECTOR("on_main_story_review", onMainStoryReview),
};

KivTotalChaptersLayer* KivTotalChaptersLayer::layer() {
    KivTotalChaptersLayer* page = fromLayout("total_chapters.kivi");
    if (page)
        page->initialize();
    return page;
}

KivTotalChaptersLayer::~KivTotalChaptersLayer() {
    // The scroll view was given this page as its listener and delegate, so both are cleared before
    // the page's members go. The routing record is dropped only here because targetChapterId,
    // updateUi and onEnterSections read it during the page's life.
    if (m_scrollView) {
        m_scrollView->setEvent(nullptr);
        m_scrollView->setDelegate(nullptr);
    }
    levelscreens::resetAutoRouting();
}

void KivTotalChaptersLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    levelscreens::takeCarouselTouches(this);
    m_scrollView = levelscreens::addCarousel(m_chapter, this, this);
    if (!m_chapter) {
        ox::logError("KivTotalChaptersLayer: total_chapters.kivi has no \"chapter\" layer");
    }
    // The cards must exist before updateUi can fill them and before the search below can find the
    // target. If the target has no card, no jump is made.
    updateItems();
    updateUi();
    const unsigned target = targetChapterId();
    for (const ChapterCtrl& chapter : m_chapters)
        if (chapter.chapterId == target) {
            // The jump sets neither m_selectedChapterId nor m_enterReady, so the enter button
            // still waits for a touch.
            scrollUnderMarker(chapter, false);
            break;
        }
}

unsigned KivTotalChaptersLayer::targetChapterId() const {
    const unsigned routed = levelscreens::autoRoutingLevelId();
    if (routed != 0) {
        const LevelStory* common = commonModel();
        // The common story is asked first, and the elite story only when that gives kNoChapterId,
        // which also stands in when there is no common story.
        unsigned chapter = common ? common->getChapterIdByLevelId(routed) : kNoChapterId;
        if (chapter == kNoChapterId)
            if (const LevelStory* elite = eliteModel())
                chapter = elite->getChapterIdByLevelId(routed);
        return chapter;
    }
    LevelManager* levels = LevelManager::getInstance();
    return levels ? levels->getLastEnableChapterId() : kNoChapterId;
}

void KivTotalChaptersLayer::updateItems() {
    ox::Node* container = m_scrollView ? m_scrollView->getContainer() : nullptr;
    for (ChapterCtrl& chapter : m_chapters)
        if (chapter.card)
            chapter.card->removeFromParent();
    m_chapters.clear();
    LevelManager* levels = LevelManager::getInstance();
    const LevelStory* common = commonModel();
    if (!container || !levels || !common)
        return;
    std::vector<StoryChapterDbInfo> rows;
    common->getChapterDbInfos(rows);
    const ox::Size area = m_chapter->getContentSize();
    const float w = area.width;
    const float h = area.height;
    // The content gets a fifth of the visible width per table row, locked chapters included: 10
    // rows make it twice as wide as the area.
    m_scrollView->setContentSize(ox::Size(w * static_cast<float>(rows.size()) / 5, h));
    for (const StoryChapterDbInfo& row : rows) {
        if (!levels->isCommonChapterUnlock(row.id))
            continue;
        ChapterCtrl chapter;
        chapter.chapterId = row.id;
        chapter.card = KivLoaderFactory::loadNodeFromLayout(kCardLayout);
        if (!chapter.card)
            continue;
        // The slot is the number of cards already made, not the row number, so a skipped row
        // leaves no gap. With w = 1100 the cards stand at x = 110, 330, 550.
        const float i = static_cast<float>(m_chapters.size());
        chapter.card->setPosition(w / 5 - w / 10 + kCardSpacing * i, h / 2);
        container->addChild(chapter.card);
        bindCard(chapter);
        m_chapters.push_back(chapter);
    }
}

// Looks the parts up once so that later methods can use the stored pointers. A missing part is
// only logged and the card stays in the list, which is why the scroll and touch methods test look
// for null.
void KivTotalChaptersLayer::bindCard(ChapterCtrl& chapter) {
    chapter.look = chapter.card->getChildByTag(kLookTag);
    chapter.title = kiv::childByTags<ox::LabelTTF>(chapter.look, {kTitleTag});
    chapter.commonStars = kiv::childByTags<ox::LabelTTF>(chapter.look, {kCommonStarTag});
    chapter.eliteStars = kiv::childByTags<ox::LabelTTF>(chapter.look, {kEliteStarTag});
    chapter.lock = kiv::childByTags(chapter.look, {kLockTag});
    chapter.current = kiv::childByTags(chapter.look, {kCurrentTag});
    chapter.target = kiv::childByTags(chapter.look, {kTargetTag});
    if (!chapter.look || !chapter.title || !chapter.commonStars || !chapter.eliteStars || !chapter.lock ||
        !chapter.current || !chapter.target)
        ox::logError("KivTotalChaptersLayer: %s lacks a part (tag 0, then tags 0, 2, 3, 4, 6, 7)", kCardLayout);
}

void KivTotalChaptersLayer::updateUi() {
    LevelManager* levels = LevelManager::getInstance();
    LevelStory* common = commonModel();
    LevelStory* elite = eliteModel();
    if (!levels || !common)
        return;
    const unsigned routed = levelscreens::autoRoutingLevelId();
    const unsigned routedChapter = routed != 0 ? targetChapterId() : kNoChapterId;
    const unsigned lastEnabled = levels->getLastEnableChapterId();
    for (ChapterCtrl& chapter : m_chapters) {
        const unsigned c = chapter.chapterId;
        const char* title = common->getChapterTitle(c);
        setText(chapter.title, title ? title : "");
        // Three stars per section, and the elite count is shown against the same total: 8 sections
        // with 5 common stars read (5/24).
        const int most = 3 * levels->getSectionCountByChapterId(c);
        setText(chapter.commonStars, formatTextString("(%d/%d)", common->getLevelStarByChapterId(c), most));
        setText(chapter.eliteStars,
                formatTextString("(%d/%d)", elite ? elite->getLevelStarByChapterId(c) : 0, most));
        show(chapter.lock, !levels->isCommonChapterUnlock(c));
        const bool current = c == lastEnabled && !levels->isCommonChapterComplete(c);
        show(chapter.current, current);
        // While routing, the mark goes to the routed level's chapter alone; otherwise it goes to
        // the current chapter, provided the current step has a level.
        show(chapter.target, routed != 0 ? c == routedChapter : current && levelscreens::currentStepHasLevel());
    }
    const int percent = common->getTotalProcessPercent();
    setText(m_processValue, formatTextString("%d%%", percent));
    if (m_processBar)
        m_processBar->setScaleX(static_cast<float>(percent) / 100.0f);
}

float KivTotalChaptersLayer::distanceToMarker(const ChapterCtrl& chapter) const {
    return worldX(m_flagSprite) - worldX(chapter.card);
}

void KivTotalChaptersLayer::scrollUnderMarker(const ChapterCtrl& chapter, bool animated) {
    levelscreens::scrollUnderMarker(m_scrollView, m_flagSprite, chapter.card, animated);
    // After a jump the cards are restyled here directly, so their look does not depend on a scroll
    // callback arriving.
    if (m_scrollView && !animated)
        scrollViewDidScroll(m_scrollView);
}

void KivTotalChaptersLayer::scrollViewDidScroll(ox::ScrollView* view) {
    (void)view;
    for (const ChapterCtrl& chapter : m_chapters) {
        if (!chapter.look)
            continue;
        // At distance 0 a card has scale 1 and opacity 255; at 220, one card spacing, it has about
        // 0.74 and 177. From about 724 on the opacity would be negative and is held at 0, because
        // converting a negative float to uint8_t is undefined.
        const float d = std::fabs(std::trunc(distanceToMarker(chapter)));
        chapter.look->setScale(1 - d * kScaleFall);
        const float opacity = 255 - d * kOpacityFall;
        Helper::setNodeOpacity(chapter.look, opacity < 0 ? 0 : static_cast<uint8_t>(opacity));
    }
}

bool KivTotalChaptersLayer::onTouchBegan(ox::Touch* touch) {
    (void)touch;
    // Each new touch withdraws the earlier choice, so the enter button does nothing until this
    // touch has settled on a card.
    m_moved = false;
    m_enterReady = false;
    return true;
}

void KivTotalChaptersLayer::onTouchMoved(ox::Touch* touch) {
    if (levelscreens::isCarouselDrag(touch))
        m_moved = true;
}

void KivTotalChaptersLayer::onTouchEnded(ox::Touch* touch) {
    if (m_moved)
        return;
    for (const ChapterCtrl& chapter : m_chapters) {
        if (!chapter.look)
            continue;
        // The look is a child of the card, so its box is in the card's space and the touch is
        // converted to match.
        const ox::Vec2 at = chapter.card->convertToNodeSpace(touch->getLocation());
        if (!chapter.look->getBoundingBox().containsPoint(at))
            continue;
        m_selectedChapterId = chapter.chapterId;
        scrollUnderMarker(chapter, true);
        m_enterReady = true;
    }
}

void KivTotalChaptersLayer::onScollViewTouchEnd() {
    // Taps are left to onTouchEnded; only a drag snaps to the nearest card.
    if (!m_moved || m_chapters.empty())
        return;
    const ChapterCtrl* nearest = nullptr;
    float best = 0;
    for (const ChapterCtrl& chapter : m_chapters) {
        const float d = std::fabs(distanceToMarker(chapter));
        if (!nearest || d < best) {
            nearest = &chapter;
            best = d;
        }
    }
    m_selectedChapterId = nearest->chapterId;
    scrollUnderMarker(*nearest, true);
    m_enterReady = true;
}

void KivTotalChaptersLayer::onEnterSections(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (!m_enterReady)
        return;
    int tab = kCommonTab;
    const LevelStory* elite = eliteModel();
    const unsigned routed = levelscreens::autoRoutingLevelId();
    // A routed elite level opens the elite tab without the unlock test and the tutorial step that
    // the common tab goes through.
    if (routed != 0 && elite && elite->isLevelExist(routed)) {
        tab = kEliteTab;
    } else {
        LevelManager* levels = LevelManager::getInstance();
        if (!levels || !levels->isCommonChapterUnlock(m_selectedChapterId)) {
            levelscreens::showTip(m_tipsCtrl, "StoryUnlock");
            return;
        }
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->nextStep();
    }
    if (ox::Scene* sections = KivChapterSectionsScene::scene(m_selectedChapterId, tab))
        ox::Director::getInstance()->replaceScene(sections);
}

void KivTotalChaptersLayer::onMainStoryReview(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The review is pushed rather than put in place of this scene, so the page stays underneath
    // and returns when the review is popped.
    if (ox::Scene* review = KivStoryReviewScene::scene(KivStoryReviewScene::kMainTab))
        ox::Director::getInstance()->pushScene(review);
}
