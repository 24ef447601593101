/*
 * Tests the popup that announces a newly opened game feature. A feature number picks the picture
 * that shows, the tutorial that may start and the screen that the go button opens. The tutorial
 * depends on the player's story step as well, so the fixture adds the steps it needs to the
 * database before the tutorial manager is created. Screens are recognised by the entries they
 * leave in the event log.
 */
#include "kiv/KivSystemOpenLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTutorial/TutorailManager.h"
#include "Pet/KivPetSkillLayer.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "game/GameTestSupport.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

// Pet given to the player for the one case that needs a pet.
constexpr unsigned kTidepup = 3002;

// The popup over the packaged layouts and the player's state, with the tutorials.
class KivSystemOpenLayerTest : public pettest::PetScreenFixture {
protected:
    void SetUp() override {
        pettest::PetScreenFixture::SetUp();
        // The story steps that start a tutorial and are not in the packaged story.
        std::string rows;
        // Builds one VALUES list with a comma before each row except the first. The four rows
        // differ only in their id.
        for (const char* id : {"401010401", "4010203", "4010402", "402010201"})
            rows += std::string(rows.empty() ? "" : ",") + " (" + id +
                    ", -1, 1, 0, '', 'Step', '', '', 0, '0', '0', '0', 0, 0, '', '', 0, 0, '')";
        // Deleting the ids first lets the insert succeed even if the database already has rows
        // with them.
        gametest::makeDbRows(writablePath("data.db"),
                             "DELETE FROM story WHERE id IN (401010401, 4010203, 4010402, 402010201);"
                             "INSERT INTO story VALUES" + rows + ";");
        TutorailManager::createInstance();
    }
    void TearDown() override {
        // The scenes go before the tutorial manager, so no node that might use it outlives it.
        ox::Director::purgeDirector();
        TutorailManager::deleteInstance();
        pettest::PetScreenFixture::TearDown();
    }

    KivSystemOpenLayer* popup(int feature) { return open(KivSystemOpenLayer::layer(feature)); }
};

TEST_F(KivSystemOpenLayerTest, OnlyTheAnnouncedFeaturesPictureShows) {
    KivSystemOpenLayer* shown = popup(KivSystemOpenLayer::kEquipment);
    ASSERT_NE(shown, nullptr);
    const ox::Node* content = named(shown, "content");
    ASSERT_NE(content, nullptr);
    // The content node holds one picture per feature, tagged with the feature's number, from 0 up
    // to and including the last one. Exactly one may be visible.
    for (int feature = 0; feature <= KivSystemOpenLayer::kPetsToo; ++feature) {
        ASSERT_NE(content->getChildByTag(feature), nullptr) << feature;
        EXPECT_EQ(content->getChildByTag(feature)->isVisible(), feature == KivSystemOpenLayer::kEquipment) << feature;
    }
}

TEST_F(KivSystemOpenLayerTest, SomeStoryStepsStartTheTutorialOfTheGoButton) {
    struct Case {
        unsigned step;
        int feature;
        int tutorial;  // 0: none
    };
    // Step and feature decide together: step 4010402 gives tutorial 15 for the handbook, 17 for
    // the auxiliary skills and none for the team, while the pets feature gives 6, 8, 12, 23 or
    // none depending on the step.
    const std::vector<Case> cases = {
        {401010401, KivSystemOpenLayer::kPets, 6},
        {4010203, KivSystemOpenLayer::kPets, 8},
        {4010301, KivSystemOpenLayer::kPets, 12},
        {4010402, KivSystemOpenLayer::kHandbook, 15},
        {4010402, KivSystemOpenLayer::kAuxiliarySkills, 17},
        {4010402, KivSystemOpenLayer::kTeam, 0},
        {402010201, KivSystemOpenLayer::kPets, 23},
        {4010101, KivSystemOpenLayer::kPets, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + " feature " + std::to_string(c.feature));
        // The manager remembers which tutorials were shown, so each case gets a new one; otherwise
        // a case that expects none would see those of the cases before it.
        TutorailManager::deleteInstance();
        TutorailManager* tutorials = TutorailManager::createInstance();
        // The story must be at its step before the popup is created, because the check follows at
        // once, without a press on the go button.
        storyAt(c.step);
        KivSystemOpenLayer* shown = popup(c.feature);
        ASSERT_NE(shown, nullptr);
        if (c.tutorial) {
            EXPECT_TRUE(tutorials->hasTutorialed(c.tutorial));
        } else {
            EXPECT_TRUE(tutorials->getShownIds().empty());
        }
        shown->removeFromParent();
    }
}

TEST_F(KivSystemOpenLayerTest, GoOpensTheFeatureAndTheSpotsWithNothingToOpenKeepThePopup) {
    struct Case {
        int feature;
        bool withPet;
        const char* category;
        const char* event;  // "" when the popup stays and nothing opens
    };
    // Pet skills appear twice. Without a pet the popup stays and nothing opens; with one it opens
    // the skill layer. The pet case has to come last, since the pet stays with the player for the
    // cases after it. Number 16 is a feature without a screen to open.
    const std::vector<Case> cases = {
        {KivSystemOpenLayer::kPets, false, "pets", "pet scene on tab 0"},
        {KivSystemOpenLayer::kHandbook, false, "pets", "pet scene on tab 1"},
        {KivSystemOpenLayer::kAchievements, false, "achievement", "achievements shown: 0 chains"},
        {KivSystemOpenLayer::kSpiritEvolution, false, "pets", "spirit evolution scene, spirit 0"},
        {KivSystemOpenLayer::kHeroSkills, false, "hero", "hero skills scene on tab 0"},
        {KivSystemOpenLayer::kAuxiliarySkills, false, "hero", "hero skills scene on tab 1"},
        {KivSystemOpenLayer::kEquipment, false, "hero", "equipment scene on slot 0 tab 0"},
        {KivSystemOpenLayer::kEquipmentUpgrade, false, "hero", "equipment scene on slot 0 tab 1"},
        {KivSystemOpenLayer::kEquipmentStrength, false, "hero", "equipment scene on slot 0 tab 2"},
        {KivSystemOpenLayer::kPetSkills, false, "", ""},
        {KivSystemOpenLayer::kPetReform, false, "", ""},
        {16, false, "", ""},
        {KivSystemOpenLayer::kPetSkills, true, "story", "feature 9 opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("feature " + std::to_string(c.feature) + (c.withPet ? " with a pet" : ""));
        if (c.withPet && pets->getMypetCount() == 0)
            addPet(kTidepup);
        KivSystemOpenLayer* shown = popup(c.feature);
        ASSERT_NE(shown, nullptr);
        // A successful go takes the popup out of the scene. The extra reference keeps it alive so
        // its parent can still be read afterwards; the release below pairs with it.
        shown->retain();
        // Drops what opening the popup logged, so the entry found later comes from the go button.
        ox::EventLog::clear();
        shown->onGo(nullptr, 0);
        frames(1);
        const bool opens = *c.event != '\0';
        EXPECT_EQ(shown->getParent() == nullptr, opens);
        if (opens) {
            EXPECT_TRUE(logged(c.category, c.event));
        }
        if (c.feature == KivSystemOpenLayer::kPetSkills && c.withPet) {
            // The pet skills open as a layer in the running scene, so the layer is looked for
            // there as well as in the log.
            EXPECT_NE(pettest::childOf<KivPetSkillLayer>(ox::Director::getInstance()->getRunningScene()), nullptr);
        }
        shown->removeFromParent();
        shown->release();
        // Some features push a scene of their own. Going back to the root scene and emptying it
        // gives the next case a clean start.
        ox::Director::getInstance()->popToRootScene();
        frames(1);
        // Iterates over a copy of the child list, because each removal changes the original.
        for (ox::Node* child : std::vector<ox::Node*>(root->getChildren()))
            child->removeFromParent();
    }
}

TEST_F(KivSystemOpenLayerTest, CloseTakesThePopupAway) {
    KivSystemOpenLayer* shown = popup(KivSystemOpenLayer::kLevels);
    ASSERT_NE(shown, nullptr);
    shown->onClose(nullptr, 0);
    EXPECT_EQ(pettest::childOf<KivSystemOpenLayer>(root), nullptr);
}

}  // namespace
