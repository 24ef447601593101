#pragma once

#include <vector>

#include "scene/Layer.h"

namespace ox {

class ScrollView;

// Told whenever the content moves or zooms. Not owned by the view.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* view) = 0;
};

enum class ScrollViewDirection { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };

// A window of `viewSize` onto a larger container that a finger drags. The content offset is the container's
// position: (0, 0) shows the container's bottom left at the view's bottom left, the minimum offset
// (view - content) its top right, so a vertical list starts "at the top" at the minimum offset.
//
// Touches: single touches at priority 0 without swallowing, so controls inside the view still see them. A
// drag starts once the finger has moved kMoveThreshold points; from then on the container follows it (along
// the direction only). On release the content glides on, slowing by a fixed factor each frame, and, when
// bounceable and pulled past an end, slides back. Without bounce the offset never leaves [minimum, maximum].
// A second finger stops the drag (there is no pinch zoom). Subclasses that want other behaviour override the
// touch handlers and call the view's own.
class ScrollView : public Layer {
public:
    static constexpr float kMoveThreshold = 7;
    static constexpr float kDecelerationRate = 0.95f;
    static constexpr float kStopSpeed = 1;
    static constexpr float kBounceDuration = 0.15f;
    // How far past an end a gliding bounceable view may run before it turns back, as a share of the view.
    static constexpr float kBounceOvershoot = 0.2f;

    ScrollView();
    // A 200 x 200 view with an empty container.
    static ScrollView* create();
    // A null container makes an empty one of the view's size.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    // Replaces the container (the old one leaves the view) and resets the offset to (0, 0).
    void setContainer(Node* container);
    Node* getContainer() const { return m_container; }
    // The content size is the container's.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    // Drawing stays inside the view's rectangle.
    void visit() override;

    void setDirection(ScrollViewDirection direction) { m_direction = direction; }
    ScrollViewDirection getDirection() const { return m_direction; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    bool isBounceable() const { return m_bounceable; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }

    // Moves the content; animated, it slides there over kBounceDuration. Without bounce the offset is
    // clamped.
    void setContentOffset(const Vec2& offset, bool animated = false);
    // Slides the content there over `duration` seconds, telling the delegate every frame.
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2(); }
    // Stops any glide or slide and puts the content back within bounds (animated or at once).
    void relocateContainer(bool animated);

    // The container's scale, kept within [minimum, maximum] scale; the point at the view's centre stays
    // there.
    void setZoomScale(float scale);
    float getZoomScale() const;
    void setMinScale(float scale) { m_minScale = scale; }
    void setMaxScale(float scale) { m_maxScale = scale; }
    float getMinScale() const { return m_minScale; }
    float getMaxScale() const { return m_maxScale; }

    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }
    bool isAnimating() const { return m_gliding || m_sliding; }
    // The view's rectangle in world space.
    Rect getViewRect() const;
    // Whether any part of the node (a descendant of the container) lies inside the view.
    bool isNodeVisible(Node* node) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onExit() override;

protected:
    // Touches the view follows now, first one first; subclasses that end touches themselves use these.
    const std::vector<RefPtr<Touch>>& getActiveTouches() const { return m_touches; }
    void removeActiveTouch(Touch* touch);
    void setDragging(bool dragging) { m_dragging = dragging; }
    void setTouchMoved(bool moved) { m_touchMoved = moved; }
    void stopAnimations();

private:
    // Moves the container, clamped without bounce, and tells the delegate.
    void applyOffset(const Vec2& offset);
    Vec2 clampOffset(const Vec2& offset) const;
    void startGlide();
    void stopGlide();
    void glideStep();
    void slideStep(float dt);
    void tellScrolled();
    bool hasVisibleAncestors() const;

    Size m_viewSize;
    Node* m_container = nullptr;  // child
    ScrollViewDirection m_direction = ScrollViewDirection::Both;
    bool m_bounceable = true;
    ScrollViewDelegate* m_delegate = nullptr;

    std::vector<RefPtr<Touch>> m_touches;
    Vec2 m_touchPoint;
    bool m_dragging = false;
    bool m_touchMoved = false;
    Vec2 m_scrollDistance;

    bool m_gliding = false;
    bool m_sliding = false;
    Vec2 m_slideFrom, m_slideTo;
    float m_slideDuration = 0, m_slideElapsed = 0;

    float m_minScale = 1, m_maxScale = 1;
};

}  // namespace ox
