#include "scene/Layer.h"

#include "base/Director.h"
#include "event/TouchDispatcher.h"

namespace ox {

Layer::Layer() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer::~Layer() {
    unregister();
}

Layer* Layer::create() {
    return createObject<Layer>();
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
    if (m_touchMode == TouchMode::AllAtOnce)
        d->addStandardDelegate(this, m_touchPriority);
    else
        d->addTargetedDelegate(this, m_touchPriority, m_swallows);
    m_registered = true;
}

void Layer::unregister() {
    Director* director = Director::getInstanceIfExists();
    if (!director)
        return;
    if (m_registered) {
        director->getTouchDispatcher()->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
        director->getTouchDispatcher()->removeDelegate(static_cast<StandardTouchDelegate*>(this));
        m_registered = false;
    }
    director->getTouchDispatcher()->removeKeypadDelegate(this);
}

void Layer::onEnter() {
    if (m_touchEnabled)
        registerWithTouchDispatcher();
    Node::onEnter();
    if (m_keypadEnabled)
        Director::getInstance()->getTouchDispatcher()->addKeypadDelegate(this);
}

void Layer::onExit() {
    unregister();
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled)
        return;
    m_touchEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else if (m_registered) {
        TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
        d->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
        d->removeDelegate(static_cast<StandardTouchDelegate*>(this));
        m_registered = false;
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (m_touchMode == mode)
        return;
    m_touchMode = mode;
    if (m_touchEnabled && isRunning()) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setTouchPriority(int priority) {
    if (m_touchPriority == priority)
        return;
    m_touchPriority = priority;
    if (m_touchEnabled && isRunning()) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (m_swallows == swallows)
        return;
    m_swallows = swallows;
    if (m_touchEnabled && isRunning()) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled)
        return;
    m_keypadEnabled = enabled;
    if (!isRunning())
        return;
    TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
    if (enabled)
        d->addKeypadDelegate(this);
    else
        d->removeKeypadDelegate(this);
}

LayerColor* LayerColor::create() {
    return createObject<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    if (l->initWithColor(color)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (l->initWithColor(color, width, height)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

}  // namespace ox
