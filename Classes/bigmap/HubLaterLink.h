#pragma once

namespace ox {
class Layer;
}
class HappinessEvent;

// The screens and the manager the home hub reaches that are not part of the game yet. Each is reached
// through one function here that reports the request in the event log as "<area> <Class>::<call> not
// built" and gives the neutral answer (no screen, no mission), so the real class replaces exactly one
// function. The pet scene is battle/TeamLaterLink's.
namespace HubLaterLink {

enum class HappinessCall {
    Layer,         // KivHappinessLayer::layer(listener): the affection screen, not yet added
    ReSetMission,  // reSetMission(roleId)
    ShowLayer,     // showLayer()
};
// Null: no affection screen.
ox::Layer* happinessLayer(HappinessCall call, HappinessEvent* listener = nullptr, int roleId = 0);

enum class IntimacyQuestion {
    HasUnFinishMission,     // IntimacyManager::hasUnFinishMission(roleId)
    IsCurMissionCanFinish,  // isCurMissionCanFinish(roleId)
};
// False: no companion has a mission.
bool intimacyManager(IntimacyQuestion question, int roleId);

// KivSpriteEvolveScene::scene(spiritId), pushed.
void pushSpriteEvolveScene(unsigned spiritId);
// KivDescomposeMainLayer::layer(), for the hub to add to itself; null.
ox::Layer* descomposeMainLayer();
// KivDirectMainScene::scene(tab), pushed.
void pushDirectMainScene(int tab);
// KivGameProgressScene::scene(), pushed.
void pushGameProgressScene();

}  // namespace HubLaterLink
