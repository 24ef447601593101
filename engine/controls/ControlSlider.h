#pragma once

#include <string>

#include "controls/Control.h"

namespace ox {

// A horizontal slider. The value stays within [minimum, maximum]; touches and drags pick the value under the
// finger, further held within [minimum allowed, maximum allowed]. Every change of the value, set or dragged,
// fires value-changed once. The track, progress and thumb pictures are optional: without a track the slider's
// width is its content size.
class ControlSlider : public Control {
public:
    ControlSlider();
    static ControlSlider* create();
    static ControlSlider* create(Node* background, Node* progress, Node* thumb);
    // Pictures by image file; null when one of them cannot be loaded.
    static ControlSlider* create(const std::string& backgroundFile, const std::string& progressFile,
                                 const std::string& thumbFile);
    bool init() override;
    virtual bool initWithSprites(Node* background, Node* progress, Node* thumb);

    virtual void setValue(float value);
    float getValue() const { return m_value; }
    // Also resets the minimum allowed value; a minimum at or above the maximum pushes the maximum to minimum
    // + 1.
    virtual void setMinimumValue(float value);
    float getMinimumValue() const { return m_minimumValue; }
    // Also resets the maximum allowed value; a maximum at or below the minimum pulls the minimum to maximum
    // - 1.
    virtual void setMaximumValue(float value);
    float getMaximumValue() const { return m_maximumValue; }
    void setMinimumAllowedValue(float value) { m_minimumAllowedValue = value; }
    float getMinimumAllowedValue() const { return m_minimumAllowedValue; }
    void setMaximumAllowedValue(float value) { m_maximumAllowedValue = value; }
    float getMaximumAllowedValue() const { return m_maximumAllowedValue; }

    Node* getBackgroundSprite() const { return m_background.get(); }
    Node* getProgressSprite() const { return m_progress.get(); }
    Node* getThumbSprite() const { return m_thumb.get(); }

    // The value a touch at `location` (the slider's own space) picks.
    float valueForLocation(const Vec2& location) const;

    // The thumb may hang over both ends: touches on it count as inside.
    bool isTouchInside(Touch* touch) override;
    void needsLayout() override;
    void setContentSize(const Size& size) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    RefPtr<Node> m_background;
    RefPtr<Node> m_progress;
    RefPtr<Node> m_thumb;
    float m_progressScaleX = 1;
    float m_value = 0;
    float m_minimumValue = 0;
    float m_maximumValue = 1;
    float m_minimumAllowedValue = 0;
    float m_maximumAllowedValue = 1;
};

}  // namespace ox
