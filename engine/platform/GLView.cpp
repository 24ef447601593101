/*
 * Maps a design area onto the frame. Changing either size or the policy recomputes the scales and
 * the viewport together, and the visible area and touch conversion are derived from those.
 */
#include "platform/GLView.h"

#include <algorithm>

namespace ox {

namespace {
GLView* g_shared = nullptr;
}

GLView* GLView::create(float width, float height) {
    auto* v = new GLView();
    v->setFrameSize(width, height);
    v->autorelease();
    return v;
}

GLView* GLView::sharedView() {
    if (!g_shared) {
        g_shared = new GLView();
        g_shared->setFrameSize(960, 640);
    }
    return g_shared;
}

void GLView::purgeSharedView() {
    if (g_shared)
        g_shared->release();
    g_shared = nullptr;
}

void GLView::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    // Until a design size is given, the first frame size serves as one, so the scale is 1.
    if (m_designSize.width == 0 || m_designSize.height == 0)
        m_designSize = m_frameSize;
    setDesignResolutionSize(m_designSize.width, m_designSize.height, m_policy);
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0)
        return;
    m_designSize = Size(width, height);
    m_policy = policy;
    m_scaleX = m_frameSize.width / width;
    m_scaleY = m_frameSize.height / height;
    // For a 1000x500 frame and a 400x400 design the scales are 2.5 and 1.25. NoBorder takes 2.5
    // and overflows the frame; ShowAll takes 1.25 and leaves bars.
    if (policy == ResolutionPolicy::NoBorder)
        m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
    if (policy == ResolutionPolicy::ShowAll)
        m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
    float vw = width * m_scaleX, vh = height * m_scaleY;
    // Centred; an overflowing area gets a negative origin, here y = -250 for NoBorder.
    m_viewport = Rect((m_frameSize.width - vw) / 2, (m_frameSize.height - vh) / 2, vw, vh);
}

Size GLView::getVisibleSize() const {
    if (m_policy == ResolutionPolicy::NoBorder)
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    return m_designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::NoBorder) {
        Size v = getVisibleSize();
        return Vec2((m_designSize.width - v.width) / 2, (m_designSize.height - v.height) / 2);
    }
    return Vec2();
}

Vec2 GLView::frameToDesign(const Vec2& p) const {
    float x = (p.x - m_viewport.origin.x) / m_scaleX;
    // The subtracted part is the gap above the viewport, since touches count down from the top
    // while the viewport counts up from the bottom.
    float yFromTop = (p.y - (m_frameSize.height - m_viewport.getMaxY())) / m_scaleY;
    return Vec2(x, m_designSize.height - yFromTop);
}

}  // namespace ox
