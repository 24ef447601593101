#pragma once

#include <array>

#include "event/Touch.h"
#include "scene/Node.h"

namespace ox {

enum class TouchMode { AllAtOnce, OneByOne };

// A full-screen node that can take touches and the back key while it is in the running scene. With touches
// enabled it registers on enter and unregisters on exit: one-by-one with its priority and swallowing, or as a
// standard (multi-touch) delegate.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    Layer();
    static Layer* create();
    bool init() override;
    ~Layer() override;

    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_swallows; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    // Registers with the dispatcher; screens override it to register with their own priority.
    virtual void registerWithTouchDispatcher();

    // Single-touch default: does not claim the touch.
    bool onTouchBegan(Touch* touch) override {
        (void)touch;
        return false;
    }

private:
    void unregister();
    bool m_touchEnabled = false;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_touchPriority = 0;
    bool m_swallows = true;
    bool m_keypadEnabled = false;
    bool m_registered = false;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    LayerColor() = default;
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);

    // Fills the content box with the colour at the displayed opacity.
    void draw() override;
};

// A layer filled with a blend from one colour to another along a direction (from the start colour at the
// tail of the vector to the end colour at its head, through the centre; straight down unless set).
class LayerGradient final : public LayerColor {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);

    void setStartColor(const Color4B& color) { m_start = color; }
    const Color4B& getStartColor() const { return m_start; }
    void setEndColor(const Color4B& color) { m_end = color; }
    const Color4B& getEndColor() const { return m_end; }
    void setVector(const Vec2& vector) { m_vector = vector; }
    const Vec2& getVector() const { return m_vector; }
    // The colour of each corner, in the order bottom left, bottom right, top left, top right, premultiplied
    // by the corner's alpha times the layer's displayed opacity.
    std::array<Color4B, 4> cornerColors() const;

    void draw() override;

private:
    Color4B m_start;
    Color4B m_end;
    Vec2 m_vector{0, -1};
};

}  // namespace ox
