// The pet hanging popup and its pet list: what the popup shows in each state of the character's record,
// starting, stopping and the countdown, the choice of a pet that hangs elsewhere, and the reward.
#include "Pet/KivPetHangLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BigMapManager.h"
#include "Pet/KivPetChoiceLayer.h"
#include "controls/ScrollView.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "kiv/KivEquipmentCtrl.h"

namespace {

using Texts = std::vector<std::string>;

// Elder Moss keeps a pet 30 minutes for three glowing herbs; Scout Pim two hours for two iron shards.
constexpr unsigned kMoss = 2001;
constexpr unsigned kPim = 2003;
constexpr unsigned kHerb = 19001;

// Counts the calls, so that a test can tell one notice from none or from several.
struct Spot final : HangPetSelectedEvent {
    void onHangPetSelected() override { ++told; }
    int told = 0;
};

class KivPetHangScreensTest : public pettest::PetScreenFixture {
protected:
    void SetUp() override {
        pettest::PetScreenFixture::SetUp();
        hang = HangPetManager::getInstance();
        // Records refer to a pet by its water id, not by its table id, so the ids given out by
        // addPet() are kept in the order the pets were added: waterIds[0] is Emberfox, [1] Tidepup
        // and [2] Mossback.
        for (unsigned id : {3001u, 3002u, 3003u})
            waterIds.push_back(static_cast<unsigned>(addPet(id)->getWaterId()));
    }

    KivPetHangLayer* openHang(unsigned npcId = kMoss) { return open(KivPetHangLayer::layer(npcId, &spot)); }
    // The pet list, as "btn_select" opens it.
    static KivPetChoiceLayer* openList(KivPetHangLayer* popup) {
        // The result is null when the popup refused to open a list, so callers check it before
        // use.
        popup->onSelect(nullptr, ox::ControlEvent::TouchUpInside);
        return popup->getChoiceLayer();
    }

    // The parts of the popup shown, of those its states switch ("icon" is the pet's, beside "compose"; the
    // reward cell has an icon of its own).
    static Texts shownParts(const ox::Node* popup) {
        // Names are gathered in the fixed order of the loop below, and expected lists have to use
        // that same order, because the vectors are compared element by element.
        Texts parts;
        const ox::Node* petNode = named(popup, "pet_node");
        for (const char* name : {"pet_node", "compose", "icon", "btn_start", "pause_node", "cancel_node"})
            if (shown(named(std::string(name) == "icon" ? petNode : popup, name)))
                parts.push_back(name);
        return parts;
    }

    // The record's clock runs on: internet time and the manager's once-a-second check.
    void later(unsigned seconds) {
        // The clock moves first so that the manager's check already sees the new time. The step of
        // 1.1 is a little over one second, enough to set off the once-a-second check in a single
        // call.
        clock->advance(seconds);
        hang->update(1.1f);
    }

    HangPetManager* hang = nullptr;
    Spot spot;
    std::vector<unsigned> waterIds;
};

TEST_F(KivPetHangScreensTest, EachStateOfTheRecordShowsItsParts) {
    // The prepare functions are plain function pointers, so their lambdas cannot capture anything;
    // the manager and the pets' water ids are handed in instead.
    const struct Case {
        const char* what;
        void (*prepare)(HangPetManager* hang, const std::vector<unsigned>& pets);
        Texts parts;
    } cases[] = {
        {"no record", [](HangPetManager*, const std::vector<unsigned>&) {}, {"pet_node", "compose"}},
        {"a pet chosen",
         [](HangPetManager* hang, const std::vector<unsigned>& pets) { hang->prepareHangPet(kMoss, pets[0]); },
         {"pet_node", "icon", "btn_start"}},
        {"the chosen pet hangs at another character",
         [](HangPetManager* hang, const std::vector<unsigned>& pets) {
             // The order matters here: the pet is chosen at Moss first and then hung at Pim. The
             // popup for Moss then shows an empty place, as if nothing had been chosen.
             hang->prepareHangPet(kMoss, pets[0]);
             hang->addHangPet(kPim, pets[0]);
         },
         {"pet_node", "compose"}},
        {"the chosen pet is no longer owned",
         [](HangPetManager* hang, const std::vector<unsigned>&) { hang->prepareHangPet(kMoss, 99); },
         {"pet_node", "compose"}},
        {"hanging",
         [](HangPetManager* hang, const std::vector<unsigned>& pets) { hang->addHangPet(kMoss, pets[1]); },
         {"pet_node", "icon", "pause_node"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both characters are cleared because one case also writes a record for Pim. A record left
        // over from one case would change what the next one shows.
        hang->removeHangPetByNpcId(kMoss);
        hang->removeHangPetByNpcId(kPim);
        c.prepare(hang, waterIds);
        KivPetHangLayer* popup = openHang();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shownParts(popup), c.parts);
        // The time and the reward belong to the character, so they are the same in each state,
        // with or without a pet.
        EXPECT_EQ(label(popup, "hours"), "30m");
        auto* reward = dynamic_cast<const KivEquipmentCtrl*>(named(popup, "equip_ctrl"));
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->getItemId(), kHerb);
        EXPECT_EQ(reward->getCount(), 3);
        popup->removeFromParent();
    }
}

TEST_F(KivPetHangScreensTest, StartingHangsThePetHereOnlyAndCloses) {
    // The same pet hangs at Pim and is chosen at Moss, so starting at Moss has to take it away
    // from Pim.
    hang->addHangPet(kPim, waterIds[0]);
    hang->prepareHangPet(kMoss, waterIds[0]);
    KivPetHangLayer* popup = openHang();
    ASSERT_NE(popup, nullptr);
    // Setting up the records may already have asked for a save or logged events. Both are cleared
    // so that the checks below see only what onStart() causes.
    clearSaveRequest();
    ox::EventLog::clear();
    BigMapManager* bigMaps = BigMapManager::createInstance();
    // The flag is raised first, so that finding it lowered afterwards proves that starting did it.
    bigMaps->setShowSearchInfoLayer(true);
    popup->onStart(nullptr, ox::ControlEvent::TouchUpInside);

    EXPECT_EQ(hang->getHangInfoByNpcId(kPim), nullptr);
    const HangPetInfo* record = hang->getHangInfoByNpcId(kMoss);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->state, HangPetInfo::kHanging);
    EXPECT_EQ(record->petWaterId, waterIds[0]);
    EXPECT_EQ(record->startTime, pettest::kNow);
    // Thirty minutes are 30 * 60 = 1800 seconds, all of them still left because the clock has not
    // moved since the start.
    EXPECT_EQ(hang->getHangTimeByNpcId(kMoss), 1800u);
    EXPECT_EQ(hostEvents("hang_pet2"), Texts{"\"hang_pet2\" [npc_id] [2001]"});
    EXPECT_EQ(spot.told, 1);
    EXPECT_TRUE(saveRequested());
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FALSE(bigMaps->getShowSearchInfoLayer());
    BigMapManager::deleteInstance();
}

TEST_F(KivPetHangScreensTest, StoppingKeepsThePetChosenAndStartingAgainTakesTheFullTime) {
    hang->addHangPet(kMoss, waterIds[1]);
    KivPetHangLayer* popup = openHang();
    ASSERT_NE(popup, nullptr);
    later(600);
    // The label is renewed by the popup's own count of seconds, so moving the clock is not enough:
    // frames have to pass as well. Of 1800 seconds 600 are gone, and the remaining 1200 read
    // 00:20:00.
    frames(61);
    EXPECT_EQ(label(popup, "time"), "00:20:00");

    // Pausing only asks. It swaps the view for the question, and cancelling brings the hanging
    // view back; the record changes only when onStop() confirms.
    popup->onPause(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(shownParts(popup), (Texts{"cancel_node"}));
    popup->onCancel(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(shownParts(popup), (Texts{"pet_node", "icon", "pause_node"}));
    popup->onPause(nullptr, ox::ControlEvent::TouchUpInside);
    popup->onStop(nullptr, ox::ControlEvent::TouchUpInside);
    // Stopping steps the record back to chosen instead of removing it, so the start button returns
    // with the same pet and no time left to count.
    EXPECT_EQ(hang->getHangStateByNpcId(kMoss), HangPetInfo::kChosen);
    EXPECT_EQ(hang->getHangTimeByNpcId(kMoss), 0u);
    EXPECT_EQ(shownParts(popup), (Texts{"pet_node", "icon", "btn_start"}));

    popup->onStart(nullptr, ox::ControlEvent::TouchUpInside);
    // The new start is taken from the present clock, ten minutes after the first. Nothing of those
    // ten minutes is credited, so the full 1800 seconds run again.
    EXPECT_EQ(hang->getHangInfoByNpcId(kMoss)->startTime, pettest::kNow + 600);
    EXPECT_EQ(hang->getHangTimeByNpcId(kMoss), 1800u);
}

TEST_F(KivPetHangScreensTest, AFinishedRecordClosesThePopupAndOnlyItsRewardIsCollected) {
    hang->addHangPet(kMoss, waterIds[0]);
    // The popup leaves its parent during this test but is still called afterwards, so the test
    // holds a reference of its own to keep it alive.
    ox::RefPtr<KivPetHangLayer> popup(openHang());
    ASSERT_TRUE(popup);
    // The reward is not ready while the pet hangs.
    popup->onReward(nullptr, 0);
    EXPECT_EQ(box->getItemCount(kHerb), 0);

    // Finished while the popup is up: its next second closes it.
    later(1801);
    // 1801 seconds is one past the 1800 needed. The manager finishes the record by itself; the
    // popup notices only when its own next second comes round.
    EXPECT_EQ(hang->getHangStateByNpcId(kMoss), HangPetInfo::kFinished);
    frames(61);
    EXPECT_EQ(popup->getParent(), nullptr);

    // Put up again, it closes at once.
    popup = openHang();
    ASSERT_TRUE(popup);
    // A single frame is enough here, since a popup opened on a finished record does not wait for a
    // second to pass.
    frames(1);
    EXPECT_EQ(popup->getParent(), nullptr);

    // The spot collects: the herbs, marked new, and the pet stays chosen.
    clearSaveRequest();
    popup->onReward(nullptr, 0);
    // Collecting works although the popup is off the scene: the handler depends on the record's
    // state, not on being shown.
    EXPECT_EQ(box->getItemCount(kHerb), 3);
    EXPECT_TRUE(box->isItemNew(kHerb));
    EXPECT_EQ(hang->getHangStateByNpcId(kMoss), HangPetInfo::kChosen);
    EXPECT_EQ(hang->getHangInfoByNpcId(kMoss)->petWaterId, waterIds[0]);
    EXPECT_TRUE(saveRequested());
    // The first collection set the record back to chosen, so a second one finds nothing finished
    // and the count stays at 3 instead of reaching 6.
    popup->onReward(nullptr, 0);
    EXPECT_EQ(box->getItemCount(kHerb), 3);
}

TEST_F(KivPetHangScreensTest, ThePetListShowsEveryPetFirstOnTopAndChoosesOne) {
    // Mossback hangs at the other character, so its row is the one expected to carry the "hang"
    // mark.
    hang->addHangPet(kPim, waterIds[2]);
    KivPetHangLayer* popup = openHang();
    ASSERT_NE(popup, nullptr);
    KivPetChoiceLayer* list = openList(popup);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), root);
    EXPECT_EQ(list->getWaterIds(), waterIds);
    ASSERT_EQ(list->getRows().size(), 3u);
    auto* view = dynamic_cast<const ox::ScrollView*>(named(list, "scrollview"));
    ASSERT_NE(view, nullptr);
    // Three rows of 110 each make the content 330 high.
    EXPECT_EQ(view->getContentSize().height, 330);
    // Heights are measured from the bottom, so the first pet has the greatest y: row k sits at (2
    // - k) * 110, which gives 220, 110 and 0.
    const float rowY[] = {220, 110, 0};
    const Texts names = {"Emberfox", "Tidepup", "Mossback"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        KivPetChoiceItemLayer* row = list->getRows()[k];
        EXPECT_EQ(row->getPosition().y, rowY[k]);
        EXPECT_EQ(label(row, "name"), names[k]);
        EXPECT_EQ(label(row, "level"), "lv1");
        EXPECT_EQ(shown(named(row, "hang")), k == 2);
    }

    list->getRows()[1]->onSelect(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(list->getParent(), nullptr);
    // The popup has to drop its pointer when the list closes, or it would keep pointing to a list
    // that is gone.
    EXPECT_EQ(popup->getChoiceLayer(), nullptr);
    EXPECT_EQ(hang->getHangStateByNpcId(kMoss), HangPetInfo::kChosen);
    EXPECT_EQ(hang->getHangInfoByNpcId(kMoss)->petWaterId, waterIds[1]);
    EXPECT_EQ(shownParts(popup), (Texts{"pet_node", "icon", "btn_start"}));
}

TEST_F(KivPetHangScreensTest, APetHangingElsewhereIsTakenAwayOnlyWhenConfirmed) {
    hang->addHangPet(kPim, waterIds[2]);
    KivPetHangLayer* popup = openHang();
    ASSERT_NE(popup, nullptr);
    KivPetChoiceLayer* list = openList(popup);
    ASSERT_NE(list, nullptr);

    // The pet hangs at Pim, so the choice only brings up the question: the list stays, and Moss
    // has no record yet.
    list->onPetChocieItemSelected(waterIds[2]);
    EXPECT_TRUE(shown(named(list, "tips_node")));
    EXPECT_EQ(list->getParent(), root);
    EXPECT_EQ(hang->getHangStateByNpcId(kMoss), HangPetInfo::kNone);
    list->onCloseTips(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_FALSE(shown(named(list, "tips_node")));
    // Closing the question leaves the pet where it was.
    EXPECT_EQ(hang->getHangStateByNpcId(kPim), HangPetInfo::kHanging);

    list->onPetChocieItemSelected(waterIds[2]);
    // Confirming acts on the pet selected just before, so the selection has to be made again after
    // the question was closed.
    list->onSure(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(hang->getHangInfoByNpcId(kPim), nullptr);
    EXPECT_EQ(hang->getHangStateByNpcId(kMoss), HangPetInfo::kChosen);
    EXPECT_EQ(hang->getHangInfoByNpcId(kMoss)->petWaterId, waterIds[2]);
    EXPECT_EQ(list->getParent(), nullptr);
}

TEST_F(KivPetHangScreensTest, TheListTakesThisCharactersRecordAwayAndCannotOpenWhileAPetHangs) {
    hang->prepareHangPet(kMoss, waterIds[0]);
    KivPetHangLayer* popup = openHang();
    ASSERT_NE(popup, nullptr);
    KivPetChoiceLayer* list = openList(popup);
    ASSERT_NE(list, nullptr);
    list->onStopHang(nullptr, ox::ControlEvent::TouchUpInside);
    // Here the whole record goes, while the popup's own onStop() would keep the pet as chosen. The
    // list stays open so that another pet can be picked.
    EXPECT_EQ(hang->getHangInfoByNpcId(kMoss), nullptr);
    EXPECT_EQ(list->getParent(), root);
    list->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(list->getParent(), nullptr);

    hang->addHangPet(kMoss, waterIds[0]);
    // The record was changed directly in the manager, so the popup is told to read it again before
    // the button is tried.
    popup->updateUi();
    popup->onSelect(nullptr, ox::ControlEvent::TouchUpInside);
    // The popup is the one child left on the scene, so no list was added.
    EXPECT_EQ(root->getChildren().size(), 1u);
}

TEST_F(KivPetHangScreensTest, ThePetListGoesWithThePopupThatOpenedIt) {
    KivPetHangLayer* popup = openHang();
    ASSERT_NE(popup, nullptr);
    popup->onSelect(nullptr, ox::ControlEvent::TouchUpInside);
    // Closing the popup also takes the list off the scene. The reference keeps the list alive for
    // the late call below.
    ox::RefPtr<KivPetChoiceLayer> list(popup->getChoiceLayer());
    ASSERT_TRUE(list);
    popup->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(list->getParent(), nullptr);
    frames(1);
    // A choice reaching it now tells nobody.
    list->onPetChocieItemSelected(waterIds[0]);
    // This pet is free and would normally be chosen at once, so a state of none shows that the
    // choice went nowhere.
    EXPECT_EQ(hang->getHangStateByNpcId(kMoss), HangPetInfo::kNone);
}

}  // namespace
