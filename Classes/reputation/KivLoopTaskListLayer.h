#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

// The owner list of the loop tasks ("LoopTaskList.kivi"): one button per task giver of "loop_task_reward"
// (at most five) with the owner's caption, and the time left until the tasks are shuffled anew. Shown and
// hidden by LoopTaskManager through its live instance; it hides itself when it enters the stage.
class KivLoopTaskListLayer final : public KivScreen<KivLoopTaskListLayer>,
                                   public KivLiveInstance<KivLoopTaskListLayer> {
public:
    static constexpr int kEntryCount = 5;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The list from its layout, autoreleased; null when the layout cannot be read. The caller adds it.
    static KivLoopTaskListLayer* layer();

    // Reads the owners into the entries (an entry without an owner hides), hides the list and starts the
    // once-a-second refresh of "update_time".
    void onEnter() override;
    void onExit() override;

    // The owner's task popup for the entry whose button was pressed; the list hides either way.
    void onClick(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // "update_time": the time until the next daily shuffle.
    void onTimeUpdate(float dt);

    unsigned getOwnerId(int entry) const;

private:
    // The entry's button and label as the layout bound them (null when missing).
    ox::ControlButton* buttonOf(int entry) const;
    ox::LabelTTF* labelOf(int entry) const;

    ox::ControlButton* m_titleButton0 = nullptr;
    ox::ControlButton* m_titleButton1 = nullptr;
    ox::ControlButton* m_titleButton2 = nullptr;
    ox::ControlButton* m_titleButton3 = nullptr;
    ox::ControlButton* m_titleButton4 = nullptr;
    ox::LabelTTF* m_titleLabel0 = nullptr;
    ox::LabelTTF* m_titleLabel1 = nullptr;
    ox::LabelTTF* m_titleLabel2 = nullptr;
    ox::LabelTTF* m_titleLabel3 = nullptr;
    ox::LabelTTF* m_titleLabel4 = nullptr;
    ox::LabelTTF* m_updateTime = nullptr;
    std::array<unsigned, kEntryCount> m_ownerIds{};
};

class KivLoopTaskListLayerLoader final
    : public KivNodeLoader<KivLoopTaskListLayerLoader, KivLoopTaskListLayer> {};
