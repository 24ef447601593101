#pragma once

#include "BItemBoxEvent.h"
#include "PetReformDb.h"
#include "hero/KivItemGuideLayer.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

class KivStarLevelCtrl;
class KivTipsCtrl;
class Pet;

// Told by the reform popup after every reform and when it closes.
class KivPetReformLayerEvent {
public:
    virtual ~KivPetReformLayerEvent() = default;
    virtual void onPetReformLayerReform() {}
    virtual void onPetReformLayerBack() {}
};

// The popup that re-rolls one pet's quality and raises its star level by one, up to 4 ("pet_reform.kivi"):
// today's and the reachable quality, skill slots and power, and the tickets (item 30002) and coins the
// "pet_reform" row of the target star asks. A pet whose quality is the star-4 maximum sees only its highest
// view. It follows the bag while open, so tickets gained meanwhile show at once.
class KivPetReformLayer final : public KivScreen<KivPetReformLayer>,
                                public KivItemGuideLayerEvent,
                                public BItemBoxEvent,
                                public KivLackCoinLayerEvent {
public:
    static constexpr unsigned kTicketItem = 30002;
    static constexpr int kTopStarLevel = 4;
    static constexpr int kPopupZOrder = 10;
    static constexpr const char* kCoinSound = "sound/sys_jinbiluodi.mp3";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup over the pet of the water id; autoreleased, null when the layout cannot be read. The listener
    // is not owned and may be null. The caller adds it.
    static KivPetReformLayer* layer(KivPetReformLayerEvent* listener, unsigned waterId);

    KivPetReformLayer();
    ~KivPetReformLayer() override;

    void initialize();
    void updateUi();

    // The row a reform leads into: star level s + 1, or 4 from star 4 on; false when the table has none.
    bool getCurReformDbInfo(PetReformDbInfo& row) const;
    // The quality a reform from `starLevel` and `quality` into `target` gives, drawing the game's generator:
    // below star 4 any tenth of the target's range; at star 4 a tenth above today's and below the maximum,
    // or the maximum itself once today's plus a tenth reaches its whole part or no tenth is left between.
    static float rollQuality(int starLevel, float quality, const PetReformDbInfo& target);

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // Short of tickets: the item guide for them; short of coins: the coin-shortage popup; else the reform.
    void onPetReform(ox::Ref* sender, unsigned int controlEvent);
    // Spends the tickets and coins, re-rolls the quality, raises the star, tells the listener and the prize
    // missions and asks for a save.
    void doReform();

    void onItemBoxItemChanged() override { updateUi(); }
    void onKivLackCoinLayerUse(KivLackCoinLayer* layer) override;

    Pet* getPet() const { return m_pet; }

private:
    ox::LabelTTF* m_petLevel = nullptr;
    ox::LabelTTF* m_petName = nullptr;
    ox::Node* m_layerNormal = nullptr;
    ox::Sprite* m_petIcon1 = nullptr;
    ox::Sprite* m_petIcon2 = nullptr;
    KivStarLevelCtrl* m_starLevel1 = nullptr;
    KivStarLevelCtrl* m_starLevel2 = nullptr;
    ox::LabelTTF* m_qualityUpgrade = nullptr;
    ox::LabelTTF* m_skillColumnUpgrade = nullptr;
    ox::LabelTTF* m_reformTicketCount = nullptr;
    ox::LabelTTF* m_reformTicketHasCount = nullptr;
    ox::Sprite* m_reformTicketIcon = nullptr;
    ox::Sprite* m_reformTicketSmallIcon = nullptr;
    ox::LabelTTF* m_daohengUpgrade = nullptr;
    ox::LabelTTF* m_reformCoinCost = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::Node* m_layerHighest = nullptr;
    ox::Sprite* m_petIcon = nullptr;
    KivStarLevelCtrl* m_starLevel = nullptr;
    ox::LabelTTF* m_highestQuality = nullptr;
    ox::LabelTTF* m_skillColumnMax = nullptr;

    KivPetReformLayerEvent* m_listener = nullptr;  // not owned
    Pet* m_pet = nullptr;                          // owned by PetManager
    unsigned m_waterId = 0;
    bool m_listening = false;
};

class KivPetReformLayerLoader final : public KivNodeLoader<KivPetReformLayerLoader, KivPetReformLayer> {};
