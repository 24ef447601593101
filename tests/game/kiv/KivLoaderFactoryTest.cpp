/*
 * Checks the table that maps layout class names to loaders, and the ways a layout becomes a tree
 * of nodes: by file name, with a given parent size, or from a buffer read beforehand. Names and
 * base kinds are written out by hand and compared with the registration list and the loader
 * library. Small test classes are registered under game names and under new ones, to show that a
 * name may differ from its class and that each base kind keeps its own properties. A list entry
 * may have no loader maker; its name is then expected to be unknown to the library.
 */
#include "kiv/KivLoaderFactory.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/kiv/KivTestSupport.h"
#include "base/Data.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "kiv/KivScreen.h"
#include "label/LabelTTF.h"
#include "layout/ControlButtonLoader.h"
#include "layout/ControlLoader.h"
#include "layout/LabelTTFLoader.h"
#include "layout/NodeLoaderLibrary.h"
#include "layout/ScrollViewLoader.h"
#include "layout/SpriteLoader.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"

namespace {

// The registration list as layouts know it: every class name in registration order.
const std::vector<std::string> kRegistrationOrder = {
    "KivTabController",
    "KivMainScene",
    "KivGameUiLayer",
    "KivHintScene",
    "KivHintCoinLayer",
    "KivHintDiamondLayer",
    "KivBattleScene",
    "KivBattlePrepareLayer",
    "KivBattleSkillSelectionLayer",
    "KivBattleLoseLayer",
    "KivBattleWinLayer",
    "KivBattleEscapeLayer",
    "KivMonsterHpCtrl",
    "KivBeginningScene",
    "KivTalkLayer",
    "KivCollectionLayer",
    "KivEquipmentLayer",
    "KivLevelStarCtrl",
    "KivSkillLayer",
    "KivSettingScene",
    "KivBlackScreenLayer",
    "KivSaveScene",
    "KivBattleEntryScene",
    "KivMiniMapLayer",
    "KivLevelEntryScene",
    "KivLevelChallengeResultLayer",
    "KivBossCtrl",
    "KivAchievementLayer",
    "KivAchievementItem",
    "KivFortuneCtrl",
    "KivPowerCtrl",
    "KivFortuneBuyCoinLayer",
    "KivTipsCtrl",
    "KivMessageBoxLayer",
    "KivPlayerScene",
    "KivClearLevelLayer",
    "KivEquipmentCtrl",
    "KivEquipmentCtrlTips",
    "KivColorTextCtrl",
    "KivGraySprite",
    "KivScrollButton",
    "KivStrokeLabelTTF",
    "KivOutlineSprite",
    "KivItemSellLayer",
    "KivItemInfoLayer",
    "KivItemUseLayer",
    "KivGuideLayer",
    "KivPlayerCtrl",
    "KivDiamondShopItem",
    "KivDiamondShopBuyLayer",
    "KivCommunicationScene",
    "KivLoopTaskLayer",
    "KivReputationItemInfoLayer",
    "KivReputationShopLayer",
    "KivMapLoadingLayer",
    "KivMiniLevelInfoLayer",
    "KivLoopTaskListLayer",
    "KivCurrentStoryLayer",
    "KivSkillCommentCtrl",
    "KivGmLayer",
    "KivBattleLoseHintLayer",
    "KivStoryHintLayer",
    "KivSmallMap",
    "KivArmatureNormalSize",
    "KivGmArmatureCtrl",
    "KivGmAllArmatureScene",
    "KivComicScene",
    "KivLackCoinLayer",
    "KivSystemOpenLayer",
    "KivGiftPackageLayer",
    "KivRoleUpgradeLevelLayer",
    "KivClippingLayer",
    "KivCommonPageCtrl",
    "KivAboutLayer",
    "KivTutorialLayer",
    "KivChapterInfoLayer",
    "KivAdVideoAwardLayer",
    "KivRateUsAwardLayer",
    "KivHintContactUsLayer",
    "KivRateUsLayer",
    "KivStoryReviewScene",
    "KivStoryReviewMainLayer",
    "KivStoryReviewBranchLayer",
    "KivStoryReviewComicLayer",
    "KivClearLevelBeginningLayer",
    "KivClearLevelWorkingLayer",
    "KivClearLevelEndingLayer",
    "KivBenefitGiftPacketScene",
    "KivBenefitLayer",
    "KivGiftPacketInBenefitLayer",
    "KivBenefitSignInLayer",
    "KivBenefit7DaysLayer",
    "KivBenefitFreshmanLayer",
    "KivGiftPacketFirstPurchaseLayer",
    "KivGiftPacketInlineLayer",
    "KivBenefit7DaysItem",
    "KivInternetTimeCheckLayer",
    "KivActivityTrustLayer",
    "KivActivityMainScene",
    "KivActivityMainItem",
    "KivActivityMainSynposis",
    "KivActivityQALayer",
    "KivActivityPracticeLayer",
    "KivActivityEscortLayer",
    "KivLevelStoryResultLayer",
    "KivLevelPauseLayer",
    "KivActivityTreasureBowlLayer",
    "KivBattleLoseReviveCtrl",
    "KivCutscenesJumpLayer",
    "KivActivityKillLayer",
    "KivPackageScene",
    "KivJewelComposeLayer",
    "KivItemTipsCtrl",
    "KivBringMonsterScene",
    "KivMonsterHandbookLayer",
    "KivPetCellItemCtrl",
    "KivPetAbleToSpriteLayer",
    "KivPetColumnsLayer",
    "KivInputBoxCtrl",
    "KivPetColumnsItemCtrl",
    "KivPetColumnsAttrLayer",
    "KivStarLevelCtrl",
    "KivPetReformLayer",
    "KivPetSkillLayer",
    "KivSpriteEvolveScene",
    "KivPetArrestGuideLayer",
    "KivSpecialSpiritGuideLayer",
    "KivSpiritEquipJewelLayer",
    "KivJewelGuideLayer",
    "KivTotalChaptersLayer",
    "KivThreeStarsCtrl",
    "KivChapterSectionsScene",
    "KivSectionInfoScene",
    "KivBranchLineLayer",
    "KivStarConditionInfoLayer",
    "KivMailLayer",
    "KivCloudStorageLayer",
    "KivMeterialLayer",
    "KivItemGuideLayer",
    "KivEquipJewelLayer",
    "KivEquipUpgradeLayer",
    "KivEquipStrengthLayer",
    "KivJewelItemLayer",
    "KivPlayerScrollViewItemLayer",
    "KivFameLayer",
    "KivAssistantMainScene",
    "KivAssistantLayer",
    "KivAssistantItemLayer",
    "KivAssistantAttrItemLayer",
    "KivAssistantSkillInfoLayer",
    "KivAssistantUnLockLayer",
    "KivTeamLayer",
    "KivTeamItemLayer",
    "KivTeamAssistantLayer",
    "KivMainGameLayer",
    "KivBattleArrestLayer",
    "KivSearchMapLayer",
    "KivWorldMapLayer",
    "KivBigMapPetLayer",
    "KivBigMapBossLayer",
    "KivBigMapChangeMapLayer",
    "KivBigMapStopCarLayer",
    "KivBigMapSearchInfoLayer",
    "KivBigMapTownLayer",
    "KivBigMapBackDialogLayer",
    "KivIapItem",
    "KivShopScene",
    "KivDiamondQuickBuyLayer",
    "KivTimeGiftItem",
    "KivTimeSalesItem",
    "KivSingleOutSelectPet",
    "KivBattleSingleoutResultLayer",
    "KivJewelAttrItemLayer",
    "KivEquipmentItem",
    "KivPetHangLayer",
    "KivPetChoiceLayer",
    "KivPetChoiceItemLayer",
    "KivBigMapSceneryLayer",
    "KivSceneryInfoLayer",
    "KivSceneryBeeLayer",
    "KivSceneryScene",
    "KivBeeSpriteLayer",
    "KivSceneryItemLayer",
    "KivCollectionUnlockLayer",
    "KivGetItemsLayer",
    "KivControlLayer",
    "KivGameProgressScene",
    "KivItemQuickBuyLayer",
    "KivEquipAttrLayer",
    "KivTownMapLayer",
    "KivSceneryResetLayer",
    "KivSaveThreadLayer",
    "KivSaveReloadLayer",
    "KivExchangeAndNoticeLayer",
    "KivGameNoticeLayer",
    "KivWarnningScene",
    "KivBigMapTitleLayer",
    "KivDescomposeMainLayer",
    "KivDescomposePieceLayer",
    "KivDescomposePieceItemLayer",
    "KivDescomposePetItemLayer",
    "KivDescomposePetLayer",
    "KivHappinessLayer",
    "KivSpiritAndAssistEquipJewelScene",
    "KivAssisterJewelLayer",
    "KivAnimationLoadingLayer",
    "KivDirectMainScene",
    "KivPrizeLayer",
    "KivDirectLayer",
    "KivPreLoadScrollView",
    "KivPrizeActionLayer",
    "KivPrizeAnimationLayer",
    "KivWorldSearchLayer",
    "KivLuckyBagScene",
    "KivPlayGuideLayer",
    "KivBigMapChapterInfoLayer",
    "KivFollowPetLayer",
    "KivFollowPetIconsLayer",
    "KivFollowHangPetLayer",
    "KivFollowHangPetItemLayer",
    "KivFollowPetExChangeLayer",
};

// The loader base kind of every registered name that is not built on the layer loader.
std::string kindOfName(const std::string& name) {
    // Holds just the exceptions: a name without a row here counts as "Layer". A new widget on
    // another base kind therefore needs a row, or the kind check in the test of built names fails.
    static const std::vector<std::pair<std::string, std::string>> kKinds = {
        {"KivGraySprite", "Sprite"},
        {"KivOutlineSprite", "Sprite"},
        {"KivTabController", "Control"},
        {"KivScrollButton", "ControlButton"},
        {"KivPreLoadScrollView", "ScrollView"},
        {"KivStrokeLabelTTF", "LabelTTF"},
    };
    for (const auto& kind : kKinds)
        if (kind.first == name)
            return kind.second;
    return "Layer";
}

// Turns type information into a readable class name. GCC and Clang give mangled names, such as
// 3Foo for a global class Foo; if the name cannot be demangled, the raw one is returned, so a
// failing comparison still has something to print.
std::string typeName(const std::type_info& type) {
    int status = 0;
    // With no output buffer passed in, the function allocates one with malloc, and the caller has
    // to free it.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    // Freed after the text has been copied into the string. A failed call leaves a null pointer,
    // which free accepts, so no extra check is needed.
    std::free(name);
    return result;
}

// Stand-ins for classes whose registered name is not their class name: registered the same way the game's
// own will be.
class TestShopLayer final : public KivScreen<TestShopLayer> {};
// The loader passes its own type first and the node it makes second. Without a third argument the
// template's default base loader applies, unlike in the widget loaders further down.
class TestShopLayerLoader final : public KivNodeLoader<TestShopLayerLoader, TestShopLayer> {};
class TestGetItemsCtrl final : public KivScreen<TestGetItemsCtrl> {};
class TestGetItemsCtrlLoader final : public KivNodeLoader<TestGetItemsCtrlLoader, TestGetItemsCtrl> {};
class TestArmatureNormalSize final : public KivScreen<TestArmatureNormalSize> {};
class TestArmatureNormalSizeLoader final
    : public KivNodeLoader<TestArmatureNormalSizeLoader, TestArmatureNormalSize> {};

// Plain widgets on each of the other base kinds.
class TestSpriteWidget final : public ox::Sprite {
public:
    static TestSpriteWidget* create() { return ox::createObject<TestSpriteWidget>(); }
};
// Like the sprite above, this adds nothing but a type of its own, which lets the dynamic_cast in
// the property test tell it from a plain engine control.
class TestControlWidget final : public ox::Control {
public:
    static TestControlWidget* create() { return ox::createObject<TestControlWidget>(); }
};
class TestButtonWidget final : public ox::ControlButton {
public:
    static TestButtonWidget* create() { return ox::createObject<TestButtonWidget>(); }
};
class TestScrollWidget final : public ox::ScrollView {
public:
    static TestScrollWidget* create() { return ox::createObject<TestScrollWidget>(); }
};
class TestLabelWidget final : public ox::LabelTTF {
public:
    static TestLabelWidget* create() { return ox::createObject<TestLabelWidget>(); }
};
// The third argument picks the base loader, and with it the attributes that a layout may set on
// the node: this loader has no property code of its own, so flipX has to come from the sprite
// loader.
class TestSpriteWidgetLoader final
    : public KivNodeLoader<TestSpriteWidgetLoader, TestSpriteWidget, ox::SpriteLoader> {};
class TestControlWidgetLoader final
    : public KivNodeLoader<TestControlWidgetLoader, TestControlWidget, ox::ControlLoader> {};
class TestButtonWidgetLoader final
    : public KivNodeLoader<TestButtonWidgetLoader, TestButtonWidget, ox::ControlButtonLoader> {};
class TestScrollWidgetLoader final
    : public KivNodeLoader<TestScrollWidgetLoader, TestScrollWidget, ox::ScrollViewLoader> {};

// A loader with a property of its own, the rest left to its base kind.
class TestLabelWidgetLoader final
    : public KivNodeLoader<TestLabelWidgetLoader, TestLabelWidget, ox::LabelTTFLoader> {
public:
    // Handles strokeColor itself and passes other names on to the label loader. Without that last
    // call, text="Hi" in the layout would not reach the label.
    ox::PropertyResult onHandlePropType(ox::Node* node, ox::Node* parent, const char* name,
                                        const ox::LayoutValue& value, ox::NodeReader* reader) override {
        if (std::string(name) == "strokeColor") {
            ox::Color3B color;
            // The value is tested before the node is touched, so text that is not a colour is
            // reported as BadValue and the label keeps the stroke it had.
            if (!value.toColor(color))
                return ox::PropertyResult::BadValue;
            // The unchecked cast relies on this loader handling just the nodes it makes, which are
            // TestLabelWidget objects; with a node of another type it would be undefined
            // behaviour.
            static_cast<TestLabelWidget*>(node)->enableStroke(color, 1);
            return ox::PropertyResult::Applied;
        }
        return ox::LabelTTFLoader::onHandlePropType(node, parent, name, value, reader);
    }
};

// Gives a loader's static loader() the signature that the registration table takes, with the base
// pointer as return type. The extra function matters where loader() returns its own class:
// pointers to functions do not convert between return types, while the returned object pointer
// does.
template <class Loader>
ox::NodeLoader* make() {
    return Loader::loader();
}

// No test here registers the game's own list, so the base fixture must leave the library filled
// when a test begins. It must also hold nothing beyond that list, because one test compares the
// sizes.
class KivLoaderFactoryTest : public kivtest::KivFixture {};

TEST_F(KivLoaderFactoryTest, ListsEveryNameInRegistrationOrder) {
    std::vector<std::string> names;
    for (const auto& entry : KivLoaderFactory::getRegistrationList())
        names.push_back(entry.name);
    // Whole vectors are compared, so a missing, added, doubled or misplaced name fails. A change
    // to the game's list needs the same change in kRegistrationOrder, at the same position.
    EXPECT_EQ(names, kRegistrationOrder);
}

TEST_F(KivLoaderFactoryTest, EveryBuiltNameIsRegisteredAndBuildsItsClass) {
    ox::NodeLoaderLibrary* library = ox::NodeLoaderLibrary::getInstance();
    size_t built = 0;
    for (const auto& entry : KivLoaderFactory::getRegistrationList()) {
        SCOPED_TRACE(entry.name);
        ox::NodeLoader* loader = library->getNodeLoader(entry.name);
        // An entry without a maker is a name that is listed but not built yet. The library must
        // answer null for it, and it stays out of the count.
        if (!entry.makeLoader) {
            EXPECT_EQ(loader, nullptr);
            continue;
        }
        ++built;
        // This has to be an ASSERT: the next line applies typeid to the dereferenced pointer,
        // which throws std::bad_typeid when it is null.
        ASSERT_NE(loader, nullptr);
        // typeid is given the object and not the pointer, so it yields the actual loader class and
        // not the NodeLoader base.
        EXPECT_EQ(typeName(typeid(*loader)), kivtest::loaderOfName(entry.name));
        EXPECT_EQ(loader->getKindName(), kindOfName(entry.name));
        // The RefPtr keeps the node alive through the checks and lets go at the end of the round,
        // so the nodes of a long list do not pile up.
        ox::RefPtr<ox::Node> node(loader->createNode(nullptr, nullptr));
        ASSERT_NE(node.get(), nullptr);
        EXPECT_EQ(node->getTypeName(), kivtest::classOfName(entry.name));
    }
    // The loop goes from the list to the library; equal sizes cover the other direction, a loader
    // in the library that no list entry accounts for.
    EXPECT_EQ(library->size(), built);
    // The classes of the game so far.
    for (const char* name : {"KivBeginningScene", "KivTipsCtrl", "KivMessageBoxLayer", "KivSaveThreadLayer",
                             "KivSaveReloadLayer"})
        EXPECT_TRUE(library->hasNodeLoader(name)) << name;
}

TEST_F(KivLoaderFactoryTest, RenamedEntriesBuildTheirOwnClassesAtTheRootAndBelow) {
    // These three names are already on the game's list, so the later registration has to win over
    // an entry that is there before. The class names differ from the registered ones on purpose,
    // as nothing may derive one from the other here.
    KivLoaderFactory::registerLoaders(ox::NodeLoaderLibrary::getInstance(),
                                      {{"KivShopScene", &make<TestShopLayerLoader>},
                                       {"KivGetItemsLayer", &make<TestGetItemsCtrlLoader>},
                                       {"KivArmatureNormalSize", &make<TestArmatureNormalSizeLoader>}});
    writeLayout("shop.kivi",
                "<node class=\"KivShopScene\">"
                "  <node class=\"KivGetItemsLayer\" name=\"items\"/>"
                "  <node class=\"KivArmatureNormalSize\" name=\"armature\"/>"
                "</node>");
    // Opened right before the load, so that the lines it gathers come from reading this layout and
    // not from the preparation.
    kivtest::Log log;
    ox::Node* root = KivLoaderFactory::loadNodeFromLayout("shop.kivi");
    // The root is chosen by its class attribute just as the children are. A failed load gives
    // null, which the cast passes on, so this check also guards the uses of root below.
    ASSERT_NE(dynamic_cast<TestShopLayer*>(root), nullptr);
    EXPECT_NE(dynamic_cast<TestGetItemsCtrl*>(root->getChildByName("items")), nullptr);
    EXPECT_NE(dynamic_cast<TestArmatureNormalSize*>(root->getChildByName("armature")), nullptr);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(KivLoaderFactoryTest, EachBaseKindTakesItsOwnProperties) {
    // None of these names is on the game's list: registerLoaders takes any table of names and
    // makers, and a layout can use them right away.
    KivLoaderFactory::registerLoaders(ox::NodeLoaderLibrary::getInstance(),
                                      {{"TestSpriteWidget", &make<TestSpriteWidgetLoader>},
                                       {"TestControlWidget", &make<TestControlWidgetLoader>},
                                       {"TestButtonWidget", &make<TestButtonWidgetLoader>},
                                       {"TestScrollWidget", &make<TestScrollWidgetLoader>},
                                       {"TestLabelWidget", &make<TestLabelWidgetLoader>}});
    // Each widget gets an attribute that belongs to its base kind. The label gets two, text for
    // the base loader and strokeColor for the test loader's own code, so both paths through
    // onHandlePropType are taken.
    writeLayout("widgets.kivi",
                "<node kind=\"Layer\">"
                "  <node class=\"TestSpriteWidget\" name=\"sprite\" flipX=\"true\"/>"
                "  <node class=\"TestControlWidget\" name=\"control\" enabled=\"false\"/>"
                "  <node class=\"TestButtonWidget\" name=\"button\" title=\"Go\"/>"
                "  <node class=\"TestScrollWidget\" name=\"scroll\" viewSize=\"100,50\"/>"
                "  <node class=\"TestLabelWidget\" name=\"label\" text=\"Hi\" strokeColor=\"10,20,30\"/>"
                "</node>");
    kivtest::Log log;
    ox::Node* root = KivLoaderFactory::loadNodeFromLayout("widgets.kivi");
    ASSERT_NE(root, nullptr);
    // The casts check more than presence: a plain engine sprite or control under the same name
    // would give null here, which shows that the registered loader made the node.
    auto* sprite = dynamic_cast<TestSpriteWidget*>(root->getChildByName("sprite"));
    auto* control = dynamic_cast<TestControlWidget*>(root->getChildByName("control"));
    auto* button = dynamic_cast<TestButtonWidget*>(root->getChildByName("button"));
    auto* scroll = dynamic_cast<TestScrollWidget*>(root->getChildByName("scroll"));
    auto* label = dynamic_cast<TestLabelWidget*>(root->getChildByName("label"));
    // The five pointers are checked together before the first is used; one missing widget ends the
    // test here and not in a crash below.
    ASSERT_TRUE(sprite && control && button && scroll && label);
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(button->getTitleForState(ox::ControlState::Normal), "Go");
    // The text "100,50" becomes width 100 and height 50, in that order.
    EXPECT_EQ(scroll->getViewSize(), ox::Size(100, 50));
    EXPECT_EQ(label->getString(), "Hi");
    EXPECT_TRUE(label->isStrokeEnabled());
    EXPECT_EQ(label->getStrokeColor(), ox::Color3B(10, 20, 30));
    // The message is built just when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(KivLoaderFactoryTest, ReadsAgainstTheWindowOrTheGivenParentSize) {
    // A size in percent has no meaning without a reference size, which makes it a good probe for
    // the size that the loader reads against.
    writeLayout("half.kivi", "<node kind=\"Layer\" size=\"50%,50%\"/>");
    // The window size is asked for and not written as a number, so the test holds for whatever
    // window the fixture sets up.
    ox::Size window = ox::Director::getInstance()->getWinSize();
    ox::Node* fromWindow = KivLoaderFactory::loadNodeFromLayout("half.kivi");
    ox::Node* fromParent = KivLoaderFactory::loadNodeFromLayout("half.kivi", ox::Size(200, 100));
    ASSERT_TRUE(fromWindow && fromParent);
    EXPECT_EQ(fromWindow->getContentSize(), ox::Size(window.width / 2, window.height / 2));
    // Half of the given 200 x 100 is 100 x 50. The same file gave the window's half before, so the
    // result of the first load must not be reused for another parent size.
    EXPECT_EQ(fromParent->getContentSize(), ox::Size(100, 50));
}

TEST_F(KivLoaderFactoryTest, CellsFromOneBufferAreIndependentAndOutliveIt) {
    writeLayout(
        "cell.kivi",
        "<node kind=\"Layer\"><node kind=\"LabelTTF\" name=\"label\" text=\"cell\" tag=\"3\"/></node>");
    // The caller receives a reference of its own and has to release it, as is done below once both
    // trees are built.
    ox::Data* data = KivLoaderFactory::getLayoutData("cell.kivi");
    ASSERT_NE(data, nullptr);
    // The caller's own reference, not the pool's.
    frames(1);
    // Had the reference belonged to the pool, the frame would have released it and the buffer
    // would be gone. A count of 2 would mean that the single release below leaves the buffer
    // behind.
    EXPECT_EQ(data->getReferenceCount(), 1u);

    // Neither tree is added to a scene, so these two holders are what keeps them alive while the
    // frames below empty the pool.
    ox::RefPtr<ox::Node> first(KivLoaderFactory::loadNodeFromData(data));
    ox::RefPtr<ox::Node> second(KivLoaderFactory::loadNodeFromData(data));
    ASSERT_TRUE(first && second);
    // The last reference goes here, before the labels are looked at. Nodes must have taken over
    // what they need from the buffer while loading, since the frames that follow run without it.
    data->release();
    frames(2);

    auto* firstLabel = dynamic_cast<ox::LabelTTF*>(first->getChildByTag(3));
    auto* secondLabel = dynamic_cast<ox::LabelTTF*>(second->getChildByTag(3));
    ASSERT_TRUE(firstLabel && secondLabel);
    EXPECT_NE(firstLabel, secondLabel);
    // Changing the first label and then reading the second shows that the two trees share no label
    // and no text.
    firstLabel->setString("changed");
    EXPECT_EQ(secondLabel->getString(), "cell");
    // One child each: the second load from the same buffer neither adds to the first tree nor
    // starts from what the first load had read.
    EXPECT_EQ(first->getChildrenCount(), 1u);
    EXPECT_EQ(second->getChildrenCount(), 1u);
}

TEST_F(KivLoaderFactoryTest, MissingLayoutGivesNullWithOneLine) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table below must not capture anything.
        ox::Node* (*read)();
    };
    const Case cases[] = {
        {"from the file", [] { return KivLoaderFactory::loadNodeFromLayout("nothing.kivi"); }},
        {"from the file with a parent size",
         [] { return KivLoaderFactory::loadNodeFromLayout("nothing.kivi", ox::Size(10, 10)); }},
        {"as data",
         [] {
             ox::Data* data = KivLoaderFactory::getLayoutData("nothing.kivi");
             EXPECT_EQ(data, nullptr);
             // This case has no node to return, as it asks for the data alone and checks that
             // itself. The cast gives the lambda the return type that read needs; a bare nullptr
             // would make it std::nullptr_t, and the lambda would not convert.
             return static_cast<ox::Node*>(nullptr);
         }},
        {"from no data", [] { return KivLoaderFactory::loadNodeFromData(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new log for each case, so the count below covers one call and a line from an earlier
        // case cannot hide a silent one.
        kivtest::Log log;
        EXPECT_EQ(c.read(), nullptr);
        // Both groups are added up, so the line may arrive as an error or as another kind. None at
        // all would leave the failure unnoticed, and two would report the same failure twice.
        EXPECT_EQ(log.errors.size() + log.others.size(), 1u);
    }
}

}  // namespace
