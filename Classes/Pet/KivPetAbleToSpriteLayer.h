#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox

// The popup listing the pet kinds that evolve into one spirit ("pet_able_sprite.kivi"): up to six of the
// spirit's "pet_evolve" source kinds, each with a button to its page in the pet handbook. The caller adds it;
// it closes itself by leaving its parent.
class KivPetAbleToSpriteLayer final : public KivScreen<KivPetAbleToSpriteLayer> {
public:
    static constexpr int kItemCount = 6;
    static constexpr int kNameTag = 0;
    static constexpr int kIconTag = 1;
    static constexpr int kGoTag = 2;
    static constexpr int kHandbookTab = 1;

    struct Item {
        unsigned petId = 0;  // 0: nothing shown
        ox::Node* node = nullptr;
        ox::LabelTTF* name = nullptr;
        ox::Sprite* icon = nullptr;
        ox::ControlButton* go = nullptr;
    };

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup for the spirit, autoreleased; null when the layout cannot be read. The caller adds it.
    static KivPetAbleToSpriteLayer* layer(unsigned spiritPetId);

    void initialize();
    void updateUi();

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // An item's go button: the pet scene pushed on its handbook tab at that pet.
    void onGotoTujian(ox::Ref* sender, unsigned int controlEvent);

    unsigned getSpiritPetId() const { return m_spiritPetId; }
    const Item& getItem(int index) const { return m_items[static_cast<size_t>(index)]; }

private:
    std::array<ox::Node*, kItemCount> m_itemNodes{};
    std::array<Item, kItemCount> m_items{};
    unsigned m_spiritPetId = 0;
};

class KivPetAbleToSpriteLayerLoader final
    : public KivNodeLoader<KivPetAbleToSpriteLayerLoader, KivPetAbleToSpriteLayer> {};
