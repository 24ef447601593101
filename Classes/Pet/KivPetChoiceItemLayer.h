#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

// Told which pet a row of the hanging pet list was tapped for (the name is spelled so).
class PetChocieItemSelectedEvent {
public:
    virtual ~PetChocieItemSelectedEvent() = default;
    virtual void onPetChocieItemSelected(unsigned waterId) = 0;
};

// One pet of the hanging pet list ("pet_choice_item.kivi"): icon, name, level and the mark of a pet that hangs
// at some character already. The whole row is its select button.
class KivPetChoiceItemLayer final : public KivScreen<KivPetChoiceItemLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The row of the pet, filled; autoreleased, null when the layout cannot be read. The listener is not owned.
    static KivPetChoiceItemLayer* layer(int waterId, PetChocieItemSelectedEvent* listener);

    // Shows the pet of the water id (nothing for a pet the player does not own).
    void initialize(int waterId, PetChocieItemSelectedEvent* listener);
    void onSelect(ox::Ref* sender, unsigned int controlEvent);

    int getWaterId() const { return m_waterId; }

private:
    ox::Sprite* m_icon = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_level = nullptr;
    ox::LabelTTF* m_hang = nullptr;

    int m_waterId = 0;
    PetChocieItemSelectedEvent* m_listener = nullptr;
};

class KivPetChoiceItemLayerLoader final
    : public KivNodeLoader<KivPetChoiceItemLayerLoader, KivPetChoiceItemLayer> {};
