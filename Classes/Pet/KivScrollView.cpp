#include "Pet/KivScrollView.h"

void KivScrollView::onTouchEnded(ox::Touch* touch) {
    // A hidden view still lets go of the touch, so a later touch does not count as a second finger.
    removeActiveTouch(touch);
    if (getActiveTouches().empty()) {
        setDragging(false);
        setTouchMoved(false);
    }
    if (isVisible() && m_listener)
        m_listener->onScollViewTouchEnd();
}
