/*
 * Runs the HUD over the map: a fold-out menu, hint marks, a small map and a timed gift offer. Much
 * of its state is the visibility of its own nodes, so handlers and the per-frame update ask a node
 * whether it is shown instead of keeping separate flags. The update polls the managers every frame
 * and shows or hides nodes to match, in an order that matters because later steps read what
 * earlier ones set. The button handlers mostly fold the menu first, check their lock where they
 * have one, and then push a scene or add a layer. Managers, the world and the hero are reached
 * through their global instances.
 */
#include "kiv/KivGameUiLayer.h"

#include <cstdio>

#include "BGMManager.h"
#include "GameConfigDb.h"
#include "GameScene.h"
#include "Helper.h"
#include "Hero.h"
#include "HintManager.h"
#include "LockUiManager.h"
#include "MapLayer.h"
#include "Pet/KivBringMonsterScene.h"
#include "StoryManager.h"
#include "WorldLayer.h"
#include "achievement/KivAchievementLayer.h"
#include "actions/ActionInterval.h"
#include "bigmap/BigMapScreens.h"
#include "base/Director.h"
#include "base/Log.h"
#include "battle/KivAssistantMainScene.h"
#include "benefit/BenefitGiftPacketManager.h"
#include "benefit/KivBenefitGiftPacketScene.h"
#include "hero/FollowPetManager.h"
#include "hero/KivFollowPetLayer.h"
#include "hero/KivPlayerScene.h"
#include "kiv/KivCurrentStoryLayer.h"
#include "kiv/KivSettingScene.h"
#include "kiv/KivSmallMap.h"
#include "kiv/KivTipsCtrl.h"
#include "package/KivPackageScene.h"
#include "label/LabelTTF.h"
#include "layout/AnimationManager.h"
#include "layout/NodeLoaderLibrary.h"
#include "layout/NodeReader.h"
#include "level/KivMiniLevelInfoLayer.h"
#include "level/KivStarConditionInfoLayer.h"
#include "level/LevelDb.h"
#include "mail/KivMailLayer.h"
#include "mail/MailManager.h"
#include "direct/KivDirectMainScene.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"
#include "shop/GiftPackageManager.h"
#include "shop/KivGiftPackageLayer.h"
#include "shop/KivShopLayer.h"
#ifdef ORVIX_DEBUG_SCREENS
#include "kiv/KivGmLayer.h"
#endif

namespace {

void playSound(const char* name) {
    if (BGMManager* music = BGMManager::getInstance())
        music->playSound(name);
}

// Without a lock manager everything counts as unlocked.
bool unlocked(const char* lock) {
    LockUiManager* locks = LockUiManager::getInstance();
    return !locks || locks->isUiUnlocked(lock);
}

// Accepts null, so a node that was not bound is skipped without a test at every call.
void show(ox::Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

bool shown(const ox::Node* node) {
    return node && node->isVisible();
}

void push(ox::Scene* scene) {
    if (scene)
        ox::Director::getInstance()->pushScene(scene);
}

void showCurrentStory(bool visible) {
    if (KivCurrentStoryLayer* story = KivCurrentStoryLayer::getInstance())
        story->setVisible(visible);
}

// Gives 0 when no world is loaded.
int currentLevelType() {
    WorldLayer* world = WorldLayer::getInstance();
    return world ? world->getLevelInfo().getLevelType() : 0;
}

}  // namespace

// The strings have to match the names used in the layout. The pointers start as null, and the code
// below tests them before use.
const std::vector<KivGameUiLayer::Member> KivGameUiLayer::kMembers = {
    KIV_MEMBER("function_btn", m_functionBtn),
    KIV_MEMBER("popup_gift_package_btn", m_popupGiftPackageBtn),
    KIV_MEMBER("activity_gift_package_container", m_activityGiftPackageContainer),
    KIV_MEMBER("video_ad_btn", m_videoAdBtn),
    KIV_MEMBER("all_hint_flag", m_allHintFlag),
    KIV_MEMBER("role_hint_flag", m_roleHintFlag),
    KIV_MEMBER("jingjin_hint_flag", m_jingjinHintFlag),
    KIV_MEMBER("package_hint_flag", m_packageHintFlag),
    KIV_MEMBER("monster_hint_flag", m_monsterHintFlag),
    KIV_MEMBER("team_hint_flag", m_teamHintFlag),
    KIV_MEMBER("save_hint_flag", m_saveHintFlag),
    KIV_MEMBER("benefit_hint", m_benefitHint),
    KIV_MEMBER("benefit_mask", m_benefitMask),
    KIV_MEMBER("function_layer", m_functionLayer),
    KIV_MEMBER("layer_monster", m_layerMonster),
    KIV_MEMBER("layer_gray_monster", m_layerGrayMonster),
    KIV_MEMBER("layer_team", m_layerTeam),
    KIV_MEMBER("layer_gray_team", m_layerGrayTeam),
    KIV_MEMBER("layer_jingjin", m_layerJingjin),
    KIV_MEMBER("layer_gray_jingjin", m_layerGrayJingjin),
    KIV_MEMBER("layer_direct", m_layerDirect),
    KIV_MEMBER("layer_gray_direct", m_layerGrayDirect),
    KIV_MEMBER("size_ratio", m_sizeRatio),
    KIV_MEMBER("small_map_layer", m_smallMapLayer),
    KIV_MEMBER("search_icon", m_searchIcon),
    KIV_MEMBER("gm_layer", m_gmLayer),
    KIV_MEMBER("function_sprite_open", m_functionSpriteOpen),
    KIV_MEMBER("function_sprite_close", m_functionSpriteClose),
    KIV_MEMBER("fortune_ctrl", m_fortuneCtrl),
    KIV_MEMBER("mail_hint_layer", m_mailHintLayer),
    KIV_MEMBER("unread_mail_count", m_unreadMailCount),
    KIV_MEMBER("mail_hint_layer2", m_mailHintLayer2),
    KIV_MEMBER("unread_mail_count2", m_unreadMailCount2),
    KIV_MEMBER("hide_state", m_hideState),
    KIV_MEMBER("show_state", m_showState),
    KIV_MEMBER("small_map", m_smallMap),
    KIV_MEMBER("map_name", m_mapName),
    KIV_MEMBER("xingding_gift_layer", m_xingdingGiftLayer),
    KIV_MEMBER("gift_count_down", m_giftCountDown),
    KIV_MEMBER("xian_shi_effect", m_xianShiEffect),
};

const std::vector<KivSelector> KivGameUiLayer::kSelectors = {
    KIV_SELECTOR("on_function", onFunction),
    KIV_SELECTOR("on_role", onRole),
    KIV_SELECTOR("on_jingjin", onJingjin),
    KIV_SELECTOR("on_monster", onMonster),
    KIV_SELECTOR("on_team", onTeam),
    KIV_SELECTOR("on_direct", onDirect),
    KIV_SELECTOR("on_setting", onSetting),
    KIV_SELECTOR("on_save", onSave),
    KIV_SELECTOR("on_mail", onMail),
    KIV_SELECTOR("on_iap_shop", onIapShop),
    KIV_SELECTOR("on_popup_gift_package", onPopupGiftPackage),
    KIV_SELECTOR("on_benefit_gift_package", onBenefitGiftPackage),
    KIV_SELECTOR("on_xian_ding", onXianDing),
    KIV_SELECTOR("on_gm", onGm),
    KIV_SELECTOR("on_package", onPackage),
    KIV_SELECTOR("on_map_select", onMapSelect),
    KIV_SELECTOR("on_small_map_visible", onSmallMapVisible),
    KIV_SELECTOR("on_video_ad", onVideoAd),
    KIV_SELECTOR("on_zoom_in", onHeroSizeZoomIn),
    KIV_SELECTOR("on_zoom_out", onHeroSizeZoomOut),
    KIV_SELECTOR("on_change_player", onChangeRole),
    KIV_SELECTOR("on_play_animation", onPlayAnimation),
    KIV_SELECTOR("on_replay_animation", onReplayAnimation),
};

KivGameUiLayer* KivGameUiLayer::layer() {
    // A reader of its own: the menu's timeline runs through it long after the read.
    ox::RefPtr<ox::NodeReader> reader;
    KivGameUiLayer* hud = fromLayout("game_ui.kivi", reader);
    // The local reference ends with this function; the HUD's own one keeps the reader alive for
    // onFunction.
    if (hud)
        hud->m_reader = reader;
    return hud;
}

// Defaulted here and not in the header because the header only forward-declares the reader that
// m_reader releases.
KivGameUiLayer::~KivGameUiLayer() = default;

void KivGameUiLayer::onEnter() {
    KivScreen::onEnter();
    // The base call runs on every entry, the rest only on the first. Repeating it would fold the
    // menu again, add a second level-info overlay and could take a gift layer caught in mid-jump
    // as being at home.
    if (m_entered)
        return;
    m_entered = true;
    show(m_functionLayer, false);
    show(m_functionSpriteClose, false);
    show(m_functionSpriteOpen, true);
#ifndef ORVIX_DEBUG_SCREENS
    // A build without the debug screens offers no way to them.
    show(m_gmLayer, false);
#endif
    // The home position is read before updates are scheduled, since updateGiftPackage moves this
    // layer and needs a place to bring it back to.
    if (m_xingdingGiftLayer) {
        m_giftHome = m_xingdingGiftLayer->getPosition();
        m_giftHomeKnown = true;
    }
    setTouchEnabled(true);
    scheduleUpdate();
    // The overlay lives as a child of the HUD; the pointer is kept so that update can hide it.
    if ((m_miniLevelInfo = KivMiniLevelInfoLayer::layer()))
        addChild(m_miniLevelInfo);
}

// --- the function menu

bool KivGameUiLayer::isUiOpened() const {
    // The menu layer's visibility is the only record of whether the menu is open.
    return shown(m_functionLayer);
}

// Does nothing when the menu is already folded, so handlers can call it freely. The null sender
// makes onFunction skip its sound.
void KivGameUiLayer::hideFunctionUi() {
    if (isUiOpened())
        onFunction(nullptr, 0);
}

void KivGameUiLayer::showFunctionUi() {
    if (!isUiOpened())
        onFunction(nullptr, 0);
}

// Shows exactly one of each pair, the usable button or its gray twin. It runs at every opening of
// the menu, so a lock that opens while the menu is out changes its button at the next opening.
void KivGameUiLayer::showLockPairs() {
    const bool direct = unlocked("DirectButton");
    const bool jingjin = unlocked("JingjinButton");
    // The review switch opens this feature whatever its lock says. onMonster tests the same two
    // conditions with the same key spelling, so change both together.
    const bool monster = unlocked("MonsterlButton") || Helper::isReviewSwitchOn();
    const bool team = unlocked("TeamButton");
    show(m_layerDirect, direct);
    show(m_layerGrayDirect, !direct);
    show(m_layerJingjin, jingjin);
    show(m_layerGrayJingjin, !jingjin);
    show(m_layerMonster, monster);
    show(m_layerGrayMonster, !monster);
    show(m_layerTeam, team);
    show(m_layerGrayTeam, !team);
}

// Toggles the menu. A null sender marks a call from code and keeps it silent, while a button tap
// plays the slide or close sound. Both arrow sprites are hidden first, and the branch taken shows
// the one that fits the new state.
void KivGameUiLayer::onFunction(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    show(m_functionSpriteOpen, false);
    show(m_functionSpriteClose, false);
    if (isUiOpened()) {
        if (sender)
            playSound(kCloseSound);
        show(m_functionSpriteOpen, true);
        showCurrentStory(true);
        // The small map layer is flipped, not simply shown. Opening the menu hid it, so folding
        // brings it back.
        show(m_smallMapLayer, !shown(m_smallMapLayer));
    } else {
        showLockPairs();
        // The manager of the HUD's own reader comes first; the one attached to this node is the
        // fallback.
        ox::AnimationManager* timelines =
            m_reader && m_reader->getAnimationManager() ? m_reader->getAnimationManager()
                                                        : ox::AnimationManager::forNode(this);
        // If the timeline is missing, the menu still opens, just without its animation.
        if (timelines && timelines->hasSequence(kShowFunctionTimeline))
            timelines->runAnimationsForSequenceNamed(kShowFunctionTimeline);
        show(m_smallMapLayer, false);
        showCurrentStory(false);
        if (sender)
            playSound(kSlideSound);
        show(m_functionSpriteClose, true);
    }
    // This has to stay last. isUiOpened reads this very layer, so flipping it earlier would make
    // the branch above act on the new state instead of the old one.
    show(m_functionLayer, !isUiOpened());
}

void KivGameUiLayer::onTouchesBegan(const std::vector<ox::Touch*>& touches) {
    (void)touches;
    hideFunctionUi();
}

// --- the small map

void KivGameUiLayer::setSmallMapLayerVisible(bool visible) {
    show(m_smallMapLayer, visible);
}

bool KivGameUiLayer::isSmallMapLayerVisible() const {
    return shown(m_smallMapLayer);
}

bool KivGameUiLayer::getSmallMapVisible() const {
    return shown(m_smallMap);
}

void KivGameUiLayer::resetSmallMap() {
    if (m_smallMap)
        m_smallMap->resetSmallMap();
}

void KivGameUiLayer::updateMapPosition(const ox::Vec2& heroPosition) {
    if (m_smallMap)
        m_smallMap->updateMapPosition(heroPosition);
}

void KivGameUiLayer::updateByStory() {
    if (m_smallMap)
        m_smallMap->updateByStory();
}

// The zero vector stands for no small map. isShowHint is false in that case, which tells it apart
// from a real hint at the origin.
ox::Vec2 KivGameUiLayer::getHintPosition() const {
    return m_smallMap ? m_smallMap->getHintPosition() : ox::Vec2();
}

bool KivGameUiLayer::isShowHint() const {
    return m_smallMap && m_smallMap->isShowHint();
}

void KivGameUiLayer::onSmallMapVisible(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Both state nodes go dark first, then the one for the new state is lit, so they cannot both
    // stay on.
    show(m_showState, false);
    show(m_hideState, false);
    const bool visible = !shown(m_smallMap);
    show(m_smallMap, visible);
    show(visible ? m_showState : m_hideState, true);
    // In these three level types the star conditions appear and disappear together with the small
    // map; in other types they are left alone.
    const int type = currentLevelType();
    if (type == LevelTypeCommonStory || type == LevelTypeChallenge || type == LevelTypeEliteStory)
        if (KivStarConditionInfoLayer* stars = KivStarConditionInfoLayer::getInstance())
            stars->setConditionUiVisble(visible);
}

// --- the frame

void KivGameUiLayer::update(float dt) {
    (void)dt;
    WorldLayer* world = WorldLayer::getInstance();
    // Without a world this hides both nodes every frame. The method never shows them again; the
    // small map layer returns through setSmallMapLayerVisible or when the menu folds.
    if (!world) {
        show(m_smallMapLayer, false);
        if (m_miniLevelInfo)
            m_miniLevelInfo->setVisible(false);
    }
    // The hint flags go before the mail marks, because updateMailHints looks at the summary flag
    // set here.
    updateHintFlags();
    updateMailHints();
    if (world) {
        const int type = world->getLevelInfo().getLevelType();
        // The search icon belongs to towns and the two big map types.
        show(m_searchIcon, type == LevelTypeTown || type == LevelTypeBigMap || type == LevelTypeBigMapSecond);
        MapLayer* map = world->getCurrentMap();
        // The label is written only when the map's name differs, not on every frame.
        if (m_mapName && map && m_mapName->getString() != map->getMapInfo().name)
            m_mapName->setString(map->getMapInfo().name);
    }
    // The menu button stays hidden for as long as the current story is the configured default one.
    show(m_functionBtn, StoryManager::currentStoryId() != GameConfigDb::getUintValue("DefaultStoryId"));
    updateGiftPackage();
}

void KivGameUiLayer::updateHintFlags() {
    const HintManager* hints = HintManager::getInstance();
    show(m_monsterHintFlag, hints->hasBringMonsterHint());
    show(m_roleHintFlag, hints->hasRoleHint());
    show(m_teamHintFlag, hints->hasTeamHint());
    show(m_jingjinHintFlag, hints->hasJingjinHint());
    // Sums up the flags inside the menu, so it shows only while the menu is folded. It also reads
    // the team flag's visibility, which is why that flag is set above: a team hint alone is enough
    // to light it.
    show(m_allHintFlag, (hints->hasTotalHint() || shown(m_teamHintFlag)) && !isUiOpened());
    BenefitGiftPacketManager* benefits = BenefitGiftPacketManager::getInstance();
    show(m_benefitHint, benefits && benefits->hasReceivableAwards());
}

void KivGameUiLayer::updateMailHints() {
    std::vector<MailInfo> notRead;
    // With no mail manager the list stays empty, the count is 0 and both marks are hidden.
    if (const MailManager* mails = MailManager::getInstance())
        mails->getMailNotReaded(notRead);
    const size_t unread = notRead.size();
    const std::string count = std::to_string(unread);
    show(m_mailHintLayer, unread > 0);
    if (m_unreadMailCount && unread > 0)
        m_unreadMailCount->setString(count);
    // The second mark gives way to the summary flag and to the open menu. With 3 unread mails and
    // the menu folded, both marks read 3 if the summary flag is off, but only the first one does
    // if it is on.
    const bool second = unread > 0 && !shown(m_allHintFlag) && !isUiOpened();
    show(m_mailHintLayer2, second);
    if (m_unreadMailCount2 && second)
        m_unreadMailCount2->setString(count);
}

void KivGameUiLayer::updateGiftPackage() {
    GiftPackageManager* gifts = GiftPackageManager::getInstance();
    // Without a manager there is no offer, so its layer, effect and countdown are all hidden.
    if (!gifts) {
        show(m_xingdingGiftLayer, false);
        show(m_xianShiEffect, false);
        show(m_giftCountDown, false);
        return;
    }
    show(m_xingdingGiftLayer, gifts->isShowEffect());
    // The fly-in waits until the offer is shown, its flag is raised and the home position is
    // known.
    if (gifts->isShowEffect() && gifts->getEffectFlag() && m_xingdingGiftLayer && m_giftHomeKnown) {
        // Lowered before the jump, so the next frame does not start it again. It is spent even if
        // no starting node is found below.
        gifts->setEffectFlag(false);
        // The offer jumps in from the hero, or from the pet that follows him.
        ox::Node* from = Hero::getInstance();
        FollowPetManager* pets = FollowPetManager::getInstance();
        // Without a hero there is no pet either, so the start stays null and the offer simply
        // appears in its place.
        KivFollowPetLayer* pet = from ? Hero::getInstance()->getFollowPetLayer() : nullptr;
        if (pets && pets->isNeedFollowPet() && pet && pet->getAnimationNode())
            from = pet->getAnimationNode();
        if (from && m_xingdingGiftLayer->getParent()) {
            // A position is relative to the parent, so the start's origin goes to world space and
            // from there into the space of the gift layer's parent.
            const ox::Vec2 start =
                m_xingdingGiftLayer->getParent()->convertToNodeSpace(from->convertToWorldSpace(ox::Vec2()));
            // Ends a jump that may still be running, which would otherwise compete with the new
            // one for the position.
            m_xingdingGiftLayer->stopAllActions();
            m_xingdingGiftLayer->setPosition(start);
            // Lands on the stored home, not on the position at the start of the jump, so repeated
            // fly-ins do not drift.
            m_xingdingGiftLayer->runAction(ox::JumpTo::create(kGiftJumpSeconds, m_giftHome, kGiftJumpHeight, 1));
        }
    }
    // Seconds left, where 0 means no countdown and hides both the effect and the clock.
    const unsigned left = gifts->getTimeCountDown();
    show(m_xianShiEffect, left != 0);
    show(m_giftCountDown, left != 0);
    if (m_giftCountDown && left != 0) {
        char text[32];
        // 3725 seconds give 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, printed as 01:02:05.
        // Hours are not wrapped, so 100 hours print as 100:00:00, and the buffer holds even the
        // largest 32-bit value.
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", left / 3600, left / 60 % 60, left % 60);
        // The text changes once a second, so frames in between leave the label alone.
        if (m_giftCountDown->getString() != text)
            m_giftCountDown->setString(text);
    }
}

// --- the buttons

void KivGameUiLayer::onRole(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Folding first means the menu is closed when the player comes back. The fold is silent, so
    // only the open sound is heard.
    hideFunctionUi();
    playSound(kOpenSound);
    push(KivPlayerScene::scene());
}

void KivGameUiLayer::onJingjin(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    hideFunctionUi();
    // Tested after the fold, so a tap while locked still closes the menu but plays no sound and
    // opens nothing.
    if (!unlocked("JingjinButton"))
        return;
    playSound(kOpenSound);
    // Laid over the running scene instead of pushed as a scene of its own.
    kiv::addToRunningScene(KivAchievementLayer::layer(), 0);
}

void KivGameUiLayer::onMonster(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    hideFunctionUi();
    // Has to agree with showLockPairs, or the button would look usable and do nothing, or the
    // other way round.
    if (!unlocked("MonsterlButton") && !Helper::isReviewSwitchOn())
        return;
    playSound(kOpenSound);
    if (ox::Scene* pets = KivBringMonsterScene::scene(0, 0))
        ox::Director::getInstance()->pushScene(pets);
}

void KivGameUiLayer::onTeam(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    hideFunctionUi();
    if (!unlocked("TeamButton"))
        return;
    playSound(kOpenSound);
    push(KivAssistantMainScene::scene(KivAssistantMainScene::kTeamTab));
}

void KivGameUiLayer::onDirect(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    hideFunctionUi();
    if (!unlocked("DirectButton"))
        return;
    playSound(kOpenSound);
    push(KivDirectMainScene::scene(KivDirectMainScene::kGuidanceTab));
}

void KivGameUiLayer::onSetting(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    hideFunctionUi();
    playSound(kOpenSound);
    // The settings become a child of the HUD, so the map's scene stays the running one. Mail opens
    // the same way.
    if (KivSettingScene* settings = KivSettingScene::layer())
        addChild(settings);
}

void KivGameUiLayer::onSave(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    hideFunctionUi();
    // Only raises a flag on the save file; this handler makes no save call itself.
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
}

void KivGameUiLayer::onMail(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    hideFunctionUi();
    playSound(kOpenSound);
    if (KivMailLayer* mail = KivMailLayer::layer())
        addChild(mail);
}

void KivGameUiLayer::onIapShop(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    playSound(kOpenSound);
    // The menu is left as it is here, unlike in most of the other handlers.
    kiv::addToRunningScene(KivShopLayer::layer(1), kShopZOrder);
}

void KivGameUiLayer::onPopupGiftPackage(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    GameScene* game = GameScene::getInstance();
    // The offer is attached to the game scene's custom layer, so without that layer the tap has no
    // effect.
    if (!game || !game->getCustomLayer())
        return;
    if (KivGiftPackageLayer* offer = KivGiftPackageLayer::layer(GIFT_PACKAGE_PROMOTION, false))
        game->getCustomLayer()->addChild(offer);
}

void KivGameUiLayer::onBenefitGiftPackage(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    hideFunctionUi();
    // A locked tap here is answered: instead of returning silently it shows the text that tells
    // how to unlock the feature.
    if (unlocked("BenefitButton")) {
        playSound(kOpenSound);
        KivBenefitGiftPacketScene::openScene(KivBenefitGiftPacketScene::kBenefitTab);
        return;
    }
    GameScene* game = GameScene::getInstance();
    LockUiManager* locks = LockUiManager::getInstance();
    if (game && game->getTipsCtrl() && locks)
        game->getTipsCtrl()->showTips(locks->getUnlockString("BenefitButton").c_str());
}

void KivGameUiLayer::onXianDing(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    GiftPackageManager* gifts = GiftPackageManager::getInstance();
    // Read before doWatch is called below, so the page is chosen by the state at the moment of the
    // tap: 4 while the countdown runs, 3 otherwise or without a manager.
    const bool counting = gifts && gifts->getTimeCountDown() != 0;
    kiv::addToRunningScene(KivShopLayer::layer(counting ? 4 : 3), kShopZOrder);
    if (gifts)
        gifts->doWatch();
}

void KivGameUiLayer::onGm(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
#ifdef ORVIX_DEBUG_SCREENS
    // Compiled only with the debug screens; in other builds the handler is empty. The panel
    // prefers the game scene's custom layer and falls back to the running scene, with the same
    // high order in both so it lies over nodes of lower order.
    GameScene* game = GameScene::getInstance();
    ox::Node* parent = game && game->getCustomLayer() ? game->getCustomLayer() : nullptr;
    KivGmLayer* panel = KivGmLayer::layer();
    if (parent && panel)
        parent->addChild(panel, kDebugZOrder);
    else
        kiv::addToRunningScene(panel, kDebugZOrder);
#endif
}

void KivGameUiLayer::onPackage(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    hideFunctionUi();
    playSound(kOpenSound);
    if (ox::Scene* bag = KivPackageScene::scene(0))
        ox::Director::getInstance()->pushScene(bag);
}

void KivGameUiLayer::onMapSelect(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Opens the map without folding the menu and without a sound from here.
    BigMapScreens::openMapScreen();
}

// Empty, but it has to exist because kSelectors refers to it. The same goes for the handlers that
// follow.
void KivGameUiLayer::onVideoAd(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}

void KivGameUiLayer::onHeroSizeZoomIn(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}

void KivGameUiLayer::onHeroSizeZoomOut(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}

void KivGameUiLayer::onChangeRole(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}

void KivGameUiLayer::onPlayAnimation(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}

void KivGameUiLayer::onReplayAnimation(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}
