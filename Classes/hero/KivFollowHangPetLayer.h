#pragma once

#include <vector>

#include "hero/FollowHangPetItemEvent.h"
#include "kiv/KivScreen.h"

namespace ox {
class ScrollView;
}

// The hang-pet list opened from the follow-pet ring ("follow_hang_pet.kivi"): every big map, in the big-map
// table's order, with its four hang-pet spots. Choosing a map closes the list and the ring; closing the list
// ends the ring's hang-pet hint.
class KivFollowHangPetLayer final : public KivScreen<KivFollowHangPetLayer>, public FollowHangPetItemEvent {
public:
    static constexpr float kRowHeight = 125;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Autoreleased; null when the layout cannot be read. The caller adds it.
    static KivFollowHangPetLayer* layer();

    void initialize();
    void onExit() override;

    void onFollowHangPetItemSelected() override;
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    const std::vector<int>& getLevelIds() const { return m_levelIds; }

private:
    ox::ScrollView* m_scrollView = nullptr;
    std::vector<int> m_levelIds;
};

class KivFollowHangPetLayerLoader final : public KivNodeLoader<KivFollowHangPetLayerLoader, KivFollowHangPetLayer> {};
