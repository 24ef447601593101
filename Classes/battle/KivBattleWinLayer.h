#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Layer;
class Sprite;
class Touch;
}  // namespace ox

class KivEquipmentCtrl;
class KivPlayerCtrl;
class KivPowerCtrl;
struct LevelBattleResultInfo;

// The result screen of a won monster or town-character battle ("battle_win.kivi"), over the battle at z-order
// 14. Its initialisation records the win in the world layer, pays the team's coins, chance awards and the
// experience of the hero and the line-up's pets, shows them on counting labels and role cards, grades the
// battle, hands the level battle result to the current level run and raises the game events of a won
// battle. Ok leaves the battle and every scene above the game scene. Nothing below it takes a tap.
class KivBattleWinLayer final : public KivScreen<KivBattleWinLayer>, public KivLiveInstance<KivBattleWinLayer> {
public:
    static constexpr int kCardCount = 4;
    static constexpr float kCoinCountDelay = 0.38f;
    static constexpr float kExpCountDelay = 0.58f;
    static constexpr float kCountSeconds = 1;
    static constexpr const char* kWinSound = "sound/sys_battlewin.mp3";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The screen of the monster team (map id, map index), initialised; autoreleased, null when the layout
    // cannot be read. The battle adds it.
    static KivBattleWinLayer* layer(unsigned mapId, int mapIndex);

    // Pays and shows the results, in the fixed order of the screen (see the source).
    void initialize();
    // 3 with no player death, 2 with one, 1 otherwise.
    int getBattleStar() const;

    // The grade image for the player side's deaths and the battle round.
    static const char* judgementImage(int deaths, int rounds);
    // The award layer's anchor x for 0, 1 or 2 awards won.
    static float awardAnchorX(int awards);
    // A pet's share of the base experience: base x (ratio + 100) / 100 in floats, truncated.
    static int petExp(int base, int ratio);

    // Pops the scene stack back to its first level, once.
    void onOk(ox::Ref* sender, unsigned int controlEvent);
    // The background music stops and the victory sound plays.
    void onEnter() override;
    // Every touch that the screen's own buttons leave stops here.
    bool onTouchBegan(ox::Touch* touch) override;

    // --- state, for tests
    unsigned getMapId() const { return m_mapId; }
    int getMapIndex() const { return m_mapIndex; }
    const LevelBattleResultInfo& getResult() const;
    int getBaseExp() const { return m_baseExp; }
    int getCoin() const { return m_coin; }
    KivPlayerCtrl* getCard(int i) const { return i >= 0 && i < kCardCount ? m_cards[i] : nullptr; }
    ox::Sprite* getJudgement() const { return m_judgement; }
    ox::Layer* getAwardLayer() const { return m_awardLayer; }

    KivBattleWinLayer();
    ~KivBattleWinLayer() override;

private:
    void fillCards();
    void fillAwards(const std::vector<unsigned>& items, const std::vector<int>& counts);
    void fillResult(unsigned levelId, const std::vector<unsigned>& items);
    void setJudgement(int deaths, int rounds);
    void addHeroAnimation();

    unsigned m_mapId = 0;
    int m_mapIndex = 0;
    int m_baseExp = 0;
    int m_coin = 0;
    bool m_left = false;
    LevelBattleResultInfo* m_result;  // owned

    ox::Layer* m_awardLayer = nullptr;
    std::array<KivEquipmentCtrl*, 2> m_awards{};
    ox::LabelTTF* m_expLabel = nullptr;
    ox::LabelTTF* m_coinLabel = nullptr;
    std::array<KivPlayerCtrl*, kCardCount> m_cards{};
    KivPowerCtrl* m_powerCtrl = nullptr;
    ox::Sprite* m_judgement = nullptr;
    ox::Node* m_hero = nullptr;
};

class KivBattleWinLayerLoader final : public KivNodeLoader<KivBattleWinLayerLoader, KivBattleWinLayer> {};
