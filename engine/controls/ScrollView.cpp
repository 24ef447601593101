/*
 * Scrolls a container node behind a fixed window by changing the container's position, which is
 * the content offset. The touch handlers turn finger moves into offsets and leave the last move to
 * the glide, which repeats it frame by frame until it fades; relocateContainer then slides the
 * content back within bounds if needed. Glide and slide are scheduled call-backs that must not run
 * together, so starting either one first stops both through stopAnimations.
 */
#include "controls/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "event/Touch.h"
#include "render/Renderer.h"

namespace ox {

namespace {
constexpr const char* kGlideKey = "ox.ScrollView.glide";
constexpr const char* kSlideKey = "ox.ScrollView.slide";
constexpr float kDefaultViewSide = 200;
}  // namespace

ScrollView::ScrollView() = default;

ScrollView* ScrollView::create() {
    return createObject<ScrollView>();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (view->initWithViewSize(viewSize, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ScrollView::init() {
    return initWithViewSize(Size(kDefaultViewSide, kDefaultViewSide), nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init())
        return false;
    if (!container) {
        container = Layer::create();
        container->setContentSize(viewSize);
    }
    setViewSize(viewSize);
    setContainer(container);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    // Goes straight to the base, because this class's setContentSize would resize the container
    // instead.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == m_container)
        return;
    // A slide still running would pull the new container towards an offset worked out for the old
    // one.
    stopAnimations();
    if (m_container)
        removeChild(m_container);
    m_container = container;
    m_container->ignoreAnchorPointForPosition(false);
    // With its anchor at the bottom left, the container's position is the offset itself, which the
    // bounds arithmetic relies on.
    m_container->setAnchorPoint(Vec2());
    m_container->setPosition(Vec2());
    addChild(m_container);
}

void ScrollView::setContentSize(const Size& size) {
    // Layer::init sizes the layer before the container exists; the view's own size is the view size. A new
    // content size leaves the offset alone: screens scroll where they want afterwards.
    if (m_container)
        m_container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return m_container ? m_container->getContentSize() : Node::getContentSize();
}

Vec2 ScrollView::getContentOffset() const {
    return m_container ? m_container->getPosition() : Vec2();
}

Vec2 ScrollView::minContainerOffset() const {
    if (!m_container)
        return Vec2();
    const Size& content = m_container->getContentSize();
    // A view 200 wide over content 500 wide gives -300 at scale 1 and -800 at scale 2. Content
    // smaller than the view gives a positive value, above the maximum of 0.
    return Vec2(m_viewSize.width - content.width * m_container->getScaleX(),
                m_viewSize.height - content.height * m_container->getScaleY());
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    // Content smaller than the view sits at the view's left and top.
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // The nesting decides which bound wins when lo is above hi. For 120 x 120 content in a 200 x
    // 200 view, lo is (80, 80) and hi is (0, 0): x becomes 0, and y becomes 80, which puts the
    // content's top edge at 200.
    return Vec2(std::min(hi.x, std::max(lo.x, offset.x)), std::max(lo.y, std::min(hi.y, offset.y)));
}

void ScrollView::tellScrolled() {
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
}

void ScrollView::applyOffset(const Vec2& offset) {
    if (!m_container)
        return;
    m_container->setPosition(m_bounceable ? offset : clampOffset(offset));
    tellScrolled();
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    stopAnimations();
    applyOffset(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    stopAnimations();
    if (!m_container)
        return;
    // slideStep divides by the duration, so zero or less has to jump at once.
    if (duration <= 0) {
        applyOffset(offset);
        return;
    }
    m_slideFrom = m_container->getPosition();
    // Clamped once here, since slideStep sets positions without going through applyOffset.
    m_slideTo = m_bounceable ? offset : clampOffset(offset);
    m_slideDuration = duration;
    m_slideElapsed = 0;
    m_sliding = true;
    schedule([this](float dt) { slideStep(dt); }, kSlideKey);
}

// Moves at constant speed: 0.05 s into a 0.15 s slide, t is 1/3 and a third of the way is done.
// The cap at 1 makes a long last frame land exactly on the target.
void ScrollView::slideStep(float dt) {
    m_slideElapsed += dt;
    const float t = std::min(1.0f, m_slideElapsed / m_slideDuration);
    m_container->setPosition(m_slideFrom + (m_slideTo - m_slideFrom) * t);
    if (t >= 1) {
        // The slide is closed before the delegate is told, so a new slide started from that call
        // is not cancelled by this one.
        m_sliding = false;
        unschedule(kSlideKey);
    }
    tellScrolled();
}

void ScrollView::stopAnimations() {
    stopGlide();
    if (m_sliding) {
        m_sliding = false;
        unschedule(kSlideKey);
    }
}

void ScrollView::relocateContainer(bool animated) {
    stopAnimations();
    if (!m_container)
        return;
    const Vec2 current = m_container->getPosition();
    const Vec2 target = clampOffset(current);
    if (target == current)
        return;
    if (animated)
        setContentOffsetInDuration(target, kBounceDuration);
    else
        applyOffset(target);
}

// m_scrollDistance still holds the last drag move, which becomes the glide's starting speed in
// points per frame.
void ScrollView::startGlide() {
    stopAnimations();
    m_gliding = true;
    schedule([this](float) { glideStep(); }, kGlideKey);
}

void ScrollView::stopGlide() {
    if (!m_gliding)
        return;
    m_gliding = false;
    unschedule(kGlideKey);
}

// The speed falls per frame, whatever the elapsed time: a last move of 10 points drops below 1
// after 45 frames, having carried the content about 180 points if no end is met.
void ScrollView::glideStep() {
    if (m_dragging || !m_container) {
        stopGlide();
        return;
    }
    const Vec2 desired = m_container->getPosition() + m_scrollDistance;
    applyOffset(desired);
    const Vec2 now = m_container->getPosition();
    // An axis that ran into a wall (without bounce) has nothing left to glide.
    if (now.x != desired.x)
        m_scrollDistance.x = 0;
    if (now.y != desired.y)
        m_scrollDistance.y = 0;
    m_scrollDistance = m_scrollDistance * kDecelerationRate;

    bool done = std::fabs(m_scrollDistance.x) <= kStopSpeed && std::fabs(m_scrollDistance.y) <= kStopSpeed;
    if (m_bounceable) {
        const Vec2 slack(m_viewSize.width * kBounceOvershoot, m_viewSize.height * kBounceOvershoot);
        const Vec2 lo = minContainerOffset() - slack, hi = maxContainerOffset() + slack;
        // Running past the slack ends the glide at any speed: for a 200-point view over 500 points
        // of content, that is outside -340 to 40. The bounds are sorted because small content can
        // put lo above hi.
        done = done || now.x < std::min(lo.x, hi.x) || now.x > std::max(lo.x, hi.x) ||
               now.y < std::min(lo.y, hi.y) || now.y > std::max(lo.y, hi.y);
    }
    // relocateContainer stops the glide before it checks the offset, so the glide ends here even
    // when the content is already within bounds.
    if (done)
        relocateContainer(true);
}

void ScrollView::setZoomScale(float scale) {
    if (!m_container)
        return;
    scale = std::max(m_minScale, std::min(m_maxScale, scale));
    if (scale == m_container->getScale())
        return;
    const Vec2 centre(m_viewSize.width / 2, m_viewSize.height / 2);
    // Finds the container point under the view's centre, so that its shift after scaling can be
    // taken back. Going from scale 1 to 2 at offset 0 in a 200-point view, point 100 moves to 200,
    // so the offset becomes -100 before any clamping.
    const Vec2 local = m_container->convertToNodeSpace(convertToWorldSpace(centre));
    m_container->setScale(scale);
    const Vec2 moved = convertToNodeSpace(m_container->convertToWorldSpace(local));
    if (m_delegate)
        m_delegate->scrollViewDidZoom(this);
    applyOffset(m_container->getPosition() + (centre - moved));
}

float ScrollView::getZoomScale() const {
    return m_container ? m_container->getScale() : 1;
}

Rect ScrollView::getViewRect() const {
    return getNodeToWorldTransform().apply(Rect(0, 0, m_viewSize.width, m_viewSize.height));
}

bool ScrollView::isNodeVisible(Node* node) const {
    if (!node)
        return false;
    const Size& size = node->getContentSize();
    return getViewRect().intersectsRect(
        node->getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height)));
}

bool ScrollView::hasVisibleAncestors() const {
    for (const Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible())
            return false;
    return true;
}

void ScrollView::removeActiveTouch(Touch* touch) {
    m_touches.erase(std::remove_if(m_touches.begin(), m_touches.end(),
                                   [&](const RefPtr<Touch>& t) { return t.get() == touch; }),
                    m_touches.end());
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!touch || !m_container || !isVisible() || !hasVisibleAncestors())
        return false;
    // A third finger is refused, and so is a second one once the first has crossed the drag
    // threshold, so that drag goes on undisturbed.
    if (m_touches.size() >= 2 || m_touchMoved)
        return false;
    if (!getViewRect().containsPoint(touch->getLocation()))
        return false;
    if (std::find(m_touches.begin(), m_touches.end(), touch) == m_touches.end())
        m_touches.push_back(touch);
    if (m_touches.size() == 1) {
        stopAnimations();  // the finger catches the content
        m_touchPoint = convertTouchToNodeSpace(touch);
        m_touchMoved = false;
        m_dragging = true;
        m_scrollDistance = Vec2();
    } else {
        // The finger left after the other lifts does not resume the drag; a touch has to begin
        // alone for that.
        m_dragging = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!isVisible() || !m_dragging || m_touches.size() != 1 || m_touches.front().get() != touch)
        return;
    const Vec2 point = convertTouchToNodeSpace(touch);
    Vec2 move = point - m_touchPoint;
    float distance = move.length();
    if (m_direction == ScrollViewDirection::Vertical)
        distance = std::fabs(move.y);
    if (m_direction == ScrollViewDirection::Horizontal)
        distance = std::fabs(move.x);
    // m_touchPoint stays at the start until the threshold is reached, so slow moves add up. A move
    // of (5, 6) is 7.8 long and starts a drag in both directions, but a vertical view counts only
    // the 6 and waits.
    if (!m_touchMoved && distance < kMoveThreshold)
        return;
    // The move that crosses the threshold only starts the drag, so the content does not jump.
    if (!m_touchMoved)
        move = Vec2();
    // Updated even while the finger is outside the view, so the content does not jump when it
    // comes back in.
    m_touchPoint = point;
    m_touchMoved = true;
    if (!getViewRect().containsPoint(touch->getLocation()))
        return;
    if (m_direction == ScrollViewDirection::Vertical)
        move.x = 0;
    if (m_direction == ScrollViewDirection::Horizontal)
        move.y = 0;
    if (m_direction == ScrollViewDirection::None)
        move = Vec2();
    m_scrollDistance = move;
    applyOffset(m_container->getPosition() + move);
}

void ScrollView::onTouchEnded(Touch* touch) {
    const bool mine = std::find(m_touches.begin(), m_touches.end(), touch) != m_touches.end();
    // Decided before the touch is removed and the flags are reset below. glideStep gives up while
    // m_dragging is set, so that reset is also what lets the glide run.
    if (mine && isVisible() && m_touches.size() == 1 && m_touchMoved)
        startGlide();
    removeActiveTouch(touch);
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
    }
}

void ScrollView::onTouchCancelled(Touch* touch) {
    // Kept because the reset below clears it. A cancelled drag does not glide; it only returns to
    // its bounds.
    const bool wasMoved = m_touchMoved;
    removeActiveTouch(touch);
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
        if (wasMoved)
            relocateContainer(true);
    }
}

void ScrollView::visit() {
    if (!isVisible())
        return;
    // The rectangle is taken in the view's own space, before its children move inside it.
    Renderer& renderer = Renderer::current();
    renderer.enterNode(*this);
    renderer.pushClipRect(Rect(0, 0, m_viewSize.width, m_viewSize.height));
    renderer.leaveNode();
    Layer::visit();
    renderer.popClipRect();
}

void ScrollView::onExit() {
    // The dispatcher forgets this view's touches when it leaves, so their ends never come.
    m_touches.clear();
    m_dragging = false;
    m_touchMoved = false;
    Layer::onExit();
}

}  // namespace ox
