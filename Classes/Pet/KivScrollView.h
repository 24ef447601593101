#pragma once

#include "controls/ScrollView.h"

// Told when a touch on a KivScrollView ends, so the owning screen can snap, page or re-centre the content
// itself. Listeners that care about a touch beginning or moving override those two; the view never calls
// them.
class KivScrollViewEvent {
public:
    virtual ~KivScrollViewEvent() = default;
    virtual void onScollViewTouchEnd() = 0;
    virtual void onScollViewTouchBegin() {}
    virtual void onScollViewTouchMove() {}
};

// The engine's scroll view, except that a lifted finger leaves the content exactly where it is (no glide, no
// bounce back) and tells the listener. Made in code (screens add it to a frame node of their layout).
class KivScrollView final : public ox::ScrollView {
public:
    // Null when the view cannot be initialised.
    static KivScrollView* create() { return ox::createObject<KivScrollView>(); }

    // Not owned; null clears it.
    void setEvent(KivScrollViewEvent* listener) { m_listener = listener; }
    KivScrollViewEvent* getEvent() const { return m_listener; }

    // The touch is let go of; once none is left the drag is over. While the view is visible the listener then
    // hears of it.
    void onTouchEnded(ox::Touch* touch) override;

private:
    KivScrollViewEvent* m_listener = nullptr;
};
