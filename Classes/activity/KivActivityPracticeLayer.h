#pragma once

#include <array>

#include "activity/ActivityPractice.h"
#include "activity/ActivityPracticeEvent.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

class KivTipsCtrl;

// The practice popup ("activity_practice.kivi"): a chooser of the three groups (slot 0 shows the current
// group and opens the drop-down of the other two), the seven levels of the current group as cleared, locked
// or open, and an entry panel with the level's name and shown reward that starts its battle. Entering counts
// the day's run whatever the battle's result. While it lives it listens to the level states.
class KivActivityPracticeLayer final : public KivScreen<KivActivityPracticeLayer>, public ActivityPracticeEvent {
public:
    static constexpr int kLevelCount = ActivityPractice::kLevelCount;
    static constexpr int kGroupCount = ActivityPractice::kGroupCount;

    // Under each level node.
    enum LevelTag {
        LEVEL_CLEARED_MARK = 0,
        LEVEL_LOCKED_MARK = 1,
        LEVEL_NAME = 2,
        LEVEL_BUTTON = 3,
        LEVEL_OPEN_MARK = 4,
    };
    // Under each group slot.
    enum GroupTag {
        GROUP_NAME = 0,
        GROUP_LOCK_MARK = 1,
        GROUP_BUTTON = 2,
    };

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup listening to the practice activity; autoreleased, null when the layout cannot be read.
    // Without the activity (no internet time yet) it keeps the layout's look and its buttons do nothing. The
    // caller adds it.
    static KivActivityPracticeLayer* layer();
    ~KivActivityPracticeLayer() override;

    void onEnter() override;
    void updateUI();
    void practiceStateChanged() override { updateUI(); }

    void onSelectLevel(ox::Ref* sender, unsigned int controlEvent);
    void onOther(ox::Ref* sender, unsigned int controlEvent);
    void onPractice(ox::Ref* sender, unsigned int controlEvent);
    void onCloseEnterUi(ox::Ref* sender, unsigned int controlEvent);
    void onEnterPractice(ox::Ref* sender, unsigned int controlEvent);
    // Tells the activity list, then removes the popup.
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    int getCurrentGroup() const { return m_currentGroup; }
    // The group a slot shows; -1 outside 0 to 2.
    int getSlotGroup(int slot) const;
    ox::Node* getLevelPart(int level, LevelTag tag) const;
    ox::Node* getGroupPart(int slot, GroupTag tag) const;
    ox::Node* getSelectLevels() const { return m_selectLevels; }
    ox::Node* getEnterUi() const { return m_enterUi; }
    const ActivityPracticeInfo& getEnteredPractice() const { return m_entry; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    struct LevelNodes {
        ox::Node* cleared = nullptr;
        ox::Node* locked = nullptr;
        ox::Node* open = nullptr;
        ox::LabelTTF* name = nullptr;
        ox::Node* button = nullptr;
    };
    struct GroupSlot {
        int group = 0;
        ox::LabelTTF* name = nullptr;
        ox::Node* lock = nullptr;
        ox::Node* button = nullptr;
    };

    void findNodes();
    void showEnterUI(int level);

    std::array<ox::Node*, kLevelCount> m_practices{};
    std::array<ox::Node*, kGroupCount> m_groupNodes{};
    ox::Node* m_selectLevels = nullptr;
    ox::Node* m_enterUi = nullptr;
    ox::LabelTTF* m_curPracticeName = nullptr;
    ox::Sprite* m_itemIcon = nullptr;
    ox::LabelTTF* m_itemCount = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::LabelTTF* m_finishTimes = nullptr;

    std::array<LevelNodes, kLevelCount> m_levels{};
    std::array<GroupSlot, kGroupCount> m_slots{};
    int m_currentGroup = 0;
    ActivityPracticeInfo m_entry;
    // Owned by the activity manager; null without it.
    ActivityPractice* m_practice = nullptr;
};

class KivActivityPracticeLayerLoader final
    : public KivNodeLoader<KivActivityPracticeLayerLoader, KivActivityPracticeLayer> {};
