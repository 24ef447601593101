#pragma once

#include <array>
#include <vector>

#include "hero/FollowHangPetItemEvent.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

// One big map of the hang-pet list ("follow_hang_pet_item.kivi"): its title, its four hang-pet spots each with
// its reward and whether it is free, counting down or done (refreshed every 0.5 s), and the way there; a
// locked map shows a grey title, the lock and no spots.
class KivFollowHangPetItemLayer final : public KivScreen<KivFollowHangPetItemLayer> {
public:
    static constexpr int kSpotCount = 4;
    static constexpr float kRefreshSeconds = 0.5f;
    // Children of a spot node by tag, and of its state group.
    enum SpotTag { kIconTag = 0, kStateTag = 1 };
    enum StateTag { kCountdownTag = 0, kFinishedTag = 1, kFreeTag = 2 };
    static constexpr float kBlinkSeconds = 1;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The row of the big-map level, autoreleased; null when the layout cannot be read. The listener is not
    // owned.
    static KivFollowHangPetItemLayer* layer(int levelId, FollowHangPetItemEvent* listener);

    void initialize();
    void updateUi();
    // To the first map of the big map; then the listener hears of it.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);

    int getLevelId() const { return m_levelId; }
    const std::vector<unsigned>& getNpcIds() const { return m_npcIds; }

private:
    struct Spot {
        ox::Node* icon = nullptr;
        ox::Node* state = nullptr;
        ox::Node* countdown = nullptr;
        ox::Node* finished = nullptr;
        ox::Node* free = nullptr;
    };
    void refresh(float dt);

    ox::LabelTTF* m_title = nullptr;
    ox::LabelTTF* m_titleGray = nullptr;
    ox::Node* m_goNode = nullptr;
    ox::ControlButton* m_btnSelect = nullptr;
    std::array<ox::Node*, kSpotCount> m_spotNodes{};
    ox::Node* m_lockNode = nullptr;

    int m_levelId = 0;
    FollowHangPetItemEvent* m_listener = nullptr;
    std::array<Spot, kSpotCount> m_spots{};
    std::vector<unsigned> m_npcIds;
};

class KivFollowHangPetItemLayerLoader final
    : public KivNodeLoader<KivFollowHangPetItemLayerLoader, KivFollowHangPetItemLayer> {};
