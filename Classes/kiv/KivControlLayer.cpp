#include "kiv/KivControlLayer.h"

#include "actions/ActionInterval.h"

namespace {
// One tag for the layer's own scaling, so a new press replaces a running one.
constexpr int kScaleActionTag = 0x4b43;
}  // namespace

bool KivControlLayer::init() {
    if (!ox::Layer::init())
        return false;
    // Registered while the layer is in the running scene (Layer does it on enter and exit).
    setTouchMode(ox::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

bool KivControlLayer::onTouchBegan(ox::Touch* touch) {
    if (!isShownAllTheWayUp())
        return false;
    if (isInside(touch))
        scaleTo(kPressedScale);
    return true;
}

void KivControlLayer::onTouchMoved(ox::Touch* touch) {
    if (isInside(touch))
        return;
    stopActionByTag(kScaleActionTag);
    setScale(1);
}

void KivControlLayer::onTouchEnded(ox::Touch* touch) {
    if (isInside(touch))
        scaleTo(1);
}

bool KivControlLayer::isInside(const ox::Touch* touch) const {
    if (!touch)
        return false;
    const ox::Vec2 point =
        getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return getBoundingBox().containsPoint(point);
}

bool KivControlLayer::isShownAllTheWayUp() const {
    for (const ox::Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

void KivControlLayer::scaleTo(float scale) {
    stopActionByTag(kScaleActionTag);
    ox::Action* action = ox::ScaleTo::create(kScaleSeconds, scale);
    action->setTag(kScaleActionTag);
    runAction(action);
}
