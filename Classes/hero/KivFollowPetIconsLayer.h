#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
}

// The ring of six feature buttons shown around the hero over the zoomed map ("follow_pet_icons.kivi"): lucky
// bag, duel, hang pet, prize missions, follow-pet chooser and present, each with a lock mark (child tagged 2)
// while its feature is closed and a hint mark (child tagged 1). The game scene keeps one, hidden, for its whole
// life; the follow pet (or a tap on the hero while no pet shows) opens it, its close button hides it.
class KivFollowPetIconsLayer final : public KivScreen<KivFollowPetIconsLayer> {
public:
    enum Entry { kLuckyBag, kSingleOut, kHangPet, kPrize, kExchange, kPresent, kEntryCount };
    static constexpr int kHintTag = 1;
    static constexpr int kLockTag = 2;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Autoreleased; null when the layout cannot be read. The caller adds it.
    static KivFollowPetIconsLayer* layer();

    void initialize();
    // Shows or hides the ring, zooming the current map to 1.5 or back to 1.
    void setLayerVisible(bool visible);
    void updateUi();
    void onEnter() override;

    void onLuckyBag(ox::Ref* sender, unsigned int controlEvent);
    void onHangPet(ox::Ref* sender, unsigned int controlEvent);
    void onSingleOut(ox::Ref* sender, unsigned int controlEvent);
    void onPrize(ox::Ref* sender, unsigned int controlEvent);
    void onExchange(ox::Ref* sender, unsigned int controlEvent);
    void onPresent(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    ox::Node* getHint(Entry entry) const { return m_hints[entry]; }
    ox::Node* getLock(Entry entry) const { return m_locks[entry]; }

private:
    ox::Node* m_rootNode = nullptr;
    std::array<ox::Node*, kEntryCount> m_entries{};
    std::array<ox::ControlButton*, kEntryCount> m_buttons{};
    std::array<ox::Node*, kEntryCount> m_hints{};
    std::array<ox::Node*, kEntryCount> m_locks{};
};

class KivFollowPetIconsLayerLoader final
    : public KivNodeLoader<KivFollowPetIconsLayerLoader, KivFollowPetIconsLayer> {};
