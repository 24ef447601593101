/*
 * Keeps the text of a tap-to-focus field and shows it through two labels, of which one is visible
 * at a time. Keyboard input enters by the static functions, goes to the box in s_focused, and
 * passes through insertText or deleteLastCharacter to textChanged, which updates the labels before
 * telling the delegate. setText skips that path, so neither the input mode nor the delegate sees
 * it. Focus is one pointer shared by the boxes; disabling a box, removing it from the scene or
 * destroying it gives the focus up.
 */
#include "controls/EditBox.h"

#include "label/LabelTTF.h"
#include "label/Utf8.h"
#include "sprite/Scale9Sprite.h"

namespace ox {

// A plain pointer that does not keep the box alive, which is why the destructor clears it.
EditBox* EditBox::s_focused = nullptr;

namespace {
constexpr int kTextZOrder = 2;

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
}  // namespace

EditBox::EditBox() = default;

EditBox::~EditBox() {
    // Clears the pointer directly rather than through endEditing, so the delegate hears nothing
    // from a box being destroyed.
    if (s_focused == this)
        s_focused = nullptr;
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* normalBackground, Scale9Sprite* pressedBackground,
                         Scale9Sprite* disabledBackground) {
    auto* box = new EditBox();
    if (box->initWithSizeAndBackgroundSprite(size, normalBackground)) {
        if (pressedBackground)
            box->setBackgroundSpriteForState(pressedBackground, ControlState::Highlighted);
        if (disabledBackground)
            box->setBackgroundSpriteForState(disabledBackground, ControlState::Disabled);
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normalBackground) {
    if (!initWithBackgroundSprite(normalBackground))
        return false;
    setZoomOnTouchDown(false);
    m_textLabel = LabelTTF::create("", m_fontName, m_fontSize);
    m_placeholderLabel = LabelTTF::create("", m_fontName, m_fontSize);
    for (LabelTTF* label : {m_textLabel, m_placeholderLabel}) {
        // Anchored at the left middle, so text grows rightward from the padding and stays centred
        // in height.
        label->setAnchorPoint(Vec2(0, 0.5f));
        addChild(label, kTextZOrder);
    }
    setPreferredSize(size);
    refreshLabels();
    return true;
}

void EditBox::setText(const std::string& text) {
    // Counts characters, so a multi-byte character is never split; a limit of 0 skips the cut.
    m_text = m_maxLength > 0 ? Utf8::truncate(text, static_cast<size_t>(m_maxLength)) : text;
    refreshLabels();
}

void EditBox::setPlaceHolder(const std::string& text) {
    m_placeHolder = text;
    refreshLabels();
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    m_fontName = fontName;
    m_fontSize = fontSize;
    if (m_textLabel) {
        m_textLabel->setFontName(fontName);
        m_textLabel->setFontSize(fontSize);
    }
    needsLayout();
}

void EditBox::setFontName(const std::string& fontName) {
    setFont(fontName, m_fontSize);
}

void EditBox::setFontSize(float fontSize) {
    setFont(m_fontName, fontSize);
}

void EditBox::setFontColor(const Color3B& color) {
    m_fontColor = color;
    refreshLabels();
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize) {
    if (m_placeholderLabel) {
        m_placeholderLabel->setFontName(fontName);
        m_placeholderLabel->setFontSize(fontSize);
    }
    needsLayout();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    m_placeholderColor = color;
    refreshLabels();
}

void EditBox::setMaxLength(int maxLength) {
    m_maxLength = maxLength < 0 ? 0 : maxLength;
    // Passing the text back through setText does the cutting. Raising the limit later does not
    // bring the lost characters back.
    if (m_maxLength > 0 && Utf8::length(m_text) > static_cast<size_t>(m_maxLength))
        setText(m_text);
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
    m_inputFlag = flag;
    refreshLabels();
}

void EditBox::refreshLabels() {
    // The labels are made only after the button's own initialisation, so earlier calls find none.
    if (!m_textLabel || !m_placeholderLabel)
        return;
    std::string shown = m_text;
    // Only the shown string is masked; m_text keeps the real one. Counting characters rather than
    // bytes gives three stars for a three-character text even when accents make it longer in
    // bytes.
    if (m_inputFlag == EditBoxInputFlag::Password)
        shown.assign(Utf8::length(m_text), '*');
    m_textLabel->setString(shown);
    m_textLabel->setColor(m_fontColor);
    m_placeholderLabel->setString(m_placeHolder);
    m_placeholderLabel->setColor(m_placeholderColor);
    m_textLabel->setVisible(!m_text.empty());
    m_placeholderLabel->setVisible(m_text.empty());
    needsLayout();
}

void EditBox::needsLayout() {
    // The button's layout goes first because it may change the content size, whose height is read
    // next.
    ControlButton::needsLayout();
    const Vec2 place(kTextPadding, getContentSize().height / 2);
    if (m_textLabel)
        m_textLabel->setPosition(place);
    if (m_placeholderLabel)
        m_placeholderLabel->setPosition(place);
}

// --- editing

void EditBox::beginEditing() {
    if (!isEnabled() || s_focused == this)
        return;
    // The previous box ends first, so its delegate hears the end before the new box's delegate
    // hears the beginning.
    if (s_focused)
        s_focused->endEditing();
    s_focused = this;
    if (m_delegate)
        m_delegate->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (s_focused != this)
        return;
    // Cleared before the delegate is told, so isEditing() is already false in the callback and a
    // nested endEditing does nothing.
    s_focused = nullptr;
    if (m_delegate)
        m_delegate->editBoxEditingDidEnd(this);
}

// Judges characters one by one, not the text as a whole: in Decimal mode "a1.5-" becomes "1.5-",
// although that is no number. Decoding first keeps multi-byte characters in one piece.
std::string EditBox::filterForInputMode(const std::string& text) const {
    std::u32string in = Utf8::decode(text);
    std::u32string out;
    for (char32_t c : in) {
        bool keep = true;
        switch (m_inputMode) {
            case EditBoxInputMode::Numeric:
                keep = isDigit(c) || c == U'-';
                break;
            case EditBoxInputMode::Decimal:
                keep = isDigit(c) || c == U'-' || c == U'.';
                break;
            case EditBoxInputMode::PhoneNumber:
                keep = isDigit(c) || c == U'+' || c == U'-' || c == U'*' || c == U'#' || c == U'(' ||
                       c == U')' || c == U' ';
                break;
            // Keeps everything, line breaks included, unlike the modes below.
            case EditBoxInputMode::Any:
                break;
            case EditBoxInputMode::EmailAddress:
            case EditBoxInputMode::Url:
            case EditBoxInputMode::SingleLine:
                keep = c != U'\n' && c != U'\r';
                break;
        }
        if (keep)
            out.push_back(c);
    }
    return Utf8::encode(out);
}

void EditBox::insertText(const std::string& text) {
    // Filtered before the cut, so dropped characters take up no room.
    std::string added = filterForInputMode(text);
    if (m_maxLength > 0) {
        const size_t used = Utf8::length(m_text);
        // With a limit of 5 and 3 characters held, room is 2 and "abcd" adds "ab". The comparison
        // comes first because an unsigned subtraction below zero would wrap to a huge room.
        const size_t room =
            used >= static_cast<size_t>(m_maxLength) ? 0 : static_cast<size_t>(m_maxLength) - used;
        added = Utf8::truncate(added, room);
    }
    // Nothing left to add means no change, so the delegate is not called.
    if (added.empty())
        return;
    m_text += added;
    textChanged();
}

void EditBox::deleteLastCharacter() {
    if (m_text.empty())
        return;
    m_text = Utf8::dropLast(m_text);
    textChanged();
}

void EditBox::textChanged() {
    // Holds the box through the callback, since the delegate may drop the last other reference to
    // it.
    RefPtr<EditBox> self(this);
    refreshLabels();
    if (m_delegate)
        m_delegate->editBoxTextChanged(this, m_text);
}

// True means a box had the focus, not that its text changed; the filter or the limit may have
// dropped everything.
bool EditBox::typeText(const std::string& text) {
    if (!s_focused)
        return false;
    s_focused->insertText(text);
    return true;
}

bool EditBox::deleteBackward() {
    if (!s_focused)
        return false;
    s_focused->deleteLastCharacter();
    return true;
}

bool EditBox::pressReturn() {
    // Copied because endEditing clears s_focused, while the box is still needed for the return
    // callback. The reference taken below keeps it alive between the two callbacks.
    EditBox* box = s_focused;
    if (!box)
        return false;
    RefPtr<EditBox> hold(box);
    box->endEditing();
    if (box->m_delegate)
        box->m_delegate->editBoxReturn(box);
    return true;
}

void EditBox::setEnabled(bool enabled) {
    ControlButton::setEnabled(enabled);
    if (!enabled)
        endEditing();
}

void EditBox::onTouchEnded(Touch* touch) {
    // Tested before the button handles the release, since the actions that fires may move or
    // resize the box.
    const bool tapped = isTouchInside(touch);
    RefPtr<EditBox> self(this);
    ControlButton::onTouchEnded(touch);
    // beginEditing checks the enabled state again, so a box disabled by one of those actions does
    // not take the focus.
    if (tapped)
        beginEditing();
}

void EditBox::onExit() {
    // Ends editing so that typed text does not keep going to a box that has left the scene.
    endEditing();
    ControlButton::onExit();
}

}  // namespace ox
