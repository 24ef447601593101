#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

class KivDescomposePetItemLayer;
class KivStarLevelCtrl;
class KivStrokeLabelTTF;
class Pet;

// Told when a row of the pet decomposition list was selected or deselected (the name is spelled so).
class KivDescomposePetItemlLayerEvent {
public:
    virtual ~KivDescomposePetItemlLayerEvent() = default;
    virtual void onPetItemSelect(KivDescomposePetItemLayer* item) = 0;
};

// One pet of the decomposition list ("descompose_pet_item.kivi"): icon, level, name, stars and quality, and
// the selection mark. A pet yields as many spirit stones as its level.
class KivDescomposePetItemLayer final : public KivScreen<KivDescomposePetItemLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The row of the pet, autoreleased; null when the layout cannot be read. Neither is owned.
    static KivDescomposePetItemLayer* layer(Pet* pet, KivDescomposePetItemlLayerEvent* listener);
    void initialize(Pet* pet, KivDescomposePetItemlLayerEvent* listener);
    void updateUi();

    // Toggles the selection; a spirit counts in or out of the spirits selected; the page hears of it.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);

    bool isSelect() const { return m_selected; }
    void setSelect(bool selected) { m_selected = selected; }
    int getStoneCount() const { return m_stones; }
    void updateStoneCount();
    int getWarerId() const;
    Pet* getPet() const { return m_pet; }
    bool isSpirit() const;

private:
    ox::Sprite* m_icon = nullptr;
    ox::Sprite* m_select = nullptr;
    KivStrokeLabelTTF* m_level = nullptr;
    ox::LabelTTF* m_name = nullptr;
    KivStarLevelCtrl* m_stars = nullptr;
    KivStrokeLabelTTF* m_quality = nullptr;

    Pet* m_pet = nullptr;  // PetManager's; the page rebuilds its rows whenever pets go
    KivDescomposePetItemlLayerEvent* m_listener = nullptr;
    bool m_selected = false;
    int m_stones = 0;
};

class KivDescomposePetItemLayerLoader final
    : public KivNodeLoader<KivDescomposePetItemLayerLoader, KivDescomposePetItemLayer> {};
