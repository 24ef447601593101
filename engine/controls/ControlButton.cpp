/*
 * A button that keeps a title, title colour, label and background for each control state and shows
 * the set that fits the current one. The maps hold what was configured, and a state without an
 * entry falls back to Normal. Setters store their value and call needsLayout(), which picks label
 * and background, sizes them and fits the button around them. Touch callbacks drive the highlight,
 * which in turn triggers layout and the press zoom, and then send control events to the registered
 * handlers.
 */
#include "controls/ControlButton.h"

#include <algorithm>

#include "label/LabelProtocol.h"
#include "label/LabelTTF.h"
#include "sprite/Scale9Sprite.h"

namespace ox {

namespace {
constexpr int kLabelZOrder = 1;
constexpr const char* kDefaultTitleFont = "Helvetica";
constexpr float kDefaultTitleSize = 12;
}  // namespace

ControlButton::ControlButton() = default;

ControlButton* ControlButton::create() {
    return createObject<ControlButton>();
}

// Written out because createObject() calls init(), while this needs another initialiser; the same
// holds for the two overloads below.
ControlButton* ControlButton::create(Node* label, Scale9Sprite* backgroundSprite) {
    auto* button = new ControlButton();
    if (button->initWithLabelAndBackgroundSprite(label, backgroundSprite)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    auto* button = new ControlButton();
    if (button->initWithTitleAndFontNameAndFontSize(title, fontName, fontSize)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

ControlButton* ControlButton::create(Scale9Sprite* backgroundSprite) {
    auto* button = new ControlButton();
    if (button->initWithBackgroundSprite(backgroundSprite)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool ControlButton::init() {
    return initWithLabelAndBackgroundSprite(nullptr, nullptr);
}

// The other initialisers end up here. A null label or background is replaced by an empty default,
// while a label that isn't a LabelProtocol makes initialisation fail.
bool ControlButton::initWithLabelAndBackgroundSprite(Node* label, Scale9Sprite* backgroundSprite) {
    if (!Control::init())
        return false;
    if (label && !dynamic_cast<LabelProtocol*>(label))
        return false;
    if (!label)
        label = LabelTTF::create("", kDefaultTitleFont, kDefaultTitleSize);
    if (!backgroundSprite)
        backgroundSprite = Scale9Sprite::create();
    if (!label || !backgroundSprite)
        return false;

    m_initialised = false;  // one layout at the end instead of one per setter
    // The label's own text and colour become the Normal ones. Layout writes the stored title and
    // colour back into the label, so without this its text would be blanked.
    setTitleForState(dynamic_cast<LabelProtocol*>(label)->getString(), ControlState::Normal);
    setTitleColorForState(label->getColor(), ControlState::Normal);
    setTitleLabelForState(label, ControlState::Normal);
    setBackgroundSpriteForState(backgroundSprite, ControlState::Normal);
    m_initialised = true;
    needsLayout();
    return true;
}

bool ControlButton::initWithTitleAndFontNameAndFontSize(const std::string& title, const std::string& fontName,
                                                        float fontSize) {
    return initWithLabelAndBackgroundSprite(LabelTTF::create(title, fontName, fontSize), nullptr);
}

bool ControlButton::initWithBackgroundSprite(Scale9Sprite* backgroundSprite) {
    return initWithLabelAndBackgroundSprite(nullptr, backgroundSprite);
}

// --- per-state look

void ControlButton::setTitleForState(const std::string& title, ControlState state) {
    m_titles[state] = title;
    // Normal is the fallback of the other states, so changing it may alter the look whatever the
    // current state is.
    if (getState() == state || state == ControlState::Normal)
        needsLayout();
}

// With only a Normal title "Play" stored, asking for Highlighted also gives "Play"; with no Normal
// title either, the result is empty.
std::string ControlButton::getTitleForState(ControlState state) const {
    auto it = m_titles.find(state);
    if (it != m_titles.end())
        return it->second;
    it = m_titles.find(ControlState::Normal);
    return it != m_titles.end() ? it->second : std::string();
}

void ControlButton::setTitleColorForState(const Color3B& color, ControlState state) {
    m_titleColors[state] = color;
    if (getState() == state || state == ControlState::Normal)
        needsLayout();
}

Color3B ControlButton::getTitleColorForState(ControlState state) const {
    auto it = m_titleColors.find(state);
    if (it != m_titleColors.end())
        return it->second;
    it = m_titleColors.find(ControlState::Normal);
    return it != m_titleColors.end() ? it->second : Color3B::white();
}

// One node may serve several states, so it can leave the children only when no entry refers to it
// any more.
bool ControlButton::isLabelInUse(Node* label) const {
    return std::any_of(m_titleLabels.begin(), m_titleLabels.end(),
                       [&](const auto& entry) { return entry.second.get() == label; });
}

bool ControlButton::isBackgroundInUse(Scale9Sprite* sprite) const {
    return std::any_of(m_backgrounds.begin(), m_backgrounds.end(),
                       [&](const auto& entry) { return entry.second.get() == sprite; });
}

// Replaces the label of one state. Null just removes the entry, after which the state falls back
// to the Normal label; a node that isn't a LabelProtocol is ignored and the old label stays.
void ControlButton::setTitleLabelForState(Node* label, ControlState state) {
    if (label && !dynamic_cast<LabelProtocol*>(label))
        return;
    auto it = m_titleLabels.find(state);
    if (it != m_titleLabels.end()) {
        // Holds the old label through the erase, which may drop a reference to it, until
        // removeChild() is done.
        RefPtr<Node> old = it->second;
        m_titleLabels.erase(it);
        // Runs after the erase, so only other states count as users: a label shared by Normal and
        // Highlighted stays a child when just Highlighted is replaced.
        if (old && old != label && !isLabelInUse(old)) {
            // The current label is a plain pointer and would dangle once the child is gone.
            if (m_titleLabel == old.get())
                m_titleLabel = nullptr;
            removeChild(old);
        }
    }
    if (label) {
        m_titleLabels[state] = label;
        if (label->getParent() != this)
            addChild(label, kLabelZOrder);
        // Hidden until needsLayout() chooses it; otherwise labels of several states would show on
        // top of each other.
        label->setVisible(false);
        label->setAnchorPoint(m_labelAnchorPoint);
    }
    needsLayout();
}

Node* ControlButton::getTitleLabelForState(ControlState state) const {
    auto it = m_titleLabels.find(state);
    if (it != m_titleLabels.end())
        return it->second.get();
    it = m_titleLabels.find(ControlState::Normal);
    return it != m_titleLabels.end() ? it->second.get() : nullptr;
}

void ControlButton::setTitleTTFForState(const std::string& fontName, ControlState state) {
    // The lookup falls back, so for a state without its own label this changes the Normal label's
    // font, and with it the states that share it. Labels of other kinds are left alone.
    if (auto* label = dynamic_cast<LabelTTF*>(getTitleLabelForState(state))) {
        label->setFontName(fontName);
        needsLayout();
    }
}

std::string ControlButton::getTitleTTFForState(ControlState state) const {
    auto* label = dynamic_cast<LabelTTF*>(getTitleLabelForState(state));
    return label ? label->getFontName() : std::string();
}

void ControlButton::setTitleTTFSizeForState(float size, ControlState state) {
    if (auto* label = dynamic_cast<LabelTTF*>(getTitleLabelForState(state))) {
        label->setFontSize(size);
        needsLayout();
    }
}

float ControlButton::getTitleTTFSizeForState(ControlState state) const {
    auto* label = dynamic_cast<LabelTTF*>(getTitleLabelForState(state));
    // 0 means that there is no label or that it isn't a LabelTTF.
    return label ? label->getFontSize() : 0;
}

// Follows the same steps as setTitleLabelForState(): erase the entry, remove the old sprite if no
// other state uses it, then add the new one hidden.
void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state) {
    auto it = m_backgrounds.find(state);
    if (it != m_backgrounds.end()) {
        RefPtr<Scale9Sprite> old = it->second;
        m_backgrounds.erase(it);
        if (old && old != sprite && !isBackgroundInUse(old)) {
            if (m_backgroundSprite == old.get())
                m_backgroundSprite = nullptr;
            removeChild(old);
        }
    }
    if (sprite) {
        m_backgrounds[state] = sprite;
        if (sprite->getParent() != this)
            addChild(sprite);
        sprite->setVisible(false);
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        // A sprite added after setPreferredSize() takes on the stored size as well.
        if (m_preferredSize.width > 0 || m_preferredSize.height > 0)
            sprite->setPreferredSize(m_preferredSize);
    }
    needsLayout();
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(ControlState state) const {
    auto it = m_backgrounds.find(state);
    if (it != m_backgrounds.end())
        return it->second.get();
    it = m_backgrounds.find(ControlState::Normal);
    return it != m_backgrounds.end() ? it->second.get() : nullptr;
}

// --- sizing

void ControlButton::setPreferredSize(const Size& size) {
    m_preferredSize = size;
    // One positive dimension is enough to stop fitting the background to the title. Size (120, 0)
    // gives a background 120 wide whose height comes from the title, and (0, 0) turns fitting back
    // on.
    m_adjustBackgroundImage = size.width <= 0 && size.height <= 0;
    needsLayout();
}

void ControlButton::setAdjustBackgroundImage(bool adjust) {
    // Holds until the next setPreferredSize(), which sets the flag again from its argument.
    m_adjustBackgroundImage = adjust;
    needsLayout();
}

void ControlButton::setMargins(float marginH, float marginV) {
    m_marginH = marginH;
    m_marginV = marginV;
    needsLayout();
}

void ControlButton::setLabelAnchorPoint(const Vec2& anchor) {
    m_labelAnchorPoint = anchor;
    for (auto& entry : m_titleLabels)
        if (entry.second)
            entry.second->setAnchorPoint(anchor);
    needsLayout();
}

// Rebuilds the look from scratch: hide everything, pick the parts for the current state, size the
// background from the title, size the button from both, then centre and show the picked parts. It
// does nothing while initialisation is still storing the first parts.
void ControlButton::needsLayout() {
    if (!m_initialised)
        return;
    for (auto& entry : m_titleLabels)
        if (entry.second)
            entry.second->setVisible(false);
    for (auto& entry : m_backgrounds)
        if (entry.second)
            entry.second->setVisible(false);

    const ControlState state = getState();
    m_currentTitle = getTitleForState(state);
    m_currentTitleColor = getTitleColorForState(state);
    m_titleLabel = getTitleLabelForState(state);
    m_backgroundSprite = getBackgroundSpriteForState(state);

    Size titleSize;
    if (m_titleLabel) {
        // The text must be set before measuring, because the background and button sizes below
        // derive from the label's box.
        if (auto* text = dynamic_cast<LabelProtocol*>(m_titleLabel))
            text->setString(m_currentTitle);
        m_titleLabel->setColor(m_currentTitleColor);
        titleSize = m_titleLabel->getBoundingBox().size;
    }
    if (m_backgroundSprite) {
        if (m_adjustBackgroundImage) {
            // A title of 50 by 14 with margins 8 and 4 gives a background of 66 by 22. Margins
            // count on both sides, and only in this mode.
            m_backgroundSprite->setPreferredSize(
                Size(titleSize.width + m_marginH * 2, titleSize.height + m_marginV * 2));
        } else {
            Size preferred = m_preferredSize;
            if (preferred.width <= 0)
                preferred.width = titleSize.width;
            if (preferred.height <= 0)
                preferred.height = titleSize.height;
            m_backgroundSprite->setPreferredSize(preferred);
        }
    }

    Size backgroundSize = m_backgroundSprite ? m_backgroundSprite->getBoundingBox().size : Size();
    // The larger extent wins on each axis, so a title of 80 by 14 on a background of 60 by 30
    // makes the button 80 by 30.
    Size size(std::max(titleSize.width, backgroundSize.width),
              std::max(titleSize.height, backgroundSize.height));
    setContentSize(size);
    const Vec2 centre(size.width / 2, size.height / 2);
    if (m_titleLabel) {
        m_titleLabel->setPosition(centre);
        m_titleLabel->setVisible(true);
    }
    if (m_backgroundSprite) {
        m_backgroundSprite->setPosition(centre);
        m_backgroundSprite->setVisible(true);
    }
}

// --- press feedback

void ControlButton::setZoomOnTouchDown(bool zoom) {
    m_zoomOnTouchDown = zoom;
    applyZoom();
}

void ControlButton::applyZoom() {
    const bool want = m_zoomOnTouchDown && isHighlighted() && isEnabled();
    if (want && !m_zoomed) {
        m_unzoomedScaleX = getScaleX();
        m_unzoomedScaleY = getScaleY();
        setScaleX(m_unzoomedScaleX * m_zoomScale);
        setScaleY(m_unzoomedScaleY * m_zoomScale);
        m_zoomed = true;
    } else if (!want && m_zoomed) {
        // Puts back the scale saved at the press, which overwrites a scale set on the button in
        // the meantime.
        setScaleX(m_unzoomedScaleX);
        setScaleY(m_unzoomedScaleY);
        m_zoomed = false;
    }
}

void ControlButton::setEnabled(bool enabled) {
    // The base call comes first because applyZoom() reads the flag it stores; setHighlighted()
    // relies on the same order.
    Control::setEnabled(enabled);
    applyZoom();
}

void ControlButton::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    applyZoom();
}

bool ControlButton::onTouchBegan(Touch* touch) {
    if (!canTakeTouches() || !isTouchInside(touch))
        return false;
    m_pushed = true;
    setHighlighted(true);
    // In the touch methods, sending is the last use of the button: a handler may remove it, and
    // the send keeps it alive only until it returns.
    sendActionsForControlEvents(ControlEvent::TouchDown);
    return true;
}

void ControlButton::onTouchMoved(Touch* touch) {
    // A button disabled or selected during the press loses its highlight and reports no further
    // drags.
    if (!isEnabled() || !m_pushed || isSelected()) {
        if (isHighlighted())
            setHighlighted(false);
        return;
    }
    const bool inside = isTouchInside(touch);
    // The highlight remembers whether the previous position was inside. Moving out gives DragExit
    // once and then DragOutside, and coming back gives DragEnter once and then DragInside.
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(ControlEvent::DragEnter);
    } else if (inside) {
        sendActionsForControlEvents(ControlEvent::DragInside);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(ControlEvent::DragExit);
    } else {
        sendActionsForControlEvents(ControlEvent::DragOutside);
    }
}

void ControlButton::onTouchEnded(Touch* touch) {
    // The press is cleared before the event goes out, so handlers find the button already
    // released.
    m_pushed = false;
    setHighlighted(false);
    // The position is tested after setHighlighted(false) has restored the unzoomed scale.
    sendActionsForControlEvents(isTouchInside(touch) ? ControlEvent::TouchUpInside
                                                     : ControlEvent::TouchUpOutside);
}

void ControlButton::onTouchCancelled(Touch* touch) {
    (void)touch;
    m_pushed = false;
    setHighlighted(false);
    // A cancelled touch sends this one event wherever it was, so handlers of the TouchUp events
    // don't run.
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

}  // namespace ox
