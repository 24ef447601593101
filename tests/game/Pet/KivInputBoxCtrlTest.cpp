// The rename box and the roster's rule for the names it passes on: the box counts UTF-8 bytes as typed and
// refuses 16 or more itself; the rule ignores an empty name, refuses one holding a word of the word filter,
// and takes any other.
#include "Pet/KivInputBoxCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pet/PetRename.h"
#include "controls/ControlButton.h"
#include "controls/EditBox.h"
#include "game/Pet/PetScreenTestSupport.h"

namespace {

using Texts = std::vector<std::string>;

// Repeats whole pieces, so n counts characters and not bytes: five of a three-byte character make
// 15 bytes. With n at 0 the result is empty.
std::string times(const std::string& piece, int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += piece;
    return text;
}

const std::string kFire = "\xE7\x81\xAB";  // U+706B, three bytes

// Reads the text out of the box at the moment OK is passed on, since the callback hands over the
// box and not the text.
struct Listener final : KivInputBoxCtrlEvent {
    void onInputBoxOkBtn(KivInputBoxCtrl* box) override { passed.push_back(box->getInputContent()); }
    Texts passed;
};

class KivInputBoxCtrlTest : public pettest::PetScreenFixture {
protected:
    KivInputBoxCtrl* openBox() {
        return open(KivInputBoxCtrl::layer(&listener, "A new name for your pet", "Rename"));
    }
    // Typing is a static call that names no field, so the box's field must begin editing first to
    // be the one that receives the text.
    static void typeInto(KivInputBoxCtrl* box, const std::string& text) {
        box->getEditBox()->beginEditing();
        ox::EditBox::typeText(text);
    }

    // A member and not a local, because the box is given its address; it lives until the fixture
    // is destroyed, which is after TearDown.
    Listener listener;
};

// The limit is in bytes, so the same number of characters can pass or fail: 16 letters are
// refused, as are six three-byte characters with 18 bytes, while five of them with 15 pass.
TEST_F(KivInputBoxCtrlTest, TextsBelowSixteenBytesReachTheListenerLongerOnesAreToasted) {
    const struct Case {
        const char* what;
        std::string text;
        bool passes;
    } cases[] = {
        {"empty", "", true},
        {"15 letters", times("a", 15), true},
        {"16 letters", times("a", 16), false},
        {"five three-byte characters, 15 bytes", times(kFire, 5), true},
        {"six three-byte characters, 18 bytes", times(kFire, 6), false},
        {"five characters and a letter, 16 bytes", times(kFire, 5) + "a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener.passed.clear();
        KivInputBoxCtrl* box = openBox();
        ASSERT_NE(box, nullptr);
        typeInto(box, c.text);
        box->onOkBtn(nullptr, ox::ControlEvent::TouchUpInside);
        // An empty text still reaches the listener, so the expected list then holds one empty
        // string and is not an empty list.
        EXPECT_EQ(listener.passed, c.passes ? Texts{c.text} : Texts{});
        EXPECT_EQ(tipsText(box->getTipsCtrl()), c.passes ? "(none)" : "That name is too long.");
        // The box never closes itself on OK.
        EXPECT_EQ(box->getParent(), root);
        // Since OK leaves the box open, the test removes it, or the boxes of the cases would pile
        // up on the root.
        box->removeFromParent();
    }
}

TEST_F(KivInputBoxCtrlTest, ShowsItsTextsAndTheLengthHintWhileTheFieldIsEmpty) {
    KivInputBoxCtrl* box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(label(box, "tips_label"), "A new name for your pet");
    auto* ok = dynamic_cast<const ox::ControlButton*>(named(box, "button_ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTitleForState(ox::ControlState::Normal), "Rename");
    EXPECT_EQ(ok->getTitleForState(ox::ControlState::Highlighted), "Rename");
    ox::EditBox* field = box->getEditBox();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getParent(), named(box, "box_bg"));
    EXPECT_EQ(field->getTag(), 0);
    EXPECT_TRUE(field->getText().empty());

    const ox::Node* hint = named(box, "length_tip");
    EXPECT_TRUE(shown(hint));
    // Starting to edit hides the hint although the field is still empty.
    field->beginEditing();
    EXPECT_FALSE(shown(hint));
    ox::EditBox::typeText("Ab");
    EXPECT_FALSE(shown(hint));
    // Leaves "A", so the hint stays hidden; the next deletion empties the field and brings it back
    // while editing goes on.
    ox::EditBox::deleteBackward();
    EXPECT_FALSE(shown(hint));
    ox::EditBox::deleteBackward();
    EXPECT_TRUE(shown(hint));
    // Return changes nothing.
    ox::EditBox::pressReturn();
    EXPECT_EQ(box->getParent(), root);
    EXPECT_TRUE(listener.passed.empty());

    box->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(KivInputBoxCtrlTest, TheRenameRuleIgnoresEmptyRefusesFilteredWordsAndTakesTheRest) {
    Pet* pet = addPet(3001);
    // The rule reports through a tips layer it is given, so the test supplies its own and needs no
    // roster.
    KivTipsCtrl* tips = KivTipsCtrl::layer();
    root->addChild(tips);
    const struct Case {
        const char* what;
        std::string name;
        PetRenameResult result;
        const char* shownName;
        const char* toast;
    } cases[] = {
        {"empty", "", PetRenameResult::Ignored, "Emberfox", "(none)"},
        {"a filtered word inside", "Mr admin", PetRenameResult::Refused, "Emberfox",
         "That name holds a word that is not allowed."},
        {"a filtered word in three-byte characters", "\xE5\xB0\x8F\xE7\xAE\xA1\xE7\x90\x86\xE5\x91\x98",
         PetRenameResult::Refused, "Emberfox", "That name holds a word that is not allowed."},
        {"five three-byte characters", times(kFire, 5), PetRenameResult::Renamed,
         "\xE7\x81\xAB\xE7\x81\xAB\xE7\x81\xAB\xE7\x81\xAB\xE7\x81\xAB", "(none)"},
        {"letters", "Ember", PetRenameResult::Renamed, "Ember", "(none)"},
    };
    // The cases share one pet, so their order matters: those that expect the name Emberfox must
    // come before the first successful rename.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the toast of the case before, so that "(none)" really means this case showed
        // nothing.
        tips->stopAllTips();
        EXPECT_EQ(renamePet(pet, c.name, tips), c.result);
        // Before any rename this gives the name of the pet's kind, which is how an ignored or
        // refused name is recognised.
        EXPECT_EQ(pet->getNewName(), c.shownName);
        EXPECT_EQ(tipsText(tips), c.toast);
    }
    // Without a pet even an acceptable name is ignored, and the call must return normally.
    EXPECT_EQ(renamePet(nullptr, "Ember", tips), PetRenameResult::Ignored);
}

}  // namespace
