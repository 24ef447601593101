/*
 * Looks up the tagged nodes once in initialize and lets showTips and the frame update work on the
 * stored pointers. layer does this early, so texts can be set before the widget is on the stage;
 * onEnter repeats it and starts the updates that onExit stops.
 */
#include "package/KivItemTipsCtrl.h"

#include <algorithm>

#include "label/LabelTTF.h"

KivItemTipsCtrl* KivItemTipsCtrl::layer() {
    auto* tips = dynamic_cast<KivItemTipsCtrl*>(KivLoaderFactory::loadNodeFromLayout("tips_effect.kivi"));
    if (tips)
        tips->initialize();
    return tips;
}

void KivItemTipsCtrl::initialize() {
    for (int i = 0; i < kMaxLines; ++i) {
        m_entries[i] = getChildByTag(i);
        // The label is sought only under an entry that exists; either pointer may stay null and is
        // tested before use.
        m_labels[i] = m_entries[i] ? dynamic_cast<ox::LabelTTF*>(m_entries[i]->getChildByTag(0)) : nullptr;
    }
    m_clip = getChildByTag(kClipTag);
}

void KivItemTipsCtrl::showTips(const std::vector<std::string>& texts) {
    // update loops to this count too, so it does not show the unused entries hidden here again.
    m_lineCount = std::min(static_cast<int>(texts.size()), kMaxLines);
    for (ox::Node* entry : m_entries)
        if (entry)
            entry->setVisible(false);
    for (int i = 0; i < m_lineCount; ++i) {
        if (m_entries[i])
            m_entries[i]->setVisible(true);
        if (m_labels[i])
            m_labels[i]->setString(texts[i]);
    }
}

void KivItemTipsCtrl::onEnter() {
    ox::Layer::onEnter();
    initialize();
    scheduleUpdate();
}

void KivItemTipsCtrl::onExit() {
    unscheduleUpdate();
    ox::Layer::onExit();
}

void KivItemTipsCtrl::update(float /*dt*/) {
    if (!m_clip)
        return;
    const ox::Rect clip = m_clip->getBoundingBox();
    for (int i = 0; i < m_lineCount; ++i)
        if (m_entries[i])
            m_entries[i]->setVisible(m_entries[i]->getBoundingBox().intersectsRect(clip));
}
