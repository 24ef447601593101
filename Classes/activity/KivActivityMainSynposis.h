#pragma once

#include <string>

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

// The detail popup of one activity ("activitymain_synposis.kivi"): icon, name and the day's runs, its time,
// the story step that unlocks it, its description, its points and what it awards. Filled once when opened.
class KivActivityMainSynposis final : public KivScreen<KivActivityMainSynposis> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup of that activity, autoreleased; null when the layout cannot be read. Without the activity
    // (no internet time yet, an unknown id) its labels stay as the layout has them. The caller adds it.
    static KivActivityMainSynposis* layer(const char* activityId);

    const std::string& getActivityId() const { return m_activityId; }
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    ox::LabelTTF* getNameLabel() const { return m_name; }
    ox::LabelTTF* getRunsLabel() const { return m_runs; }
    ox::LabelTTF* getTimeLabel() const { return m_time; }
    ox::LabelTTF* getUnlockLabel() const { return m_unlock; }
    ox::LabelTTF* getDescriptionLabel() const { return m_description; }
    ox::LabelTTF* getContributionLabel() const { return m_contribution; }
    ox::LabelTTF* getAwardTextLabel() const { return m_awardText; }

private:
    void findNodes();
    void fill();

    ox::Node* m_layerContent = nullptr;

    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_runs = nullptr;
    ox::Sprite* m_icon = nullptr;
    ox::LabelTTF* m_time = nullptr;
    ox::LabelTTF* m_unlock = nullptr;
    ox::LabelTTF* m_description = nullptr;
    ox::LabelTTF* m_contribution = nullptr;
    ox::LabelTTF* m_awardText = nullptr;
    std::string m_activityId;
};

class KivActivityMainSynposisLoader final
    : public KivNodeLoader<KivActivityMainSynposisLoader, KivActivityMainSynposis> {};
