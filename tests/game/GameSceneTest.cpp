#include "GameScene.h"

#include <gtest/gtest.h>

#include "game/kiv/KivSceneChainSupport.h"
#include "game/save/SaveTestSupport.h"
#include "kiv/KivSaveScene.h"

namespace {

class GameSceneTest : public kivtest::SceneChainFixture {};

TEST_F(GameSceneTest, OpensItsSlotATenthOfASecondAfterItIsShownAndClosesItWhenItGoes) {
    saveSlot(1, {{"Coin", 77}});
    ox::RefPtr<ox::Scene> scene(GameScene::scene(1));
    ASSERT_NE(scene.get(), nullptr);
    frames(10);
    EXPECT_EQ(SaveFile::getInstance(), nullptr) << "not shown yet";
    run(scene.get());
    scene = nullptr;  // the director holds it now
    GameScene* game = runningLayer<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(GameScene::getInstance(), game);
    seconds(0.05f);
    EXPECT_EQ(SaveFile::getInstance(), nullptr);
    EXPECT_EQ(game->getCustomLayer(), nullptr);
    seconds(0.1f);
    ASSERT_NE(SaveFile::getInstance(), nullptr);
    EXPECT_EQ(SaveFile::getInstance()->getSlot(), 1);
    EXPECT_EQ(SaveFile::getInstance()->getUintItem("Coin"), 77u);
    ASSERT_NE(game->getCustomLayer(), nullptr);
    EXPECT_EQ(game->getCustomLayer()->getZOrder(), 5);
    EXPECT_FALSE(TextDb::getText("OK").empty());
    seconds(1);
    EXPECT_EQ(texts("game"), (std::vector<std::string>{"load slot 1"}));

    ox::Director::getInstance()->replaceScene(ox::Scene::create());
    frames(2);
    EXPECT_EQ(GameScene::getInstance(), nullptr);
    EXPECT_EQ(SaveFile::getInstance(), nullptr);
    EXPECT_TRUE(TextDb::getText("OK").empty());
    EXPECT_EQ(texts("game"), (std::vector<std::string>{"load slot 1", "close slot 1"}));
}

TEST_F(GameSceneTest, ASlotThatNoLongerMatchesItsDigestGoesBackToTheSlotList) {
    saveSlot(0, {{"Coin", 5}});
    {
        savetest::Db db(SaveFile::getSlotFilePath(0));
        ASSERT_TRUE(
            db.run("UPDATE data SET value = ?1 WHERE key = ?2;", {"AQIDBA==", Helper::keyChangeMd5("Coin")}));
    }
    run(GameScene::scene(0));
    seconds(0.2f);
    EXPECT_NE(runningLayer<KivSaveScene>(), nullptr);
    EXPECT_EQ(SaveFile::getInstance(), nullptr);
}

}  // namespace
