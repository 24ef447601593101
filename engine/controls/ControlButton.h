#pragma once

#include <map>
#include <string>

#include "controls/Control.h"

namespace ox {

class Scale9Sprite;

// A button: a title label over a nine-slice background, each settable per state (normal, highlighted,
// disabled, selected; a state without its own falls back to normal's). Touch down highlights it (and zooms it
// while held), dragging fires drag enter/inside/exit/outside, and the release fires touch-up-inside or
// touch-up-outside.
//
// The content size is the larger of the title and the background: with no preferred size the background hugs
// the title plus the margins; with one, the background takes it (a zero side takes the title's).
class ControlButton : public Control {
public:
    static constexpr float kDefaultZoomScale = 1.1f;
    static constexpr float kDefaultMarginH = 8;
    static constexpr float kDefaultMarginV = 2;

    ControlButton();
    static ControlButton* create();
    // `label` must offer the label protocol (a LabelTTF, say); null makes an empty one, as does a null
    // background.
    static ControlButton* create(Node* label, Scale9Sprite* backgroundSprite);
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);
    static ControlButton* create(Scale9Sprite* backgroundSprite);
    bool init() override;
    virtual bool initWithLabelAndBackgroundSprite(Node* label, Scale9Sprite* backgroundSprite);
    virtual bool initWithTitleAndFontNameAndFontSize(const std::string& title, const std::string& fontName,
                                                     float fontSize);
    virtual bool initWithBackgroundSprite(Scale9Sprite* backgroundSprite);

    // --- per-state look
    virtual void setTitleForState(const std::string& title, ControlState state);
    std::string getTitleForState(ControlState state) const;
    virtual void setTitleColorForState(const Color3B& color, ControlState state);
    Color3B getTitleColorForState(ControlState state) const;
    virtual void setTitleLabelForState(Node* label, ControlState state);
    Node* getTitleLabelForState(ControlState state) const;
    // Font of the state's label (normal's when the state has none), when it is a LabelTTF.
    void setTitleTTFForState(const std::string& fontName, ControlState state);
    std::string getTitleTTFForState(ControlState state) const;
    void setTitleTTFSizeForState(float size, ControlState state);
    float getTitleTTFSizeForState(ControlState state) const;
    virtual void setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state);
    Scale9Sprite* getBackgroundSpriteForState(ControlState state) const;

    // --- what shows now
    const std::string& getCurrentTitle() const { return m_currentTitle; }
    const Color3B& getCurrentTitleColor() const { return m_currentTitleColor; }
    Node* getTitleLabel() const { return m_titleLabel; }
    Scale9Sprite* getBackgroundSprite() const { return m_backgroundSprite; }

    // --- sizing
    // A zero size lets the background hug the title.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return m_preferredSize; }
    void setAdjustBackgroundImage(bool adjust);
    bool doesAdjustBackgroundImage() const { return m_adjustBackgroundImage; }
    void setMargins(float marginH, float marginV);
    float getHorizontalMargin() const { return m_marginH; }
    float getVerticalMargin() const { return m_marginV; }
    void setLabelAnchorPoint(const Vec2& anchor);
    const Vec2& getLabelAnchorPoint() const { return m_labelAnchorPoint; }

    // --- press feedback
    void setZoomOnTouchDown(bool zoom);
    bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }
    // The factor the button grows by while held, relative to its scale when the press began.
    void setZoomScale(float scale) { m_zoomScale = scale; }
    float getZoomScale() const { return m_zoomScale; }
    bool isPushed() const { return m_pushed; }

    void setEnabled(bool enabled) override;
    void setHighlighted(bool highlighted) override;
    void needsLayout() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    void applyZoom();
    bool isLabelInUse(Node* label) const;
    bool isBackgroundInUse(Scale9Sprite* sprite) const;

    std::map<ControlState, std::string> m_titles;
    std::map<ControlState, Color3B> m_titleColors;
    std::map<ControlState, RefPtr<Node>> m_titleLabels;
    std::map<ControlState, RefPtr<Scale9Sprite>> m_backgrounds;

    std::string m_currentTitle;
    Color3B m_currentTitleColor;
    Node* m_titleLabel = nullptr;
    Scale9Sprite* m_backgroundSprite = nullptr;

    Size m_preferredSize;
    bool m_adjustBackgroundImage = true;
    float m_marginH = kDefaultMarginH;
    float m_marginV = kDefaultMarginV;
    Vec2 m_labelAnchorPoint{0.5f, 0.5f};

    bool m_zoomOnTouchDown = true;
    float m_zoomScale = kDefaultZoomScale;
    bool m_zoomed = false;
    float m_unzoomedScaleX = 1, m_unzoomedScaleY = 1;
    bool m_pushed = false;
    bool m_initialised = false;
};

}  // namespace ox
