#pragma once

#include <vector>

#include "Pet/KivPetChoiceItemLayer.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class ScrollView;
}

// Told which pet the player chose to leave with a character.
class PetChoiceSelectedEvent {
public:
    virtual ~PetChoiceSelectedEvent() = default;
    virtual void onPetChoiceSelected(unsigned waterId) = 0;
};

// The pets to leave with a character ("pet_choice.kivi"): every owned pet in the pet list's order, the first on
// top. A pet that hangs at some character asks first whether to take it away from there ("tips_node").
class KivPetChoiceLayer final : public KivScreen<KivPetChoiceLayer>, public PetChocieItemSelectedEvent {
public:
    static constexpr float kRowHeight = 110;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The list for the character, autoreleased; null when the layout cannot be read. The listener is not
    // owned; the opener clears it (setListener(nullptr)) should it go first.
    static KivPetChoiceLayer* layer(int npcId, PetChoiceSelectedEvent* listener);

    // Lists the owned pets and builds the rows.
    void initialize();
    void setListener(PetChoiceSelectedEvent* listener) { m_listener = listener; }

    void onPetChocieItemSelected(unsigned waterId) override;

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // Takes this character's record away (the pet it held stays with the player); the list stays open.
    void onStopHang(ox::Ref* sender, unsigned int controlEvent);
    // Takes the waiting pet away from where it hangs and chooses it here.
    void onSure(ox::Ref* sender, unsigned int controlEvent);
    void onCloseTips(ox::Ref* sender, unsigned int controlEvent);

    const std::vector<unsigned>& getWaterIds() const { return m_waterIds; }
    const std::vector<KivPetChoiceItemLayer*>& getRows() const { return m_rows; }
    unsigned getWaitingPet() const { return m_waitingPet; }

private:
    void updateScrollView();
    void choose(unsigned waterId);

    ox::ScrollView* m_scrollView = nullptr;
    ox::Node* m_tipsNode = nullptr;

    int m_npcId = 0;
    PetChoiceSelectedEvent* m_listener = nullptr;
    std::vector<unsigned> m_waterIds;
    std::vector<KivPetChoiceItemLayer*> m_rows;  // children of the scroll view's container
    unsigned m_waitingPet = 0;
    kiv::RowLayout m_rowLayout{"pet_choice_item.kivi"};
};

class KivPetChoiceLayerLoader final : public KivNodeLoader<KivPetChoiceLayerLoader, KivPetChoiceLayer> {};
