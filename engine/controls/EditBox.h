#pragma once

#include <string>

#include "controls/ControlButton.h"

namespace ox {

class EditBox;
class LabelTTF;

enum class EditBoxInputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class EditBoxInputFlag {
    None,
    Password,
    Sensitive,
    InitialCapsWord,
    InitialCapsSentence,
    InitialCapsAll
};
enum class KeyboardReturnType { Default, Done, Send, Search, Go };

// Told about editing of one edit box. Not owned by the box.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) { (void)editBox; }
    virtual void editBoxEditingDidEnd(EditBox* editBox) { (void)editBox; }
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {
        (void)editBox;
        (void)text;
    }
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

// A one-line text field. There is no on-screen keyboard: a tap on the box focuses it (one box at a time), and
// the host's keyboard, the runner or a test types into the focused box through the static typeText /
// deleteBackward / pressReturn. The text shows in the font colour, or the placeholder in its own colour while
// the text is empty.
class EditBox : public ControlButton {
public:
    static constexpr float kTextPadding = 5;
    static constexpr float kDefaultFontSize = 20;

    EditBox();
    ~EditBox() override;
    // The backgrounds for normal, highlighted and disabled; the pressed and disabled ones are optional.
    static EditBox* create(const Size& size, Scale9Sprite* normalBackground,
                           Scale9Sprite* pressedBackground = nullptr,
                           Scale9Sprite* disabledBackground = nullptr);
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normalBackground);

    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_delegate; }

    // Replaces the text (cut to the maximum length) without telling the delegate.
    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeHolder; }

    void setFont(const std::string& fontName, float fontSize);
    void setFontName(const std::string& fontName);
    void setFontSize(float fontSize);
    const std::string& getFontName() const { return m_fontName; }
    float getFontSize() const { return m_fontSize; }
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return m_fontColor; }
    void setPlaceholderFont(const std::string& fontName, float fontSize);
    void setPlaceholderFontColor(const Color3B& color);
    const Color3B& getPlaceholderFontColor() const { return m_placeholderColor; }

    // Characters (not bytes) the text may hold; 0 means no limit. A lower limit cuts the current text.
    void setMaxLength(int maxLength);
    int getMaxLength() const { return m_maxLength; }
    void setInputMode(EditBoxInputMode mode) { m_inputMode = mode; }
    EditBoxInputMode getInputMode() const { return m_inputMode; }
    // Password shows one "*" per character.
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag getInputFlag() const { return m_inputFlag; }
    void setReturnType(KeyboardReturnType type) { m_returnType = type; }
    KeyboardReturnType getReturnType() const { return m_returnType; }

    // --- editing
    // Focuses the box (ending the editing of the box focused before) and tells the delegate; nothing while
    // disabled or already focused.
    void beginEditing();
    // Unfocuses the box and tells the delegate; nothing while it is not focused.
    void endEditing();
    bool isEditing() const { return s_focused == this; }
    // Types at the end of the text: characters the input mode does not take are dropped, the rest is cut to
    // the maximum length, and the delegate hears of a change.
    void insertText(const std::string& text);
    void deleteLastCharacter();

    // The box being typed into; null when none is.
    static EditBox* getFocusedEditBox() { return s_focused; }
    // Keyboard input for the focused box; false (and nothing happens) when no box is focused.
    static bool typeText(const std::string& text);
    static bool deleteBackward();
    // Ends the editing, then tells the delegate that return was pressed.
    static bool pressReturn();

    LabelTTF* getTextLabel() const { return m_textLabel; }
    LabelTTF* getPlaceholderLabel() const { return m_placeholderLabel; }

    // Disabling a focused box ends its editing.
    void setEnabled(bool enabled) override;
    void needsLayout() override;
    void onTouchEnded(Touch* touch) override;
    void onExit() override;

private:
    std::string filterForInputMode(const std::string& text) const;
    void textChanged();
    void refreshLabels();

    static EditBox* s_focused;

    EditBoxDelegate* m_delegate = nullptr;
    std::string m_text;
    std::string m_placeHolder;
    std::string m_fontName;
    float m_fontSize = kDefaultFontSize;
    Color3B m_fontColor = Color3B::white();
    Color3B m_placeholderColor{166, 166, 166};
    int m_maxLength = 0;
    EditBoxInputMode m_inputMode = EditBoxInputMode::Any;
    EditBoxInputFlag m_inputFlag = EditBoxInputFlag::None;
    KeyboardReturnType m_returnType = KeyboardReturnType::Default;
    LabelTTF* m_textLabel = nullptr;         // child
    LabelTTF* m_placeholderLabel = nullptr;  // child
};

}  // namespace ox
