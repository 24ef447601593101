/*
 * Shows one loop task and passes the player's answer to LoopTaskManager. showLoopTask() keeps a
 * copy of the task, fills the nodes and makes the popup visible; accepting or finishing sends the
 * kept ownerId to the manager. The handlers hide the layer without removing it, so it can be shown
 * again with another task.
 */
#include "reputation/KivLoopTaskLayer.h"

#include "controls/ControlButton.h"
#include "kiv/KivColorTextCtrl.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

const std::vector<KivLoopTaskLayer::Member> KivLoopTaskLayer::kMembers = {
    KIV_MEMBER("description", m_description),  KIV_MEMBER("task_title", m_taskTitle),
    KIV_MEMBER("btn_accepet", m_acceptBtn),    KIV_MEMBER("btn_finish", m_finishBtn),
    KIV_MEMBER("img_finished", m_finishedImg),
};

const std::vector<KivSelector> KivLoopTaskLayer::kSelectors = {
    KIV_SELECTOR("on_accepet", onAccept),
    KIV_SELECTOR("on_finish", onFinish),
    KIV_SELECTOR("on_close", onClose),
};

KivLoopTaskLayer* KivLoopTaskLayer::layer() {
    return fromLayout("LoopTask.kivi");
}

void KivLoopTaskLayer::onEnter() {
    KivScreen::onEnter();
    // Because entering the stage hides the popup, showLoopTask() has to come after the layer was
    // added; a task shown before that would vanish here.
    setVisible(false);
}

void KivLoopTaskLayer::showLoopTask(const LoopTaskInfo& info) {
    m_info = info;
    if (m_description) {
        m_description->setString(m_info.description);
        // The node count is read after setString(), so that it is the count of the new text.
        m_description->setShowNodeCount(m_description->getNodeCount());
    }
    if (m_taskTitle)
        m_taskTitle->setString(m_info.title);
    if (m_finishBtn)
        m_finishBtn->setVisible(m_info.canCommit);
    if (m_finishedImg)
        m_finishedImg->setVisible(m_info.canCommit);
    if (m_acceptBtn) {
        m_acceptBtn->setVisible(!m_info.canCommit);
        m_acceptBtn->setEnabled(m_info.canAccept);
    }
    setVisible(true);
}

void KivLoopTaskLayer::onAccept(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (LoopTaskManager* tasks = LoopTaskManager::getInstance())
        tasks->acceptLoopTask(static_cast<int>(m_info.ownerId));
    // Hiding comes last and does not depend on the manager: the popup goes away even without one,
    // and so would anything shown in it during the call above.
    setVisible(false);
}

void KivLoopTaskLayer::onFinish(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (LoopTaskManager* tasks = LoopTaskManager::getInstance())
        tasks->commitLoopTask(static_cast<int>(m_info.ownerId));
    setVisible(false);
}

void KivLoopTaskLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    setVisible(false);
}
