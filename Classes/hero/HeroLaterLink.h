#pragma once

// The hero screen that is not part of the game yet, as the guidance page and the feature-unlock popup open
// it. Each is reached through one function here that reports the request in the event log as
// "hero <Class>::<call> not built" and opens nothing, so the real class replaces exactly one function.
namespace HeroLaterLink {

// KivSkillLayer::scene() rather than scene(tab).
constexpr int kSkillSceneDefaultTab = -1;

// KivSkillLayer::scene(tab), pushed: the hero's skills.
void pushSkillScene(int tab);

}  // namespace HeroLaterLink
