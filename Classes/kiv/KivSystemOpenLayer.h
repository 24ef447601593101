#pragma once

#include "kiv/KivScreen.h"

// The feature-unlock popup ("system_open.kivi"): the picture of the feature the story has just unlocked (the
// child of "content" tagged with the feature's index) and a Go button that takes the player straight to it,
// advancing the running tutorial on the way. Under some story steps it starts the tutorial that points at its
// Go button.
class KivSystemOpenLayer final : public KivScreen<KivSystemOpenLayer> {
public:
    // The features it announces, by index.
    enum Feature {
        kLevels = 0,
        kPets = 1,
        kTeam = 2,
        kAchievements = 3,
        kHomeTown = 4,
        kHomeTownToo = 5,
        kSpiritEvolution = 6,
        kHeroSkills = 7,
        kEquipment = 8,
        kPetSkills = 9,
        kPetReform = 10,
        kEquipmentStrength = 11,
        kEquipmentUpgrade = 12,
        kAuxiliarySkills = 13,
        kHandbook = 14,
        kPetsToo = 15,
    };
    static constexpr int kPopupZOrder = 10;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Null when the layout cannot be read; the caller adds it.
    static KivSystemOpenLayer* layer(int featureIndex);

    void initialize();
    // The tutorial's next step, then the feature's screen; the popup goes unless the feature has nothing to
    // open (an index outside the list, or the pet screens without a pet).
    void onGo(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    int getFeatureIndex() const { return m_featureIndex; }

private:
    void updateUi();
    // The tutorial that points at the Go button under the current story step, 0 for none.
    int tutorialOfStep() const;
    bool openFeature();

    ox::Layer* m_content = nullptr;
    int m_featureIndex = 0;
};

class KivSystemOpenLayerLoader final : public KivNodeLoader<KivSystemOpenLayerLoader, KivSystemOpenLayer> {};
