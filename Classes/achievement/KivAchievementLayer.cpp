/*
 * Builds the scrolling list of achievement chains and keeps two edge marks in step with the scroll
 * offset. layer() loads the layout and runs initialize(), which creates the scroll view and goes
 * on to updateUi(). That sorts the manager's chains into three groups, makes the rows and scrolls
 * to the top. From then on the scroll view reports movement to scrollViewDidScroll(), which
 * updateUi() also calls once itself.
 */
#include "achievement/KivAchievementLayer.h"

#include "achievement/BAchievementManager.h"
#include "achievement/KivAchievementlItem.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "save/SaveFile.h"
#include "scene/Layer.h"

const std::vector<KivAchievementLayer::Member> KivAchievementLayer::kMembers = {
    KIV_MEMBER("scroll_container", m_scrollContainer),
    KIV_MEMBER("top_flag", m_topFlag),
    KIV_MEMBER("bottom_flag", m_bottomFlag),
};

const std::vector<KivSelector> KivAchievementLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
};

KivAchievementLayer* KivAchievementLayer::layer() {
    KivAchievementLayer* popup = fromLayout("achievement.kivi");
    if (popup)
        popup->initialize();
    return popup;
}

KivAchievementLayer::~KivAchievementLayer() {
    // Clears the delegate so that a scroll view which outlives the popup cannot call back into a
    // destroyed object.
    if (m_scrollView)
        m_scrollView->setDelegate(nullptr);
}

void KivAchievementLayer::initialize() {
    if (m_scrollContainer) {
        m_scrollView = ox::ScrollView::create(m_scrollContainer->getContentSize());
        m_scrollView->setDirection(ox::ScrollViewDirection::Vertical);
        m_scrollView->setDelegate(this);
        m_scrollContainer->addChild(m_scrollView);
    }
    updateUi();
}

void KivAchievementLayer::updateUi() {
    // Emptied before the early return and before the children go, since the vector holds plain
    // pointers to rows that the container is about to drop.
    m_rows.clear();
    if (!m_scrollView || !m_scrollContainer)
        return;
    ox::Node* container = m_scrollView->getContainer();
    container->removeAllChildren();
    BAchievementManager* manager = BAchievementManager::getInstance();
    const int count = manager ? manager->getAchievementCount() : 0;
    // Awards to receive first, then the chains still running, then the finished ones, each in chain order.
    std::vector<int> order;
    for (int group = 0; group < 3; ++group) {
        for (int i = 0; i < count; ++i) {
            const BAchievementInfo* info = manager->getAchievementInfoByIndex(i);
            // isAllFinished() is asked first, so a finished chain lands in group 2 whatever
            // isComplete() says. Chains that are running, complete, finished, complete give the
            // order 1, 3, 0, 2.
            const int of = info->isAllFinished() ? 2 : (info->isComplete() ? 0 : 1);
            if (of == group)
                order.push_back(i);
        }
    }
    const float width = m_scrollContainer->getContentSize().width;
    const float height = kRowHeight * static_cast<float>(count);
    m_scrollView->setContentSize(ox::Size(width, height));
    for (size_t row = 0; row < order.size(); ++row) {
        KivAchievementlItem* item = KivAchievementlItem::layer(order[row]);
        if (!item)
            continue;
        // Y grows upwards, so the first row gets the largest value: 5 rows make a height of 600
        // and centres at 544, 424 and so on down to 64. A row that failed to load leaves its slot
        // empty, because the position follows the order and not the rows made.
        item->setPosition(width * 0.5f, height - kFirstRowTop - static_cast<float>(row) * kRowHeight);
        container->addChild(item);
        m_rows.push_back(item);
    }
    m_scrollView->setContentOffset(m_scrollView->minContainerOffset());
    // Called directly so that both marks fit the new content even if setting the offset moved
    // nothing.
    scrollViewDidScroll(m_scrollView);
    ox::EventLog::emit("achievement", "achievements shown: " + std::to_string(count) + " chains");
}

void KivAchievementLayer::scrollViewDidScroll(ox::ScrollView* view) {
    if (!view || view != m_scrollView || !m_scrollContainer)
        return;
    // The distance scrolled down from the top, 0 at the top. With 600 of content in a window of
    // 400 it runs to 200: the top mark shows from 112 on, the bottom mark below 200 - 119 = 81,
    // and neither in between.
    const float d = view->getContentOffset().y - view->minContainerOffset().y;
    teamui::show(m_topFlag, d >= kTopFlagDistance);
    teamui::show(m_bottomFlag, d < view->getContentSize().height - m_scrollContainer->getContentSize().height -
                                       kBottomFlagMargin);
}

void KivAchievementLayer::onClose(ox::Ref*, unsigned int) {
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
    ox::EventLog::emit("achievement", "achievements closed");
    // Comes last, because leaving the parent may release the popup and no member may be touched
    // after that.
    removeFromParent();
}
