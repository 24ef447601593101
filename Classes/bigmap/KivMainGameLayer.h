#pragma once

#include <array>
#include <string>
#include <vector>

#include "HappinessEvent.h"
#include "kiv/KivScreen.h"
#include "save/Savable.h"

namespace ox {
class ControlButton;
class SkeletonAnimation;
class Sprite;
}  // namespace ox
class KivHappinessLayer;
class KivTipsCtrl;

// One entry of a skeleton's idle queue.
struct AnimationItemGuide {
    char name[128] = {};
    bool loop = false;
};

// The home hub room ("bmain.kivi"), where the player comes back between expeditions: a wide room scrolled
// sideways in four parallax tiers, its props and characters animated, each prop a button to a feature (the
// desk's level selection, branch lines, spirit evolution, pets, the overview, decomposition, guidance, the
// lucky bag, the free diamonds and notices, the attic map) and a world panel of eight big-map entries; the
// three companions open their affection screen.
//
// Not a scene: the game scene adds it over the map 0.3 s after the loading curtain, and it removes itself
// when the player leaves for a map. At most one lives (getInstance). While it lives it saves "GameTime".
class KivMainGameLayer final : public KivScreen<KivMainGameLayer>,
                               public KivLiveInstance<KivMainGameLayer>,
                               public Savable,
                               public HappinessEvent {
public:
    static constexpr int kWorldEntryCount = 8;
    // Entries from this index on stay disabled: only the first four big maps are entered from the hub.
    static constexpr int kFirstClosedEntry = 4;
    enum WorldEntryTag { kEntryButtonTag = 0, kEntryOpenTag = 1, kEntryLockedTag = 2 };
    static constexpr int kSkeletonSlots = 9;
    static constexpr float kOpeningVelocity = 79;
    static constexpr float kMaxVelocity = 100;
    static constexpr float kGlideStep = 4;
    static constexpr float kGlideInterval = 0.01f;
    static constexpr float kAnimationCheckInterval = 0.1f;
    // Initial x of the tiers, farthest first.
    static constexpr float kBgX = -561.6f;
    static constexpr float kHeroX = -648;
    static constexpr float kSecondX = -777.6f;
    static constexpr float kFrontX = -865;
    // The tiers' share of the front's move.
    static constexpr float kBgShare = 0.65f;
    static constexpr float kHeroShare = 0.75f;
    static constexpr float kSecondShare = 0.9f;
    // Companions (their role ids).
    static constexpr int kSiYao = 103;
    static constexpr int kCiZao = 102;
    static constexpr int kChangLi = 104;
    static constexpr unsigned kTutorialStoryId = 4010401;
    static constexpr int kTutorialId = 30;
    static constexpr unsigned kAtticMapId = 20000;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The hub, initialised, not yet added; null when the layout cannot be read.
    static KivMainGameLayer* layer();

    KivMainGameLayer();
    ~KivMainGameLayer() override;

    void initialize();
    // World entries, masks and companion markers.
    void updateUi();
    void onIntimacy(int roleId);
    void happinessEventOk() override { updateUi(); }
    // "GameTime": the local wall-clock time; doLoad reads nothing.
    void doSave(SaveFile* file) override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(ox::Touch* touch) override;
    void onTouchMoved(ox::Touch* touch) override;
    void onTouchEnded(ox::Touch* touch) override;

    // Moves the room by dx (the front tier clamped to its ends; the others follow it).
    void moveBG(float dx);
    float getVelocity() const { return m_velocity; }
    void setVelocity(float velocity) { m_velocity = velocity; }
    // One step of the glide after a release.
    void glide(float dt);
    ox::Node* getFrontNode() const { return m_nodeFront; }
    ox::Node* getBgNode() const { return m_nodeBg; }
    ox::SkeletonAnimation* getSkeleton(int slot) const { return m_skeletons[slot]; }

    void onFocused(ox::Ref* sender, unsigned int controlEvent);
    void onFeeder(ox::Ref* sender, unsigned int controlEvent);
    void onBringupMonster(ox::Ref* sender, unsigned int controlEvent);
    void onUpgrade(ox::Ref* sender, unsigned int controlEvent);
    void onExplore(ox::Ref* sender, unsigned int controlEvent);
    void onDescompose(ox::Ref* sender, unsigned int controlEvent);
    void onDirect(ox::Ref* sender, unsigned int controlEvent);
    void onLuckyBag(ox::Ref* sender, unsigned int controlEvent);
    void onExchangeAndNotice(ox::Ref* sender, unsigned int controlEvent);
    void onAttic(ox::Ref* sender, unsigned int controlEvent);
    void onSearch(ox::Ref* sender, unsigned int controlEvent);
    void onWorld(ox::Ref* sender, unsigned int controlEvent);
    void onSiYao(ox::Ref* sender, unsigned int controlEvent);
    void onCiZao(ox::Ref* sender, unsigned int controlEvent);
    void onLuLi(ox::Ref* sender, unsigned int controlEvent);
    void onChallenge(ox::Ref* sender, unsigned int controlEvent);

    KivMainGameLayer(const KivMainGameLayer&) = delete;
    KivMainGameLayer& operator=(const KivMainGameLayer&) = delete;

private:
    struct WorldEntry {
        ox::Node* node = nullptr;
        ox::Node* button = nullptr;
        ox::Node* open = nullptr;
        ox::Node* locked = nullptr;
    };

    void loadSkeleton(int slot);
    void playIdleQueue(ox::SkeletonAnimation* skeleton);
    void checkAnimations(float dt);
    void startGlide();
    // The armature a prop node holds as its tag-0 child.
    static void playPropAnimation(ox::Node* prop, const char* movement);
    // A locked feature shows its unlock toast; true when it is locked.
    bool refuseLocked(const char* lock);
    void toast(const std::string& text);
    void enableMissionButtons(bool enabled);
    void onLevelSceneDelay(float dt);
    void onUpgradeDelay(float dt);
    void onLuckyBagDelay(float dt);
    void onAtticDelay(float dt);
    void onIntimacyDelay(float dt);

    // Layout members.
    ox::Node* m_nodeBg = nullptr;
    ox::Node* m_nodeHero = nullptr;
    ox::Node* m_nodeSecond = nullptr;
    ox::Node* m_nodeFront = nullptr;
    ox::Node* m_nodeWorld = nullptr;
    ox::ControlButton* m_btnWorld = nullptr;
    std::array<ox::Node*, kWorldEntryCount> m_worldNodes{};
    ox::ControlButton* m_btnChallenge = nullptr;
    ox::ControlButton* m_btnFocused = nullptr;
    ox::ControlButton* m_btnFeeder = nullptr;
    ox::ControlButton* m_btnBringupMonster = nullptr;
    ox::ControlButton* m_btnUpgrade = nullptr;
    ox::ControlButton* m_btnExplore = nullptr;
    ox::ControlButton* m_btnLuckyBag = nullptr;
    ox::ControlButton* m_exchangeNoticeBtn = nullptr;
    ox::Sprite* m_worldMask = nullptr;
    ox::Sprite* m_feederMask = nullptr;
    ox::Sprite* m_exploreMask = nullptr;
    ox::Sprite* m_spiritMask = nullptr;
    ox::Sprite* m_bringupMonsterMask = nullptr;
    ox::Sprite* m_descomposeMask = nullptr;
    ox::Sprite* m_directMask = nullptr;
    ox::Sprite* m_luckybagMask = nullptr;
    ox::Node* m_cizaoChair = nullptr;
    ox::Node* m_yellowChair = nullptr;
    ox::Node* m_nodeCizao = nullptr;
    ox::Node* m_nodeCandle = nullptr;
    ox::Node* m_nodeCandleDesk = nullptr;
    ox::Node* m_nodeCandleBg = nullptr;
    ox::Node* m_nodeYellow = nullptr;
    ox::Node* m_nodeBlack = nullptr;
    ox::Sprite* m_siyaoSprite = nullptr;
    ox::Node* m_nodeCurtain0 = nullptr;
    ox::Node* m_nodeCurtain1 = nullptr;
    ox::Node* m_nodeCurtainDoor = nullptr;
    ox::Node* m_nodeDesk = nullptr;
    ox::Node* m_descomposeDeskNode = nullptr;
    ox::Node* m_nodeCupboard = nullptr;
    ox::Node* m_upgradeNode = nullptr;
    ox::Node* m_luckyBagTipsNode = nullptr;
    // Per companion siyao, cizao, changli.
    std::array<ox::Node*, 3> m_btnNodes{};
    std::array<ox::Node*, 3> m_finishNodes{};
    std::array<ox::ControlButton*, 9> m_missionButtons{};  // companion c, mission m at 3c + m - 1
    KivTipsCtrl* m_tipsCtrl = nullptr;

    std::array<WorldEntry, kWorldEntryCount> m_worldEntries{};
    ox::Vec2 m_lastTouchPoint;
    float m_previousTouchX = 0;
    float m_velocity = 0;
    bool m_levelScenePushed = false;
    KivHappinessLayer* m_happinessLayer = nullptr;  // child
    std::array<ox::SkeletonAnimation*, kSkeletonSlots> m_skeletons{};
    bool m_bagCanOpenPlayed = false;
    bool m_bagHasMissionPlayed = false;
    int m_pendingWorldEntry = -1;
};

class KivMainGameLayerLoader final : public KivNodeLoader<KivMainGameLayerLoader, KivMainGameLayer> {};
