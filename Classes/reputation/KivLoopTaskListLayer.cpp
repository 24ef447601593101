/*
 * Lists the task givers and counts down to the next shuffle. onEnter() reads the owner ids into
 * m_ownerIds, sets up a button and a label per entry and starts a one-second timer, which onExit()
 * stops. A click finds the entry by its button and asks LoopTaskManager for that owner's task, so
 * button, label and m_ownerIds slot of an entry have to share one index.
 */
#include "reputation/KivLoopTaskListLayer.h"

#include <vector>

#include "Helper.h"
#include "TextDb.h"
#include "controls/ControlButton.h"
#include "label/LabelTTF.h"
#include "reputation/LoopTaskDb.h"
#include "reputation/LoopTaskManager.h"

const std::vector<KivLoopTaskListLayer::Member> KivLoopTaskListLayer::kMembers = {
    KIV_MEMBER("ControlButton_title0", m_titleButton0),
    KIV_MEMBER("ControlButton_title1", m_titleButton1),
    KIV_MEMBER("ControlButton_title2", m_titleButton2),
    KIV_MEMBER("ControlButton_title3", m_titleButton3),
    KIV_MEMBER("ControlButton_title4", m_titleButton4),
    KIV_MEMBER("LabelTTF_title0", m_titleLabel0),
    KIV_MEMBER("LabelTTF_title1", m_titleLabel1),
    KIV_MEMBER("LabelTTF_title2", m_titleLabel2),
    KIV_MEMBER("LabelTTF_title3", m_titleLabel3),
    KIV_MEMBER("LabelTTF_title4", m_titleLabel4),
    KIV_MEMBER("update_time", m_updateTime),
};

const std::vector<KivSelector> KivLoopTaskListLayer::kSelectors = {
    KIV_SELECTOR("on_click", onClick),
    KIV_SELECTOR("on_close", onClose),
};

KivLoopTaskListLayer* KivLoopTaskListLayer::layer() {
    return fromLayout("LoopTaskList.kivi");
}

ox::ControlButton* KivLoopTaskListLayer::buttonOf(int entry) const {
    // The place in this array is the entry number; a button listed out of turn would open another
    // owner's task.
    const std::array<ox::ControlButton*, kEntryCount> buttons = {
        m_titleButton0, m_titleButton1, m_titleButton2, m_titleButton3, m_titleButton4};
    return entry >= 0 && entry < kEntryCount ? buttons[static_cast<size_t>(entry)] : nullptr;
}

ox::LabelTTF* KivLoopTaskListLayer::labelOf(int entry) const {
    const std::array<ox::LabelTTF*, kEntryCount> labels = {m_titleLabel0, m_titleLabel1, m_titleLabel2,
                                                           m_titleLabel3, m_titleLabel4};
    return entry >= 0 && entry < kEntryCount ? labels[static_cast<size_t>(entry)] : nullptr;
}

void KivLoopTaskListLayer::onEnter() {
    KivScreen::onEnter();
    std::vector<unsigned> owners;
    LoopTaskDb::loadOwnerIDs(owners);
    for (int i = 0; i < kEntryCount; ++i) {
        // Owner id 0 marks an entry without an owner. With three owners, entries 3 and 4 get 0 and
        // are hidden; owners beyond kEntryCount are left out.
        const unsigned ownerId = static_cast<size_t>(i) < owners.size() ? owners[static_cast<size_t>(i)] : 0;
        m_ownerIds[static_cast<size_t>(i)] = ownerId;
        // Made anew for each entry, so one owner's caption cannot carry over to the next.
        LoopTaskReward reward;
        if (ownerId != 0)
            LoopTaskDb::LoadLoopTaskReward(ownerId, reward);
        ox::LabelTTF* label = labelOf(i);
        ox::ControlButton* button = buttonOf(i);
        if (label) {
            label->setString(reward.title);
            label->setVisible(ownerId != 0);
        }
        if (button)
            button->setVisible(ownerId != 0);
    }
    setVisible(false);
    // Called once by hand so that the label is filled at once and does not wait for the timer.
    onTimeUpdate(0);
    schedule(&KivLoopTaskListLayer::onTimeUpdate, 1.0f);
}

void KivLoopTaskListLayer::onExit() {
    // Ends the timer that onEnter() started; entering again schedules it anew.
    unschedule(&KivLoopTaskListLayer::onTimeUpdate);
    KivScreen::onExit();
}

unsigned KivLoopTaskListLayer::getOwnerId(int entry) const {
    return entry >= 0 && entry < kEntryCount ? m_ownerIds[static_cast<size_t>(entry)] : 0;
}

void KivLoopTaskListLayer::onClick(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    LoopTaskManager* tasks = LoopTaskManager::getInstance();
    for (int i = 0; i < kEntryCount; ++i) {
        ox::ControlButton* button = buttonOf(i);
        // The pressed button is found by comparing pointers, and its index picks the owner id. A
        // button the layout did not bind is null and is passed over.
        if (tasks && button && static_cast<ox::Ref*>(button) == sender)
            tasks->showLoopTask(static_cast<int>(m_ownerIds[static_cast<size_t>(i)]));
    }
    setVisible(false);
}

void KivLoopTaskListLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    setVisible(false);
}

void KivLoopTaskListLayer::onTimeUpdate(float dt) {
    (void)dt;
    const LoopTaskManager* tasks = LoopTaskManager::getInstance();
    if (!m_updateTime || !tasks)
        return;
    const unsigned next = tasks->getNextUpdateTime();
    const unsigned now = Helper::getCurrentTime();
    // Both times are unsigned, so a plain subtraction would wrap once the update time has passed.
    // With next 1000 and now 940 the value formatted is 60; with now 1005 it is 0.
    const std::string left = Helper::timeFormat(next > now ? next - now : 0);
    // The text "LoopTaskNextUpdate" is itself the format, so its placeholder has to take a string.
    m_updateTime->setString(formatTextString(TextDb::getText("LoopTaskNextUpdate").c_str(), left.c_str()));
}
