/*
 * Runs a bar of up to ten tabs. Each entry into the scene looks the tab nodes up again by tag and
 * redraws them, while the selection and the locks are kept by index apart from the nodes and so
 * outlive the lookup. A touch is claimed when it begins inside the bar and resolved to a tab when
 * it ends; the tap may change the selection and is then passed to the listener.
 */
#include "kiv/KivTabController.h"

#include "BGMManager.h"
#include "base/Director.h"
#include "event/Touch.h"

namespace {

constexpr int kNormalLookTag = 0;
constexpr int kSelectedLookTag = 1;
constexpr int kLockMarkTag = 2;
constexpr int kHintMarkTag = 3;

void show(ox::Node* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

}  // namespace

const std::vector<KivSelector> KivTabController::kSelectors = {
    KIV_SELECTOR("on_ok", onOk),
};

void KivTabController::onEnter() {
    KivScreen::onEnter();
    initialize();
}

void KivTabController::initialize() {
    findTabs();
    refreshLooks();
    setEnabled(true);
    setTouchEnabled(true);
}

void KivTabController::findTabs() {
    for (int i = 0; i < kMaxTabs; ++i) {
        // Starting from an empty Tab clears the pointers of an earlier entry when the node with
        // this tag is gone.
        Tab tab;
        tab.node = getChildByTag(i);
        if (tab.node) {
            tab.normal = tab.node->getChildByTag(kNormalLookTag);
            tab.selected = tab.node->getChildByTag(kSelectedLookTag);
            tab.lock = tab.node->getChildByTag(kLockMarkTag);
            tab.hint = tab.node->getChildByTag(kHintMarkTag);
        }
        m_tabs[i] = tab;
    }
}

void KivTabController::refreshLooks() {
    for (int i = 0; i < kMaxTabs; ++i) {
        const Tab& tab = m_tabs[i];
        if (!tab.node)
            continue;
        // The lock wins over the selection: a locked tab that is also m_selected shows its normal
        // look with the lock mark.
        if (m_locked[i]) {
            show(tab.normal, true);
            show(tab.selected, false);
            show(tab.lock, true);
        } else {
            show(tab.lock, false);
            show(tab.normal, i != m_selected);
            show(tab.selected, i == m_selected);
        }
    }
}

void KivTabController::setTabIndex(int index) {
    m_selected = index;
    refreshLooks();
}

void KivTabController::setLockState(int index, bool locked) {
    if (!isValidIndex(index))
        return;
    // The flag may be set before the tabs are found; refreshLooks() skips the missing nodes and
    // initialize() draws the lock later.
    m_locked[index] = locked;
    refreshLooks();
}

bool KivTabController::getLockState(int index) const {
    return isValidIndex(index) && m_locked[index];
}

// The hint is kept only as the visibility of its mark, so a call made before findTabs() has run
// changes nothing.
void KivTabController::setHint(int index, bool shown) {
    if (isValidIndex(index))
        show(m_tabs[index].hint, shown);
}

int KivTabController::getTabCount() const {
    int count = 0;
    for (const Tab& tab : m_tabs)
        if (tab.node)
            ++count;
    return count;
}

ox::Node* KivTabController::getTab(int index) const {
    return isValidIndex(index) ? m_tabs[index].node : nullptr;
}

bool KivTabController::onTouchBegan(ox::Touch* touch) {
    return touch && canTakeTouches() && isTouchInside(touch);
}

void KivTabController::onTouchEnded(ox::Touch* touch) {
    // The tabs are direct children, so their bounding boxes are in the controller's own space and
    // the point has to be too.
    const ox::Vec2 point = convertTouchToNodeSpace(touch);
    int tapped = -1;
    // The search stops at the first hit, so where tabs overlap the lowest tag wins.
    for (int i = 0; i < kMaxTabs && tapped < 0; ++i) {
        ox::Node* node = m_tabs[i].node;
        if (node && node->isVisible() && node->getBoundingBox().containsPoint(point))
            tapped = i;
    }
    if (tapped < 0)
        return;
    if (tapped != m_selected && !m_locked[tapped]) {
        m_selected = tapped;
        refreshLooks();
    }
    if (!m_listener)
        return;
    if (BGMManager* bgm = BGMManager::getInstance())
        bgm->playSound(kTapSound);
    // The selection is already updated, so getTabIndex() called from the listener gives the new
    // tab, or still the old one after a tap on a locked tab.
    m_listener->onTabSelected(tapped);
}

void KivTabController::onOk(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    ox::Director::getInstance()->popScene();
}
