/*
 * Reads small XML layouts through a node reader and checks the trees, bindings, log lines and
 * touch behaviour that come out. The fixture registers loaders for a test screen and a test badge
 * in its own library, and the reader goes to them when a layout names those classes. While a
 * layout is read, the root, or an owner given in its place, is called back to take members, custom
 * properties and selectors, and keeps what it got for the assertions. Log capture around a read
 * lets a test demand silence or an exact number of error lines.
 */
#include "layout/NodeReader.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "event/TouchDispatcher.h"
#include "label/LabelTTF.h"
#include "layout/AnimationManager.h"
#include "layout/LayerLoader.h"
#include "layout/MemberAssigner.h"
#include "layout/NodeLoadListener.h"
#include "layout/NodeLoaderLibrary.h"
#include "layout/SelectorResolver.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"
#include "sprite/SpriteFrame.h"
#include "sprite/SpriteFrameCache.h"
#include "sprite/TextureCache.h"
#include "sprite/Texture2D.h"

namespace {

using layout_test::dataOf;
using layout_test::LogCapture;
using layout_test::writeLayoutFile;

// A widget class placed inside screens; its loader takes one property of its own.
class TestBadge : public ox::Layer, public ox::NodeLoadListener {
public:
    static TestBadge* create() { return ox::createObject<TestBadge>(); }
    // The child count is stored, not checked here, so the test can compare it with the layout that
    // was read.
    void onNodeLoaded(ox::Node* node, ox::NodeLoader* loader) override {
        EXPECT_EQ(node, this);
        EXPECT_NE(loader, nullptr);
        childrenWhenLoaded = static_cast<int>(getChildrenCount());
    }
    std::string badgeText;
    // -1 means the callback never ran, which differs from 0 for a badge loaded without children.
    int childrenWhenLoaded = -1;
};

class TestBadgeLoader : public ox::LayerLoader {
public:
    // The loader is autoreleased, so someone has to retain it before the pool drains; registering
    // it in the library does that.
    static TestBadgeLoader* loader() {
        auto* l = new TestBadgeLoader();
        l->autorelease();
        return l;
    }
    // Makes a bare badge only. Its attributes arrive afterwards, one by one, through
    // onHandlePropType.
    ox::Node* createNode(ox::Node*, ox::NodeReader*) override { return TestBadge::create(); }
    // Takes badgeText itself and passes other names on to LayerLoader, without which standard
    // attributes such as tag would no longer work on a badge. The cast relies on createNode making
    // nothing but TestBadge.
    ox::PropertyResult onHandlePropType(ox::Node* node, ox::Node* parent, const char* name,
                                        const ox::LayoutValue& value, ox::NodeReader* reader) override {
        if (std::strcmp(name, "badgeText") == 0) {
            static_cast<TestBadge*>(node)->badgeText = value.getText();
            return ox::PropertyResult::Applied;
        }
        return ox::LayerLoader::onHandlePropType(node, parent, name, value, reader);
    }
};

// A screen as the game writes them: binds its members with a type check, resolves its selectors and takes a
// custom property.
class TestScreen : public ox::Layer, public ox::SelectorResolver, public ox::MemberAssigner {
public:
    static TestScreen* create() { return ox::createObject<TestScreen>(); }

    // Known names are stored after a dynamic_cast, so a node of the wrong kind leaves the member
    // null and gives one error line. The answer is true in each case, also for names the screen
    // does not know, which is why "unlisted" in the shared layout passes without a line.
    bool onAssignMember(ox::Ref* target, const char* name, ox::Node* node) override {
        if (target != this)
            return true;
        if (std::strcmp(name, "title") == 0) {
            title = dynamic_cast<ox::LabelTTF*>(node);
            if (!title)
                ox::logError("TestScreen member title has the wrong type");
        } else if (std::strcmp(name, "ok_btn") == 0) {
            okButton = dynamic_cast<ox::ControlButton*>(node);
            if (!okButton)
                ox::logError("TestScreen member ok_btn has the wrong type");
        } else if (std::strcmp(name, "badge") == 0) {
            badge = dynamic_cast<TestBadge*>(node);
            if (!badge)
                ox::logError("TestScreen member badge has the wrong type");
        } else if (std::strcmp(name, "panel") == 0) {
            // Any kind of node will do here, so there is no cast and no error line.
            panel = node;
        }
        return true;
    }
    // False tells the reader that the property was not taken. Only "level" on the screen itself is
    // accepted.
    bool onAssignCustomProperty(ox::Ref* target, const char* name, const ox::LayoutValue& value) override {
        if (target != this || std::strcmp(name, "level") != 0)
            return false;
        // The fallback of -1 differs from the initial 0, so a level that was handed over but could
        // not be read can be told from one that never came.
        level = value.intValue(-1);
        return true;
    }
    // Null means the name is unknown; the control then gets no handler and the load goes on. The
    // static_cast is needed because SEL_CONTROL points to a member of a base class, while onOk
    // belongs to TestScreen.
    ox::SEL_CONTROL onResolveControlSelector(ox::Ref* target, const char* name) override {
        if (target != this)
            return nullptr;
        if (std::strcmp(name, "on_ok") == 0)
            return static_cast<ox::SEL_CONTROL>(&TestScreen::onOk);
        return nullptr;
    }
    ox::SEL_CallFuncN onResolveCallFunc(ox::Ref* target, const char* name) override {
        if (target == this && std::strcmp(name, "on_shown") == 0) {
            return static_cast<ox::SEL_CallFuncN>(&TestScreen::onShown);
        }
        return nullptr;
    }

    // Event bits are appended as they arrive, so a test compares both which events fired and their
    // order. The sender check needs the button to be bound as "ok_btn" first.
    void onOk(ox::Ref* sender, unsigned int event) {
        EXPECT_EQ(sender, okButton);
        events.push_back(event);
    }
    void onShown(ox::Node* root) {
        EXPECT_EQ(root, this);
        ++shownCalls;
    }

    // Plain pointers that hold no reference: the nodes belong to the tree under the screen and
    // must not be used after it is gone.
    ox::LabelTTF* title = nullptr;
    ox::ControlButton* okButton = nullptr;
    TestBadge* badge = nullptr;
    ox::Node* panel = nullptr;
    int level = 0;
    std::vector<unsigned int> events;
    int shownCalls = 0;
};

// Counts its createNode calls, so a test can tell that a layout built its screen through this
// loader and just once.
class TestScreenLoader : public ox::LayerLoader {
public:
    static TestScreenLoader* loader() {
        auto* l = new TestScreenLoader();
        l->autorelease();
        return l;
    }
    ox::Node* createNode(ox::Node*, ox::NodeReader*) override {
        ++created;
        return TestScreen::create();
    }
    int created = 0;
};

// A binding target that is not a node, for reads with an owner.
class TestOwner : public ox::Ref, public ox::MemberAssigner {
public:
    TestOwner() = default;
    // Takes any name and notes it in the order of the calls. The target has to be the owner
    // itself, not the root node of the layout.
    bool onAssignMember(ox::Ref* target, const char* name, ox::Node* node) override {
        EXPECT_EQ(target, this);
        bound.emplace_back(name, node);
        return true;
    }
    std::vector<std::pair<std::string, ox::Node*>> bound;
};

// Several tests depend on the details here: the level of 7, the badge's tag of 7 and its single
// child, the five member names in this order, and the panel that carries both a member and a name.
// Change one only together with the assertions that use it.
const char* const kScreenLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<node class="TestScreen" size="400,300">
  <custom name="level" type="int" value="7"/>
  <node kind="LabelTTF" member="title" text="Hello" fontSize="20" position="50%,90%"/>
  <node kind="ControlButton" member="ok_btn" selector="on_ok" title="OK" preferredSize="100,40"
        position="200,100"/>
  <node class="TestBadge" member="badge" tag="7" badgeText="new">
    <node kind="Sprite" name="icon" tag="1"/>
  </node>
  <node kind="LayerColor" member="panel" name="own_name" color="10,20,30" opacity="128" z="-1"/>
  <node member="unlisted"/>
</node>
)";

// Gives each test a library and a reader of its own, so loaders registered by one test are not
// seen by the next.
class NodeReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = ox::NodeLoaderLibrary::library();
        // Kept in the fixture as well as in the library, because a test reads its created count.
        m_screenLoader = TestScreenLoader::loader();
        m_library->registerNodeLoader("TestScreen", m_screenLoader);
        m_library->registerNodeLoader("TestBadge", TestBadgeLoader::loader());
        m_reader = ox::NodeReader::create(m_library);
    }
    // The reader goes before the library it was made with. Draining the pool then frees the
    // autoreleased nodes while the director still exists, and purging the director last drops the
    // scene a test may have left running.
    void TearDown() override {
        m_reader.reset();
        m_library.reset();
        ox::AutoreleasePool::current()->drain();
        ox::Director::purgeDirector();
    }

    // Percentages on the root refer to parentSize, 960 by 640 unless a test passes its own. The
    // callers use the returned root without retaining it, so it must not be kept beyond the test.
    ox::Node* read(const std::string& text, ox::Ref* owner = nullptr,
                   ox::Size parentSize = ox::Size(960, 640)) {
        return m_reader->readNodeGraphFromData(dataOf(text), owner, parentSize);
    }

    // Puts the root in a running scene, so its controls take touches.
    void show(ox::Node* root) {
        ox::Scene* scene = ox::Scene::create();
        scene->addChild(root);
        ox::Director::getInstance()->runWithScene(scene);
        // One turn of the loop puts the scene in place before a test sends its first touch.
        ox::Director::getInstance()->mainLoop();
    }

    ox::RefPtr<ox::NodeLoaderLibrary> m_library;
    ox::RefPtr<TestScreenLoader> m_screenLoader;
    ox::RefPtr<ox::NodeReader> m_reader;
};

TEST_F(NodeReaderTest, CustomClassesBuildThroughTheirLoadersAtTheRootAndBelow) {
    LogCapture log;
    ox::Node* root = read(kScreenLayout);
    auto* screen = dynamic_cast<TestScreen*>(root);
    ASSERT_NE(screen, nullptr);
    // The badge and the other children must not go through the screen's loader, so the count stays
    // at one.
    EXPECT_EQ(m_screenLoader->created, 1);
    auto* badge = dynamic_cast<TestBadge*>(root->getChildByTag(7));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->badgeText, "new");
    EXPECT_EQ(badge->childrenWhenLoaded, 1);  // told once its subtree is built
    EXPECT_NE(dynamic_cast<ox::Sprite*>(badge->getChildByTag(1)), nullptr);
    // No owner was passed, so the root itself is the target of the custom element.
    EXPECT_EQ(screen->level, 7);
    EXPECT_TRUE(log.errors.empty()) << log.allErrors();
}

TEST_F(NodeReaderTest, MembersBindByNameAndKeepTheirNodesReachableByName) {
    LogCapture log;
    auto* screen = dynamic_cast<TestScreen*>(read(kScreenLayout));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->title, nullptr);
    EXPECT_EQ(screen->title->getString(), "Hello");
    EXPECT_NE(screen->okButton, nullptr);
    EXPECT_NE(screen->badge, nullptr);
    ASSERT_NE(screen->panel, nullptr);
    // A member node takes the member's name unless the layout names it.
    EXPECT_EQ(screen->getChildByName("ok_btn"), screen->okButton);
    EXPECT_EQ(screen->panel->getName(), "own_name");
    EXPECT_EQ(screen->panel->getColor(), ox::Color3B(10, 20, 30));
    EXPECT_EQ(screen->panel->getOpacity(), 128);
    EXPECT_EQ(screen->panel->getZOrder(), -1);
    // "unlisted" is not one of the screen's names: ignored without a line.
    EXPECT_TRUE(log.errors.empty()) << log.allErrors();
}

TEST_F(NodeReaderTest, MemberOfTheWrongKindStaysNullWithTheScreensOwnLine) {
    LogCapture log;
    auto* screen = dynamic_cast<TestScreen*>(read(R"(<node class="TestScreen">
        <node kind="Sprite" member="title"/>
    </node>)"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title, nullptr);
    // The screen still answers true after its failed cast, so its own line is the only one; a
    // second line from the reader would fail here.
    ASSERT_EQ(log.errors.size(), 1u) << log.allErrors();
    EXPECT_EQ(log.errors[0], "TestScreen member title has the wrong type");
}

TEST_F(NodeReaderTest, OwnerTakesTheBindingsInsteadOfTheRoot) {
    LogCapture log;
    ox::RefPtr<TestOwner> owner(new TestOwner());
    // A new object starts with one reference and the RefPtr adds another. This release leaves the
    // RefPtr as the sole owner.
    owner->release();
    auto* screen = dynamic_cast<TestScreen*>(read(kScreenLayout, owner.get()));
    ASSERT_NE(screen, nullptr);
    // The screen could take members too, but with an owner given it is not asked.
    EXPECT_EQ(screen->title, nullptr);
    std::vector<std::string> names;
    for (auto& b : owner->bound)
        names.push_back(b.first);
    // The reader does not filter names: each member in the layout is offered, "unlisted" included,
    // in document order.
    EXPECT_EQ(names, (std::vector<std::string>{"title", "ok_btn", "badge", "panel", "unlisted"}));
    // The owner is no selector resolver and takes no custom property: each of those gives its line.
    EXPECT_EQ(log.errors.size(), 2u) << log.allErrors();
}

struct SelectorCase {
    const char* events;  // the layout's attribute, null for none
    // True lifts the finger on the button, false far away from it.
    bool releaseInside;
    // Event bits in the order in which they must fire.
    std::vector<unsigned int> expected;
};

class NodeReaderSelectorTest : public NodeReaderTest, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(NodeReaderSelectorTest, SelectorFiresOnExactlyTheEventsOfItsMask) {
    const SelectorCase& c = GetParam();
    // A null case leaves the attribute out altogether, which tests the default mask. The first two
    // rows show what that is: 32 on a release inside and nothing on a release outside.
    std::string events = c.events ? std::string(" events=\"") + c.events + "\"" : std::string();
    auto* screen = dynamic_cast<TestScreen*>(read(R"(<node class="TestScreen">
        <node kind="ControlButton" member="ok_btn" selector="on_ok")" +
                                                  events +
                                                  R"( preferredSize="100,40" position="200,100"/>
    </node>)"));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->okButton, nullptr);
    show(screen);

    ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
    touches->touchDown(1, ox::Vec2(200, 100));
    // The button is 100 by 40 and sits at (200, 100), where the touch goes down. A release at
    // (205, 105) is 5 units off and still inside; (600, 500) is well outside.
    ox::Vec2 release = c.releaseInside ? ox::Vec2(205, 105) : ox::Vec2(600, 500);
    // The move goes to the release point first, so leaving the button is seen as an event of its
    // own before the touch ends.
    touches->touchMove(1, release);
    touches->touchUp(1, release);
    EXPECT_EQ(screen->events, c.expected);
}

// The same mask can give different events: "1|64" yields only 1 when released inside, but 1 and 64
// when released outside. In the last row the mask takes seven events and just three fire: 1 on
// touch down, 16 as the single move leaves the button, and 64 on the release outside. 32 stays out
// because the release was not inside.
INSTANTIATE_TEST_SUITE_P(Masks, NodeReaderSelectorTest,
                         ::testing::Values(SelectorCase{nullptr, true, {32}},
                                           SelectorCase{nullptr, false, {}}, SelectorCase{"32", true, {32}},
                                           SelectorCase{"1|64", true, {1}},
                                           SelectorCase{"1|64", false, {1, 64}},
                                           SelectorCase{"touchDown|touchUpInside", true, {1, 32}},
                                           SelectorCase{"1|2|4|8|16|32|64", false, {1, 16, 64}}));

TEST_F(NodeReaderTest, UnknownSelectorLeavesTheControlSilentAndTheLoadGoesOn) {
    LogCapture log;
    auto* screen = dynamic_cast<TestScreen*>(read(R"(<node class="TestScreen">
        <node kind="ControlButton" member="ok_btn" selector="on_nothing" events="1|32|64"/>
        <node kind="LabelTTF" member="title"/>
    </node>)"));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->okButton, nullptr);
    // The label stands after the button in the layout, so finding it proves that the load went on.
    EXPECT_NE(screen->title, nullptr);
    // The mask asks for three events, but with no method found none gets a handler. A resolver
    // that answers null causes no error line, unlike an owner that is no resolver at all.
    EXPECT_EQ(screen->okButton->handlerCount(ox::ControlEvent::TouchUpInside), 0u);
    EXPECT_TRUE(log.errors.empty()) << log.allErrors();
}

TEST_F(NodeReaderTest, PercentagesReferToTheParentSize) {
    // The root is measured against the 400 by 300 passed in: its size is 400 by 150 and its x is
    // 10% of 400 = 40. The children are measured against the root's own size, so 25% of the height
    // is 150 * 0.25 = 37.5 and not 75. This works only if a node's size is set before its children
    // are placed.
    ox::Node* root = read(R"(<node kind="Node" size="100%,50%" position="10%,0">
        <node kind="Node" name="child" position="50%,25%" size="20%,20"/>
        <node kind="Node" name="mixed" position="12, 100%"/>
    </node>)",
                          nullptr, ox::Size(400, 300));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), ox::Size(400, 150));
    EXPECT_EQ(root->getPosition(), ox::Vec2(40, 0));
    ox::Node* child = root->getChildByName("child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getPosition(), ox::Vec2(200, 37.5f));
    EXPECT_EQ(child->getContentSize(), ox::Size(80, 20));
    EXPECT_EQ(root->getChildByName("mixed")->getPosition(), ox::Vec2(12, 150));
}

TEST_F(NodeReaderTest, StandardPropertiesReachTheirKinds) {
    LogCapture log;
    // The texture is made in memory and put in the frame cache under a name, so the layout can
    // refer to a picture without an image file.
    ox::Texture2D* texture = ox::Texture2D::create(32, 16);
    ASSERT_NE(texture, nullptr);
    ox::SpriteFrameCache::getInstance()->addSpriteFrame(
        ox::SpriteFrame::createWithTexture(texture, ox::Rect(0, 0, 32, 16)), "layout_test_icon.png");
    ox::Node* root = read(R"(<node kind="Layer" touchEnabled="true" keypadEnabled="true">
        <node kind="Sprite" name="icon" frame="layout_test_icon.png" flipX="true" anchor="0,1" scale="2,3"
              rotation="45" visible="false"/>
        <node kind="LabelTTF" name="label" text="Hi" fontName="Arial" dimensions="200,50" hAlign="center"
              vAlign="bottom"><prop name="fontSize" value="24"/></node>
        <node kind="ControlButton" name="button" title="Go" titleHighlighted="Going" enabled="false"
              zoomOnTouchDown="false" backgroundDisabled="layout_test_icon.png" preferredSize="120,40"/>
        <node kind="Scale9Sprite" name="panel" frame="layout_test_icon.png" capInsets="4,4,24,8"
              preferredSize="50%,100"/>
        <node kind="ScrollView" name="list" viewSize="300,200" containerSize="300,1000" direction="vertical"
              bounceable="false">
          <node name="row" position="0,100%"/>
        </node>
    </node>)");
    // Removed straight after the read, before the first assertion that can end the test, so the
    // frame does not stay behind for other tests. The nodes keep showing it.
    ox::SpriteFrameCache::getInstance()->removeSpriteFrameByName("layout_test_icon.png");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.errors.empty()) << log.allErrors();
    auto* layer = dynamic_cast<ox::Layer*>(root);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(layer->isKeypadEnabled());

    auto* icon = dynamic_cast<ox::Sprite*>(root->getChildByName("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTexture(), texture);
    // The layout gives the icon no size; 32 by 16 comes from the sprite frame.
    EXPECT_EQ(icon->getContentSize(), ox::Size(32, 16));
    EXPECT_TRUE(icon->isFlipX());
    EXPECT_EQ(icon->getAnchorPoint(), ox::Vec2(0, 1));
    EXPECT_EQ(icon->getScaleX(), 2);
    EXPECT_EQ(icon->getScaleY(), 3);
    EXPECT_EQ(icon->getRotation(), 45);
    EXPECT_FALSE(icon->isVisible());

    auto* label = dynamic_cast<ox::LabelTTF*>(root->getChildByName("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hi");
    // The font size comes from a nested prop element instead of an attribute, and both ways must
    // reach the same property.
    EXPECT_EQ(label->getFontSize(), 24);
    EXPECT_EQ(label->getDimensions(), ox::Size(200, 50));
    EXPECT_EQ(label->getHorizontalAlignment(), ox::TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), ox::TextVAlignment::Bottom);

    auto* button = dynamic_cast<ox::ControlButton*>(root->getChildByName("button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleForState(ox::ControlState::Normal), "Go");
    EXPECT_EQ(button->getTitleForState(ox::ControlState::Highlighted), "Going");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->getZoomOnTouchDown());
    ASSERT_NE(button->getBackgroundSpriteForState(ox::ControlState::Disabled), nullptr);
    // The original size is that of the frame, 32 by 16, and is not changed by the preferred size
    // of 120 by 40.
    EXPECT_EQ(button->getBackgroundSpriteForState(ox::ControlState::Disabled)->getOriginalSize(),
              ox::Size(32, 16));
    EXPECT_EQ(button->getPreferredSize(), ox::Size(120, 40));

    auto* panel = dynamic_cast<ox::Scale9Sprite*>(root->getChildByName("panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getCapInsets(), ox::Rect(4, 4, 24, 8));
    EXPECT_EQ(panel->getPreferredSize(), ox::Size(480, 100));  // half of the 960-wide layer

    auto* list = dynamic_cast<ox::ScrollView*>(root->getChildByName("list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getViewSize(), ox::Size(300, 200));
    // viewSize is the visible window, while containerSize goes to the inner node that scrolls.
    EXPECT_EQ(list->getContainer()->getContentSize(), ox::Size(300, 1000));
    EXPECT_EQ(list->getDirection(), ox::ScrollViewDirection::Vertical);
    EXPECT_FALSE(list->isBounceable());
    // The rows scroll: they are the container's, placed against its size.
    ox::Node* row = root->getChildByName("row");
    // The row is not a direct child of the root but sits inside the list's container, so the
    // lookup by name has to search further down.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getParent(), list->getContainer());
    // 100% is of the container's height of 1000. Measured against the view it would have been 200.
    EXPECT_EQ(row->getPosition(), ox::Vec2(0, 1000));
}

TEST_F(NodeReaderTest, APictureThePackLacksShowsTheStandInAndIsReportedWithItsName) {
    LogCapture log;
    // Three ways to name a picture that does not exist: a sprite's frame, a nine-part sprite's
    // frame and a button's background.
    ox::Node* root = read(R"(<node kind="Layer">
        <node kind="Sprite" name="icon" frame="nowhere/icon.png"/>
        <node kind="Scale9Sprite" name="panel" frame="nowhere/panel.png" preferredSize="200,80"/>
        <node kind="ControlButton" name="button" background="nowhere/button.png" preferredSize="120,40"/>
    </node>)");
    ASSERT_NE(root, nullptr);
    // One shared texture, so the nodes below can be checked by comparing pointers.
    ox::Texture2D* standIn = ox::TextureCache::getInstance()->standInTexture();
    auto* icon = dynamic_cast<ox::Sprite*>(root->getChildByName("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTexture(), standIn);
    auto* panel = dynamic_cast<ox::Scale9Sprite*>(root->getChildByName("panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getSpriteFrame()->getTexture(), standIn);
    // The size from the layout holds even though the picture is a replacement.
    EXPECT_EQ(panel->getPreferredSize(), ox::Size(200, 80));
    auto* button = dynamic_cast<ox::ControlButton*>(root->getChildByName("button"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->getBackgroundSpriteForState(ox::ControlState::Normal), nullptr);
    EXPECT_EQ(button->getBackgroundSpriteForState(ox::ControlState::Normal)->getSpriteFrame()->getTexture(),
              standIn);
    // One line for each missing picture. The names are then searched in the joined text, so the
    // order of the lines does not matter.
    ASSERT_EQ(log.errors.size(), 3u) << log.allErrors();
    for (const char* name : {"nowhere/icon.png", "nowhere/panel.png", "nowhere/button.png"})
        EXPECT_NE(log.allErrors().find(name), std::string::npos) << name;
}

TEST_F(NodeReaderTest, OneBufferReadTwiceGivesIndependentTrees) {
    ox::Data* data = dataOf(kScreenLayout);
    // The test holds its own reference, so the buffer is there for both reads whatever the reader
    // does with it.
    data->retain();
    auto* first = dynamic_cast<TestScreen*>(m_reader->readNodeGraphFromData(data));
    // Same reader, same buffer and no owner: if the reader carried its binding target or its nodes
    // over from the first read, the second screen would end up with the wrong members.
    auto* second = dynamic_cast<TestScreen*>(m_reader->readNodeGraphFromData(data));
    data->release();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    // Each root took its own document's members.
    ASSERT_NE(first->title, nullptr);
    ASSERT_NE(second->title, nullptr);
    EXPECT_NE(first->title, second->title);
    EXPECT_EQ(first->title->getParent(), first);
    EXPECT_EQ(second->title->getParent(), second);
    // A text node shared between the two trees would show the change in both.
    first->title->setString("changed");
    EXPECT_EQ(second->title->getString(), "Hello");
    // Each root has its own manager, so the animations of one screen cannot drive the nodes of the
    // other.
    EXPECT_NE(ox::AnimationManager::forNode(first), ox::AnimationManager::forNode(second));
}

TEST_F(NodeReaderTest, ReadsFromAFileAndUnderTheResourceRoot) {
    // Written to the temp folder under a name that holds the process id, so test processes running
    // side by side do not overwrite each other's file.
    std::string path = writeLayoutFile("reader_file.kivi", kScreenLayout);
    EXPECT_NE(dynamic_cast<TestScreen*>(m_reader->readNodeGraphFromFile(path.c_str())), nullptr);

    // A name that is not there as given is looked up under the resource root.
    size_t slash = path.rfind('/');
    // The path is split at its last slash: the folder becomes the resource root and only the bare
    // name is passed. That name is not expected in the working directory, so the read succeeds
    // only through the root.
    m_reader->setResourceRoot(path.substr(0, slash));
    EXPECT_NE(dynamic_cast<TestScreen*>(m_reader->readNodeGraphFromFile(path.substr(slash + 1).c_str())),
              nullptr);
    std::remove(path.c_str());
}

// --- malformed layouts: one error line naming the file and the element, never a crash

struct MalformedCase {
    // Becomes part of both the test's name and the file's name, so it has to be unique and may
    // hold only letters, digits and underscores.
    const char* label;
    const char* text;      // null: the file does not exist
    bool rootExpected;     // whether a root still comes back
    const char* expected;  // a piece of the one error line
};

class NodeReaderMalformedTest : public NodeReaderTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(NodeReaderMalformedTest, GivesOneLogLineAndNoCrash) {
    const MalformedCase& c = GetParam();
    std::string file = std::string("malformed_") + c.label + ".kivi";
    // The missing file is looked for in a folder that is never created here, so a leftover from an
    // earlier run cannot make it appear.
    std::string path = c.text ? writeLayoutFile(file, c.text) : ::testing::TempDir() + "no-such-dir/" + file;
    // Starts after the file is written and before the read, so the count below covers the read.
    LogCapture log;
    ox::Node* root = m_reader->readNodeGraphFromFile(path.c_str());
    // Deleted before the assertions, because ASSERT_EQ leaves the test at once when it fails.
    if (c.text)
        std::remove(path.c_str());

    EXPECT_EQ(root != nullptr, c.rootExpected);
    // Exactly one: a fault must be neither swallowed nor reported again by an outer step. It also
    // has to be an ASSERT, since the next checks use the first entry.
    ASSERT_EQ(log.errors.size(), 1u) << log.allErrors();
    // The full path must be in the line, so that a fault can be traced to its layout.
    EXPECT_NE(log.errors[0].find(path), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find(c.expected), std::string::npos) << log.errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, NodeReaderMalformedTest,
    ::testing::Values(
        MalformedCase{"broken_xml", "<node kind=\"Layer\"><node kind=\"Node\"></node>", false, "broken XML"},
        MalformedCase{"not_a_node_root", "<layout/>", false, "<layout>"},
        MalformedCase{"unknown_root_kind", "<node kind=\"Window\"/>", false, "unknown kind \"Window\""},
        MalformedCase{"unknown_kind", "<node kind=\"Layer\"><node kind=\"Window\" name=\"w\"/></node>", true,
                      "line 1 <node kind=\"Window\" name=\"w\">: unknown kind"},
        MalformedCase{"unknown_root_class", "<node class=\"KivNowhere\"/>", false,
                      "unknown class \"KivNowhere\""},
        MalformedCase{"unknown_class", "<node kind=\"Layer\">\n<node class=\"KivNowhere\"/></node>", true,
                      "line 2 <node class=\"KivNowhere\">"},
        MalformedCase{"bad_number", "<node kind=\"Layer\"><node kind=\"Node\" position=\"12,abc\"/></node>",
                      true, "bad value \"12,abc\" for property \"position\""},
        MalformedCase{"bad_custom_int",
                      "<node class=\"TestScreen\"><custom name=\"level\" type=\"int\" "
                      "value=\"seven\"/></node>",
                      true, "bad int value \"seven\""},
        MalformedCase{"unknown_property", "<node kind=\"Sprite\" fontSize=\"20\"/>", true,
                      "unknown property \"fontSize\" for a Sprite"},
        MalformedCase{"missing_file", nullptr, false, "file not found"},
        MalformedCase{"member_without_assigner", "<node kind=\"Layer\"><node member=\"title\"/></node>", true,
                      "member \"title\": the binding target ox::Layer takes no members"},
        MalformedCase{"selector_on_a_non_control",
                      "<node class=\"TestScreen\"><node kind=\"Sprite\" "
                      "selector=\"on_ok\"/></node>",
                      true, "not a control"},
        MalformedCase{"timeline_missing_node",
                      "<node kind=\"Layer\"><timeline name=\"show\" duration=\"1\">"
                      "<track node=\"ghost\" property=\"opacity\"><key time=\"0\" value=\"0\"/></track>"
                      "</timeline></node>",
                      true, "no node \"ghost\""},
        MalformedCase{"timeline_unknown_property",
                      "<node kind=\"Layer\"><node name=\"a\"/><timeline name=\"show\">"
                      "<track node=\"a\" property=\"skew\"/></timeline></node>",
                      true, "unknown timeline property \"skew\""},
        MalformedCase{"frame_track_on_a_layer",
                      "<node kind=\"Layer\"><node kind=\"Layer\" name=\"a\"/><timeline name=\"show\">"
                      "<track node=\"a\" property=\"frame\"/></timeline></node>",
                      true, "shows no sprite frame"},
        MalformedCase{"timeline_bad_key",
                      "<node kind=\"Layer\"><node name=\"a\"/><timeline name=\"show\">"
                      "<track node=\"a\" property=\"position\"><key time=\"0\" value=\"1\"/></track>"
                      "</timeline></node>",
                      true, "bad key value \"1\""}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.label); });

// A root that takes whatever the documented example binds.
class ExampleBox : public ox::Layer, public ox::SelectorResolver, public ox::MemberAssigner {
public:
    static ExampleBox* create() { return ox::createObject<ExampleBox>(); }
    // Accepts any name and node without a type check and notes the name, so the test can count the
    // bindings.
    bool onAssignMember(ox::Ref*, const char* name, ox::Node*) override {
        members.push_back(name);
        return true;
    }
    bool onAssignCustomProperty(ox::Ref*, const char*, const ox::LayoutValue&) override { return true; }
    // Any selector name gets the same method, so the names used on the page can change without
    // touching this class.
    ox::SEL_CONTROL onResolveControlSelector(ox::Ref*, const char*) override {
        return static_cast<ox::SEL_CONTROL>(&ExampleBox::onButton);
    }
    ox::SEL_CallFuncN onResolveCallFunc(ox::Ref*, const char*) override {
        return static_cast<ox::SEL_CallFuncN>(&ExampleBox::onDone);
    }
    // Left empty because the test needs the handlers only to be found; it presses no button.
    void onButton(ox::Ref*, unsigned int) {}
    void onDone(ox::Node*) {}
    std::vector<std::string> members;
};

class ExampleBoxLoader : public ox::LayerLoader {
public:
    ox::Node* createNode(ox::Node*, ox::NodeReader*) override { return ExampleBox::create(); }
};

// The full example of docs/layout-format.md reads without a fault line, so the page and the reader stay in
// step.
TEST_F(NodeReaderTest, DocumentedExampleReadsCleanly) {
    // ORVIX_SOURCE_DIR has to be defined by the build as a string with the path of the source
    // tree.
    std::ifstream in(std::string(ORVIX_SOURCE_DIR) + "/docs/layout-format.md");
    ASSERT_TRUE(in) << "docs/layout-format.md";
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Finds the first xml block after the heading. If the heading is gone, the inner search gives
    // npos, the outer one starts there and gives npos too, and the assertion below stops the test.
    size_t start = page.find("```xml\n", page.find("## Full example"));
    ASSERT_NE(start, std::string::npos);
    // Seven characters make up the opening fence line: three backticks, xml and the newline. The
    // example then runs up to the next three backticks.
    start += 7;
    std::string example = page.substr(start, page.find("```", start) - start);

    ox::SpriteFrameCache* cache = ox::SpriteFrameCache::getInstance();
    ox::Texture2D* texture = ox::Texture2D::create(64, 64);
    // These are the pictures the example may use. One that the page uses but this list lacks would
    // be reported as missing and fail the test, so the two have to change together.
    const char* frames[] = {"ui_box_bg.png",   "ui_btn_green.png", "ui_btn_green_down.png", "ui_btn_red.png",
                            "ui_btn_grey.png", "ui_warning.png",   "ui_warning_lit.png"};
    for (const char* f : frames)
        cache->addSpriteFrame(ox::SpriteFrame::createWithTexture(texture, ox::Rect(0, 0, 64, 64)), f);
    auto* loader = new ExampleBoxLoader();
    // The library retains the loader, so the release that follows drops the reference from new and
    // leaves the library as its owner.
    m_library->registerNodeLoader("KivMessageBoxLayer", loader);
    loader->release();

    LogCapture log;
    auto* box = dynamic_cast<ExampleBox*>(read(example));
    // The frames leave the shared cache before the first assertion that can end the test.
    for (const char* f : frames)
        cache->removeSpriteFrameByName(f);
    ASSERT_NE(box, nullptr) << log.allErrors();
    EXPECT_TRUE(log.errors.empty()) << log.allErrors();
    // The number of members on the page; adding or removing one there means changing it here.
    EXPECT_EQ(box->members.size(), 8u);
    // The test starts no animation itself, so "show" must have been started by the read. "warn"
    // only has to exist.
    EXPECT_EQ(m_reader->getAnimationManager()->getRunningSequenceName(), "show");
    EXPECT_TRUE(m_reader->getAnimationManager()->hasSequence("warn"));
}

TEST_F(NodeReaderTest, EmptyOrNullBufferReadsAsNull) {
    LogCapture log;
    EXPECT_EQ(m_reader->readNodeGraphFromData(nullptr), nullptr);
    EXPECT_EQ(m_reader->readNodeGraphFromData(dataOf("")), nullptr);
    // One line for each of the two reads: a null buffer and a buffer of no bytes both count as
    // faults, not as an empty layout.
    EXPECT_EQ(log.errors.size(), 2u) << log.allErrors();
}

}  // namespace
