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

// How a spirit is come by ("special_spirit_guide.kivi"), a popup over the running scene: the lucky bag, then
// the gift shop for a special spirit or spirit evolution for any other. A row whose feature is still locked
// shows its locked look and its Go button gives the unlock tip.
class KivSpecialSpiritGuideLayer final : public KivScreen<KivSpecialSpiritGuideLayer> {
public:
    enum GuideKind {
        GuideKindNone = 0,
        GuideKindLuckyBag = 1,
        GuideKindGiftShop = 2,
        GuideKindSpiritEvolve = 3,
    };

    static constexpr int kGuideRows = 2;
    static constexpr int kTextTag = 0;
    static constexpr int kGiftShopTab = 3;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup for the pet, autoreleased; null when the layout cannot be read. The caller adds it.
    static KivSpecialSpiritGuideLayer* layer(unsigned petId);

    void initialize();
    void updateUi();

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // A row's Go button, by the row's kind: the lucky-bag scene, the shop on its gift tab (closing the popup)
    // or the spirit's evolution; the unlock tip while the feature is locked.
    void onGo(ox::Ref* sender, unsigned int controlEvent);

    unsigned getPetId() const { return m_petId; }
    GuideKind getKind(int row) const {
        return row >= 0 && row < kGuideRows ? m_rows[static_cast<size_t>(row)].kind : GuideKindNone;
    }

private:
    struct GuideRow : petguide::GuideRow {
        GuideKind kind = GuideKindNone;
    };

    ox::Sprite* m_icon = nullptr;
    ox::LabelTTF* m_name = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    std::array<ox::Node*, kGuideRows> m_guideNodes{};

    unsigned m_petId = 0;
    std::array<GuideRow, kGuideRows> m_rows{};
};

class KivSpecialSpiritGuideLayerLoader final
    : public KivNodeLoader<KivSpecialSpiritGuideLayerLoader, KivSpecialSpiritGuideLayer> {};
