/*
 * Runs a timed bar whose end is read by polling. layer() reads the layout, and onInit() adds a
 * progress timer built from the bar image and hides the layer. startCollect() either sets
 * m_finished at once or starts an action whose last step is onFinish(); stopCollect() cancels that
 * action and resets the state for the next item.
 */
#include "kiv/KivCollectionLayer.h"

#include "CollectableItem.h"
#include "CollectionDb.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "label/LabelTTF.h"
#include "misc/ProgressActions.h"
#include "misc/ProgressTimer.h"
#include "sprite/Sprite.h"

namespace {
constexpr int kFillActionTag = 1;
}

const std::vector<KivCollectionLayer::Member> KivCollectionLayer::kMembers = {
    KIV_MEMBER("bg", m_bg),
    KIV_MEMBER("fg", m_fg),
    KIV_MEMBER("text", m_text),
};

KivCollectionLayer* KivCollectionLayer::layer() {
    KivCollectionLayer* bar = fromLayout("collection.kivi");
    if (bar)
        bar->onInit();
    return bar;
}

KivCollectionLayer::KivCollectionLayer() = default;
KivCollectionLayer::~KivCollectionLayer() = default;

void KivCollectionLayer::onInit() {
    if (m_fg)
        m_fg->setVisible(false);
    if (m_bg && m_bg->getParent()) {
        // The timer goes under the parent of m_bg, so that node's position can be copied
        // unchanged; the parent's reference keeps the plain m_timer pointer alive.
        if ((m_timer = ox::ProgressTimer::create(ox::Sprite::create(kBarImage)))) {
            m_timer->setType(ox::ProgressTimerType::Bar);
            // Midpoint x 0 and change rate (1, 0) make the bar grow from its left edge along x, at
            // full height throughout.
            m_timer->setMidpoint(ox::Vec2(0, 0));
            m_timer->setBarChangeRate(ox::Vec2(1, 0));
            m_timer->setAnchorPoint(ox::Vec2(0.5f, 0.5f));
            m_timer->setPosition(m_bg->getPosition());
            if (m_fg) {
                m_timer->setScaleX(m_fg->getScaleX());
                m_timer->setScaleY(m_fg->getScaleY());
            }
            m_timer->setPercentage(0);
            m_bg->getParent()->addChild(m_timer);
        }
    }
    setVisible(false);
}

void KivCollectionLayer::startCollect(CollectableItem* item) {
    m_finished = false;
    setVisible(true);
    m_item = item;
    const CollectionDbInfo* row = item ? item->getDbInfo() : nullptr;
    if (!row || !row->needUi) {
        m_finished = true;
        return;
    }
    if (m_text)
        m_text->setString(row->text);
    if (!m_timer) {
        // Without a bar to fill the item is still collected, after the same time.
        runAction(ox::Sequence::createWithTwoActions(ox::DelayTime::create(kCollectSeconds),
                                                     ox::CallFunc::create(this, &KivCollectionLayer::onFinish)));
        return;
    }
    // A fill left from an earlier start would still call onFinish(): restarted after 1.5 s, the
    // new item would count as finished 0.5 s later.
    m_timer->stopActionByTag(kFillActionTag);
    m_timer->setPercentage(0);
    ox::Action* fill = ox::Sequence::createWithTwoActions(ox::ProgressTo::create(kCollectSeconds, 100),
                                                          ox::CallFunc::create(this, &KivCollectionLayer::onFinish));
    fill->setTag(kFillActionTag);
    m_timer->runAction(fill);
}

void KivCollectionLayer::onFinish() {
    m_finished = true;
}

void KivCollectionLayer::stopCollect() {
    m_finished = false;
    setVisible(false);
    // This stops the delay used without a timer; the fill runs on m_timer, a node with its own
    // actions, and needs its own stop.
    stopAllActions();
    if (m_timer) {
        m_timer->stopActionByTag(kFillActionTag);
        m_timer->setPercentage(0);
    }
    m_item = nullptr;
}
