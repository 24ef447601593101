#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

class BRoleInfo;
class KivTipsCtrl;

// Told after experience was bought, so the opener can refresh.
class KivRoleUpgradeLevelLayerEvent {
public:
    virtual ~KivRoleUpgradeLevelLayerEvent() = default;
    virtual void onKivRoleUpgradeLevelLayerEventUpgrade() = 0;
};

// Whose experience the level-up purchase sells.
enum UpgradeType {
    UPGRADE_TYPE_HERO = 0,
    UPGRADE_TYPE_PET = 1,
};

// The level-up purchase ("role_upgrade_level.kivi"): the experience the hero or one pet still lacks for its
// next level, for diamonds (the experience at "CoinExpRatio" coins a point, a thousand coins a diamond,
// rounded up). After a purchase it stays open on the next level's price, until level 60.
class KivRoleUpgradeLevelLayer final : public KivScreen<KivRoleUpgradeLevelLayer> {
public:
    static constexpr int kCoinsPerDiamond = 1000;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup for the hero, or for the pet of the water id; autoreleased, null when the layout cannot be
    // read. The listener is not owned and may be null. The caller adds it.
    static KivRoleUpgradeLevelLayer* layer(KivRoleUpgradeLevelLayerEvent* listener, UpgradeType type,
                                           unsigned waterId);

    void initialize();
    void updateUi();

    // Experience still needed within the current level.
    int getMissingExp() const;
    // The diamonds it costs.
    int getNeedDiamond() const;
    static int priceOfExp(int missingExp);

    // A pet may not reach the hero's level; short of diamonds the quick-buy popup offers the shortfall;
    // otherwise the diamonds go (reason 7) and the experience comes.
    void onOk(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    // The hero's role, or the pet's; null for a pet the player does not own.
    BRoleInfo* getRoleInfo() const;
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_level = nullptr;
    ox::LabelTTF* m_levelDetail = nullptr;
    ox::LabelTTF* m_expDetail = nullptr;
    ox::LabelTTF* m_diamond = nullptr;
    ox::Sprite* m_icon = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    KivRoleUpgradeLevelLayerEvent* m_listener = nullptr;
    UpgradeType m_type = UPGRADE_TYPE_HERO;
    unsigned m_waterId = 0;
};

class KivRoleUpgradeLevelLayerLoader final
    : public KivNodeLoader<KivRoleUpgradeLevelLayerLoader, KivRoleUpgradeLevelLayer> {};
