#pragma once

#include "base/Ref.h"
#include "layout/LayerLoader.h"
#include "layout/MemberAssigner.h"
#include "layout/SelectorResolver.h"
#include "scene/Layer.h"

namespace ox {
class Node;
}

// The save indicator ("save_thread.kivi"): shown over the running scene each time a save is collected. It
// stays at least 1 s, longer while the writer stores the snapshot, then shows "saveSuccess" (or, when the
// write failed, nothing) and slides 300 points to the right and away. Nobody keeps a pointer to it.
class KivSaveThreadLayer final : public ox::Layer, public ox::MemberAssigner, public ox::SelectorResolver {
public:
    static KivSaveThreadLayer* create();
    // The indicator built from its layout, autoreleased; null when the layout is missing or broken.
    static KivSaveThreadLayer* layer();
    // Adds it to the running scene above everything shown; nothing happens without a running scene.
    void showLayer();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    bool onAssignMember(ox::Ref* target, const char* memberName, ox::Node* node) override;
    ox::SEL_CONTROL onResolveControlSelector(ox::Ref* target, const char* selectorName) override;

    bool isDone() const { return m_done; }
    float getElapsed() const { return m_elapsed; }
    ox::Node* getSavingNode() const { return m_saving.get(); }
    ox::Node* getSaveSuccessNode() const { return m_saveSuccess.get(); }

private:
    ox::RefPtr<ox::Node> m_saving;
    ox::RefPtr<ox::Node> m_saveSuccess;
    float m_elapsed = 0.0f;
    bool m_done = false;
};

class KivSaveThreadLayerLoader final : public ox::LayerLoader {
public:
    static KivSaveThreadLayerLoader* loader();
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
