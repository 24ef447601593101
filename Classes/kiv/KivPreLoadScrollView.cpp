/*
 * Turns a drag that begins at the list's end into one request for more items when the finger
 * lifts.
 */
#include "kiv/KivPreLoadScrollView.h"

#include "base/Log.h"

bool KivPreLoadScrollView::onTouchBegan(ox::Touch* touch) {
    if (!ox::ScrollView::onTouchBegan(touch))
        return false;
    if (getContainer() && getContainer()->getPositionY() >= 0)
        m_pull = true;
    return true;
}

void KivPreLoadScrollView::onTouchEnded(ox::Touch* touch) {
    ox::ScrollView::onTouchEnded(touch);
    if (!m_pull)
        return;
    // Cleared before the listener runs, so one drag asks once.
    m_pull = false;
    if (m_listener)
        m_listener->onLoadScrollItem();
    else
        ox::logError("KivPreLoadScrollView: pulled at its end with no listener to load more items");
}
