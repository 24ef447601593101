#pragma once

#include "kiv/KivScreen.h"

// Told when the guide's one function button is pressed.
class KivGuideLayerEvent {
public:
    virtual ~KivGuideLayerEvent() = default;
    virtual void onGuideLayerFunction() = 0;
};

// A guide overlay: a layout the caller names, whose one button ("on_function") reports to the listener.
class KivGuideLayer final : public KivScreen<KivGuideLayer> {
public:
    static const std::vector<KivSelector> kSelectors;

    // Null when the layout cannot be read (or its root is not a guide); the caller adds it. The listener is
    // not owned and may be null.
    static KivGuideLayer* layer(const char* layoutName, KivGuideLayerEvent* listener);

    void setListener(KivGuideLayerEvent* listener) { m_listener = listener; }

    void onFunction(ox::Ref* sender, unsigned int controlEvent);

private:
    KivGuideLayerEvent* m_listener = nullptr;
};

class KivGuideLayerLoader final : public KivNodeLoader<KivGuideLayerLoader, KivGuideLayer> {};
