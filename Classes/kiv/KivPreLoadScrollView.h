#pragma once

#include "controls/ScrollView.h"
#include "kiv/KivScreen.h"
#include "layout/ScrollViewLoader.h"

// Told when the player has pulled the list at its end and let go: time to append more items.
class KivPreLoadScrollViewEvent {
public:
    virtual ~KivPreLoadScrollViewEvent() = default;
    virtual void onLoadScrollItem() = 0;
};

// A scroll view that asks its listener for more items when a drag starts with the content at or past its
// bottom-left end (the container's Y at 0 or above) and the finger is lifted.
class KivPreLoadScrollView final : public ox::ScrollView {
public:
    static KivPreLoadScrollView* create() { return ox::createObject<KivPreLoadScrollView>(); }

    // Not owned; the prize-mission list sets itself.
    void setEvent(KivPreLoadScrollViewEvent* listener) { m_listener = listener; }
    KivPreLoadScrollViewEvent* getEvent() const { return m_listener; }
    bool isPulling() const { return m_pull; }

    bool onTouchBegan(ox::Touch* touch) override;
    void onTouchEnded(ox::Touch* touch) override;

private:
    KivPreLoadScrollViewEvent* m_listener = nullptr;
    bool m_pull = false;
};

class KivPreLoadScrollViewLoader final
    : public KivNodeLoader<KivPreLoadScrollViewLoader, KivPreLoadScrollView, ox::ScrollViewLoader> {};
