/*
 * Connects the class names written in layout files to the code that builds those nodes, and loads
 * such layouts. A fixed table pairs each name with a function that makes its loader; registration
 * walks the table and puts the loaders into the shared library. Every load then makes a reader of
 * its own on that same library, so the loaders have to be registered before a layout that uses
 * these classes is read. A layout can be read by file name, or its bytes can be fetched first and
 * turned into nodes in a second step.
 */
#include "kiv/KivLoaderFactory.h"

#include <cstdio>

#include "base/Data.h"
#include "GameTutorial/KivTutorialLayer.h"
#include "achievement/KivAchievementLayer.h"
#include "achievement/KivAchievementlItem.h"
#include "Pet/KivBringMonsterScene.h"
#include "Pet/KivPetSkillLayer.h"
#include "Pet/KivSpiritEquipJewelLayer.h"
#include "Pet/KivSpriteEvolveScene.h"
#include "Pet/KivSpecialSpiritGuideLayer.h"
#include "Pet/KivInputBoxCtrl.h"
#include "Pet/KivJewelGuideLayer.h"
#include "Pet/KivPetAbleToSpriteLayer.h"
#include "Pet/KivPetChoiceItemLayer.h"
#include "Pet/KivPetChoiceLayer.h"
#include "Pet/KivPetColumnsAttrLayer.h"
#include "Pet/KivPetColumnsItemCtrl.h"
#include "Pet/KivPetColumnsLayer.h"
#include "Pet/KivPetHangLayer.h"
#include "Pet/KivMonsterHandbookLayer.h"
#include "Pet/KivPetArrestGuideLayer.h"
#include "Pet/KivPetCellItemCtrl.h"
#include "Pet/KivPetReformLayer.h"
#include "Pet/KivStarLevelCtrl.h"
#include "base/Log.h"
#include "activity/KivActivityEscortLayer.h"
#include "activity/KivActivityKillLayer.h"
#include "activity/KivActivityMainItem.h"
#include "activity/KivActivityMainScene.h"
#include "activity/KivActivityMainSynposis.h"
#include "activity/KivActivityPracticeLayer.h"
#include "activity/KivActivityQALayer.h"
#include "activity/KivActivityTreasureBowlLayer.h"
#include "activity/KivActivityTrustLayer.h"
#include "battle/KivAssistantAttrItemLayer.h"
#include "battle/KivAssistantItemLayer.h"
#include "battle/KivAssistantLayer.h"
#include "battle/KivAssistantMainScene.h"
#include "battle/KivAssistantSkillInfoLayer.h"
#include "battle/KivAssistantUnLockLayer.h"
#include "battle/KivAssisterJewelLayer.h"
#include "battle/KivBattleArrestLayer.h"
#include "battle/KivBattleEntryScene.h"
#include "battle/KivBattleEscapeLayer.h"
#include "battle/KivBattleLoseHintLayer.h"
#include "battle/KivBattleLoseLayer.h"
#include "battle/KivBattleLoseReviveCtrl.h"
#include "battle/KivBattlePrepareLayer.h"
#include "battle/KivBattleScene.h"
#include "battle/KivBattleSingleoutResultLayer.h"
#include "battle/KivBattleSkillSelectionLayer.h"
#include "battle/KivBattleWinLayer.h"
#include "battle/KivSingleOutSelectPet.h"
#include "battle/KivTeamAssistantLayer.h"
#include "battle/KivTeamItemLayer.h"
#include "battle/KivTeamLayer.h"
#include "bigmap/KivBigMapBackDialogLayer.h"
#include "bigmap/KivBigMapChangeMapLayer.h"
#include "bigmap/KivBigMapChapterInfoLayer.h"
#include "bigmap/KivBigMapPetLayer.h"
#include "bigmap/KivBigMapSceneryLayer.h"
#include "bigmap/KivBigMapSearchInfoLayer.h"
#include "bigmap/KivBigMapStopCarLayer.h"
#include "bigmap/KivBigMapTitleLayer.h"
#include "bigmap/KivBigMapTownLayer.h"
#include "bigmap/KivMainGameLayer.h"
#include "bigmap/KivTownMapLayer.h"
#include "bigmap/KivWorldMapLayer.h"
#include "bigmap/KivWorldSearchLayer.h"
#include "benefit/KivBenefit7DaysItem.h"
#include "comic/KivComicScene.h"
#include "cutscenes/KivTalkLayer.h"
#include "benefit/KivBenefit7DaysLayer.h"
#include "benefit/KivBenefitFreshmanLayer.h"
#include "benefit/KivBenefitGiftPacketScene.h"
#include "benefit/KivBenefitLayer.h"
#include "benefit/KivBenefitSignInLayer.h"
#include "hero/KivEquipJewelLayer.h"
#include "hero/KivEquipStrengthLayer.h"
#include "hero/KivEquipUpgradeLayer.h"
#include "hero/KivEquipAttrLayer.h"
#include "hero/KivEquipmentItem.h"
#include "hero/KivEquipmentLayer.h"
#include "hero/KivFameLayer.h"
#include "hero/KivFollowHangPetItemLayer.h"
#include "hero/KivFollowHangPetLayer.h"
#include "hero/KivFollowPetExChangeLayer.h"
#include "hero/KivFollowPetIconsLayer.h"
#include "hero/KivFollowPetLayer.h"
#include "hero/KivItemGuideLayer.h"
#include "descompose/KivDescomposeMainLayer.h"
#include "direct/KivDirectLayer.h"
#include "direct/KivDirectMainScene.h"
#include "direct/KivPrizeActionLayer.h"
#include "direct/KivPrizeAnimationLayer.h"
#include "direct/KivPrizeLayer.h"
#include "descompose/KivDescomposePetItemLayer.h"
#include "descompose/KivDescomposePetLayer.h"
#include "descompose/KivDescomposePieceItemLayer.h"
#include "descompose/KivDescomposePieceLayer.h"
#include "hero/KivJewelAttrItemLayer.h"
#include "hero/KivSpiritAndAssistEquipJewelScene.h"
#include "hero/KivJewelItemLayer.h"
#include "hero/KivMeterialLayer.h"
#include "hero/KivPlayerScene.h"
#include "hero/KivPlayerScrollViewItemLayer.h"
#include "hero/KivRoleUpgradeLevelLayer.h"
#include "intimacy/KivHappinessLayer.h"
#include "kiv/KivAboutLayer.h"
#include "kiv/KivAdVideoAwardLayer.h"
#include "kiv/KivBeginningScene.h"
#include "kiv/KivBlackScreenLayer.h"
#include "kiv/KivChapterInfoLayer.h"
#include "kiv/KivSystemOpenLayer.h"
#include "kiv/KivClippingLayer.h"
#include "kiv/KivColorTextCtrl.h"
#include "kiv/KivCommonPageCtrl.h"
#include "kiv/KivCutscenesJumpLayer.h"
#include "kiv/KivGuideLayer.h"
#include "kiv/KivControlLayer.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivExchangeAndNoticeLayer.h"
#include "kiv/KivAnimationLoadingLayer.h"
#include "kiv/KivCollectionLayer.h"
#include "kiv/KivCollectionUnlockLayer.h"
#include "kiv/KivCurrentStoryLayer.h"
#include "kiv/KivGameNoticeLayer.h"
#include "kiv/KivGameProgressScene.h"
#include "kiv/KivGameUiLayer.h"
#include "kiv/KivMapLoadingLayer.h"
#include "kiv/KivSmallMap.h"
#ifdef ORVIX_DEBUG_SCREENS
#include "kiv/KivGmAllArmatureScene.h"
#include "kiv/KivGmArmatureCtrl.h"
#include "kiv/KivGmArmatureNormalSize.h"
#include "kiv/KivGmLayer.h"
#endif
#include "kiv/KivGetItemsCtrl.h"
#include "kiv/KivGraySprite.h"
#include "kiv/KivInternetTimeCheckLayer.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivOutlineSprite.h"
#include "kiv/KivPreLoadScrollView.h"
#include "kiv/KivScrollButton.h"
#include "kiv/KivStoryHintLayer.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "kiv/KivTabController.h"
#include "kiv/KivBossCtrl.h"
#include "kiv/KivCloudStorageLayer.h"
#include "kiv/KivCommunicationScene.h"
#include "kiv/KivHintContactUsLayer.h"
#include "kiv/KivHintScene.h"
#include "kiv/KivMainScene.h"
#include "kiv/KivMessageBoxLayer.h"
#include "kiv/KivMonsterHpCtrl.h"
#include "kiv/KivPlayerCtrl.h"
#include "kiv/KivPowerCtrl.h"
#include "kiv/KivSaveScene.h"
#include "kiv/KivSettingScene.h"
#include "kiv/KivRateUsAwardLayer.h"
#include "kiv/KivRateUsLayer.h"
#include "kiv/KivTipsCtrl.h"
#include "kiv/KivWarnningScene.h"
#include "layout/NodeLoaderLibrary.h"
#include "level/KivBranchLineLayer.h"
#include "level/KivChapterSectionsScene.h"
#include "level/KivClearLevelBeginningLayer.h"
#include "level/KivClearLevelEndingLayer.h"
#include "level/KivClearLevelLayer.h"
#include "level/KivClearLevelWorkingLayer.h"
#include "level/KivLevelChallengeResultLayer.h"
#include "level/KivLevelEntryScene.h"
#include "level/KivLevelPauseLayer.h"
#include "level/KivMiniLevelInfoLayer.h"
#include "level/KivLevelStarCtrl.h"
#include "level/KivLevelStoryResultLayer.h"
#include "level/KivSectionInfoScene.h"
#include "level/KivStarConditionInfoLayer.h"
#include "level/KivThreeStarsCtrl.h"
#include "level/KivTotalChaptersLayer.h"
#include "luckyBag/KivLuckyBagScene.h"
#include "storyReview/KivStoryReviewBranchLayer.h"
#include "storyReview/KivStoryReviewComicLayer.h"
#include "storyReview/KivStoryReviewMainLayer.h"
#include "storyReview/KivStoryReviewScene.h"
#include "mail/KivMailLayer.h"
#include "layout/NodeReader.h"
#include "package/KivItemInfoLayer.h"
#include "package/KivJewelComposeLayer.h"
#include "package/KivPackageScene.h"
#include "package/KivItemSellLayer.h"
#include "package/KivItemTipsCtrl.h"
#include "package/KivItemUseLayer.h"
#include "platform/FileUtils.h"
#include "playGuide/KivPlayGuideLayer.h"
#include "reputation/KivLoopTaskLayer.h"
#include "reputation/KivLoopTaskListLayer.h"
#include "reputation/KivReputationItemInfoLayer.h"
#include "reputation/KivReputationShopLayer.h"
#include "save/KivSaveReloadLayer.h"
#include "save/KivSaveThreadLayer.h"
#include "scenery/KivBeeSpriteLayer.h"
#include "scenery/KivSceneryBeeLayer.h"
#include "scenery/KivSceneryInfoLayer.h"
#include "scenery/KivSceneryItemLayer.h"
#include "scenery/KivSceneryResetLayer.h"
#include "scenery/KivSceneryScene.h"
#include "shop/KivDiamondQuickBuyLayer.h"
#include "shop/KivDiamondShopBuyLayer.h"
#include "shop/KivDiamondShopItem.h"
#include "shop/KivFortuneBuyCoinLayer.h"
#include "shop/KivFortuneCtrl.h"
#include "shop/KivGiftPackageLayer.h"
#include "shop/KivGiftPacketFirstPurchaseLayer.h"
#include "shop/KivGiftPacketInBenefitLayer.h"
#include "shop/KivGiftPacketInlineLayer.h"
#include "shop/KivHintCoinLayer.h"
#include "shop/KivHintDiamondLayer.h"
#include "shop/KivIapItem.h"
#include "shop/KivItemQuickBuyLayer.h"
#include "shop/KivShopLayer.h"
#include "shop/KivTimeGiftItem.h"
#include "shop/KivTimeSalesItem.h"
#include "skill/KivSkillCommentCtrl.h"
#include "skill/KivSkillLayer.h"

namespace {

// Used both for the paths built here and as the reader's resource root, so a change here moves the
// two together. The trailing slash is needed because layoutPath joins root and name without adding
// a separator.
const char* const kLayoutRoot = "kivi/";
// Room for the root, the name and the closing zero. The root takes 5 characters, which leaves 250
// for the name.
constexpr size_t kPathSize = 256;

// Wraps a loader class in a plain function with one fixed signature. Whatever pointer type a
// class's own loader() returns is converted to ox::NodeLoader* here, so all instantiations have
// the same type and fit into one table. The conversion needs the full definition of the loader
// class, which is why the header of every listed class is included above.
template <class Loader>
ox::NodeLoader* makeLoader() {
    // Runs when the table entry is registered, not when the table is built: the table holds only
    // the address of this function.
    return Loader::loader();
}

// A typed null in place of a loader function, for a name that stays in the table although this
// build has no class for it. registerLoaders skips such entries, so the name keeps its place in
// the order but never reaches the library.
constexpr ox::NodeLoader* (*kNotBuilt)() = nullptr;

// The debug screens are registered only in builds that have them.
#ifdef ORVIX_DEBUG_SCREENS
#define DEBUG_SCREEN_LOADER(Loader) &makeLoader<Loader>
#else
// The argument is dropped rather than used, so the debug loader classes do not have to be declared
// here. That matters because their headers are included only under the same ORVIX_DEBUG_SCREENS
// switch; the two conditions must stay alike. In this branch the four debug entries of the table
// turn into null entries and are passed over at registration.
#define DEBUG_SCREEN_LOADER(Loader) kNotBuilt
#endif

// A fresh reader on the shared library: resource root "kivi/", no owner, no global assigner, resolver or load
// listener, so members and selectors bind to each document's root.
ox::RefPtr<ox::NodeReader> makeReader() {
    // Each call makes a new reader, so a load started while another is still running shares
    // nothing with it but the loader library. The library has to be the one registerLayoutLoaders
    // fills, or the reader would not find the classes of the table. The RefPtr keeps the reader
    // alive until the calling function is done with it.
    ox::RefPtr<ox::NodeReader> reader(ox::NodeReader::create(ox::NodeLoaderLibrary::getInstance()));
    // The paths passed to the reader by readLayout carry this root already; setting it here does
    // not replace the prefix added by layoutPath.
    reader->setResourceRoot(kLayoutRoot);
    return reader;
}

// "kivi/<name>" in a zero-filled buffer of 256 bytes; names are short file names.
void layoutPath(const char* name, char (&path)[kPathSize]) {
    // The array is taken by reference so that sizeof gives its 256 bytes; for a plain pointer it
    // would give only the size of the pointer. The name "lack_coin.kivi" becomes
    // "kivi/lack_coin.kivi". A name longer than 250 characters is cut off, still closed by a zero,
    // so the result would then name a different file instead of running past the buffer. A null
    // name leaves just the root, though both callers return before that can happen.
    std::snprintf(path, sizeof path, "%s%s", kLayoutRoot, name ? name : "");
}

// Shared body of the two loads by name. The size comes as a pointer so that null can mean that no
// size was given, which is not the same as a size of zero: a zero size is passed on to the reader
// like any other.
ox::Node* readLayout(const char* name, const ox::Size* parentSize) {
    // A null name ends quietly with null, before a path is formatted or a reader made.
    if (!name)
        return nullptr;
    char path[kPathSize] = {};
    layoutPath(name, path);
    // Held in a local so that the reader lasts through the whole read and is let go on return.
    // Nothing is kept between loads.
    ox::RefPtr<ox::NodeReader> reader = makeReader();
    // Without a size the shorter overload is called, which leaves the parent size to the reader.
    // With one, the null in the middle states that there is no owner, as makeReader describes.
    // Whatever the reader returns goes to the caller unchanged, so a null result has to be handled
    // there.
    return parentSize ? reader->readNodeGraphFromFile(path, nullptr, *parentSize)
                      : reader->readNodeGraphFromFile(path);
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid
// and later calls cost nothing. The string is the name the layout carries and need not match the
// C++ class: "KivShopScene" builds KivShopLayer. Renaming a class therefore must not change its
// string here, or layouts that carry the old name lose their loader. Two loader names also differ
// from the usual pattern without a note beside them: KivAssistantrUnLockLayerLoader for
// "KivAssistantUnLockLayer" and KivPetHookLayerLoader for "KivPetHangLayer".
const std::vector<KivLoaderFactory::Registration>& KivLoaderFactory::getRegistrationList() {
    // Every class name the layouts carry, in registration order. A class joins by naming its loader here
    // once it is part of the game. Comments name the loaders whose name is not the class name plus "Loader",
    // and the base kinds other than the layer loader.
    static const std::vector<Registration> kList = {
        {"KivTabController", &makeLoader<KivTabControllerLoader>},  // control loader
        {"KivMainScene", &makeLoader<KivMainSceneLoader>},
        {"KivGameUiLayer", &makeLoader<KivGameUiLayerLoader>},
        {"KivHintScene", &makeLoader<KivHintSceneLoader>},
        {"KivHintCoinLayer", &makeLoader<KivHintCoinLayerLoader>},
        {"KivHintDiamondLayer", &makeLoader<KivHintDiamondLayerLoader>},
        {"KivBattleScene", &makeLoader<KivBattleSceneLoader>},
        {"KivBattlePrepareLayer", &makeLoader<KivBattlePrepareLayerLoader>},
        {"KivBattleSkillSelectionLayer", &makeLoader<KivBattleSkillSelectionLayerLoader>},
        {"KivBattleLoseLayer", &makeLoader<KivBattleLoseLayerLoader>},
        {"KivBattleWinLayer", &makeLoader<KivBattleWinLayerLoader>},
        {"KivBattleEscapeLayer", &makeLoader<KivBattleEscapeLayerLoader>},
        {"KivMonsterHpCtrl", &makeLoader<KivMonsterHpCtrlLoader>},
        {"KivBeginningScene", &makeLoader<KivBeginningSceneLoader>},
        {"KivTalkLayer", &makeLoader<KivTalkLayerLoader>},
        {"KivCollectionLayer", &makeLoader<KivCollectionLayerLoader>},
        {"KivEquipmentLayer", &makeLoader<KivEquipmentLayerLoader>},
        {"KivLevelStarCtrl", &makeLoader<KivLevelStarCtrlLoader>},
        {"KivSkillLayer", &makeLoader<KivSkillLayerLoader>},
        {"KivSettingScene", &makeLoader<KivSettingSceneLoader>},
        {"KivBlackScreenLayer", &makeLoader<KivBlackScreenLayerLoader>},
        {"KivSaveScene", &makeLoader<KivSaveSceneLoader>},
        {"KivBattleEntryScene", &makeLoader<KivBattleEntrySceneLoader>},
        {"KivMiniMapLayer", kNotBuilt},
        {"KivLevelEntryScene", &makeLoader<KivLevelEntrySceneLoader>},
        {"KivLevelChallengeResultLayer", &makeLoader<KivLevelChallengeResultLayerLoader>},
        {"KivBossCtrl", &makeLoader<KivBossCtrlLoader>},
        {"KivAchievementLayer", &makeLoader<KivAchievementLayerLoader>},
        {"KivAchievementItem", &makeLoader<KivAchievementItemLoader>},  // builds KivAchievementlItem
        {"KivFortuneCtrl", &makeLoader<KivFortuneCtrlLoader>},
        {"KivPowerCtrl", &makeLoader<KivPowerCtrlLoader>},
        {"KivFortuneBuyCoinLayer", &makeLoader<KivFortuneBuyCoinLayerLoader>},
        {"KivTipsCtrl", &makeLoader<KivTipsCtrlLoader>},
        {"KivMessageBoxLayer", &makeLoader<KivMessageBoxLayerLoader>},
        {"KivPlayerScene", &makeLoader<KivPlayerSceneLoader>},
        {"KivClearLevelLayer", &makeLoader<KivClearLevelLayerLoader>},
        {"KivEquipmentCtrl", &makeLoader<KivEquipmentCtrlLoader>},
        {"KivEquipmentCtrlTips", &makeLoader<KivEquipmentCtrlTipsLoader>},
        {"KivColorTextCtrl", &makeLoader<KivColorTextCtrlLoader>},  // adds the rich-text properties
        {"KivGraySprite", &makeLoader<KivGraySpriteLoader>},        // sprite loader
        {"KivScrollButton", &makeLoader<KivScrollButtonLoader>},    // control-button loader
        {"KivStrokeLabelTTF",
         &makeLoader<KivStrokeLabelTTFLoader>},  // TrueType-label loader, adds "fontSize" and "strokeColor"
        {"KivOutlineSprite", &makeLoader<KivOutlineSpriteLoader>},  // sprite loader
        {"KivItemSellLayer", &makeLoader<KivItemSellLayerLoader>},
        {"KivItemInfoLayer", &makeLoader<KivItemInfoLayerLoader>},
        {"KivItemUseLayer", &makeLoader<KivItemUseLayerLoader>},
        {"KivGuideLayer", &makeLoader<KivGuideLayerLoader>},
        {"KivPlayerCtrl", &makeLoader<KivPlayerCtrlLoader>},
        {"KivDiamondShopItem", &makeLoader<KivDiamondShopItemLoader>},
        {"KivDiamondShopBuyLayer", &makeLoader<KivDiamondShopBuyLayerLoader>},
        {"KivCommunicationScene", &makeLoader<KivCommunicationSceneLoader>},
        {"KivLoopTaskLayer", &makeLoader<KivLoopTaskLayerLoader>},
        {"KivReputationItemInfoLayer", &makeLoader<KivReputationItemInfoLayerLoader>},
        {"KivReputationShopLayer", &makeLoader<KivReputationShopLayerLoader>},
        {"KivMapLoadingLayer", &makeLoader<KivMapLoadingLayerLoader>},
        {"KivMiniLevelInfoLayer", &makeLoader<KivMiniLevelInfoLayerLoader>},
        {"KivLoopTaskListLayer", &makeLoader<KivLoopTaskListLayerLoader>},
        {"KivCurrentStoryLayer", &makeLoader<KivCurrentStoryLayerLoader>},
        {"KivSkillCommentCtrl", &makeLoader<KivSkillCommentCtrlLoader>},
        {"KivGmLayer", DEBUG_SCREEN_LOADER(KivGmLayerLoader)},
        {"KivBattleLoseHintLayer", &makeLoader<KivBattleLoseHintLayerLoader>},
        {"KivStoryHintLayer", &makeLoader<KivStoryHintLayerLoader>},
        {"KivSmallMap", &makeLoader<KivSmallMapLoader>},
        // KivGmArmatureNormalSizeLoader (builds KivGmArmatureNormalSize)
        {"KivArmatureNormalSize", DEBUG_SCREEN_LOADER(KivGmArmatureNormalSizeLoader)},
        {"KivGmArmatureCtrl", DEBUG_SCREEN_LOADER(KivGmArmatureCtrlLoader)},
        {"KivGmAllArmatureScene", DEBUG_SCREEN_LOADER(KivGmAllArmatureSceneLoader)},
        {"KivComicScene", &makeLoader<KivComicSceneLoader>},
        {"KivLackCoinLayer", &makeLoader<KivLackCoinLayerLoader>},
        {"KivSystemOpenLayer", &makeLoader<KivSystemOpenLayerLoader>},
        {"KivGiftPackageLayer", &makeLoader<KivGiftPackageLayerLoader>},
        {"KivRoleUpgradeLevelLayer", &makeLoader<KivRoleUpgradeLevelLayerLoader>},
        {"KivClippingLayer", &makeLoader<KivClippingLayerLoader>},
        {"KivCommonPageCtrl", &makeLoader<KivCommonPageCtrlLoader>},
        {"KivAboutLayer", &makeLoader<KivAboutLayerLoader>},
        {"KivTutorialLayer", &makeLoader<KivTutorialLayerLoader>},
        {"KivChapterInfoLayer", &makeLoader<KivChapterInfoLayerLoader>},
        {"KivAdVideoAwardLayer", &makeLoader<KivAdVideoAwardLayerLoader>},
        {"KivRateUsAwardLayer", &makeLoader<KivRateUsAwardLayerLoader>},
        {"KivHintContactUsLayer", &makeLoader<KivHintContactUsLayerLoader>},
        {"KivRateUsLayer", &makeLoader<KivRateUsLayerLoader>},
        {"KivStoryReviewScene", &makeLoader<KivStoryReviewSceneLoader>},
        {"KivStoryReviewMainLayer", &makeLoader<KivStoryReviewMainLayerLoader>},
        {"KivStoryReviewBranchLayer", &makeLoader<KivStoryReviewBranchLayerLoader>},
        {"KivStoryReviewComicLayer", &makeLoader<KivStoryReviewComicLayerLoader>},
        {"KivClearLevelBeginningLayer", &makeLoader<KivClearLevelBeginningLayerLoader>},
        {"KivClearLevelWorkingLayer", &makeLoader<KivClearLevelWorkingLayerLoader>},
        {"KivClearLevelEndingLayer", &makeLoader<KivClearLevelEndingLayerLoader>},
        {"KivBenefitGiftPacketScene", &makeLoader<KivBenefitGiftPacketSceneLoader>},
        {"KivBenefitLayer", &makeLoader<KivBenefitLayerLoader>},
        {"KivGiftPacketInBenefitLayer", &makeLoader<KivGiftPacketInBenefitLayerLoader>},
        {"KivBenefitSignInLayer", &makeLoader<KivBenefitSignInLayerLoader>},
        {"KivBenefit7DaysLayer", &makeLoader<KivBenefit7DaysLayerLoader>},
        {"KivBenefitFreshmanLayer", &makeLoader<KivBenefitFreshmanLayerLoader>},
        {"KivGiftPacketFirstPurchaseLayer", &makeLoader<KivGiftPacketFirstPurchaseLayerLoader>},
        {"KivGiftPacketInlineLayer", &makeLoader<KivGiftPacketInlineLayerLoader>},
        {"KivBenefit7DaysItem", &makeLoader<KivBenefit7DaysItemLoader>},
        {"KivInternetTimeCheckLayer", &makeLoader<KivInternetTimeCheckLayerLoader>},
        {"KivActivityTrustLayer", &makeLoader<KivActivityTrustLayerLoader>},
        {"KivActivityMainScene", &makeLoader<KivActivityMainSceneLoader>},
        {"KivActivityMainItem", &makeLoader<KivActivityMainItemLoader>},
        {"KivActivityMainSynposis", &makeLoader<KivActivityMainSynposisLoader>},
        {"KivActivityQALayer", &makeLoader<KivActivityQALayerLoader>},
        {"KivActivityPracticeLayer", &makeLoader<KivActivityPracticeLayerLoader>},
        {"KivActivityEscortLayer", &makeLoader<KivActivityEscortLayerLoader>},
        {"KivLevelStoryResultLayer", &makeLoader<KivLevelStoryResultLayerLoader>},
        {"KivLevelPauseLayer", &makeLoader<KivLevelPauseLayerLoader>},
        {"KivActivityTreasureBowlLayer", &makeLoader<KivActivityTreasureBowlLayerLoader>},
        {"KivBattleLoseReviveCtrl", &makeLoader<KivBattleLoseReviveCtrlLoader>},
        {"KivCutscenesJumpLayer", &makeLoader<KivCutscenesJumpLayerLoader>},
        {"KivActivityKillLayer", &makeLoader<KivActivityKillLayerLoader>},
        {"KivPackageScene", &makeLoader<KivPackageSceneLoader>},
        {"KivJewelComposeLayer", &makeLoader<KivJewelComposeLayerLoader>},
        {"KivItemTipsCtrl", &makeLoader<KivItemTipsCtrlLoader>},
        {"KivBringMonsterScene", &makeLoader<KivBringMonsterSceneLoader>},
        {"KivMonsterHandbookLayer", &makeLoader<KivMonsterHandbookLayerLoader>},
        {"KivPetCellItemCtrl", &makeLoader<KivPetCellItemCtrlLoader>},
        {"KivPetAbleToSpriteLayer", &makeLoader<KivPetAbleToSpriteLayerLoader>},
        {"KivPetColumnsLayer", &makeLoader<KivPetColumnsLayerLoader>},
        {"KivInputBoxCtrl", &makeLoader<KivInputBoxCtrlLoader>},
        {"KivPetColumnsItemCtrl", &makeLoader<KivPetColumnsItemCtrlLoader>},
        {"KivPetColumnsAttrLayer", &makeLoader<KivPetColumnsAttrLayerLoader>},
        {"KivStarLevelCtrl", &makeLoader<KivStarLevelCtrlLoader>},
        {"KivPetReformLayer", &makeLoader<KivPetReformLayerLoader>},
        {"KivPetSkillLayer", &makeLoader<KivPetSkillLayerLoader>},
        {"KivSpriteEvolveScene", &makeLoader<KivSpriteEvolveSceneLoader>},
        {"KivPetArrestGuideLayer", &makeLoader<KivPetArrestGuideLayerLoader>},
        {"KivSpecialSpiritGuideLayer", &makeLoader<KivSpecialSpiritGuideLayerLoader>},
        {"KivSpiritEquipJewelLayer", &makeLoader<KivSpiritEquipJewelLayerLoader>},
        {"KivJewelGuideLayer", &makeLoader<KivJewelGuideLayerLoader>},
        {"KivTotalChaptersLayer", &makeLoader<KivTotalChaptersLayerLoader>},
        {"KivThreeStarsCtrl", &makeLoader<KivThreeStarsCtrlLoader>},
        {"KivChapterSectionsScene", &makeLoader<KivChapterSectionsSceneLoader>},
        {"KivSectionInfoScene", &makeLoader<KivSectionInfoSceneLoader>},
        {"KivBranchLineLayer", &makeLoader<KivBranchLineLayerLoader>},
        {"KivStarConditionInfoLayer", &makeLoader<KivStarConditionInfoLayerLoader>},
        {"KivMailLayer", &makeLoader<KivMailLayerLoader>},
        {"KivCloudStorageLayer", &makeLoader<KivCloudStorageLayerLoader>},
        {"KivMeterialLayer", &makeLoader<KivMeterialLayerLoader>},
        {"KivItemGuideLayer", &makeLoader<KivItemGuideLayerLoader>},
        {"KivEquipJewelLayer", &makeLoader<KivEquipJewelLayerLoader>},
        {"KivEquipUpgradeLayer", &makeLoader<KivEquipUpgradeLayerLoader>},
        {"KivEquipStrengthLayer", &makeLoader<KivEquipStrengthLayerLoader>},
        {"KivJewelItemLayer", &makeLoader<KivJewelItemLayerLoader>},
        {"KivPlayerScrollViewItemLayer", &makeLoader<KivPlayerScrollViewItemLayerLoader>},
        {"KivFameLayer", &makeLoader<KivFameLayerLoader>},
        {"KivAssistantMainScene", &makeLoader<KivAssistantMainSceneLoader>},
        {"KivAssistantLayer", &makeLoader<KivAssistantLayerLoader>},
        {"KivAssistantItemLayer", &makeLoader<KivAssistantItemLayerLoader>},
        {"KivAssistantAttrItemLayer", &makeLoader<KivAssistantAttrItemLayerLoader>},
        {"KivAssistantSkillInfoLayer", &makeLoader<KivAssistantSkillInfoLayerLoader>},
        {"KivAssistantUnLockLayer", &makeLoader<KivAssistantrUnLockLayerLoader>},
        {"KivTeamLayer", &makeLoader<KivTeamLayerLoader>},
        {"KivTeamItemLayer", &makeLoader<KivTeamItemLayerLoader>},
        {"KivTeamAssistantLayer", &makeLoader<KivTeamAssistantLayerLoader>},
        {"KivMainGameLayer", &makeLoader<KivMainGameLayerLoader>},
        {"KivBattleArrestLayer", &makeLoader<KivBattleArrestLayerLoader>},
        {"KivSearchMapLayer", kNotBuilt},
        {"KivWorldMapLayer", &makeLoader<KivWorldMapLayerLoader>},
        {"KivBigMapPetLayer", &makeLoader<KivBigMapPetLayerLoader>},
        {"KivBigMapBossLayer", kNotBuilt},
        {"KivBigMapChangeMapLayer", &makeLoader<KivBigMapChangeMapLayerLoader>},
        {"KivBigMapStopCarLayer", &makeLoader<KivBigMapStopCarLayerLoader>},
        {"KivBigMapSearchInfoLayer", &makeLoader<KivBigMapSearchInfoLayerLoader>},
        {"KivBigMapTownLayer", &makeLoader<KivBigMapTownLayerLoader>},
        {"KivBigMapBackDialogLayer", &makeLoader<KivBigMapBackDialogLayerLoader>},
        {"KivIapItem", &makeLoader<KivIapItemLoader>},
        {"KivShopScene", &makeLoader<KivShopLayerLoader>},  // builds KivShopLayer
        {"KivDiamondQuickBuyLayer", &makeLoader<KivDiamondQuickBuyLayerLoader>},
        {"KivTimeGiftItem", &makeLoader<KivTimeGiftItemLoader>},
        {"KivTimeSalesItem", &makeLoader<KivTimeSalesItemLoader>},
        {"KivSingleOutSelectPet", &makeLoader<KivSingleOutSelectPetLoader>},
        {"KivBattleSingleoutResultLayer", &makeLoader<KivBattleSingleoutResultLayerLoader>},
        {"KivJewelAttrItemLayer", &makeLoader<KivJewelAttrItemLayerLoader>},
        {"KivEquipmentItem", &makeLoader<KivEquipmentItemLoader>},
        {"KivPetHangLayer", &makeLoader<KivPetHookLayerLoader>},
        {"KivPetChoiceLayer", &makeLoader<KivPetChoiceLayerLoader>},
        {"KivPetChoiceItemLayer", &makeLoader<KivPetChoiceItemLayerLoader>},
        {"KivBigMapSceneryLayer", &makeLoader<KivBigMapSceneryLayerLoader>},
        {"KivSceneryInfoLayer", &makeLoader<KivSceneryInfoLayerLoader>},
        {"KivSceneryBeeLayer", &makeLoader<KivSceneryBeeLayerLoader>},
        {"KivSceneryScene", &makeLoader<KivScenerySceneLoader>},
        {"KivBeeSpriteLayer", &makeLoader<KivBeeSpriteLayerLoader>},
        {"KivSceneryItemLayer", &makeLoader<KivSceneryItemLayerLoader>},
        {"KivCollectionUnlockLayer", &makeLoader<KivCollectionUnlockLayerLoader>},
        {"KivGetItemsLayer", &makeLoader<KivGetItemsCtrlLoader>},  // builds KivGetItemsCtrl
        {"KivControlLayer", &makeLoader<KivControlLayerLoader>},
        {"KivGameProgressScene", &makeLoader<KivGameProgressSceneLoader>},
        {"KivItemQuickBuyLayer", &makeLoader<KivItemQuickBuyLayerLoader>},
        {"KivEquipAttrLayer", &makeLoader<KivEquipAttrLayerLoader>},
        {"KivTownMapLayer", &makeLoader<KivTownMapLayerLoader>},
        {"KivSceneryResetLayer", &makeLoader<KivSceneryResetLayerLoader>},
        {"KivSaveThreadLayer", &makeLoader<KivSaveThreadLayerLoader>},
        {"KivSaveReloadLayer", &makeLoader<KivSaveReloadLayerLoader>},
        {"KivExchangeAndNoticeLayer", &makeLoader<KivExchangeAndNoticeLayerLoader>},
        {"KivGameNoticeLayer", &makeLoader<KivGameNoticeLayerLoader>},
        {"KivWarnningScene", &makeLoader<KivWarnningSceneLoader>},
        {"KivBigMapTitleLayer", &makeLoader<KivBigMapTitleLayerLoader>},
        {"KivDescomposeMainLayer", &makeLoader<KivDescomposeMainLayerLoader>},
        {"KivDescomposePieceLayer", &makeLoader<KivDescomposePieceLayerLoader>},
        {"KivDescomposePieceItemLayer", &makeLoader<KivDescomposePieceItemLayerLoader>},
        {"KivDescomposePetItemLayer", &makeLoader<KivDescomposePetItemLayerLoader>},
        {"KivDescomposePetLayer", &makeLoader<KivDescomposePetLayerLoader>},
        {"KivHappinessLayer", &makeLoader<KivHappinessLayerLoader>},
        {"KivSpiritAndAssistEquipJewelScene", &makeLoader<KivSpiritAndAssistEquipJewelSceneLoader>},
        {"KivAssisterJewelLayer", &makeLoader<KivAssisterJewelLayerLoader>},
        {"KivAnimationLoadingLayer", &makeLoader<KivAnimationLoadingLayerLoader>},
        {"KivDirectMainScene", &makeLoader<KivDirectMainSceneLoader>},
        {"KivPrizeLayer", &makeLoader<KivPrizeLayerLoader>},
        {"KivDirectLayer", &makeLoader<KivDirectLayerLoader>},
        {"KivPreLoadScrollView", &makeLoader<KivPreLoadScrollViewLoader>},  // scroll-view loader
        {"KivPrizeActionLayer", &makeLoader<KivPrizeActionLayerLoader>},
        {"KivPrizeAnimationLayer", &makeLoader<KivPrizeAnimationLayerLoader>},
        {"KivWorldSearchLayer", &makeLoader<KivWorldSearchLayerLoader>},
        {"KivLuckyBagScene", &makeLoader<KivLuckyBagSceneLoader>},
        {"KivPlayGuideLayer", &makeLoader<KivPlayGuideLayerLoader>},
        {"KivBigMapChapterInfoLayer", &makeLoader<KivBigMapChapterInfoLayerLoader>},
        {"KivFollowPetLayer", &makeLoader<KivFollowPetLayerLoader>},
        {"KivFollowPetIconsLayer", &makeLoader<KivFollowPetIconsLayerLoader>},
        {"KivFollowHangPetLayer", &makeLoader<KivFollowHangPetLayerLoader>},
        {"KivFollowHangPetItemLayer", &makeLoader<KivFollowHangPetItemLayerLoader>},
        {"KivFollowPetExChangeLayer", &makeLoader<KivFollowPetExChangeLayerLoader>},
    };
    // Returned by reference, so the table is not copied. It includes the null entries, and code
    // that walks it has to test makeLoader before calling it, as registerLoaders does.
    return kList;
}

// Takes library and table as arguments, so it can fill a library other than the shared one or
// register a different set of classes. Entries are handled in table order. The loaders are made
// here, one for each entry that has a function, and a second call with the same table makes a new
// set instead of reusing the first.
void KivLoaderFactory::registerLoaders(ox::NodeLoaderLibrary* library,
                                       const std::vector<Registration>& list) {
    // Without a library nothing is done, and no loader is made that would have nowhere to go.
    if (!library)
        return;
    // An entry without a function is skipped without a message. In a build without the debug
    // screens that is seven names: KivMiniMapLayer, KivSearchMapLayer, KivBigMapBossLayer and the
    // four debug classes. With the debug screens only the first three are left out.
    for (const Registration& entry : list)
        if (entry.makeLoader)
            library->registerNodeLoader(entry.name, entry.makeLoader());
}

// Fills the shared library with the full table. It belongs before the first layout load, since
// each reader made here looks to that library for its loaders and no load function registers
// anything by itself.
void KivLoaderFactory::registerLayoutLoaders() {
    registerLoaders(ox::NodeLoaderLibrary::getInstance(), getRegistrationList());
}

// For a layout that needs no parent size from the caller. A null name gives null. The node is
// handed over as the reader returns it: it is not added to a scene or retained here, so the caller
// has to add or retain it to keep it.
ox::Node* KivLoaderFactory::loadNodeFromLayout(const char* name) {
    return readLayout(name, nullptr);
}

// For a layout that is to be laid out against a size the caller knows, such as that of the node it
// will be added to. The size is needed only during the call, so a temporary may be passed.
ox::Node* KivLoaderFactory::loadNodeFromLayout(const char* name, const ox::Size& parentSize) {
    return readLayout(name, &parentSize);
}

// Does the file half of a load: it finds the layout and returns its bytes without building nodes.
// The result can be passed to loadNodeFromData later, which separates the time of reading the file
// from the time of creating the nodes. Null means either that no name was given or that the file
// was not found, and only the second case is logged.
ox::Data* KivLoaderFactory::getLayoutData(const char* name) {
    if (!name)
        return nullptr;
    char path[kPathSize] = {};
    // Builds the path exactly as readLayout does, so the same short name means the same file
    // whether it is loaded directly or fetched as data.
    layoutPath(name, path);
    ox::FileUtils* files = ox::FileUtils::getInstance();
    // The relative path is resolved once, and the result serves both the existence test and the
    // read, so the two cannot end up looking at different files.
    std::string fullPath = files->fullPathForFilename(path);
    // Tested before the read so that a missing layout gives null and a message, not a data object
    // without content that the caller would take for a layout.
    if (!files->isFileExist(fullPath)) {
        // The message carries the relative path, such as "kivi/lack_coin.kivi", because that is
        // what the caller's name can be matched with.
        ox::logError("KivLoaderFactory: no layout file \"%s\"", path);
        return nullptr;
    }
    return ox::Data::createRetained(files->getFileData(fullPath));
}

// The second half of the two-step load: builds the nodes from bytes already in memory, normally
// those from getLayoutData. It uses the same kind of reader as the loads by name, so classes,
// members and selectors are resolved in the same way. The data pointer is passed on as it is, so a
// caller should test the result of getLayoutData for null first.
ox::Node* KivLoaderFactory::loadNodeFromData(ox::Data* data) {
    ox::RefPtr<ox::NodeReader> reader = makeReader();
    // There is no owner, and the parent size is given as zero. This differs from loading by name
    // without a size, where the reader's own default applies, so a layout that depends on its
    // parent's size may come out differently here; loadNodeFromLayout with a size is the way to
    // give one.
    return reader->readNodeGraphFromData(data, nullptr, ox::Size(0, 0));
}
