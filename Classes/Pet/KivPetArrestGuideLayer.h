#pragma once

#include <array>
#include <vector>

#include "Pet/PetGuideRows.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

class KivTipsCtrl;

// A place where a pet can be caught: the level, the map to travel to and the level of the monster there.
struct ArrestInfo {
    unsigned levelId = 0;
    unsigned mapId = 0;
    unsigned monsterLevel = 0;
};

// The catch guide of one pet ("pet_arrest_guide.kivi"), a popup over the running scene: the lucky bag in its
// first row, then up to three places where a monster yielding the pet is met (one common story level, one
// challenge level in its common mode, one town or big map), lowest monster level first. Go travels to an
// open place; a locked place only says so.
class KivPetArrestGuideLayer final : public KivScreen<KivPetArrestGuideLayer> {
public:
    static constexpr int kGuideRows = 4;  // the lucky bag and three places
    static constexpr int kTextTag = 0;
    static constexpr int kLevelTag = 1;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup for the pet, autoreleased; null when the layout cannot be read. The caller adds it.
    static KivPetArrestGuideLayer* layer(unsigned petId);

    void initialize();
    void updateUi();

    // Every encounter holding a monster that yields the pet: {level, map, monster level}, the monsters in
    // table order and for each the encounters in table order, each level once.
    static std::vector<ArrestInfo> getArrestInfosTemp(unsigned petId);
    // Of the candidates, the first on a common story level, the first on a challenge level of the common
    // mode and the first on a town or big map, in that order; a kind without a candidate adds nothing.
    static std::vector<ArrestInfo> getArrestInfos(const std::vector<ArrestInfo>& candidates);
    // Lowest monster level first; equal levels keep their order.
    static void sortArrestInfos(std::vector<ArrestInfo>& infos);
    // The place may be travelled to now, as its kind of level decides; other kinds are locked.
    static bool isArrestInfoUnlock(const ArrestInfo& info);

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // A place row's Go button: a locked place shows "MapIsLock"; an open one closes the pet screens and
    // travels to the place's map.
    void onGo(ox::Ref* sender, unsigned int controlEvent);
    // The lucky bag row: its scene once "LuckyBagButton" is unlocked, else the unlock tip.
    void onFuDai(ox::Ref* sender, unsigned int controlEvent);

    unsigned getPetId() const { return m_petId; }
    const std::vector<ArrestInfo>& getPlaces() const { return m_places; }

private:
    struct GuideRow : petguide::GuideRow {
        unsigned mapId = 0;
    };

    ox::LabelTTF* m_name = nullptr;
    ox::Sprite* m_icon = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    std::array<ox::Node*, kGuideRows> m_guideNodes{};

    unsigned m_petId = 0;
    std::array<GuideRow, kGuideRows> m_rows{};
    std::vector<ArrestInfo> m_places;
};

class KivPetArrestGuideLayerLoader final : public KivNodeLoader<KivPetArrestGuideLayerLoader, KivPetArrestGuideLayer> {
};
