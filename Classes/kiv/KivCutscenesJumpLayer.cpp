/*
 * Keeps one skip control over a running cutscene and turns a completed hold into a jump of the
 * script. showlayer reuses the live layer or builds one, and stores the target label in it.
 * Entering the scene hands the layout's nodes to m_holdToSkip; after that the button and the touch
 * callbacks only feed that helper. Its callback runs onSkip, which reports the skip, jumps and
 * removes the layer. The target is read at that moment, so it may change while the control is on
 * screen.
 */
#include "kiv/KivCutscenesJumpLayer.h"

#include <cstdio>
#include <map>
#include <string>

#include "GameScene.h"
#include "UmengWrapper.h"
#include "base/Director.h"
#include "controls/ControlButton.h"
#include "cutscenes/Cutscenes.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {
// Above the layers underneath, and not swallowing: the world and "screen_btn" still get the touch.
constexpr int kTouchPriority = 1;
}  // namespace

const std::vector<KivCutscenesJumpLayer::Member> KivCutscenesJumpLayer::kMembers = {
    KIV_MEMBER("skip_tip", m_skipTip),       KIV_MEMBER("screen_btn", m_screenBtn),
    KIV_MEMBER("circle_node", m_circleNode), KIV_MEMBER("top_circle", m_topCircle),
    KIV_MEMBER("second_count", m_secondCount),
};

const std::vector<KivSelector> KivCutscenesJumpLayer::kSelectors = {
    KIV_SELECTOR("on_screen", onScreen),
};

KivCutscenesJumpLayer* KivCutscenesJumpLayer::showlayer(unsigned target) {
    if (KivCutscenesJumpLayer* live = getInstance()) {
        live->m_target = target;
        return live;
    }
    // The parent is settled before the layout is read, so with neither a custom layer nor a
    // running scene the call returns null without building a control.
    ox::Node* parent = nullptr;
    if (GameScene* game = GameScene::getInstance())
        parent = game->getCustomLayer();
    if (!parent)
        parent = ox::Director::getInstance()->getRunningScene();
    if (!parent)
        return nullptr;
    KivCutscenesJumpLayer* layer = fromLayout("cutscenes_jump.kivi");
    if (!layer)
        return nullptr;
    layer->m_target = target;
    parent->addChild(layer);
    return layer;
}

void KivCutscenesJumpLayer::onEnter() {
    setTouchMode(ox::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    KivScreen::onEnter();
    // A node enters again each time it is put back into a running scene. The flag keeps the helper
    // from being attached a second time.
    if (m_attached)
        return;
    m_attached = true;
    KivHoldToSkip::Parts parts;
    parts.skipTip = m_skipTip;
    parts.screenBtn = m_screenBtn;
    parts.circleNode = m_circleNode;
    parts.topCircle = m_topCircle;
    parts.secondCount = m_secondCount;
    m_holdToSkip.attach(this, parts, [this]() { onSkip(); });
}

bool KivCutscenesJumpLayer::onTouchBegan(ox::Touch* touch) {
    (void)touch;
    m_holdToSkip.touchBegan();
    return true;
}

void KivCutscenesJumpLayer::onTouchEnded(ox::Touch* touch) {
    (void)touch;
    m_holdToSkip.touchEnded();
}

// A cancelled touch ends the hold just as a lifted finger does; otherwise the count could run on
// with nothing pressed.
void KivCutscenesJumpLayer::onTouchCancelled(ox::Touch* touch) {
    (void)touch;
    m_holdToSkip.touchEnded();
}

void KivCutscenesJumpLayer::onScreen(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    m_holdToSkip.arm();
}

void KivCutscenesJumpLayer::onSkip() {
    // The jump may end the script at once, and the runner's end removes this control: it stays alive until
    // this call is over.
    ox::RefPtr<KivCutscenesJumpLayer> self(this);
    Cutscenes* cutscenes = Cutscenes::getInstance();
    char id[16];
    // Without a live Cutscenes the event still goes out, with id 0, and no jump follows.
    std::snprintf(id, sizeof id, "%u", cutscenes ? static_cast<unsigned>(cutscenes->getId()) : 0u);
    std::map<std::string, std::string> values = {{"cutscene_id", id}};
    UmengWrapper::event("skip_cutscene", &values);
    if (cutscenes)
        cutscenes->jumpTo(static_cast<int>(m_target));
    removeFromParent();
}
