/*
 * Provides a window-sized node that can listen for touches and keys, and two filled versions of
 * it, one plain and one with a gradient. The listening flags may be set at any time, but the
 * dispatcher holds the layer only while it runs: entering registers it, leaving or destruction
 * withdraws it, and setters called in between update the registration at once. The filled layers
 * build premultiplied triangles on each draw and pass them to the current renderer.
 */
#include "scene/Layer.h"

#include <cmath>
#include <vector>

#include "base/Director.h"
#include "event/TouchDispatcher.h"
#include "render/Geometry.h"
#include "render/Renderer.h"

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

// Mode, priority and swallowing are handed over here, so a later change takes effect only by
// registering again. Swallowing plays a part only in the targeted mode.
void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
    if (m_touchMode == TouchMode::AllAtOnce)
        d->addStandardDelegate(this, m_touchPriority);
    else
        d->addTargetedDelegate(this, m_touchPriority, m_swallows);
    m_registered = true;
}

// Asks for the director only if it exists, so a layer destroyed after it has nothing to withdraw
// from. The key listener is removed whatever the flag says, as m_registered tracks touches alone.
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

// The enabled flags survive, so entering again restores the same listeners.
void Layer::onExit() {
    unregister();
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled)
        return;
    m_touchEnabled = enabled;
    // Outside the running state the flag alone is enough, because onEnter reads it.
    if (!isRunning())
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else if (m_registered) {
        // Both kinds are removed because setTouchMode has already stored the new mode by now, so
        // m_touchMode may not tell which kind was registered. Keys stay registered, which is why
        // unregister is not used here.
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
        // Switching off and on forces a fresh registration; a single call with true would return
        // early because the flag is already set. The new mode is stored beforehand so that
        // registration picks it up.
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

// Sets the size itself instead of going through Layer::init. The colour's alpha becomes the node's
// opacity, so later opacity changes fade the fill.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw() {
    Renderer& renderer = Renderer::current();
    if (!renderer.drawsPixels())
        return;
    std::vector<QuadVertex> vertices;
    const Size& size = getContentSize();
    // Colour is multiplied by alpha here to suit the premultiplied blend below; changing one
    // without the other would give wrong edges and fades.
    geometry::appendRect(vertices, Rect(0, 0, size.width, size.height),
                         geometry::premultiplied(getColor(), getDisplayedOpacity()));
    renderer.drawTriangles(nullptr, nullptr, BlendFunc::alphaPremultiplied(), vertices.data(),
                           vertices.size());
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    // With y growing upwards, this direction puts the start colour at the top and the end colour
    // at the bottom.
    return create(start, end, Vec2(0, -1));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    auto* layer = new LayerGradient();
    if (layer->initWithColor(start, end, vector)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector) {
    m_start = start;
    m_end = end;
    m_vector = vector;
    // The base opacity is full because cornerColors applies the alphas of both end colours itself;
    // passing start.a would count it twice.
    return LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255));
}

// Returns bottom left, bottom right, top left, top right, the order draw indexes by. Each corner
// is projected on the direction and scaled to 0..1: in a 100x50 layer with direction (1, 0), half
// is 50, so the left corners get 0 and the right ones 1. With direction (1, 1) on a square, the
// two corners off the diagonal get 0.5.
std::array<Color4B, 4> LayerGradient::cornerColors() const {
    const Size& size = getContentSize();
    const Vec2 corners[4] = {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height),
                             Vec2(size.width, size.height)};
    float length = m_vector.length();
    // A zero vector cannot be normalised, so it falls back to the default downward direction.
    Vec2 u = length > 0 ? m_vector / length : Vec2(0, -1);
    // How far each corner lies along the direction, from the centre: -half .. +half of the box's extent.
    float half = (std::fabs(u.x) * size.width + std::fabs(u.y) * size.height) / 2;
    Vec2 centre(size.width / 2, size.height / 2);
    float opacity = getDisplayedOpacity() / 255.0f;
    std::array<Color4B, 4> colors;
    for (int i = 0; i < 4; ++i) {
        Vec2 d = corners[i] - centre;
        // An empty layer has no extent to divide by and takes the start colour.
        float t = half > 0 ? ((d.x * u.x + d.y * u.y) / half + 1) / 2 : 0;
        // The bytes widen to int before subtracting, so falling values work: 200 to 100 at t =
        // 0.25 gives 175.
        auto mix = [t](uint8_t a, uint8_t b) { return a + (b - a) * t; };
        // Gradient alpha and node opacity multiply: from 0 to 255 at t = 0.5 with opacity 128, the
        // result is about 0.25.
        float alpha = mix(m_start.a, m_end.a) / 255.0f * opacity;
        colors[i] = geometry::premultiplied(Color4F(mix(m_start.r, m_end.r) / 255.0f,
                                                    mix(m_start.g, m_end.g) / 255.0f,
                                                    mix(m_start.b, m_end.b) / 255.0f, alpha));
    }
    return colors;
}

void LayerGradient::draw() {
    Renderer& renderer = Renderer::current();
    if (!renderer.drawsPixels())
        return;
    const Size& size = getContentSize();
    std::array<Color4B, 4> colors = cornerColors();
    auto corner = [&](float x, float y, const Color4B& c) {
        QuadVertex v;
        v.position = {x, y, 0};
        v.color = c;
        return v;
    };
    // Two separate triangles, so the corners on their shared diagonal, 1 and 2, appear twice. The
    // colours between corners come from interpolation across each triangle.
    const QuadVertex vertices[6] = {
        corner(0, 0, colors[0]),           corner(size.width, 0, colors[1]),
        corner(0, size.height, colors[2]), corner(0, size.height, colors[2]),
        corner(size.width, 0, colors[1]),  corner(size.width, size.height, colors[3])};
    renderer.drawTriangles(nullptr, nullptr, BlendFunc::alphaPremultiplied(), vertices, 6);
}

}  // namespace ox
