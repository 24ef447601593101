#pragma once

#include <vector>

#include "Pet/KivScrollView.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Scene;
class Sprite;
}  // namespace ox

class Pet;

// The duel's pet choice ("battle_singleout_select_pet.kivi"): the opponent's strongest-placed monster in one
// panel, a vertical carousel of the player's pets, and the pet on the focus line in the other panel. Letting
// go of the carousel snaps the nearest card onto the line and makes its pet the duel pet; "on_fight" replaces
// the scene with the duel.
class KivSingleOutSelectPet final : public KivScreen<KivSingleOutSelectPet>,
                                    public KivLiveInstance<KivSingleOutSelectPet>,
                                    public KivScrollViewEvent {
public:
    static constexpr float kCardSpacing = 146;
    static constexpr float kCardOffset = 68;
    static constexpr int kFocusTag = 0;
    // Children of an info panel.
    static constexpr int kNameTag = 1;
    static constexpr int kLevelTag = 2;
    static constexpr int kFigureTag = 3;
    static constexpr int kPowerTag = 4;
    static constexpr int kQualityTag = 5;
    static constexpr int kStarsTag = 6;
    static constexpr int kElementTag = 9;
    static constexpr int kFirstSkillTag = 10;
    static constexpr int kSkillIconCount = 5;
    static constexpr int kMonsterSkillIconCount = 3;
    // Children of a pet card: the face (tag 0) with its icon (0) and level (1).
    static constexpr int kCardFaceTag = 0;
    static constexpr int kCardIconTag = 0;
    static constexpr int kCardLevelTag = 1;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the choice, initialised for the duel being prepared; null when the layout cannot be
    // read. The caller pushes it.
    static ox::Scene* scene();
    // The screen alone, initialised; autoreleased.
    static KivSingleOutSelectPet* layer();

    void initialize();

    void onScollViewTouchEnd() override;

    // Plays the closing sound and pops the scene.
    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // The duel of the chosen pet against the character's team, in place of this scene; nothing without a pet.
    void onFight(ox::Ref* sender, unsigned int controlEvent);

    // The card standing nearest to the focus line (the first in roster order of equally near ones), -1 for
    // none.
    int nearestCard() const;
    // The slot each pet of the roster takes in the carousel (slot 0 at the bottom).
    static std::vector<int> cardSlots(const std::vector<Pet*>& pets, const Pet* strongest);
    const std::vector<ox::Node*>& getCards() const { return m_cards; }
    KivScrollView* getCarousel() const { return m_carousel; }
    unsigned getFightPet() const { return m_fightPet; }

private:
    void showOpponent();
    void buildCards();
    // Card `index` scrolls onto the line and its pet becomes the duel pet.
    void snapTo(int index);
    void setFightPet(Pet* pet);

    ox::Node* m_petInfo = nullptr;
    ox::Node* m_monsterInfo = nullptr;
    ox::Node* m_container = nullptr;
    ox::LabelTTF* m_npcName = nullptr;
    ox::Sprite* m_npcIcon = nullptr;
    ox::Sprite* m_heroIcon = nullptr;

    KivScrollView* m_carousel = nullptr;  // child of "container"
    std::vector<ox::Node*> m_cards;       // in roster order
    std::vector<Pet*> m_pets;             // roster order, with the cards
    unsigned m_fightPet = 0;
    kiv::RowLayout m_cardLayout{"battle_singleout_pet_item.kivi"};
};

class KivSingleOutSelectPetLoader final
    : public KivNodeLoader<KivSingleOutSelectPetLoader, KivSingleOutSelectPet> {};
