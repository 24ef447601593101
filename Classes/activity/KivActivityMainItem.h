#pragma once

#include <array>
#include <string>

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class Data;
class LabelTTF;
class Sprite;
}  // namespace ox

class ActivityBase;

// One card of the activity list ("activitymain_item.kivi"): the activity's icon, name, the day's runs and
// points, and one of four states (join, locked, award waiting, finished). Join and award open the
// activity's own screen; the icon's button opens the detail popup. The card and its buttons are named after
// the activity ("activity_<id>", "join_<id>", "awards_<id>", "synopsis_<id>"), so cards built from one layout
// can be told apart.
class KivActivityMainItem final : public KivScreen<KivActivityMainItem> {
public:
    enum StateTag {
        STATE_JOIN = 0,
        STATE_LOCKED = 1,
        STATE_AWARD_WAITING = 2,
        STATE_FINISHED = 3,
    };
    static constexpr int kStateCount = 4;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The card of that activity, from the layout's bytes when given (a list reads them once), else from the
    // file; autoreleased, null when the layout cannot be read.
    static KivActivityMainItem* layer(const char* activityId, ox::Data* layout = nullptr);

    const std::string& getActivityId() const { return m_activityId; }
    // Finds the tagged nodes, names the card, then updateUi().
    void initialize();
    // Shows the activity as it is now; a card whose activity is gone keeps what it showed.
    void updateUi();
    // Adds the activity's own screen to the running scene; nothing for an id without one.
    void jumpToActivity();

    void onJoinIn(ox::Ref* sender, unsigned int controlEvent);
    void onSynposis(ox::Ref* sender, unsigned int controlEvent);
    void onAwards(ox::Ref* sender, unsigned int controlEvent);

    // The state node shown now; -1 while none.
    int getShownState() const;
    ox::Node* getStateNode(int state) const;
    ox::Node* getHintFlag() const { return m_hintFlag; }
    ox::LabelTTF* getNameLabel() const { return m_name; }
    ox::LabelTTF* getRunsLabel() const { return m_runs; }
    ox::LabelTTF* getContributionLabel() const { return m_contribution; }

private:
    ActivityBase* activity() const;

    ox::ControlButton* m_btnPartake = nullptr;
    ox::Node* m_layerRight = nullptr;
    ox::Sprite* m_activityIcon = nullptr;
    ox::Node* m_hintFlag = nullptr;

    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_runs = nullptr;
    ox::LabelTTF* m_contribution = nullptr;
    ox::Node* m_spare = nullptr;
    std::array<ox::Node*, kStateCount> m_states{};
    std::string m_activityId;
};

class KivActivityMainItemLoader final : public KivNodeLoader<KivActivityMainItemLoader, KivActivityMainItem> {
};
