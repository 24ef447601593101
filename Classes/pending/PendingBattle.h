#pragma once

// The screen the battle's defeat hint leads to: the guidance scene.
namespace pending {

// KivDirectMainScene::scene(page), pushed: nothing is pushed.
void pushKivDirectMainScene(int page);

}  // namespace pending
