/*
 * Builds a root node as large as the director's window, with its origin at its position.
 */
#include "scene/Scene.h"

#include "base/Director.h"

namespace ox {

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene* Scene::create() {
    return createObject<Scene>();
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace ox
