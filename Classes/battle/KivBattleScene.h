#pragma once

#include <array>

#include "battle/BattlePhase.h"
#include "battle/BattlePhaseDataCenter.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class FiniteTimeAction;
class LabelTTF;
class Scene;
}  // namespace ox

class FightingRole;
class KivBlurSprite;
class KivTipsCtrl;

// The battle screen ("battle.kivi") and the driver of one turn-based battle: the player's line-up (or one
// pet in a duel) against the monster team of a key (map id, map index). It builds both sides on the battle
// field (the child with tag 9, holding the position placeholders), then runs one phase of the battle machine
// at a time, every frame, until one side is wiped out; then it opens the result screen, or leaves at once for
// a team without results, and writes the battle state and result into the world layer. One live instance;
// the battle's data centre lives exactly as long as it.
class KivBattleScene final : public KivScreen<KivBattleScene>, public KivLiveInstance<KivBattleScene> {
public:
    static constexpr int kBattleFieldTag = 9;
    static constexpr int kSkillNameTextTag = 1;
    static constexpr int kPlayerPlaceholderTag = 10000;
    static constexpr int kMonsterPlaceholderTag = 20000;
    static constexpr int kBossPlayerPlaceholderTag = 30000;
    static constexpr int kBossMonsterPlaceholderTag = 40000;
    static constexpr int kDuelSlot = 4;
    static constexpr int kBackgroundZOrder = -10;
    static constexpr int kResultZOrder = 14;
    static constexpr int kSkillBarZOrder = 20;
    static constexpr int kQuitPanelZOrder = 100;
    static constexpr int kEscapeRate = 50;
    static constexpr float kTransitionSeconds = 0.6f;
    static constexpr const char* kAutoBattleLock = "AutoBattleButton";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The battle of the monster team (map id, map index), of the given type, wrapped in a 0.6 s progress-in-
    // out transition for the caller to push (replace, for a duel). The fourth argument has no effect. Null
    // when "battle.kivi" cannot be read.
    static ox::Scene* scene(unsigned mapId, int mapIndex, BattleType type, bool flag);
    // The shake of the screen and of a hit fighter: `repeats` times left, back, right, back, up, back,
    // down, back, 0.03 s each, by 10 points.
    static ox::FiniteTimeAction* createShakeAction(int repeats);
    // The battle's end as the world layer under it learns it, when there is one (a battle started outside a
    // game has none): battle state 5 with the result (BattleResultType).
    static void endInWorld(int result);

    // Loads "armature/SkillCommon.ExportJson" and makes the battle's data centre.
    KivBattleScene();
    // The time scale back to 1, the data centre and the phase deleted.
    ~KivBattleScene() override;

    // Starts the per-frame update, reads the monster team of the key (a key without a row gives an empty
    // team: nothing to fight, so the battle is won once the banner hides), places both sides, and picks the
    // background and music of a normal or a boss battle.
    void setMonsterInfo(unsigned mapId, int mapIndex);
    // Buttons, the auto mode (the player's setting; never in a boss battle), battle state 4, the banner phase
    // and the skill bar.
    void onInit();

    // --- the machine
    // Ends the current phase (the skill-name panels hide after a skill phase), makes the new one by the
    // factory and starts it; a skill phase shows the skill's name.
    void changeToPhase(int type);
    // The current phase's type, -1 when there is none.
    int getCurrenPhase() const;
    BattlePhase* getPhase() const { return m_phase; }
    bool isAuto() const;
    // Nothing while the battle is over or there is no phase; otherwise the phase's frame, and when it has
    // ended the game-over test and then the next phase.
    void update(float dt) override;
    // What happens when a phase of the type ends: the transition table.
    void onPhaseEnd(int type);
    // After each ended phase: when one side is wiped out the statistics are counted and the battle ends.
    void detectGameOver();
    // Lucky bag and prize-mission counters for every monster slot; for a duel the duel counters (its big-map
    // progress only for a won one).
    void doStatistics(bool monstersDead);
    void normalWin();
    void normalLose();
    void singleOutWin();
    void singleOutLose();

    // --- the screen
    // The toast through "tips_ctrl" (nothing without it).
    void showTips(const char* text, float delay = 0, const char* icon = nullptr);
    // The scheduler runs at `scale` for `duration` seconds of a delay on this layer, then at 1 again.
    void setTimeScale(float duration, float scale);
    void stopTimeScale();
    void restorePos();
    void doScreenShake();
    // The blurred background of a normal battle dark (10, 10, 10) or white again; nothing in a boss battle.
    void setBlackScreen(bool black);
    // True shows the attacker's side's panel with the selected skill's name; false hides both.
    void showSkillName(bool show);
    void showBattleCtrls(bool show);
    ox::Node* getAllAttackNode() const { return m_allAttackNode; }
    ox::Node* getBattleFieldNode() const { return m_battleField; }
    // Every occupied slot of the side holds a dead fighter (a side without fighters counts as dead).
    bool isAllMonstersDead() const;
    bool isAllPlayersDead() const;
    void clearRoleDamageState();
    // After a skill of the player's side: the marks cleared, then the hero gains blue 2 and yellow 3, a pet
    // blue 2.
    void skillEndOpration();
    // The toast "StealItemSuccess" with the item's name.
    void showGetItemTip(ox::Node* node, unsigned itemId);
    void updateBuffRound();

    // The background music stops when the battle leaves the screen.
    void onExit() override;

    // --- buttons
    void onStartAuto(ox::Ref* sender, unsigned int controlEvent);
    void onStopAuto(ox::Ref* sender, unsigned int controlEvent);
    void onQuiteBattle(ox::Ref* sender, unsigned int controlEvent);
    void onQuiteOk(ox::Ref* sender, unsigned int controlEvent);
    void onQuiteCancel(ox::Ref* sender, unsigned int controlEvent);

    // --- state, for the phases and tests
    unsigned getMapId() const { return m_mapId; }
    int getMapIndex() const { return m_mapIndex; }
    bool isIgnoreResult() const { return m_ignoreResult; }
    bool isBossBattle() const { return m_boss; }
    int getMonsterCount() const { return m_monsterCount; }
    FightingRole* getPlayer(int slot) const;
    FightingRole* getMonster(int slot) const;
    KivBlurSprite* getBlurBackground() const { return m_blurBackground; }
    BattlePhaseDataCenter* getDataCenter() const { return m_dataCenter; }

    KivBattleScene(const KivBattleScene&) = delete;
    KivBattleScene& operator=(const KivBattleScene&) = delete;

private:
    void placeMonsters(const unsigned (&monsters)[6]);
    void placePlayers();
    void place(FightingRole* fighter, bool player, int slot, int tag, int zOrder);
    void setupBackground();
    void refreshAutoButtons();
    void endBattle(const char* how);

    unsigned m_mapId = 0;
    int m_mapIndex = 0;
    bool m_ignoreResult = false;
    bool m_boss = false;
    std::array<FightingRole*, 6> m_players{};
    std::array<FightingRole*, 6> m_monsters{};
    int m_monsterCount = 0;
    BattlePhase* m_phase = nullptr;  // owned
    BattlePhaseDataCenter* m_dataCenter = nullptr;
    KivBlurSprite* m_blurBackground = nullptr;
    bool m_savedAutoMode = false;

    ox::Node* m_battleField = nullptr;
    ox::Node* m_bg = nullptr;
    ox::Node* m_bossBg = nullptr;
    ox::ControlButton* m_startAutoBtn = nullptr;
    ox::ControlButton* m_stopAutoBtn = nullptr;
    ox::LabelTTF* m_autoBattleText = nullptr;
    ox::Node* m_quitLayer = nullptr;
    ox::ControlButton* m_quitBtn = nullptr;
    ox::Node* m_allAttackNode = nullptr;
    ox::Node* m_buttons = nullptr;
    ox::Node* m_autoLockFlag = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::Node* m_skillNameLeft = nullptr;
    ox::Node* m_skillNameRight = nullptr;
    ox::LabelTTF* m_quitText = nullptr;
};

class KivBattleSceneLoader final : public KivNodeLoader<KivBattleSceneLoader, KivBattleScene> {};
