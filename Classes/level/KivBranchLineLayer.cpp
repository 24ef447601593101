/*
 * Shows the branch levels as a strip of cards that scrolls under a fixed marker. initialize()
 * builds one card per branch row and selects a starting level; from then on m_selectedLevelId
 * decides what is drawn. updateUi() redraws every card as expanded, collapsed or locked, and
 * updateBranchCtrl() fills the details of the expanded one. Taps, the end of a drag and the mode
 * buttons change the selected level and then call one of these two. Scrolling only rescales the
 * cards and closes the award tips.
 */
#include "level/KivBranchLineLayer.h"

#include <cmath>

#include "Helper.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/Log.h"
#include "battle/MonsterTeamDb.h"
#include "controls/ControlButton.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/KivLevelStarCtrl.h"
#include "level/KivThreeStarsCtrl.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelScreens.h"
#include "level/KivClearLevelLayer.h"
#include "render/RenderTypes.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

using levelscreens::setText;
using levelscreens::show;
using levelscreens::worldX;

// The order of the remembered positions; the parts arrays in updateItems() and updateUi() list
// their nodes in the same order and must change with it.
enum RememberedPart { kTitlePart = 0, kIconPart = 1, kModePart = 2, kDetailPart = 3 };
constexpr float kExpandStep = 0.2f;
constexpr float kOpenShift = 50;
constexpr float kShrink = 0.7f;

LevelChallengeManager* challenges() {
    return LevelChallengeManager::getInstance();
}

// The moves run one after the other at 0.2 s each, so the whole path takes 0.4 s.
void moveTwice(ox::Node* node, const ox::Vec2& first, const ox::Vec2& second) {
    if (node)
        node->runAction(ox::Sequence::create(
            {ox::MoveBy::create(kExpandStep, first), ox::MoveBy::create(kExpandStep, second)}));
}

}  // namespace

const std::vector<KivBranchLineLayer::Member> KivBranchLineLayer::kMembers = {
    KIV_MEMBER("branches", m_branchesArea),
    KIV_MEMBER("flag_sprite", m_flagSprite),
    KIV_MEMBER("complete_ratio", m_completeRatio),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivBranchLineLayer::kSelectors = {
    KIV_SELECTOR("on_enter_map", onEnterMap),
    KIV_SELECTOR("on_clear_level", onClearLevel),
    KIV_SELECTOR("on_common_mode", onCommonMode),
    KIV_SELECTOR("on_difficult_mode", onDifficultMode),
    KIV_SELECTOR("on_hell_mode", onHellMode),
};

KivBranchLineLayer* KivBranchLineLayer::layer() {
    KivBranchLineLayer* page = fromLayout("branch_line.kivi");
    if (page)
        page->initialize();
    return page;
}

// A branch opens once the story step named in its row is complete. Without a story manager only a
// row with no such limit (0) counts as open, and an unknown level is locked.
bool KivBranchLineLayer::isBranchLineLevelUnlock(unsigned levelId) {
    const LevelChallengeManager* manager = challenges();
    const LevelDbInfo* level = manager ? manager->getLevelDbInfo(levelId) : nullptr;
    const StoryManager* story = StoryManager::getInstance();
    return level && (story ? story->isComplete(level->storyLimit) : level->storyLimit == 0);
}

KivBranchLineLayer::~KivBranchLineLayer() {
    if (m_scrollView) {
        // The scroll view was given this page as its listener and must not call it once it is
        // destroyed.
        m_scrollView->setEvent(nullptr);
        m_scrollView->setDelegate(nullptr);
    }
    // The routed level lasts only as long as the page, so the next page does not start on an old
    // target.
    levelscreens::resetAutoRouting();
}

void KivBranchLineLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    levelscreens::takeCarouselTouches(this);
    m_scrollView = levelscreens::addCarousel(m_branchesArea, this, this);
    if (m_scrollView)
        m_scrollView->setTag(kScrollTag);
    if (!m_branchesArea) {
        ox::logError("KivBranchLineLayer: branch_line.kivi has no \"branches\" layer");
    }
    // The cards have to exist before a target is chosen: the fallback reads the first of them, and
    // initTargetLevelPosition() searches them.
    updateItems();
    updateUi();
    // The start level is the routed one if there is one, otherwise it comes from the last recorded
    // level, and with no record it is the first branch.
    unsigned target = levelscreens::autoRoutingLevelId();
    if (target == 0) {
        const LevelChallengeManager* manager = challenges();
        const unsigned recorded = manager ? manager->getRecordLastLevelId() : 0;
        if (recorded == 0) {
            target = m_branches.empty() ? 0 : m_branches.front().levelId;
        } else {
            // The recorded level may belong to any mode, so it is replaced by the common level of
            // the same chapter. The manager is not null here, because a record other than 0 can
            // only have come from it.
            const LevelDbInfo* common =
                manager->getLevelDbInfo(manager->getChapterIdByLevelId(recorded), LevelChallengeManager::ModeCommon);
            target = common ? common->id : 0;
        }
    }
    initTargetLevelPosition(target);
}

void KivBranchLineLayer::updateItems() {
    // The list holds plain pointers to the cards, so they are taken off the strip before the list
    // forgets them.
    for (BranchCtrl& branch : m_branches)
        if (branch.card)
            branch.card->removeFromParent();
    m_branches.clear();
    ox::Node* container = m_scrollView ? m_scrollView->getContainer() : nullptr;
    const LevelChallengeManager* manager = challenges();
    // The list is already empty at this point, so the other methods simply find no cards.
    if (!container || !manager)
        return;
    const std::vector<LevelDbInfo> rows = manager->getBranchDbInfo();
    const float h = m_branchesArea->getContentSize().height;
    // Room for every card to reach the marker: the strip ends a view's width after the last card.
    m_scrollView->setContentSize(ox::Size(
        kCardSpacing * static_cast<float>(rows.empty() ? 0 : rows.size() - 1) + m_scrollView->getViewSize().width, h));
    for (size_t i = 0; i < rows.size(); ++i) {
        BranchCtrl branch;
        branch.levelId = rows[i].id;
        branch.branchId = rows[i].chapterId;
        branch.card = m_cardLayout.build();
        // A card that cannot be built is left out of the list, but its slot on the strip stays
        // empty, because positions follow the row index i.
        if (!branch.card)
            continue;
        branch.card->setPosition(kCardSpacing * static_cast<float>(i), h / 2 - kCardDrop);
        // The z-orders run 0, -1, -2 and so on, so where neighbours overlap the earlier card lies
        // on top.
        container->addChild(branch.card, -static_cast<int>(i));
        bindCard(branch);
        // The resting positions are read once, from the first card built and before any move has
        // run. They serve every card, since all come from the same layout; a part that is missing
        // gets the origin.
        if (!m_havePositions) {
            const ox::Node* parts[4] = {branch.titleGroup, branch.icon, branch.modeGroup, branch.detail};
            for (size_t p = 0; p < m_positions.size(); ++p)
                m_positions[p] = parts[p] ? parts[p]->getPosition() : ox::Vec2();
            m_havePositions = true;
        }
        m_branches.push_back(branch);
    }
}

// Finds the parts of one card by their tag paths. Child 0 of the card is the open look and child 1
// the locked look; the title, icon, stars and details hang below the open look. The tags have to
// match the card layout.
void KivBranchLineLayer::bindCard(BranchCtrl& branch) {
    ox::Node* card = branch.card;
    branch.open = card->getChildByTag(0);
    branch.power = kiv::childByTags<ox::LabelTTF>(branch.open, {0});
    branch.starGroup = kiv::childByTags(branch.open, {1});
    // The stars of mode m are child 0 of the group's child m.
    for (int m = 0; m < kModes; ++m)
        branch.modeStars[static_cast<size_t>(m)] = kiv::childByTags<KivThreeStarsCtrl>(branch.starGroup, {m, 0});
    branch.detail = kiv::childByTags(branch.open, {2});
    branch.titleGroup = kiv::childByTags(branch.open, {3});
    branch.title = kiv::childByTags<ox::LabelTTF>(branch.titleGroup, {0});
    branch.cleared = kiv::childByTags(branch.titleGroup, {1});
    branch.icon = kiv::childByTags<ox::Sprite>(branch.open, {4});
    branch.detailStars = kiv::childByTags<KivThreeStarsCtrl>(branch.detail, {0});
    branch.conditions = kiv::childByTags<KivLevelStarCtrl>(branch.detail, {1});
    branch.awards[0] = kiv::childByTags<KivEquipmentCtrl>(branch.detail, {2});
    branch.awards[1] = kiv::childByTags<KivEquipmentCtrl>(branch.detail, {3});
    branch.enter = kiv::childByTags<ox::ControlButton>(branch.detail, {4});
    branch.sweep = kiv::childByTags<ox::ControlButton>(branch.detail, {5});
    branch.difficultLocked = kiv::childByTags(branch.detail, {6});
    branch.hellLocked = kiv::childByTags(branch.detail, {7});
    branch.modeGroup = kiv::childByTags(branch.detail, {8});
    branch.lockedHint1 = kiv::childByTags(branch.detail, {9});
    branch.lockedHint2 = kiv::childByTags(branch.detail, {10});
    using Handler = void (KivBranchLineLayer::*)(ox::Ref*, unsigned int);
    // Indexed by mode, like the children of the mode group, so the button under child m selects
    // mode m.
    const Handler modeHandlers[kModes] = {&KivBranchLineLayer::onCommonMode, &KivBranchLineLayer::onDifficultMode,
                                          &KivBranchLineLayer::onHellMode};
    // Gathers the parts whose absence is logged at the end. The lock hints, the two lock notices
    // and the selection marks inside the open and locked looks are not among them, so a layout may
    // leave them out without a log entry.
    bool complete = branch.power && branch.starGroup && branch.detail && branch.title && branch.cleared &&
                    branch.icon && branch.detailStars && branch.conditions && branch.awards[0] &&
                    branch.awards[1] && branch.enter && branch.sweep && branch.modeGroup;
    for (int m = 0; m < kModes; ++m) {
        Mode& mode = branch.modes[static_cast<size_t>(m)];
        mode.node = kiv::childByTags(branch.modeGroup, {m});
        mode.open = kiv::childByTags(mode.node, {0});
        mode.openSelected = kiv::childByTags(mode.open, {0});
        mode.selected = kiv::childByTags(mode.node, {1});
        mode.locked = kiv::childByTags(mode.node, {2});
        mode.lockedSelected = kiv::childByTags(mode.locked, {0});
        mode.button = kiv::childByTags<ox::ControlButton>(mode.node, {3});
        mode.target = kiv::childByTags(mode.node, {4});
        complete = complete && mode.open && mode.selected && mode.locked && mode.button && mode.target;
        if (mode.button) {
            mode.button->setTouchPriority(kButtonPriority);
            mode.button->addTargetWithActionForControlEvents(this, modeHandlers[m], ox::ControlEvent::TouchUpInside);
        }
    }
    // The handlers belong to the page and work on m_selectedLevelId, so they need not know which
    // card's button was pressed.
    for (auto [button, handler] : {std::pair<ox::ControlButton*, Handler>{branch.enter, &KivBranchLineLayer::onEnterMap},
                                   std::pair<ox::ControlButton*, Handler>{branch.sweep, &KivBranchLineLayer::onClearLevel}})
        if (button) {
            button->setTouchPriority(kButtonPriority);
            button->addTargetWithActionForControlEvents(this, handler, ox::ControlEvent::TouchUpInside);
        }
    branch.closed = card->getChildByTag(1);
    branch.lockText = kiv::childByTags<ox::LabelTTF>(branch.closed, {0});
    branch.closedIcon = kiv::childByTags<ox::Sprite>(branch.closed, {1});
    // A missing part is only logged and the card stays in use, which is why the code that draws it
    // checks its pointers.
    if (!complete || !branch.open || !branch.closed || !branch.lockText || !branch.closedIcon)
        ox::logError("KivBranchLineLayer: branch_item_ctrl.kivi lacks a part of its open or locked look");
}

// Matches by chapter, so a level of any mode leads to its branch's card. The pointer is into
// m_branches and is good only until updateItems() rebuilds the list.
KivBranchLineLayer::BranchCtrl* KivBranchLineLayer::branchOf(unsigned levelId) {
    const LevelChallengeManager* manager = challenges();
    const unsigned branchId = manager ? manager->getChapterIdByLevelId(levelId) : kNoChapterId;
    for (BranchCtrl& branch : m_branches)
        if (branch.branchId == branchId)
            return &branch;
    return nullptr;
}

// The level is remembered even when no card matches it; the strip then stays where it is and
// nothing is redrawn.
void KivBranchLineLayer::initTargetLevelPosition(unsigned levelId) {
    m_selectedLevelId = levelId;
    if (BranchCtrl* branch = branchOf(levelId)) {
        // Jumps instead of gliding, so the page opens with the target already under the marker.
        scrollUnderMarker(*branch, false);
        updateUi();
    }
}

// Puts every card back to its resting state before choosing its look, so it can be called at any
// time, even in the middle of an expansion.
void KivBranchLineLayer::updateUi() {
    LevelChallengeManager* manager = challenges();
    if (!manager)
        return;
    // Compared by chapter and not by level, so the card stays expanded while one of its other
    // modes is selected.
    const unsigned selectedBranch = manager->getChapterIdByLevelId(m_selectedLevelId);
    for (BranchCtrl& branch : m_branches) {
        ox::Node* parts[4] = {branch.titleGroup, branch.icon, branch.modeGroup, branch.detail};
        for (size_t p = 0; p < m_positions.size(); ++p)
            if (parts[p]) {
                // The moves are relative: one still running would go on shifting the part after it
                // has been put back.
                parts[p]->stopAllActions();
                parts[p]->setPosition(m_positions[p]);
            }
        // The open look's own place is the card's origin; an expansion shifts it.
        if (branch.open)
            branch.open->setPosition(ox::Vec2());
        show(branch.closed, false);
        show(branch.open, false);
        show(branch.starGroup, false);
        show(branch.detail, false);
        // Everything was hidden just above, so a card whose level has no row shows nothing.
        const LevelDbInfo* row = manager->getLevelDbInfo(branch.levelId);
        if (!row)
            continue;
        if (isBranchLineLevelUnlock(branch.levelId)) {
            show(branch.open, true);
            setText(branch.title, row->title);
            levelscreens::setSpriteImage(branch.icon, row->icon);
            show(branch.cleared, manager->isLevelComplete(branch.levelId));
            // Exactly this chapter's card expands; the other unlocked cards show the stars of
            // their modes instead.
            if (branch.branchId == selectedBranch) {
                show(branch.detail, true);
                updateBranchCtrl(branch);
                // The title ends 60 to the left and 100 above its resting place, the icon 200 to
                // the left and 50 above. Both go up first and then sideways.
                moveTwice(branch.titleGroup, ox::Vec2(0, 100), ox::Vec2(-60, 0));
                moveTwice(branch.icon, ox::Vec2(0, 50), ox::Vec2(-200, 0));
                // A single move of 0.4 s, so it ends together with the two-step moves of the title
                // and the icon.
                if (branch.modeGroup)
                    branch.modeGroup->runAction(ox::MoveBy::create(2 * kExpandStep, ox::Vec2(-70, 0)));
                // The open look was put back to x = 0 above, so it lands at 50 however often the
                // page is redrawn.
                if (branch.open)
                    branch.open->setPositionX(branch.open->getPositionX() + kOpenShift);
            } else {
                show(branch.starGroup, true);
                for (int m = 0; m < kModes; ++m) {
                    // A mode without a level in this branch shows no stars.
                    const LevelDbInfo* level = manager->getLevelDbInfo(branch.branchId, m);
                    if (KivThreeStarsCtrl* stars = branch.modeStars[static_cast<size_t>(m)])
                        stars->showStars(KivThreeStarsCtrl::StarTypeArc, level ? manager->getLevelStar(level->id) : 0);
                }
            }
        } else {
            show(branch.closed, true);
            levelscreens::setSpriteImage(branch.closedIcon, row->icon);
            // The picture's own colour counts for nothing and what lies behind is multiplied by
            // one minus its alpha. Opaque pixels turn black and transparent ones leave the
            // background, so a locked branch shows as a silhouette.
            if (branch.closedIcon)
                branch.closedIcon->setBlendFunc(ox::BlendFunc{ox::kBlendZero, ox::kBlendOneMinusSrcAlpha});
            // The lock text names the chapter and section of the level that opens this branch.
            // When there is no such level (0) or its row cannot be loaded, the text is left as it
            // was.
            const unsigned opener = manager->getLimitLevelId(branch.levelId);
            const LevelDb* levels = LevelDb::getInstance();
            const LevelDbInfo* story = opener != 0 && levels ? levels->loadLevelDbInfo(opener) : nullptr;
            if (story)
                setText(branch.lockText, formatTextString(TextDb::getText("TipsBranchLock").c_str(),
                                                          story->chapterTitle, story->sectionTitle));
        }
    }
    setText(m_completeRatio,
            formatTextString("%d/%d", manager->getClearedLevelCount(), manager->getLevelTotalCount()));
}

// Expects the card of the selected level: the power, awards, stars and conditions come from
// m_selectedLevelId, while the mode buttons are filled from the card's own branch.
void KivBranchLineLayer::updateBranchCtrl(BranchCtrl& branch) {
    LevelChallengeManager* manager = challenges();
    if (!manager)
        return;
    const unsigned s = m_selectedLevelId;
    setText(branch.power, formatTextString("%d", levelscreens::suggestedPower(s)));
    std::vector<MonsterTeamDbInfo> teams;
    if (const MonsterTeamDb* teamDb = MonsterTeamDb::getInstance())
        teamDb->loadDbInfos(s, teams);
    const std::vector<unsigned> awards = levelscreens::likelyAwards(teams, kAwardCells);
    for (size_t i = 0; i < branch.awards.size(); ++i) {
        KivEquipmentCtrl* cell = branch.awards[i];
        if (!cell)
            continue;
        // With one award the first cell is shown and the second hidden; a hidden cell keeps its
        // old content until it is needed again.
        cell->setVisible(i < awards.size());
        if (i < awards.size())
            cell->initialize(awards[i], 1);
    }
    if (branch.detailStars)
        branch.detailStars->showStars(KivThreeStarsCtrl::StarTypeArc, manager->getLevelStar(s));
    if (branch.conditions)
        branch.conditions->initialize(s);
    const unsigned routed = levelscreens::autoRoutingLevelId();
    for (int m = 0; m < kModes; ++m) {
        const LevelDbInfo* level = manager->getLevelDbInfo(branch.branchId, m);
        const unsigned id = level ? level->id : 0;
        const Mode& mode = branch.modes[static_cast<size_t>(m)];
        // A mode the branch does not have gives id 0 and is drawn as locked.
        const bool open = id != 0 && manager->isLevelUnlock(id);
        show(mode.open, open);
        show(mode.locked, !open);
        // The last two marks are children of the open and the locked look, so both can be set
        // without asking which look is visible: the hidden parent hides its mark.
        for (ox::Node* mark : {mode.selected, mode.openSelected, mode.lockedSelected})
            show(mark, id != 0 && id == s);
        // Marks the mode that holds the routed level; the test for 0 keeps a missing mode from
        // matching when nothing is routed.
        show(mode.target, id != 0 && id == routed);
    }
    // A mode can be selected while its level is still locked. The details then offer the hints in
    // place of the enter and sweep buttons, with a notice of their own for the difficult and the
    // hell mode.
    const bool open = manager->isLevelUnlock(s);
    show(branch.enter, open);
    show(branch.sweep, open);
    show(branch.lockedHint1, !open);
    show(branch.lockedHint2, !open);
    show(branch.difficultLocked, !open && m_selectedMode == LevelChallengeManager::ModeDifficult);
    show(branch.hellLocked, !open && m_selectedMode == LevelChallengeManager::ModeHell);
}

void KivBranchLineLayer::selectMode(int mode) {
    LevelChallengeManager* manager = challenges();
    if (!manager)
        return;
    m_selectedMode = mode;
    // Keeps the chapter and swaps the level for the one of the wanted mode; without such a level
    // the selection stays.
    const LevelDbInfo* level = manager->getLevelDbInfo(manager->getChapterIdByLevelId(m_selectedLevelId), mode);
    if (!level)
        return;
    m_selectedLevelId = level->id;
    // Refreshes the details alone. updateUi() would put the parts back and play the expansion
    // again at every change of mode.
    if (BranchCtrl* branch = branchOf(m_selectedLevelId))
        updateBranchCtrl(*branch);
}

void KivBranchLineLayer::onCommonMode(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    selectMode(LevelChallengeManager::ModeCommon);
}

void KivBranchLineLayer::onDifficultMode(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    selectMode(LevelChallengeManager::ModeDifficult);
}

void KivBranchLineLayer::onHellMode(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    selectMode(LevelChallengeManager::ModeHell);
}

float KivBranchLineLayer::distanceToMarker(const BranchCtrl& branch) const {
    // Measured in world coordinates, because the card moves with the strip and the marker does
    // not. Positive when the marker is to the right of the card.
    return worldX(m_flagSprite) - worldX(branch.card);
}

void KivBranchLineLayer::scrollUnderMarker(const BranchCtrl& branch, bool animated) {
    levelscreens::scrollUnderMarker(m_scrollView, m_flagSprite, branch.card, animated);
    // After a jump the scales are brought up to date by hand, so the cards have the right size at
    // once.
    if (m_scrollView && !animated)
        scrollViewDidScroll(m_scrollView);
}

void KivBranchLineLayer::scrollViewDidScroll(ox::ScrollView* view) {
    (void)view;
    // Without the area half is 0 and the scaling below is skipped, which also avoids a division by
    // zero.
    const float half = m_branchesArea ? m_branchesArea->getContentSize().width / 2 : 0;
    for (const BranchCtrl& branch : m_branches) {
        const float d = std::fabs(distanceToMarker(branch));
        // Only the look on screen is scaled; updateUi() shows either the open or the locked one.
        ox::Node* look = branch.open && branch.open->isVisible() ? branch.open : branch.closed;
        // With a half width of 400, a card under the marker has scale 1, one 200 away 1 - 0.7 x
        // 0.5 = 0.65, and one at the edge 0.3.
        if (look && half > 0)
            look->setScale(1 - kShrink * d / half);
        for (KivEquipmentCtrl* cell : branch.awards)
            if (cell)
                cell->hideTips();
    }
}

bool KivBranchLineLayer::onTouchBegan(ox::Touch* touch) {
    (void)touch;
    // Each touch starts as a possible tap. Returning true claims it, so that its moves and its end
    // are reported here as well.
    m_moved = false;
    return true;
}

void KivBranchLineLayer::onTouchMoved(ox::Touch* touch) {
    // Once set, the flag holds until the next touch begins, so a drag that returns to its start is
    // still not a tap.
    if (levelscreens::isCarouselDrag(touch))
        m_moved = true;
}

void KivBranchLineLayer::onTouchEnded(ox::Touch* touch) {
    LevelChallengeManager* manager = challenges();
    // After a drag the choice is left to onScollViewTouchEnd(), which snaps to the nearest card.
    if (m_moved || !manager)
        return;
    const unsigned selectedBranch = manager->getChapterIdByLevelId(m_selectedLevelId);
    for (const BranchCtrl& branch : m_branches) {
        // The open look serves as the tap area of locked cards too; its bounding box does not
        // depend on whether it is visible. So a locked branch can be selected and brought under
        // the marker.
        ox::Node* look = branch.card ? branch.card->getChildByTag(0) : nullptr;
        // A tap on the card that is already expanded is ignored, so its expansion does not play
        // again.
        if (!look || branch.branchId == selectedBranch)
            continue;
        // The look is a child of the card, so the touch is converted to the card's space before it
        // is compared with the box.
        if (!look->getBoundingBox().containsPoint(branch.card->convertToNodeSpace(touch->getLocation())))
            continue;
        m_selectedLevelId = branch.levelId;
        scrollUnderMarker(branch, true);
        updateUi();
        // One tap selects one card; where boxes overlap, the earlier card in the list wins.
        return;
    }
}

void KivBranchLineLayer::onScollViewTouchEnd() {
    // Without a drag there is nothing to snap, and the check for an empty list guarantees that
    // nearest is set below.
    if (!m_moved || m_branches.empty())
        return;
    const BranchCtrl* nearest = nullptr;
    float best = 0;
    for (const BranchCtrl& branch : m_branches) {
        // Fractions are dropped before comparing, so distances of 40.2 and 40.9 count as equal and
        // the earlier card is kept.
        const float d = std::fabs(std::trunc(distanceToMarker(branch)));
        if (!nearest || d < best) {
            nearest = &branch;
            best = d;
        }
    }
    // Snaps even when the selection does not change, so a short drag glides back to the same card.
    scrollUnderMarker(*nearest, true);
    // Levels are compared, not chapters: snapping back to the same card while another of its modes
    // is selected also returns to the card's own level and redraws the page.
    if (nearest->levelId != m_selectedLevelId) {
        m_selectedLevelId = nearest->levelId;
        m_selectedMode = LevelChallengeManager::ModeCommon;
        updateUi();
    }
}

void KivBranchLineLayer::onEnterMap(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    const LevelChallengeManager* manager = challenges();
    const LevelDbInfo* level = manager ? manager->getLevelDbInfo(m_selectedLevelId) : nullptr;
    // Checked before the page is hidden, so an unknown level leaves it on screen.
    if (!level)
        return;
    setVisible(false);
    levelscreens::enterLevelMap(m_selectedLevelId, level->mapId);
}

void KivBranchLineLayer::onClearLevel(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    const LevelChallengeManager* manager = challenges();
    // A sweep needs all three stars on the selected level in its selected mode; otherwise, or
    // without a manager, the player gets a tip.
    if (manager && manager->getLevelStar(m_selectedLevelId) == 3) {
        ox::Scene* running = ox::Director::getInstance()->getRunningScene();
        ox::Node* sweep = KivClearLevelLayer::layer(m_selectedLevelId);
        // Added to the running scene and not to this page, so it does not scroll or hide with the
        // page.
        if (running && sweep)
            running->addChild(sweep);
    } else {
        levelscreens::showTip(m_tipsCtrl, "TipsStarConditionsNotAllComplete");
    }
}
