/*
 * Checks two popups that tell the player where to get a pet: the catch guide for ordinary pets and
 * the guide for spirits. A test sets the story step first, because the locks of the rows follow
 * from it, then opens a guide for a pet id and reads its rows back as short strings through
 * rowText(). The row handlers are called directly with the row's button as sender, and the outcome
 * is read from the guide's tips, the event log or the scene and its children. Scene changes take
 * effect only over later frames, so frames() has to run before the running scene is examined.
 */
#include "Pet/KivPetArrestGuideLayer.h"
#include "Pet/KivSpecialSpiritGuideLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Director.h"
#include "battle/TeamUi.h"
#include "battle/MonsterAiDb.h"
#include "battle/MonsterTeamDb.h"
#include "controls/ControlButton.h"
#include "game/GameTestSupport.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "kiv/KivTipsCtrl.h"
#include "luckyBag/KivLuckyBagScene.h"
#include "scene/Scene.h"
#include "shop/KivShopLayer.h"

namespace {

constexpr unsigned kEmberfox = 3001;
constexpr unsigned kTidepup = 3002;
constexpr unsigned kMossback = 3003;
constexpr unsigned kGlimmerwing = 3004;  // no monster yields it
constexpr unsigned kStarwisp = 3101;     // a spirit
constexpr unsigned kDawnlight = 3102;    // a special spirit

// The packaged levels, monsters and encounters (the demo's catch places among them) and the managers that
// decide whether a place is open, the story at a step of each test's choosing.
class KivPetGuideLayersTest : public pettest::PetLevelsFixture {
protected:
    // Extra monsters and encounters, read by fresh tables.
    void addRows(const std::string& sql) {
        // The rows must be in the database before the two tables are made again. Monster and team
        // data fetched before this call belongs to the deleted instances and must not be used
        // afterwards.
        gametest::makeDbRows(writablePath("data.db"), sql);
        MonsterAiDb::deleteInstance();
        MonsterTeamDb::deleteInstance();
        MonsterAiDb::createInstance();
        MonsterTeamDb::createInstance();
    }

    // Row 0 is the lucky bag in both guides; the catch guide's places follow as rows 1 to 3.
    static ox::Node* row(ox::Node* guide, int i) {
        return guide->getChildByName(("guide_" + std::to_string(i)).c_str());
    }
    // Within a row, tag 0 is the button, tag 1 the open view and tag 2 the locked view.
    static ox::Node* view(ox::Node* guide, int i, int tag) { return teamui::child(row(guide, i), tag); }
    static ox::Node* go(ox::Node* guide, int i) { return view(guide, i, 0); }
    // "open"/"locked" and the texts of the row's shown view; "hidden" for a hidden row.
    static std::string rowText(ox::Node* guide, int i) {
        if (!shown(row(guide, i)))
            return "hidden";
        ox::Node* open = view(guide, i, 1);
        ox::Node* locked = view(guide, i, 2);
        // The open view wins if both are shown, so a row that wrongly showed both would still read
        // as "open".
        ox::Node* shownView = shown(open) ? open : shown(locked) ? locked : nullptr;
        if (!shownView)
            return "no view";
        std::string out = shownView == open ? "open" : "locked";
        // A label that does not exist adds nothing, while an empty one adds " []". That is why the
        // open lucky bag row of the catch guide ends in "[]", but the rows of the spirit guide
        // have a single pair of brackets.
        for (int tag = 0; tag < 2; ++tag)
            if (ox::Node* label = shownView->getChildByTag(tag))
                out += " [" + text(label) + "]";
        return out;
    }
    static std::string tips(ox::Node* guide) {
        return tipsText(dynamic_cast<KivTipsCtrl*>(guide->getChildByName("tips_ctrl")));
    }
};

TEST_F(KivPetGuideLayersTest, TheCatchGuideListsOnePlaceOfEachKindLowestMonsterFirst) {
    // Emberfox also roams the big map at level 1, below its level-2 monster on the story level.
    addRows("INSERT INTO monster_ai VALUES (40023, 4002, 3001, 1, 20, 8, 0, 0, 0, 0, 0, '13001#100', '0', '0');"
            "INSERT INTO monster_team VALUES"
            " (10001, 1000101, 8, 4002, 0, 0, 0, 0, 0, 0, 0, 0, 40023, '0', '0');");
    // At this step each place expected below is open, so the cases differ only in which places are
    // listed and in what order.
    storyAt(4010201);
    struct Case {
        unsigned petId;
        std::vector<std::string> rows;  // guide_1 to guide_3
    };
    // Rows run from the lowest monster level up, and unused rows at the end are hidden. Emberfox
    // gets level 1 on the big map before its two level 2 places. On equal levels the story comes
    // first: before the challenge for Tidepup at level 5, before the exploration for Mossback at
    // level 1.
    const Case cases[] = {
        {kGlimmerwing, {"hidden", "hidden", "hidden"}},
        // The difficult trial holds it too, but only the common mode is listed.
        {kTidepup, {"open [Story: Hollow Oak] [Lv5]", "open [Challenge: Trial of Embers] [Lv5]", "hidden"}},
        {kMossback, {"open [Story: Mossy Path] [Lv1]", "open [Explore: Green Reach] [Lv1]", "hidden"}},
        {kEmberfox,
         {"open [Explore: Green Reach] [Lv1]", "open [Story: Mossy Path] [Lv2]",
          "open [Challenge: Trial of Embers] [Lv2]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.petId);
        KivPetArrestGuideLayer* guide = open(KivPetArrestGuideLayer::layer(c.petId));
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(rowText(guide, 0), "open [Lucky bag: draw pet cards] []");
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(rowText(guide, i), c.rows[static_cast<size_t>(i - 1)]) << "guide_" << i;
        // The guide is headed with the pet's name from the pet table, also for Glimmerwing, which
        // has no place to list.
        EXPECT_EQ(label(guide, "name"), pets->getPetDbInfo(c.petId)->roleDbInfo.name);
        guide->onClose(nullptr, 0);
        EXPECT_EQ(guide->getParent(), nullptr);
    }
}

TEST_F(KivPetGuideLayersTest, ALockedPlaceOnlySaysSoAndAnOpenOneTravelsFromTheGameScene) {
    storyAt(4010102);  // the path is open, the oak not yet
    KivPetArrestGuideLayer* guide = open(KivPetArrestGuideLayer::layer(kTidepup));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(rowText(guide, 1), "locked [Story: Hollow Oak] [Lv5]");
    EXPECT_EQ(rowText(guide, 2), "locked [Challenge: Trial of Embers] [Lv5]");
    // The handler gets the button of row 1, which is how it can tell which place was pressed. For
    // a locked place it puts up a tip, leaves the guide open and starts no journey.
    guide->onGo(go(guide, 1), 32);
    EXPECT_EQ(tips(guide), TextDb::getText("MapIsLock"));
    EXPECT_TRUE(shown(guide));
    EXPECT_FALSE(hasEvent("pets", "travels"));

    // Opened over a pushed scene, an open place goes back to the bottom scene.
    ox::Scene* pushed = ox::Scene::create();
    // A pushed scene becomes the running one only in a later frame, hence the two frames before
    // the guide is put on it.
    ox::Director::getInstance()->pushScene(pushed);
    frames(2);
    KivPetArrestGuideLayer* mossback = KivPetArrestGuideLayer::layer(kMossback);
    ASSERT_NE(mossback, nullptr);
    pushed->addChild(mossback);
    ASSERT_EQ(rowText(mossback, 1), "open [Story: Mossy Path] [Lv1]");
    mossback->onGo(go(mossback, 1), 32);
    EXPECT_TRUE(logged("pets", "catch guide travels to map 10101"));
    // The guide is hidden at once, while the return to the bottom scene needs the frames that
    // follow.
    EXPECT_FALSE(mossback->isVisible());
    frames(2);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), root);
}

TEST_F(KivPetGuideLayersTest, TheLuckyBagRowFollowsItsLock) {
    storyAt(4010102);
    KivPetArrestGuideLayer* guide = open(KivPetArrestGuideLayer::layer(kMossback));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(rowText(guide, 0), "locked [Lucky bag: draw pet cards] [Locked]");
    guide->onFuDai(go(guide, 0), 32);
    EXPECT_EQ(tips(guide), LockUiManager::getInstance()->getUnlockString("LuckyBagButton"));
    // Without this the comparison above would also pass if both strings were empty.
    EXPECT_NE(tips(guide), "");

    storyAt(4010201);
    guide = open(KivPetArrestGuideLayer::layer(kMossback));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(rowText(guide, 0), "open [Lucky bag: draw pet cards] []");
    guide->onFuDai(go(guide, 0), 32);
    frames(2);
    // The lucky bag is looked for under whichever scene runs now, two frames after the press.
    EXPECT_NE(pettest::childOf<KivLuckyBagScene>(ox::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(KivPetGuideLayersTest, ASpiritIsComeByThroughTheLuckyBagAndEvolutionOrTheGiftShop) {
    storyAt(4010201);
    KivSpecialSpiritGuideLayer* spirit = open(KivSpecialSpiritGuideLayer::layer(kStarwisp));
    ASSERT_NE(spirit, nullptr);
    // Row 0 is the lucky bag for both sorts of spirit. Row 1 depends on the pet: evolution for a
    // spirit, the gift shop for a special spirit.
    EXPECT_EQ(spirit->getKind(0), KivSpecialSpiritGuideLayer::GuideKindLuckyBag);
    EXPECT_EQ(spirit->getKind(1), KivSpecialSpiritGuideLayer::GuideKindSpiritEvolve);
    EXPECT_EQ(rowText(spirit, 0), "open [" + TextDb::getText("GuideLuckyBag") + "]");
    EXPECT_EQ(rowText(spirit, 1), "open [" + TextDb::getText("GuideSpiritEvolve") + "]");
    spirit->onGo(go(spirit, 1), 32);
    EXPECT_TRUE(logged("pets", "spirit evolution scene, spirit 3101"));
    // Going to evolution leaves the guide up, unlike the gift row, which takes the guide away when
    // it opens the shop.
    EXPECT_TRUE(shown(spirit));

    KivSpecialSpiritGuideLayer* special = open(KivSpecialSpiritGuideLayer::layer(kDawnlight));
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->getKind(1), KivSpecialSpiritGuideLayer::GuideKindGiftShop);
    EXPECT_EQ(rowText(special, 1), "open [" + TextDb::getText("GuideXingShiGift") + "]");
    EXPECT_EQ(label(special, "name"), pets->getPetDbInfo(kDawnlight)->roleDbInfo.name);
}

TEST_F(KivPetGuideLayersTest, TheGiftRowOpensTheShopWhileTheLuckyBagIsStillLocked) {
    storyAt(4010101);  // "GiftPacket" is open from the start, the lucky bag and evolution are not
    KivSpecialSpiritGuideLayer* special = open(KivSpecialSpiritGuideLayer::layer(kDawnlight));
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(rowText(special, 0), "locked [" + TextDb::getText("GuideLuckyBag") + "]");
    EXPECT_EQ(rowText(special, 1), "open [" + TextDb::getText("GuideXingShiGift") + "]");
    // Each row is judged by its own lock: this one is refused with the lucky bag's unlock text,
    // and the gift row of the same guide works right after it.
    special->onGo(go(special, 0), 32);
    EXPECT_EQ(tips(special), LockUiManager::getInstance()->getUnlockString("LuckyBagButton"));

    special->onGo(go(special, 1), 32);
    // The shop takes the guide's place on the same scene, with its own z order and with the gift
    // tab already chosen, so no frames are needed before looking for it.
    EXPECT_EQ(special->getParent(), nullptr);
    KivShopLayer* shop = pettest::childOf<KivShopLayer>(root);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getZOrder(), KivShopLayer::kZOrder);
    EXPECT_EQ(shop->getCurrentTab(), KivSpecialSpiritGuideLayer::kGiftShopTab);

    KivSpecialSpiritGuideLayer* spirit = open(KivSpecialSpiritGuideLayer::layer(kStarwisp));
    ASSERT_NE(spirit, nullptr);
    EXPECT_EQ(rowText(spirit, 1), "locked [" + TextDb::getText("GuideSpiritEvolve") + "]");
    spirit->onGo(go(spirit, 1), 32);
    EXPECT_EQ(tips(spirit), LockUiManager::getInstance()->getUnlockString("SpiritEvolveButton"));
    // A refused press must end with the tip; no evolution scene may have been logged.
    EXPECT_FALSE(hasEvent("pets", "KivSpriteEvolveScene"));
}

}  // namespace
