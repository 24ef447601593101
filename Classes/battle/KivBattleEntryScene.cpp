/*
 * Puts a yes or no in front of a fight. scene() keeps the monster team in the layout's root and
 * wraps it in a scene; ok then builds the battle from that team and the current map, and cancel
 * pops back.
 */
#include "battle/KivBattleEntryScene.h"

#include "MapLayer.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "battle/KivBattleScene.h"

const std::vector<KivBattleEntryScene::Member> KivBattleEntryScene::kMembers = {};

const std::vector<KivSelector> KivBattleEntryScene::kSelectors = {
    KIV_SELECTOR("on_ok", onOk),
    KIV_SELECTOR("on_cancel", onCancel),
};

ox::Scene* KivBattleEntryScene::scene(unsigned monsterTeamId) {
    KivBattleEntryScene* entry = fromLayout("battle_entry.kivi");
    if (!entry)
        return nullptr;
    entry->m_monsterTeamId = monsterTeamId;
    return kiv::sceneWith(entry);
}

void KivBattleEntryScene::onOk(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    const WorldLayer* world = WorldLayer::getInstance();
    const MapLayer* map = world ? world->getCurrentMap() : nullptr;
    const unsigned mapId = map ? map->getMapId() : 0;
    // Replacing, not pushing, takes the confirmation off the stack, so the battle's own popScene()
    // returns to what lay below. If no battle can be built, the confirmation stays.
    if (ox::Scene* battle =
            KivBattleScene::scene(mapId, static_cast<int>(m_monsterTeamId), BATTLE_TYPE_NORMAL, false))
        ox::Director::getInstance()->replaceScene(battle);
}

void KivBattleEntryScene::onCancel(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    ox::Director::getInstance()->popScene();
}
