#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Node;
}  // namespace ox

// The save indicator ("save_thread.kivi"): shown over the running scene each time a save is collected. It
// stays at least 1 s, longer while the writer stores the snapshot, then shows "saveSuccess" (or, when the
// write failed, nothing) and slides 300 points to the right and away. Nobody keeps a pointer to it.
class KivSaveThreadLayer final : public KivScreen<KivSaveThreadLayer> {
public:
    static const std::vector<Member> kMembers;

    // The indicator built from its layout, autoreleased; null when the layout is missing or broken.
    static KivSaveThreadLayer* layer();
    // Adds it to the running scene above everything shown; nothing happens without a running scene.
    void showLayer();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    bool isDone() const { return m_done; }
    float getElapsed() const { return m_elapsed; }
    ox::Node* getSavingNode() const { return m_saving; }
    ox::LabelTTF* getSaveSuccessNode() const { return m_saveSuccess; }

private:
    ox::Node* m_saving = nullptr;
    ox::LabelTTF* m_saveSuccess = nullptr;
    float m_elapsed = 0.0f;
    bool m_done = false;
};

class KivSaveThreadLayerLoader final : public KivNodeLoader<KivSaveThreadLayerLoader, KivSaveThreadLayer> {};
