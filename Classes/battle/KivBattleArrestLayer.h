#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace ox

class FightingMonster;
class KivTipsCtrl;
class Skill;

// The catch popup ("battle_skill_arrest.kivi") that the catch skill opens over the battle: one of three baits,
// the catch rate it gives against the pet's difficulty, a ring that fills after each refresh, and the throw,
// the forced catch for diamonds, or giving up. A caught pet joins the player's pets at once; after the
// outcome the popup hides (which ends the skill's catch step) and goes 4 s later while the target's
// animation and the toast follow.
class KivBattleArrestLayer final : public KivScreen<KivBattleArrestLayer>,
                                   public KivLiveInstance<KivBattleArrestLayer> {
public:
    static constexpr unsigned kBaits[3] = {40101, 40102, 40103};
    static constexpr int kBaitCount = 3;
    static constexpr float kRingSeconds = 0.4f;
    static constexpr float kRemoveSeconds = 4;
    static constexpr unsigned kTutorialStoryId = 4010402;
    static constexpr int kTutorialId = 20;
    static constexpr const char* kRingImage = "program/ui_main_zd_zban_a.png";
    static constexpr const char* kArmature = "ef_battle_zhuabu";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup for the running catch skill; autoreleased, null when the layout cannot be read.
    static KivBattleArrestLayer* layer(Skill* skill);

    void setSkill(Skill* skill) { m_skill = skill; }
    // The ring, the bait chosen (the highest held), the first refresh, the per-frame ring.
    void onEnter() override;
    void update(float dt) override;
    bool onTouchBegan(ox::Touch* touch) override;
    // Recomputes and shows the bait, the rate, the price and the ring.
    void updateUI();

    // bonus of the attacker + the bait's value + the skill's value - the pet's difficulty, kept in 1 to 100.
    static int catchRate(int attackerBonus, int baitValue, int skillValue, int difficulty);
    // The ring's percentage `time` seconds after a refresh.
    static float ringPercent(int rate, float time);

    void arrestSuccess();
    void arrestFail();
    void arrestSuccessEnd();
    void arrestFailEnd();
    void cancelSkill();

    void onChange(ox::Ref* sender, unsigned int controlEvent);
    void onArrest(ox::Ref* sender, unsigned int controlEvent);
    void onForceArrest(ox::Ref* sender, unsigned int controlEvent);
    void onCancel(ox::Ref* sender, unsigned int controlEvent);

    int getSelectedBait() const { return m_bait; }
    int getRate() const { return m_rate; }
    int getPrice() const { return m_price; }
    ox::ProgressTimer* getRing() const { return m_ring; }
    ox::LabelTTF* getCountLabel() const { return m_itemCount; }
    ox::ControlButton* getArrestButton() const { return m_arrestBtn; }
    FightingMonster* getTarget() const;

private:
    unsigned petId() const;
    // Wakes the target, hides its HP bar and takes the catch effect off.
    void settleTarget();
    // Hidden at once (the catch step ends), removed after 4 s.
    void closeLater();
    void decided(const char* how);

    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::LabelTTF* m_rateLabel = nullptr;
    ox::LabelTTF* m_itemCount = nullptr;
    ox::LabelTTF* m_itemName = nullptr;
    ox::Sprite* m_itemIcon = nullptr;
    ox::LabelTTF* m_priceLabel = nullptr;
    ox::Node* m_expLayer = nullptr;
    ox::ControlButton* m_arrestBtn = nullptr;

    Skill* m_skill = nullptr;  // not owned
    int m_bait = 0;
    int m_rate = 1;
    int m_price = 0;
    float m_time = 0;
    bool m_decided = false;
    ox::ProgressTimer* m_ring = nullptr;  // the scene graph's
};

class KivBattleArrestLayerLoader final : public KivNodeLoader<KivBattleArrestLayerLoader, KivBattleArrestLayer> {};
