/*
 * Loads small layouts written by the tests into a probe screen and checks what the screen does
 * with them. A layout goes from text to file, then through the loader factory, which builds the
 * probe, fills its listed members and connects its button. The log gathered around each load shows
 * whether a fault was reported, so most tests check both the pointers and the number of lines. The
 * rest cover the live-instance pointer, the caller tag and the source path used in fault lines.
 */
#include "kiv/KivScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ControlButton.h"
#include "game/kiv/KivTestSupport.h"
#include "kiv/KivMessageBoxLayer.h"
#include "label/LabelTTF.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"

namespace {

// A screen with one member of each interesting kind and one handler, and the live-instance and caller-tag
// habits.
class ProbeScreen final : public KivScreen<ProbeScreen>,
                          public KivLiveInstance<ProbeScreen>,
                          public KivCallerTag<int> {
public:
    // Pairs each name used in a layout with the field it fills. A member name that is not in this
    // table is expected to be ignored without a log line.
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Lets the tests call fromLayout with a layout of their choice; null is expected when the root
    // is of another class or the file does not exist.
    static ProbeScreen* open(const char* layout) { return fromLayout(layout); }

    void onGo(ox::Ref* sender, unsigned int controlEvent) {
        (void)sender;
        // Keeps the codes in order of arrival, so a test can compare the whole sequence and notice
        // an extra or missing event.
        events.push_back(controlEvent);
    }

    // The pointers start as null, so a member that was not bound can be told from one that was.
    ox::LabelTTF* title = nullptr;
    ox::ControlButton* goBtn = nullptr;
    // Declared as the base node type, so a node of any kind may fill it, unlike the two members
    // above.
    ox::Node* anything = nullptr;
    std::vector<unsigned int> events;
};

const std::vector<ProbeScreen::Member> ProbeScreen::kMembers = {
    KIV_MEMBER("title", title),
    KIV_MEMBER("go_btn", goBtn),
    KIV_MEMBER("anything", anything),
};
const std::vector<KivSelector> ProbeScreen::kSelectors = {
    KIV_SELECTOR("on_go", onGo),
};

// Its loader() is what SetUp registers under the class name, so that a layout can ask for a
// ProbeScreen.
class ProbeScreenLoader final : public KivNodeLoader<ProbeScreenLoader, ProbeScreen> {};

// The probe's members, one of them replaced when asked, and further nodes after them.
std::string probeLayout(const std::string& replacedMember = "", const std::string& replacement = "",
                        const std::string& more = "") {
    std::string title = "<node kind=\"LabelTTF\" member=\"title\" text=\"Title\"/>";
    std::string button =
        "<node kind=\"ControlButton\" member=\"go_btn\" selector=\"on_go\" events=\"1|32|64\"/>";
    std::string anything = "<node kind=\"Sprite\" member=\"anything\"/>";
    // The replacement takes the place of the whole node, so it has to carry its own member
    // attribute if it should still be matched to the field.
    if (replacedMember == "title")
        title = replacement;
    if (replacedMember == "go_btn")
        button = replacement;
    if (replacedMember == "anything")
        anything = replacement;
    return "<node class=\"ProbeScreen\">" + title + button + anything + more + "</node>";
}

class KivScreenTest : public kivtest::KivFixture {
protected:
    // The class must be registered before a layout naming it is loaded. The cast gives the lambda
    // the base loader type as its return type.
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        KivLoaderFactory::registerLoaders(
            ox::NodeLoaderLibrary::getInstance(),
            {{"ProbeScreen", [] { return static_cast<ox::NodeLoader*>(ProbeScreenLoader::loader()); }}});
    }

    // Gives null when the root is not a ProbeScreen. The file name is the same for each call, so
    // tests that load twice rely on the second text replacing the first.
    ProbeScreen* load(const std::string& text) {
        writeLayout("probe.kivi", text);
        return dynamic_cast<ProbeScreen*>(KivLoaderFactory::loadNodeFromLayout("probe.kivi"));
    }
};

TEST_F(KivScreenTest, BindsEveryMemberOfItsKindWithoutALine) {
    // Created before the load, so that lines written while members are bound are caught.
    kivtest::Log log;
    ProbeScreen* screen = load(probeLayout());
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->title, nullptr);
    EXPECT_EQ(screen->title->getString(), "Title");
    EXPECT_NE(screen->goBtn, nullptr);
    EXPECT_NE(dynamic_cast<ox::Sprite*>(screen->anything), nullptr);
    // The streamed front() is evaluated only if the expectation fails, that is, when there is a
    // line to show.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(KivScreenTest, AMemberOfTheWrongKindOrMissingStaysNullWithOneLine) {
    struct Case {
        const char* what;
        const char* member;
        const char* replacement;
    };
    const Case cases[] = {
        {"a sprite where a label belongs", "title", "<node kind=\"Sprite\" member=\"title\"/>"},
        {"a label where a button belongs", "go_btn", "<node kind=\"LabelTTF\" member=\"go_btn\"/>"},
        {"no node for the member", "title", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new log for each case, so the expected count of one does not add up over the loop.
        kivtest::Log log;
        ProbeScreen* screen = load(probeLayout(c.member, c.replacement));
        ASSERT_NE(screen, nullptr);
        // The cast gives both arms of the conditional one type, as a label pointer and a button
        // pointer have no direct conversion between them.
        EXPECT_EQ(std::string(c.member) == "title" ? static_cast<ox::Node*>(screen->title) : screen->goBtn,
                  nullptr);
        // One bad member must not stop the binding of those after it.
        EXPECT_NE(screen->anything, nullptr);
        ASSERT_EQ(log.memberFaults().size(), 1u);
        // Together with the count above, this shows that the member fault is the only error
        // written.
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

TEST_F(KivScreenTest, APlainNodeMemberTakesAnyKind) {
    ProbeScreen* screen = load(probeLayout("anything", "<node kind=\"LabelTTF\" member=\"anything\"/>"));
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(dynamic_cast<ox::LabelTTF*>(screen->anything), nullptr);
}

TEST_F(KivScreenTest, AMemberNameTheScreenDoesNotListWritesNothing) {
    kivtest::Log log;
    ProbeScreen* screen = load(probeLayout("", "", "<node member=\"unlisted\"/>"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_TRUE(log.others.empty()) << log.others.front();
}

TEST_F(KivScreenTest, MemberLinesNameTheScreensSourceFileFunctionAndLine) {
    // Just one error is expected from this layout, so the line checked below can only be the one
    // for the faulty member.
    writeLayout(
        "message_box.kivi",
        "<node class=\"KivMessageBoxLayer\">"
        "<node kind=\"Sprite\" member=\"content\"/>"
        "<node kind=\"ControlButton\" member=\"ok_btn\"/><node kind=\"ControlButton\" member=\"cancel_btn\"/>"
        "<node member=\"warning_node\"><node kind=\"LabelTTF\" member=\"warning\"/></node>"
        "</node>");
    kivtest::Log log;
    ASSERT_NE(KivMessageBoxLayer::layer(nullptr, "", "", ""), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    // The whole line has to match: the path without its extension, the function, then any line
    // number, so that moving code within the source file does not break the test.
    EXPECT_TRUE(std::regex_match(
        log.errors[0],
        std::regex("jni/\\.\\./\\.\\./Classes/kiv/KivMessageBoxLayer function:onAssignMember line:[0-9]+")))
        << log.errors[0];
}

TEST_F(KivScreenTest, SelectorsFireOnTheLayoutsEventsAndUnknownOnesStaySilent) {
    kivtest::Log log;
    ProbeScreen* screen = load(probeLayout(
        "go_btn", "<node kind=\"ControlButton\" member=\"go_btn\" selector=\"on_nothing\" events=\"32\"/>"));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->goBtn, nullptr);
    // An unlisted selector leaves the button without a handler, so sending all events below must
    // record nothing and log nothing.
    EXPECT_EQ(screen->goBtn->handlerCount(ox::ControlEvent::TouchUpInside), 0u);
    screen->goBtn->sendActionsForControlEvents(ox::ControlEvent::AllEvents);
    EXPECT_TRUE(screen->events.empty());
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();

    screen = load(probeLayout());
    ASSERT_NE(screen, nullptr);
    // DragInside is sent too, but the layout asks only for 1, 32 and 64. Four events go in and
    // three are recorded, which shows that the layout's mask decides.
    screen->goBtn->sendActionsForControlEvents(ox::ControlEvent::TouchDown | ox::ControlEvent::DragInside |
                                               ox::ControlEvent::TouchUpInside |
                                               ox::ControlEvent::TouchUpOutside);
    EXPECT_EQ(screen->events, (std::vector<unsigned int>{1, 32, 64}));
}

TEST_F(KivScreenTest, AScreenInsideAnotherLayoutLeavesItsMembersToThatLayout) {
    kivtest::Log log;
    // The probe has no member nodes here. As the root of a layout it would be faulted for a
    // missing title, but nested in another root it must stay silent.
    writeLayout("outer.kivi", "<node kind=\"Layer\"><node class=\"ProbeScreen\" name=\"probe\"/></node>");
    ox::Node* root = KivLoaderFactory::loadNodeFromLayout("outer.kivi");
    ASSERT_NE(root, nullptr);
    auto* probe = dynamic_cast<ProbeScreen*>(root->getChildByName("probe"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->title, nullptr);
    EXPECT_TRUE(log.memberFaults().empty());
}

TEST_F(KivScreenTest, OpenerRefusesALayoutOfAnotherClass) {
    writeLayout("other.kivi", "<node kind=\"Layer\"/>");
    kivtest::Log log;
    EXPECT_EQ(ProbeScreen::open("other.kivi"), nullptr);
    // Counted before the missing file is tried, so the one error belongs to the wrong class alone.
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(ProbeScreen::open("missing.kivi"), nullptr);
}

TEST_F(KivScreenTest, TheNewestLiveInstanceIsReachableAndClosingEitherClearsIt) {
    for (bool closeNewestFirst : {true, false}) {
        SCOPED_TRACE(closeNewestFirst ? "newest closed first" : "oldest closed first");
        EXPECT_EQ(ProbeScreen::getInstance(), nullptr);
        // The reference keeps the screen alive after the pool has released it.
        ox::RefPtr<ProbeScreen> first(ProbeScreen::create());
        EXPECT_EQ(ProbeScreen::getInstance(), first.get());
        ox::RefPtr<ProbeScreen> second(ProbeScreen::create());
        EXPECT_EQ(ProbeScreen::getInstance(), second.get());
        // Without this frame the pool would still hold a reference, and the reset below would not
        // destroy the screen.
        frames(1);  // the pool lets go of both
        (closeNewestFirst ? second : first).reset();
        // Holds in both rounds: closing the older screen also clears the pointer, though the newer
        // one is still alive. Callers must therefore expect null even while an instance exists.
        EXPECT_EQ(ProbeScreen::getInstance(), nullptr);
        (closeNewestFirst ? first : second).reset();
        EXPECT_EQ(ProbeScreen::getInstance(), nullptr);
    }
}

TEST_F(KivScreenTest, CallerTagStartsAtZero) {
    ox::RefPtr<ProbeScreen> screen(ProbeScreen::create());
    EXPECT_EQ(screen->getCustomData(), 0);
    screen->setCustomData(-7);
    EXPECT_EQ(screen->getCustomData(), -7);
}

TEST(KivScreenSourcePath, NamesTheFileAsTheAndroidBuildDoes) {
    struct Case {
        const char* file;
        const char* path;
    };
    // Whatever precedes Classes/ gives way to the fixed prefix, and the extension is dropped.
    // Without a Classes folder only the extension goes. The last case has its dot in a folder
    // name, which must not be taken for the start of an extension.
    const Case cases[] = {
        {"/work/main/Classes/kiv/KivMessageBoxLayer.cpp", "jni/../../Classes/kiv/KivMessageBoxLayer"},
        {"../Classes/battle/kiv/KivBattleWinLayer.cpp", "jni/../../Classes/battle/kiv/KivBattleWinLayer"},
        {"Classes/KivNoFolder.h", "jni/../../Classes/KivNoFolder"},
        {"/elsewhere/Probe.cpp", "/elsewhere/Probe"},
        {"/a.dir/Probe", "/a.dir/Probe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kiv::sourcePath(c.file), c.path) << c.file;
}

}  // namespace
