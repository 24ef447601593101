/*
 * Shows short messages that fade away, reusing the same four nodes for each. showTips() picks the
 * icon, stops the fades still running, fits the background to the new text and starts a fresh fade
 * on each part. parts() lists the four nodes so that showing and stopping treat them alike, and a
 * part the layout lacks is skipped throughout. runningSceneTips() finds the toast of the current
 * scene or adds one.
 */
#include "kiv/KivTipsCtrl.h"

#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"
#include "sprite/SpriteFrameCache.h"
#include "sprite/TextureCache.h"

namespace {

constexpr uint8_t kDimmerOpacity = 80;
const char* const kIconSheet = "program/ui_main.xml";

// Holds the node as it is, then runs the fade.
ox::Action* afterDelay(ox::FiniteTimeAction* fade) {
    // With the delay and the fade at 0.8 s each, a part is gone 1.6 s after showTips().
    return ox::Sequence::create(ox::DelayTime::create(KivTipsCtrl::kFadeDelay), fade);
}

}  // namespace

const std::vector<KivTipsCtrl::Member> KivTipsCtrl::kMembers = {
    KIV_MEMBER("tips_bg", m_tipsBg),
    KIV_MEMBER("tips", m_tips),
    KIV_MEMBER("sprite", m_sprite),
    KIV_MEMBER("black_bg", m_blackBg),
};

KivTipsCtrl* KivTipsCtrl::layer() {
    return fromLayout("tips_ctrl.kivi");
}

KivTipsCtrl* KivTipsCtrl::runningSceneTips() {
    ox::Director* director = ox::Director::getInstanceIfExists();
    ox::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene)
        return nullptr;
    // Only direct children of the scene are searched; a toast nested deeper is not found, and
    // another one is added.
    for (ox::Node* child : scene->getChildren())
        if (auto* tips = dynamic_cast<KivTipsCtrl*>(child))
            return tips;
    KivTipsCtrl* tips = layer();
    if (tips)
        scene->addChild(tips, kZOrder);
    return tips;
}

void KivTipsCtrl::onEnter() {
    KivScreen::onEnter();
    // Sets the z-order to 100 whatever order the parent gave when adding the toast.
    if (ox::Node* parent = getParent())
        parent->reorderChild(this, kZOrder);
}

void KivTipsCtrl::showTips(const char* text, float delay, const char* icon) {
    (void)delay;
    if (m_sprite) {
        if (icon) {
            ox::Texture2D* texture = ox::TextureCache::getInstance()->addImage(icon);
            m_sprite->setTexture(texture);
            // The rect is set to the whole image because the previous icon may have had another
            // size or been one frame of the sheet.
            if (texture)
                m_sprite->setTextureRect(
                    ox::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
        } else {
            // The default icon comes from the main UI sheet, read again if the frame was purged.
            ox::SpriteFrameCache* frames = ox::SpriteFrameCache::getInstance();
            if (!frames->hasSpriteFrame(kDefaultIcon))
                frames->addSpriteFramesWithFile(kIconSheet);
            m_sprite->setDisplayFrame(frames->spriteFrameByName(kDefaultIcon));
        }
    }

    for (ox::Node* part : parts()) {
        if (!part)
            continue;
        // A fade left from the previous message would go on lowering the opacity of the new one.
        part->stopAllActions();
        part->setVisible(true);
    }

    float textWidth = 0;
    if (m_tips) {
        m_tips->setString(text ? text : "");
        // Measured after setString(), since the background and the icon are laid out from the
        // width of the new text.
        textWidth = m_tips->getContentSize().width;
    }
    if (m_tipsBg) {
        // A text 200 wide gives a background 360 wide and puts the icon 100 + 40 = 140 to the left
        // of the background's position.
        m_tipsBg->setContentSize(ox::Size(textWidth + kBackgroundPadding, m_tipsBg->getContentSize().height));
        if (m_sprite)
            m_sprite->setPosition(m_tipsBg->getPositionX() - textWidth * 0.5f - kIconGap,
                                  m_tipsBg->getPositionY());
    }

    // The panels fade to opacity 0, the text and the icon fade out.
    if (m_tipsBg) {
        // The last fade may have left any opacity down to 0, so each part starts again from its
        // full value.
        m_tipsBg->setOpacity(255);
        m_tipsBg->runAction(afterDelay(ox::FadeTo::create(kFadeSeconds, 0)));
    }
    if (m_blackBg) {
        m_blackBg->setOpacity(kDimmerOpacity);
        m_blackBg->runAction(afterDelay(ox::FadeTo::create(kFadeSeconds, 0)));
    }
    if (m_tips) {
        m_tips->setOpacity(255);
        m_tips->runAction(afterDelay(ox::FadeOut::create(kFadeSeconds)));
    }
    if (m_sprite) {
        m_sprite->setOpacity(255);
        m_sprite->runAction(afterDelay(ox::FadeOut::create(kFadeSeconds)));
    }
}

void KivTipsCtrl::stopAllTips() {
    for (ox::Node* part : parts()) {
        if (!part)
            continue;
        // The opacity stays where the fade had got to; the next showTips() resets it.
        part->stopAllActions();
        part->setVisible(false);
    }
}

std::array<ox::Node*, 4> KivTipsCtrl::parts() const {
    return {m_tipsBg, m_tips, m_sprite, m_blackBg};
}
