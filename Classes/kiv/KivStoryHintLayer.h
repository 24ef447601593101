#pragma once

#include "kiv/KivScreen.h"
#include "scene/Layer.h"

// The current story step's hint for the map the hero is on, declared inside other layouts (over the map). It
// follows the map and the story: whenever either changes it rebuilds, and it waits while a map change is under
// way. A hint that names a layout (".kivi") shows that layout; any other hint longer than 4 characters shows
// as text in "guide_common.kivi"; shorter ones show nothing.
class KivStoryHintLayer final : public ox::Layer {
public:
    static constexpr const char* kTextLayout = "guide_common.kivi";

    static KivStoryHintLayer* create() { return ox::createObject<KivStoryHintLayer>(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Rebuilds when the map or the story step differs from the last build; nothing without a world layer or
    // during a map change.
    void updateUi();

    unsigned getMapId() const { return m_mapId; }
    unsigned getStoryId() const { return m_storyId; }

private:
    void rebuild();

    unsigned m_mapId = 0;
    unsigned m_storyId = 0;
};

class KivStoryHintLayerLoader final : public KivNodeLoader<KivStoryHintLayerLoader, KivStoryHintLayer> {};
