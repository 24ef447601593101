/*
 * Checks EditBox: focus, typed text, length limits, input filters and the labels that show the
 * result. At most one box has the focus, and it is static state, so the keyboard functions
 * typeText, deleteBackward and pressReturn take no box and return false when none is focused.
 * Typed text passes the input mode and the length limit before it is stored, and the delegate
 * hears about real changes. Focus ends on return, when another box takes it, when the box leaves
 * the scene or when it is destroyed.
 */
#include "controls/EditBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/controls/ControlTestSupport.h"
#include "label/LabelTTF.h"
#include "sprite/Scale9Sprite.h"

namespace {

// Writes all callbacks into one list, so the tests can check their order as well as their number.
class RecordingDelegate : public ox::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(ox::EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(ox::EditBox*) override { calls.push_back("end"); }
    void editBoxTextChanged(ox::EditBox*, const std::string& text) override {
        calls.push_back("changed " + text);
    }
    void editBoxReturn(ox::EditBox*) override { calls.push_back("return"); }
    std::vector<std::string> calls;
};

// A 200 x 40 box centred at (200, 200).
class EditBoxTest : public oxtest::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        m_box = ox::EditBox::create(ox::Size(200, 40), ox::Scale9Sprite::create());
        ASSERT_NE(m_box, nullptr);
        m_box->setPosition(200, 200);
        // The delegate is a fixture member and so outlives TearDown, during which the box may
        // still leave the scene.
        m_box->setDelegate(&m_delegate);
        scene()->addChild(m_box);
    }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }

    ox::EditBox* m_box = nullptr;
    RecordingDelegate m_delegate;
};

TEST_F(EditBoxTest, TapFocusesAndTheKeyboardTypesIntoTheFocusedBox) {
    EXPECT_EQ(m_box->getContentSize(), ox::Size(200, 40));
    EXPECT_FALSE(ox::EditBox::typeText("lost")) << "nothing is focused yet";
    tap(200, 200);
    EXPECT_EQ(ox::EditBox::getFocusedEditBox(), m_box);
    EXPECT_TRUE(ox::EditBox::typeText("Kiv"));
    EXPECT_TRUE(ox::EditBox::typeText("a"));
    EXPECT_TRUE(ox::EditBox::deleteBackward());
    EXPECT_TRUE(ox::EditBox::pressReturn());
    EXPECT_EQ(m_box->getText(), "Kiv");
    EXPECT_EQ(ox::EditBox::getFocusedEditBox(), nullptr);
    // The change callback carries the whole text, not the typed part: "Kiv" plus "a" reports
    // "Kiva". Return ends the editing before it is reported, so "end" comes before "return".
    EXPECT_EQ(m_delegate.calls, (std::vector<std::string>{"begin", "changed Kiv", "changed Kiva",
                                                          "changed Kiv", "end", "return"}));
}

TEST_F(EditBoxTest, FocusMovesBetweenBoxesAndEndsWhenTheBoxLeaves) {
    ox::EditBox* other = ox::EditBox::create(ox::Size(100, 40), ox::Scale9Sprite::create());
    RecordingDelegate otherDelegate;
    other->setDelegate(&otherDelegate);
    other->setPosition(200, 400);
    scene()->addChild(other);

    tap(200, 200);
    // The first box has to give up the focus and say "end" before the other one counts as focused.
    tap(200, 400);
    EXPECT_EQ(ox::EditBox::getFocusedEditBox(), other);
    EXPECT_EQ(m_delegate.calls, (std::vector<std::string>{"begin", "end"}));
    tap(500, 500);
    EXPECT_EQ(ox::EditBox::getFocusedEditBox(), other) << "a tap elsewhere keeps the focus";

    // Leaving the scene ends the editing at once; no frame is run in between.
    other->removeFromParent();
    EXPECT_EQ(ox::EditBox::getFocusedEditBox(), nullptr);
    EXPECT_EQ(otherDelegate.calls, (std::vector<std::string>{"begin", "end"}));

    // No box is focused at this point, so a null result cannot come from an earlier focus being
    // kept.
    m_box->setEnabled(false);
    tap(200, 200);
    EXPECT_EQ(ox::EditBox::getFocusedEditBox(), nullptr) << "a disabled box takes no focus";
}

TEST_F(EditBoxTest, MaxLengthCountsCharactersAndNeverSplitsOne) {
    // "中文字" is three characters of three bytes each; "é" two bytes.
    struct Case {
        int maxLength;
        std::vector<std::string> typed;
        std::string text;
    };
    // A limit of 0 means none. With a limit of 4, "ab" leaves room for two of the three "é",
    // giving four characters in six bytes. The literal is split before "ab" because the compiler
    // would otherwise read those letters as more hex digits of \x97.
    const Case cases[] = {
        {0,
         {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", "ab"},
         "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97"
         "ab"},
        {2, {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97"}, "\xE4\xB8\xAD\xE6\x96\x87"},
        {4, {"ab", "\xC3\xA9\xC3\xA9\xC3\xA9"}, "ab\xC3\xA9\xC3\xA9"},
        {3, {"abc", "d", "\xE4\xB8\xAD"}, "abc"},
    };
    for (const auto& c : cases) {
        m_box->setText("");
        m_box->setMaxLength(c.maxLength);
        // typeText goes to the focused box, so editing has to start before typing and end before
        // the next case.
        m_box->beginEditing();
        for (const auto& t : c.typed)
            ox::EditBox::typeText(t);
        EXPECT_EQ(m_box->getText(), c.text) << "max " << c.maxLength;
        m_box->endEditing();
    }
    m_box->setMaxLength(0);
    m_box->setText("\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97");
    m_box->setMaxLength(1);
    EXPECT_EQ(m_box->getText(), "\xE4\xB8\xAD") << "a lower limit cuts the text";
    // The limit holds for text set by code as well as for typed text.
    m_box->setText("abc");
    EXPECT_EQ(m_box->getText(), "a");
}

TEST_F(EditBoxTest, TypingAtTheLimitTellsNobody) {
    m_box->setMaxLength(2);
    m_box->beginEditing();
    ox::EditBox::typeText("ab");
    // Drops the "begin" and "changed ab" entries, so anything found later comes from the rejected
    // letter.
    m_delegate.calls.clear();
    ox::EditBox::typeText("c");
    EXPECT_TRUE(m_delegate.calls.empty());
}

TEST_F(EditBoxTest, InputModeFiltersTypedText) {
    struct Case {
        ox::EditBoxInputMode mode;
        const char* typed;
        const char* text;
    };
    // Characters that do not fit are dropped and the rest is kept, so "-12a3.4" becomes "-1234"
    // instead of being refused. Decimal also keeps the point, phone numbers keep spaces and
    // brackets, and SingleLine loses both kinds of line end.
    const Case cases[] = {
        {ox::EditBoxInputMode::Any, "a1\nb", "a1\nb"},
        {ox::EditBoxInputMode::Numeric, "-12a3.4", "-1234"},
        {ox::EditBoxInputMode::Decimal, "-1.5x", "-1.5"},
        {ox::EditBoxInputMode::PhoneNumber, "+1 (555) a", "+1 (555) "},
        {ox::EditBoxInputMode::SingleLine, "a\nb\r", "ab"},
    };
    for (const auto& c : cases) {
        m_box->setText("");
        m_box->setInputMode(c.mode);
        m_box->beginEditing();
        ox::EditBox::typeText(c.typed);
        EXPECT_EQ(m_box->getText(), c.text) << c.typed;
        m_box->endEditing();
    }
}

TEST_F(EditBoxTest, LabelsShowTextOrPlaceholderInTheirColours) {
    m_box->setPlaceHolder("Name");
    m_box->setPlaceholderFontColor(ox::Color3B(100, 100, 100));
    m_box->setFontColor(ox::Color3B(255, 0, 0));
    m_box->setFont("", 30);
    // With no text the placeholder shows; the two labels take turns and are never visible
    // together.
    EXPECT_TRUE(m_box->getPlaceholderLabel()->isVisible());
    EXPECT_FALSE(m_box->getTextLabel()->isVisible());
    EXPECT_EQ(m_box->getPlaceholderLabel()->getString(), "Name");
    EXPECT_EQ(m_box->getPlaceholderLabel()->getColor(), ox::Color3B(100, 100, 100));

    m_box->setText("secret");
    EXPECT_TRUE(m_box->getTextLabel()->isVisible());
    EXPECT_FALSE(m_box->getPlaceholderLabel()->isVisible());
    EXPECT_EQ(m_box->getTextLabel()->getColor(), ox::Color3B(255, 0, 0));
    EXPECT_EQ(m_box->getTextLabel()->getFontSize(), 30);
    m_box->setInputFlag(ox::EditBoxInputFlag::Password);
    // One asterisk stands for each of the six characters. The label alone is masked, and getText
    // still gives the real text.
    EXPECT_EQ(m_box->getTextLabel()->getString(), "******");
    EXPECT_EQ(m_box->getText(), "secret");
}

TEST_F(EditBoxTest, DestroyedFocusedBoxLeavesNoFocus) {
    {
        // This box is never added to a scene, so leaving one cannot clear its focus; that is left
        // to its destruction.
        ox::RefPtr<ox::EditBox> loose = ox::EditBox::create(ox::Size(50, 20), ox::Scale9Sprite::create());
        loose->beginEditing();
        EXPECT_EQ(ox::EditBox::getFocusedEditBox(), loose.get());
        loose->endEditing();
        // Focused again on purpose, so the box is still being edited when its holder goes.
        loose->beginEditing();
    }
    // The pool still has the reference from create(), so the box dies in this frame and not at the
    // closing brace.
    frames(1);
    EXPECT_EQ(ox::EditBox::getFocusedEditBox(), nullptr);
    // A focus pointer left behind would make this call work on a freed box.
    EXPECT_FALSE(ox::EditBox::typeText("x"));
}

}  // namespace
