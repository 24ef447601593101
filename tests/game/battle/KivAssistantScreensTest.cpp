/*
 * Runs the assister list, the two-tab scene that holds it and the unlock popup as real screens,
 * and checks what they show and what they change. Most tests set the story step first, open a list
 * under root, call a touch handler directly and then read nodes, manager state or the event log.
 * The managers are shared state: a purchase made in one loop pass is still there in the next
 * unless the manager is made anew. Popups are found among the list's children, so one that has
 * closed must have left the list before the next check.
 */
#include "battle/KivAssistantLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BItemBox.h"
#include "Pet/KivStarLevelCtrl.h"
#include "PetManager.h"
#include "battle/KivAssistantItemLayer.h"
#include "battle/KivAssistantMainScene.h"
#include "battle/KivAssistantSkillInfoLayer.h"
#include "battle/KivAssistantUnLockLayer.h"
#include "game/battle/TeamScreenTestSupport.h"
#include "save/SaveFile.h"
#include "skill/SkillInfo.h"

namespace {

// The event values go straight into the handlers, so no touch is dispatched and the tests do not
// depend on where a button lies.
constexpr unsigned kTouchDown = 1;
constexpr unsigned kTouchUpInside = 32;
// The four bracketed keys are followed by a space and then, in each case of the purchase test, by
// four values in the same order. The joined string is matched against the log.
const std::string kCoinEvent = "MobclickAgentEvents \"useCoin\" [coin,level,scene,storyId] ";
const std::string kDiamondEvent = "MobclickAgentEvents \"useDiamond\" [diamond,level,scene,storyId] ";

class KivAssistantScreensTest : public teamtest::TeamScreenFixture {
protected:
    // A function that returns a value cannot use ASSERT, so a list that could not be made is
    // reported here and null goes back to the caller.
    KivAssistantLayer* openList() {
        KivAssistantLayer* list = KivAssistantLayer::layer();
        EXPECT_NE(list, nullptr);
        if (list)
            root->addChild(list);
        return list;
    }
    // Keeps the order of getRows(), so comparing the result checks the sorting of the list as well
    // as its contents.
    static std::vector<unsigned> rowIds(const KivAssistantLayer* list) {
        std::vector<unsigned> ids;
        for (const KivAssistantItemLayer* row : list->getRows())
            ids.push_back(row->getAssisterId());
        return ids;
    }
    // Gives null for an id without a row, for example one the current filter leaves out, so
    // callers pass only ids that are listed at that moment.
    static KivAssistantItemLayer* row(const KivAssistantLayer* list, unsigned id) {
        for (KivAssistantItemLayer* r : list->getRows())
            if (r->getAssisterId() == id)
                return r;
        return nullptr;
    }
    // Null stands for both "never opened" and "already closed"; the tests rely on both readings.
    static KivAssistantUnLockLayer* popup(const KivAssistantLayer* list) {
        std::vector<KivAssistantUnLockLayer*> popups = childrenOf<KivAssistantUnLockLayer>(list);
        return popups.empty() ? nullptr : popups.back();
    }
    // k is the button's place in the bar, not a fighting style: button 1 selects battle type 2 and
    // button 5 selects type 1.
    static ox::Node* filterButton(const KivAssistantLayer* list, int k) {
        return list->getChildByName("battleNode")
            ->getChildByTag(KivAssistantLayer::kFilterButtonsTag)
            ->getChildByTag(k);
    }
};

TEST_F(KivAssistantScreensTest, TheTeamTabLockOpensTheAssisterList) {
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        // Set before the scene is made, because the scene picks its first tab while it is built.
        // The team tab is asked for in both passes, and with the lock on the scene opens on tab 0
        // instead.
        AssisterManager::getInstance()->setTeamTabLock(locked);
        KivAssistantMainScene* scene = KivAssistantMainScene::layer(KivAssistantMainScene::kTeamTab);
        ASSERT_NE(scene, nullptr);
        root->addChild(scene);
        EXPECT_EQ(scene->getCurrentTab(), locked ? 0 : 1);
        EXPECT_EQ(scene->getListPage() != nullptr, locked) << "the list is made the first time it shows";
        EXPECT_EQ(scene->getTeamPage()->isVisible(), !locked);
        // The scene goes before the next pass, so the second one starts without a list page left
        // over from the first.
        scene->removeFromParent();
    }
}

// A hint appears only on the tab that is not open. The free pet stays free throughout, yet the
// team tab's hint goes out as soon as that tab is chosen.
TEST_F(KivAssistantScreensTest, EachTabShowsTheOthersRedDot) {
    storyAt(4010103);
    PetManager::getInstance()->addPet(3001, false);  // a free pet for the open pet positions
    KivAssistantMainScene* scene = KivAssistantMainScene::layer(KivAssistantMainScene::kListTab);
    root->addChild(scene);
    EXPECT_TRUE(shown(named(scene, "tab_hint_1")));
    EXPECT_FALSE(shown(named(scene, "tab_hint_0")));
    scene->onTabSelected(KivAssistantMainScene::kTeamTab);
    EXPECT_FALSE(shown(named(scene, "tab_hint_1")));
    EXPECT_FALSE(shown(scene->getListPage()));
    EXPECT_TRUE(shown(scene->getTeamPage()));
    // A jewel of a kind Brannoc has not got, with his first hole open, is work for the list.
    heroAt(12);
    BItemBox::getInstance()->addItem(100101, 1, false);
    scene->onTeamLayerOk();
    EXPECT_TRUE(shown(named(scene, "tab_hint_0")));
}

TEST_F(KivAssistantScreensTest, TheFilterKeepsOneFightingStyleInTheListsOrder) {
    storyAt(4010103);
    KivAssistantLayer* list = openList();
    // battleType is the value getFilter() must return for the button. The case without rows comes
    // last, so the empty list is checked right after a filled one.
    struct Case {
        int button;
        int battleType;
        std::vector<unsigned> rows;
    } cases[] = {
        {0, 0, {5002, 5004, 5001, 5003}},  // all of them, ordered as the member picker orders them
        {1, 2, {5004}},
        {3, 4, {5002}},
        {4, 5, {5001}},
        {5, 1, {5003}},
        {2, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        list->onBattleType(filterButton(list, c.button), kTouchUpInside);
        EXPECT_EQ(list->getFilter(), c.battleType);
        EXPECT_EQ(rowIds(list), c.rows);
        ox::Node* looks =
            list->getChildByName("battleNode")->getChildByTag(KivAssistantLayer::kFilterLooksTag);
        // Each place in the bar has a button and a look for the chosen state, and exactly one of
        // the two is visible: for button 3, look 3 shows and button 3 is hidden.
        for (int k = 0; k < KivAssistantLayer::kFilterCount; ++k) {
            EXPECT_EQ(looks->getChildByTag(k)->isVisible(), k == c.button) << k;
            EXPECT_EQ(filterButton(list, k)->isVisible(), k != c.button) << k;
        }
        // Rows are stacked upwards from 0, with the last at the bottom. With four rows the first
        // lies at (4 - 1 - 0) * 130 = 390 and the fourth at 0.
        const std::vector<KivAssistantItemLayer*> rows = list->getRows();
        for (size_t k = 0; k < rows.size(); ++k)
            EXPECT_FLOAT_EQ(rows[k]->getPositionY(), static_cast<float>(rows.size() - 1 - k) * 130) << k;
        // Filtering moves the selection to the first remaining row. With no rows there is no
        // selection, and btn_layer is hidden as well.
        EXPECT_EQ(list->getSelectedRow(), rows.empty() ? nullptr : rows.front());
        if (!rows.empty()) {
            EXPECT_TRUE(rows.front()->isSelected());
        }
        EXPECT_EQ(shown(named(list, "btn_layer")), !rows.empty());
    }
}

TEST_F(KivAssistantScreensTest, TheDetailShowsTheSelectedAssister) {
    storyAt(4010103);
    heroAt(12);
    assister(5001)->setJewel(0, 100001);  // +50 HP
    KivAssistantLayer* list = openList();
    list->onAssistantItemSelected(row(list, 5001));
    // 5002 heads the unfiltered list, so this shows that choosing a lower row leaves the first one
    // unselected.
    EXPECT_FALSE(row(list, 5002)->isSelected());
    ASSERT_EQ(list->getSelectedAssister(), assister(5001));

    // The jewel's share has its own label: hp must equal the role's attribute, while the 50
    // appears only in hp_add. No speed jewel is fitted, so speed_add stays hidden.
    const RoleBattleAttrInfo base = assister(5001)->getRoleInfo().getAttrInfo().battleAttr;
    EXPECT_EQ(text(named(list, "name")), "Brannoc");
    EXPECT_EQ(text(named(list, "hp")), std::to_string(base.hp));
    EXPECT_EQ(text(named(list, "speed")), std::to_string(base.speed));
    EXPECT_EQ(text(named(list, "hp_add")), "+50");
    EXPECT_TRUE(shown(named(list, "hp_add")));
    EXPECT_FALSE(shown(named(list, "speed_add")));
    EXPECT_EQ(text(named(list, "quality")), "1.6");
    EXPECT_EQ(dynamic_cast<const KivStarLevelCtrl*>(named(list, "star"))->getShownStarLevel(), 1);
    EXPECT_FALSE(shown(named(list, "lockNode")));
    // Shield Bash and Bulwark, unlocked at level 1, in their two groups; the other three groups hidden.
    ASSERT_EQ(list->getShownSkills().size(), 2u);
    EXPECT_EQ(list->getShownSkills()[0]->getId(), 15001u);
    for (int k = 0; k < KivAssistantLayer::kSkillGroupCount; ++k)
        EXPECT_EQ(shown(named(list, ("skill_" + std::to_string(k)).c_str())), k < 2) << k;

    // Wren has to be bought: the lock shows until then.
    list->onAssistantItemSelected(row(list, 5004));
    EXPECT_TRUE(shown(named(list, "lockNode")));
}

TEST_F(KivAssistantScreensTest, AHeldSkillShowsItsDescriptionOverItsButton) {
    storyAt(4010103);
    KivAssistantLayer* list = openList();
    list->onAssistantItemSelected(row(list, 5001));
    KivAssistantSkillInfoLayer* popup = list->getSkillPopup();
    // The popup exists from the start, hidden, and is used again for each held skill; touch down
    // fills and shows it, touch up hides it.
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible());
    // The hero skill sits in skill_5, outside the five groups counted by kSkillGroupCount, and its
    // popup is placed over skill_0 instead of over its own button.
    ox::Node* heroButton = list->getChildByName("skill_5")->getChildByTag(KivAssistantLayer::kSkillButtonTag);
    ox::Node* firstButton =
        list->getChildByName("skill_0")->getChildByTag(KivAssistantLayer::kSkillButtonTag);
    list->onSelect(heroButton, kTouchDown);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getSkillInfo(), assister(5001)->getSkillForHero());
    // The popup's x is the button's x less half the plate's width, so the expected place follows
    // the plate if its size changes.
    const float half =
        popup->getChildByTag(KivAssistantSkillInfoLayer::kPlateTag)->getContentSize().width / 2;
    const ox::Vec2 over =
        list->convertToNodeSpace(firstButton->convertToWorldSpace(firstButton->getPosition()));
    EXPECT_FLOAT_EQ(popup->getPositionX(), over.x - half) << "the hero skill shows over the first group";
    EXPECT_FLOAT_EQ(popup->getPositionY(), over.y);
    list->onSelect(heroButton, kTouchUpInside);
    EXPECT_FALSE(popup->isVisible());
    list->onSelect(firstButton, kTouchDown);
    EXPECT_EQ(popup->getSkillInfo(), list->getShownSkills()[0]);
}

TEST_F(KivAssistantScreensTest, BuyingTakesExactlyThePriceOnceAndIsSaved) {
    storyAt(4010103);
    SaveFile::createInstance(0);
    // The analytics of a spend: its amount, the hero's level, the spend reason and the story step.
    host->define(battletest::kHost, "MobclickAgentEvents",
                 "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
                 [](const std::vector<ox::HostValue>&) { return ox::HostValue(); });
    // The price is 3000 coins or 60 diamonds, and each currency is tried one short and exact. One
    // short must leave the balance alone and open a shop popup; exact must leave 0.
    struct Case {
        const char* what;
        bool diamonds;
        int owned;
        bool bought;
        std::string event;  // of the spend, or of the popup opened instead
    } cases[] = {
        {"coins one short", false, 2999, false, "coin purchase opened"},
        {"exactly the coins", false, 3000, true, kCoinEvent + "[3000,1,0,4010103]"},
        {"diamonds one short", true, 59, false, "diamond quick buy 60"},
        {"exactly the diamonds", true, 60, true, kDiamondEvent + "[60,1,7,4010103]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new manager forgets the purchase of an earlier pass. Without it, 5002 would still be
        // bought from the coin case when the diamond cases begin.
        AssisterManager::deleteInstance();
        AssisterManager::createInstance();
        // Lowered before the purse is changed. The two refused cases expect it to be still down at
        // the end, so only the purchase may raise it, not the emptying and filling of the purse.
        SaveFile::getInstance()->setNeedSaveFlag(false);
        BItemBox* box = BItemBox::getInstance();
        // Both balances are emptied first, so that c.owned is the whole balance and not an
        // addition to what the fixture or the previous pass left.
        box->decCoin(box->getCoin(), DEC_COIN_UNLOCK_ASSISTER);
        box->decDiamond(box->getDiamond(), DEC_DIAMOND_SCENERY);
        if (c.diamonds)
            box->addDiamond(c.owned, ADD_DIAMOND_DEBUG);
        else
            box->addCoin(c.owned, ADD_COIN_DEBUG);
        ox::EventLog::clear();
        KivAssistantLayer* list = openList();
        // The row's buy button opens the popup for its own assister, whichever row is selected.
        list->onAssistantItemSelected(row(list, 5001));
        row(list, 5002)->onBuy(nullptr, kTouchUpInside);
        KivAssistantUnLockLayer* buy = popup(list);
        ASSERT_NE(buy, nullptr);
        // The extra reference keeps the object alive after the popup leaves the list, which the
        // second press below needs.
        const ox::RefPtr<KivAssistantUnLockLayer> kept(buy);  // pressed again once it has closed
        EXPECT_EQ(buy->getAssister(), assister(5002));
        EXPECT_TRUE(shown(named(buy, "node_money")));
        if (c.diamonds)
            buy->onYuanbaoBuy(nullptr, kTouchUpInside);
        else
            buy->onCoinBuy(nullptr, kTouchUpInside);
        EXPECT_EQ(assister(5002)->hasBuyed(), c.bought);
        EXPECT_EQ(c.diamonds ? box->getDiamond() : box->getCoin(), c.bought ? 0 : c.owned);
        // rfind with position 0 tests only the start of the string: a spend begins with "Mob" and
        // is logged under "host", an opened purchase popup under "shop".
        EXPECT_TRUE(hasEvent(c.event.rfind("Mob", 0) == 0 ? "host" : "shop", c.event)) << c.event;
        EXPECT_EQ(SaveFile::getInstance()->getNeedSaveFlag(), c.bought);
        if (c.bought) {
            frames(1);
            EXPECT_EQ(popup(list), nullptr) << "closed";
            EXPECT_FALSE(row(list, 5002)->getChildByName("btn_buy")->isVisible());
            // Money again, the same popup pressed twice: nothing more is taken.
            c.diamonds ? box->addDiamond(60, ADD_DIAMOND_DEBUG) : box->addCoin(3000, ADD_COIN_DEBUG);
            c.diamonds ? buy->onYuanbaoBuy(nullptr, kTouchUpInside) : buy->onCoinBuy(nullptr, kTouchUpInside);
            EXPECT_EQ(c.diamonds ? box->getDiamond() : box->getCoin(), c.diamonds ? 60 : 3000);
        }
        // Taken away before the next pass opens its own list, so only one list hangs under root at
        // a time.
        list->removeFromParent();
        frames(1);
    }
}

TEST_F(KivAssistantScreensTest, OnlyAnAssisterStillToBeBoughtIsOfferedAPrice) {
    storyAt(4010101);  // Sela and Old Tam wait for their steps
    KivAssistantLayer* list = openList();
    // Whether a price shows depends on the purchase, not on the story: 5002 is offered one
    // although its step has not come. Once bought, it names the awaited step instead. The two 5002
    // cases must stay in this order, because nothing takes the purchase back between passes.
    struct Case {
        const char* what;
        unsigned id;
        bool bought;
        bool opens;
        bool money;
        std::string story;
    } cases[] = {
        {"to buy", 5004, false, true, true, ""},
        {"free, available", 5001, false, false, false, ""},
        {"free, waiting for its step", 5003, false, true, false, "Herbs for the road"},
        {"to buy, waiting for its step", 5002, false, true, true, ""},
        {"bought, waiting for its step", 5002, true, true, false, "A word with the elder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bought)
            assister(c.id)->setBuyed();
        // Unlike a row's buy button, onUnlock works on the selected assister, so the row has to be
        // chosen first.
        list->onAssistantItemSelected(row(list, c.id));
        list->onUnlock(nullptr, kTouchUpInside);
        KivAssistantUnLockLayer* shownPopup = popup(list);
        ASSERT_EQ(shownPopup != nullptr, c.opens);
        if (!shownPopup)
            continue;
        EXPECT_EQ(shown(named(shownPopup, "node_money")), c.money);
        EXPECT_EQ(shown(named(shownPopup, "node_story")), !c.money);
        if (!c.money) {
            EXPECT_EQ(text(named(shownPopup, "story")), c.story);
        }
        // A coin press must leave the balance alone in each popup that opens, whether it shows a
        // price or a story step.
        const int coins = BItemBox::getInstance()->getCoin();
        shownPopup->onCoinBuy(nullptr, kTouchUpInside);
        EXPECT_EQ(BItemBox::getInstance()->getCoin(), coins);
        // Closed, and given one frame to go, so that popup() in the next pass cannot find this one
        // and take it for a new popup.
        shownPopup->onOk(nullptr, kTouchUpInside);
        frames(1);
    }
}

}  // namespace
