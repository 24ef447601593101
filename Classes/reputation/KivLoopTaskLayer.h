#pragma once

#include "kiv/KivScreen.h"
#include "reputation/LoopTaskManager.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox
class KivColorTextCtrl;

// The task popup of a task giver ("LoopTask.kivi"): the task's title and coloured description, the accept
// button, or once the task is done the hand-in button and the finished mark. Shown by LoopTaskManager through
// its live instance; it hides itself when it enters the stage and after every button.
class KivLoopTaskLayer final : public KivScreen<KivLoopTaskLayer>, public KivLiveInstance<KivLoopTaskLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup from its layout, autoreleased; null when the layout cannot be read. The caller adds it.
    static KivLoopTaskLayer* layer();

    void onEnter() override;

    // Keeps the task and shows it: the description whole at once, "btn_finish" and "img_finished" when it
    // can be handed in, else "btn_accepet", enabled only when the task can be accepted.
    void showLoopTask(const LoopTaskInfo& info);
    const LoopTaskInfo& getLoopTaskInfo() const { return m_info; }

    void onAccept(ox::Ref* sender, unsigned int controlEvent);
    void onFinish(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

private:
    KivColorTextCtrl* m_description = nullptr;
    ox::LabelTTF* m_taskTitle = nullptr;
    ox::ControlButton* m_acceptBtn = nullptr;
    ox::ControlButton* m_finishBtn = nullptr;
    ox::Sprite* m_finishedImg = nullptr;
    LoopTaskInfo m_info;
};

class KivLoopTaskLayerLoader final : public KivNodeLoader<KivLoopTaskLayerLoader, KivLoopTaskLayer> {};
