#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class NodeReader;
}  // namespace ox

class KivMiniLevelInfoLayer;
class KivSmallMap;

// The HUD over the map ("game_ui.kivi"): the fold-out function menu with the feature buttons (each opening its
// screen once its lock is open), the hint flags of those features, the mail and gift indicators, the currency
// counters and the small map with its toggle. The game scene makes one at its load and keeps it for its life;
// the world layer and the hero ask it every frame.
//
// It reads its layout with a reader of its own and keeps it for the timeline "show_function_layer", which runs
// when the menu opens. The debug panel's button ("gm_layer") shows only in builds with the debug screens.
class KivGameUiLayer final : public KivScreen<KivGameUiLayer>, public KivLiveInstance<KivGameUiLayer> {
public:
    static constexpr const char* kOpenSound = "sound/sys_open.mp3";
    static constexpr const char* kCloseSound = "sound/sys_close.mp3";
    static constexpr const char* kSlideSound = "sound/sys_huachu.mp3";
    static constexpr const char* kShowFunctionTimeline = "show_function_layer";
    static constexpr float kGiftJumpSeconds = 0.6f;
    static constexpr float kGiftJumpHeight = 150;
    static constexpr int kShopZOrder = 10;
    static constexpr int kMapScreenZOrder = 5;
    static constexpr int kDebugZOrder = 100;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The HUD from its layout, autoreleased; null when the layout cannot be read.
    static KivGameUiLayer* layer();
    ~KivGameUiLayer() override;

    // The first entry: the menu folded, touches on, the per-frame update and the level-info overlay.
    void onEnter() override;
    // The hint flags, the mail and gift indicators, the map's name and the function button.
    void update(float dt) override;
    // A touch that begins anywhere on the HUD (not on one of its buttons) folds the menu.
    void onTouchesBegan(const std::vector<ox::Touch*>& touches) override;

    // --- the function menu
    void hideFunctionUi();
    void showFunctionUi();
    bool isUiOpened() const;

    // --- the small map, through its layer "small_map_layer"
    void setSmallMapLayerVisible(bool visible);
    bool isSmallMapLayerVisible() const;
    bool getSmallMapVisible() const;
    void resetSmallMap();
    void updateMapPosition(const ox::Vec2& heroPosition);
    void updateByStory();
    ox::Vec2 getHintPosition() const;
    bool isShowHint() const;
    KivSmallMap* getSmallMap() const { return m_smallMap; }

    ox::NodeReader* getLayoutReader() const { return m_reader.get(); }
    ox::Node* getFunctionLayer() const { return m_functionLayer; }
    ox::Node* getGmLayer() const { return m_gmLayer; }
    // The in-level HUD made on the first entry; null before it, or when its layout cannot be read.
    KivMiniLevelInfoLayer* getMiniLevelInfoLayer() const { return m_miniLevelInfo; }

    void onFunction(ox::Ref* sender, unsigned int controlEvent);
    void onRole(ox::Ref* sender, unsigned int controlEvent);
    void onJingjin(ox::Ref* sender, unsigned int controlEvent);
    void onMonster(ox::Ref* sender, unsigned int controlEvent);
    void onTeam(ox::Ref* sender, unsigned int controlEvent);
    void onDirect(ox::Ref* sender, unsigned int controlEvent);
    void onSetting(ox::Ref* sender, unsigned int controlEvent);
    void onSave(ox::Ref* sender, unsigned int controlEvent);
    void onMail(ox::Ref* sender, unsigned int controlEvent);
    void onIapShop(ox::Ref* sender, unsigned int controlEvent);
    void onPopupGiftPackage(ox::Ref* sender, unsigned int controlEvent);
    void onBenefitGiftPackage(ox::Ref* sender, unsigned int controlEvent);
    void onXianDing(ox::Ref* sender, unsigned int controlEvent);
    void onGm(ox::Ref* sender, unsigned int controlEvent);
    void onPackage(ox::Ref* sender, unsigned int controlEvent);
    void onMapSelect(ox::Ref* sender, unsigned int controlEvent);
    void onSmallMapVisible(ox::Ref* sender, unsigned int controlEvent);
    // Bound and empty.
    void onVideoAd(ox::Ref* sender, unsigned int controlEvent);
    void onHeroSizeZoomIn(ox::Ref* sender, unsigned int controlEvent);
    void onHeroSizeZoomOut(ox::Ref* sender, unsigned int controlEvent);
    void onChangeRole(ox::Ref* sender, unsigned int controlEvent);
    void onPlayAnimation(ox::Ref* sender, unsigned int controlEvent);
    void onReplayAnimation(ox::Ref* sender, unsigned int controlEvent);

private:
    void updateHintFlags();
    void updateMailHints();
    void updateGiftPackage();
    void showLockPairs();

    ox::Node* m_functionBtn = nullptr;
    ox::Node* m_popupGiftPackageBtn = nullptr;
    ox::Node* m_activityGiftPackageContainer = nullptr;
    ox::Node* m_videoAdBtn = nullptr;
    ox::Node* m_allHintFlag = nullptr;
    ox::Node* m_roleHintFlag = nullptr;
    ox::Node* m_jingjinHintFlag = nullptr;
    ox::Node* m_packageHintFlag = nullptr;
    ox::Node* m_monsterHintFlag = nullptr;
    ox::Node* m_teamHintFlag = nullptr;
    ox::Node* m_saveHintFlag = nullptr;
    ox::Node* m_benefitHint = nullptr;
    ox::Node* m_benefitMask = nullptr;
    ox::Node* m_functionLayer = nullptr;
    ox::Node* m_layerMonster = nullptr;
    ox::Node* m_layerGrayMonster = nullptr;
    ox::Node* m_layerTeam = nullptr;
    ox::Node* m_layerGrayTeam = nullptr;
    ox::Node* m_layerJingjin = nullptr;
    ox::Node* m_layerGrayJingjin = nullptr;
    ox::Node* m_layerDirect = nullptr;
    ox::Node* m_layerGrayDirect = nullptr;
    ox::Node* m_sizeRatio = nullptr;
    ox::Node* m_smallMapLayer = nullptr;
    ox::Node* m_searchIcon = nullptr;
    ox::Node* m_gmLayer = nullptr;
    ox::Node* m_functionSpriteOpen = nullptr;
    ox::Node* m_functionSpriteClose = nullptr;
    ox::Node* m_fortuneCtrl = nullptr;
    ox::Node* m_mailHintLayer = nullptr;
    ox::LabelTTF* m_unreadMailCount = nullptr;
    ox::Node* m_mailHintLayer2 = nullptr;
    ox::LabelTTF* m_unreadMailCount2 = nullptr;
    ox::Node* m_hideState = nullptr;
    ox::Node* m_showState = nullptr;
    KivSmallMap* m_smallMap = nullptr;
    ox::LabelTTF* m_mapName = nullptr;
    ox::Node* m_xingdingGiftLayer = nullptr;
    ox::LabelTTF* m_giftCountDown = nullptr;
    ox::Node* m_xianShiEffect = nullptr;

    ox::RefPtr<ox::NodeReader> m_reader;
    KivMiniLevelInfoLayer* m_miniLevelInfo = nullptr;
    bool m_entered = false;
    // Where the gift layer stands in the layout: its fly-in jumps back there.
    ox::Vec2 m_giftHome;
    bool m_giftHomeKnown = false;
};

class KivGameUiLayerLoader final : public KivNodeLoader<KivGameUiLayerLoader, KivGameUiLayer> {};
