#pragma once

#include "base/Ref.h"
#include "base/Types.h"

namespace ox {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll };

// The drawing surface: its frame size in pixels and the design resolution laid over it.
class GLView final : public Ref {
public:
    static GLView* create(float width, float height);
    // The one view of the process (the host's surface).
    static GLView* sharedView();
    static void purgeSharedView();

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // The part of the design area that shows on the frame.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Where the design area lands on the frame, in pixels from the frame's bottom left.
    const Rect& getViewportRect() const { return m_viewport; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Frame pixels (origin top left, as the host reports touches) to design coordinates (origin bottom left).
    Vec2 frameToDesign(const Vec2& framePoint) const;

private:
    GLView() = default;
    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
    float m_scaleX = 1, m_scaleY = 1;
    Rect m_viewport;
};

}  // namespace ox
