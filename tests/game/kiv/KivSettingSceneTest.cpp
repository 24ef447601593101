/*
 * Opens the settings layer over an empty map layer and works it by touch, then checks the
 * managers, the save file and the nodes left on the map. Each test goes through openSettings,
 * which starts a new scene, while the managers live for the whole test. Tests that loop over cases
 * therefore purge the director after each round but carry the managers' state into the next.
 */
#include "kiv/KivSettingScene.h"

#include <gtest/gtest.h>

#include "SettingManager.h"
#include "User.h"
#include "controls/ControlButton.h"
#include "controls/ControlSlider.h"
#include "game/kiv/KivSceneChainSupport.h"
#include "hero/FollowPetManager.h"
#include "kiv/KivMainScene.h"
#include "kiv/KivMessageBoxLayer.h"
#include "label/LabelTTF.h"
#include "scene/Layer.h"

namespace {

// The settings over a stand-in for the map, in a game whose slot, settings, account and follow pets exist.
class KivSettingSceneTest : public kivtest::SceneChainFixture {
protected:
    // The base fixture comes first, as it prepares the host and the folder for the slot files. The
    // save file and the texts are in place before the managers are created.
    void SetUp() override {
        kivtest::SceneChainFixture::SetUp();
        SaveFile::createInstance(0);
        TextDb::loadTextDbInfos();
        SettingManager::createInstance();
        User::createInstance();
        FollowPetManager::createInstance();
    }
    void TearDown() override {
        // The scenes go first, while the managers their layers use still exist. The managers then
        // go in reverse order of creation, before the base fixture deletes the save file.
        ox::Director::purgeDirector();
        FollowPetManager::deleteInstance();
        User::deleteInstance();
        SettingManager::deleteInstance();
        kivtest::SceneChainFixture::TearDown();
    }

    // Returns null if the layer could not be made, so callers assert on the result before using
    // it. The frame lets the new layer run once before it is touched.
    KivSettingScene* openSettings() {
        ox::Scene* scene = ox::Scene::create();
        m_map = ox::Layer::create();
        scene->addChild(m_map);
        run(scene);
        KivSettingScene* settings = KivSettingScene::layer();
        if (settings) {
            m_map->addChild(settings, 3);
            frames(1);
        }
        return settings;
    }

    // Looks among the map's children, since the box is expected beside the settings and not inside
    // them. Null means that no box is open.
    KivMessageBoxLayer* messageBox() const {
        for (ox::Node* child : m_map->getChildren())
            if (auto* box = dynamic_cast<KivMessageBoxLayer*>(child))
                return box;
        return nullptr;
    }

    // Drags from the slider's centre to far past one of its ends.
    void dragToEnd(ox::ControlSlider* slider, float direction) {
        ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
        const ox::Vec2 centre = orvix::host::worldCentre(slider);
        touches->touchDown(0, centre);
        frames(1);
        // The slider is 242 wide, so its ends lie 121 from the centre. Moving by 400 and releasing
        // at 500 goes well past either one, and the value has to be held at the limit.
        touches->touchMove(0, centre + ox::Vec2(direction * 400, 0));
        frames(1);
        touches->touchUp(0, centre + ox::Vec2(direction * 500, 0));
    }

    // Belongs to the scene made by openSettings, so it must not be used once that scene is gone.
    ox::Layer* m_map = nullptr;
};

TEST_F(KivSettingSceneTest, SlidersDraggedToTheirEndsAreSavedAsExactlyZeroAndOne) {
    // The sliders are dragged in opposite directions, so a slider wired to the other volume would
    // be noticed.
    struct Case {
        const char* what;
        float direction;
        float music;
        float sound;
        const char* musicText;
        const char* soundText;
    };
    const Case cases[] = {
        {"music up, sound down", 1, 1, 0, "1.000000", "0.000000"},
        {"music down, sound up", -1, 0, 1, "0.000000", "1.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KivSettingScene* settings = openSettings();
        ASSERT_NE(settings, nullptr);
        ox::ControlSlider* music = settings->getMusicSlider();
        ox::ControlSlider* sound = settings->getSoundSlider();
        ASSERT_TRUE(music && sound);
        EXPECT_EQ(music->getContentSize(), ox::Size(242, 28));
        // In the second round the music volume is still 1 from the first, so this also shows that
        // a reopened slider starts from the stored value.
        EXPECT_FLOAT_EQ(music->getValue(), SettingManager::getInstance()->getMusicVolumn());

        dragToEnd(music, c.direction);
        dragToEnd(sound, -c.direction);
        // Compared exactly and not as nearly equal: a value just short of the end would be a
        // failure.
        EXPECT_EQ(SettingManager::getInstance()->getMusicVolumn(), c.music);
        EXPECT_EQ(SettingManager::getInstance()->getSoundVolumn(), c.sound);

        SaveFile* file = SaveFile::getInstance();
        // Asks for a save by hand, and a single update carries it out. The volumes are then
        // expected as text with six decimals.
        file->setNeedSaveFlag(true);
        file->update(1.0f / 60);
        EXPECT_EQ(file->getStringItem("MusicVolumn"), c.musicText);
        EXPECT_EQ(file->getStringItem("SoundVolumn"), c.soundText);
        // The writer has to finish before the next round changes the volumes again.
        ASSERT_TRUE(file->waitForIdle());
        ox::Director::purgeDirector();
    }
}

TEST_F(KivSettingSceneTest, TheGuideAndFollowPetButtonsOfferTheOppositeOfTheState) {
    struct Case {
        bool guide;
        bool follow;
    };
    // The third case has the two states differ, which would expose a button that follows the wrong
    // one.
    for (const Case& c : {Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(::testing::Message() << "guide " << c.guide << " follow " << c.follow);
        // Both states are set before the layer is opened, as it is the opening that has to pick
        // the buttons to show.
        SettingManager::getInstance()->setHeroGuide(c.guide);
        FollowPetManager::getInstance()->ShowFollowPet(c.follow);
        KivSettingScene* settings = openSettings();
        ASSERT_NE(settings, nullptr);
        auto button = [settings](const char* name) {
            return dynamic_cast<ox::ControlButton*>(settings->getChildByName(name));
        };
        ASSERT_TRUE(button("open_hero_guide_btn") && button("close_hero_guide_btn"));
        EXPECT_EQ(button("close_hero_guide_btn")->isVisible(), c.guide);
        EXPECT_EQ(button("open_hero_guide_btn")->isVisible(), !c.guide);
        EXPECT_EQ(button("btn_close_follow_pet")->isVisible(), c.follow);
        EXPECT_EQ(button("btn_open_follow_pet")->isVisible(), !c.follow);

        // Tapping the shown button turns the state over.
        tap(button(c.guide ? "close_hero_guide_btn" : "open_hero_guide_btn"));
        // No frame runs between the release and these checks, so the tap must change both the
        // state and the buttons at once.
        EXPECT_EQ(SettingManager::getInstance()->isShowHeroGuide(), !c.guide);
        EXPECT_EQ(button("close_hero_guide_btn")->isVisible(), !c.guide);
        EXPECT_EQ(button("open_hero_guide_btn")->isVisible(), c.guide);
        tap(button(c.follow ? "btn_close_follow_pet" : "btn_open_follow_pet"));
        EXPECT_EQ(FollowPetManager::getInstance()->isShowFollowPet(), !c.follow);
        EXPECT_EQ(button("btn_close_follow_pet")->isVisible(), !c.follow);
        ox::Director::purgeDirector();
    }
}

TEST_F(KivSettingSceneTest, ShowsThePlayerIdAndTheVersion) {
    KivSettingScene* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    auto label = [settings](const char* name) {
        return dynamic_cast<ox::LabelTTF*>(settings->getChildByName(name));
    };
    ASSERT_TRUE(label("user_id") && label("version"));
    EXPECT_EQ(label("user_id")->getString(), User::getInstance()->getUserId());
    // Eight characters are required as well, so the comparison above cannot pass on two empty
    // texts.
    EXPECT_EQ(label("user_id")->getString().size(), 8u);
    // This is the version that the scripted host of the base fixture returns from getVersion.
    EXPECT_EQ(label("version")->getString(), "1.0.3");
}

TEST_F(KivSettingSceneTest, CancellingTheReturnToTheTitleClosesTheBoxAndTheSettings) {
    KivSettingScene* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    tap(settings->getChildByName("setting_main"));
    // The settings are only hidden while the box is open; they are still a child of the map.
    EXPECT_FALSE(settings->isVisible());
    KivMessageBoxLayer* box = messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentText(), TextDb::getText("MessageBoxQuitGame"));
    // Guards the comparison above, which would also hold if the text were missing on both sides.
    EXPECT_FALSE(box->getContentText().empty());
    EXPECT_EQ(box->getOkTitle(), "OK");
    EXPECT_EQ(box->getCancelTitle(), "Cancel");

    tap(box->getChildByName("cancel_btn"));
    frames(1);
    EXPECT_EQ(messageBox(), nullptr);
    // No children at all means that the hidden settings were removed along with the box.
    EXPECT_TRUE(m_map->getChildren().empty());
}

TEST_F(KivSettingSceneTest, ConfirmingTheReturnGoesToTheTitle) {
    KivSettingScene* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    tap(settings->getChildByName("setting_main"));
    ASSERT_NE(messageBox(), nullptr);
    tap(messageBox()->getChildByName("ok_btn"));
    // The change of scene is checked after a frame, which gives the director the chance to make
    // the title the running scene.
    frames(1);
    EXPECT_NE(runningLayer<KivMainScene>(), nullptr);
}

TEST_F(KivSettingSceneTest, CloseRemovesTheSettings) {
    KivSettingScene* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    tap(settings->getChildByName("setting_close"));
    frames(1);
    // The map must be empty, so a layer that was merely hidden would fail here.
    EXPECT_TRUE(m_map->getChildren().empty());
}

}  // namespace
