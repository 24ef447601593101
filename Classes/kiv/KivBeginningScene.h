#pragma once

#include "layout/LayerLoader.h"
#include "layout/MemberAssigner.h"
#include "layout/SelectorResolver.h"
#include "scene/Layer.h"

namespace ox {
class Scene;
}

// The first screen of every launch ("beginning.kivi"): shown for 2 s, then replaced by the notice scene.
class KivBeginningScene final : public ox::Layer, public ox::SelectorResolver, public ox::MemberAssigner {
public:
    static KivBeginningScene* create();
    // A new scene holding the launch layout.
    static ox::Scene* scene();

    void onEnter() override;

    ox::SEL_MenuHandler onResolveMenuSelector(ox::Ref* target, const char* selectorName) override;
    ox::SEL_ControlHandler onResolveControlSelector(ox::Ref* target, const char* selectorName) override;
    bool onAssignMember(ox::Ref* target, const char* memberName, ox::Node* node) override;

private:
    void onDelayEnd(float dt);

    bool m_delayStarted = false;
};

class KivBeginningSceneLoader final : public ox::LayerLoader {
public:
    static KivBeginningSceneLoader* loader();
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
