/*
 * Fills the settings screen from the managers and hands each change straight back to them, so
 * there is no save step. onEnter lays the slider controls over the layout's pictures, sets the two
 * button pairs and writes the labels. The open and close handlers pass the choice to a manager and
 * flip the button pair to match, without reading the state back. The way to the title starts in
 * onMain, which gives this screen to a message box as the receiver of its OK and Cancel calls and
 * then hides the screen until one of them comes.
 */
#include "kiv/KivSettingScene.h"

#include "MyDevice.h"
#include "SettingManager.h"
#include "TextDb.h"
#include "User.h"
#include "audio/AudioEngine.h"
#include "base/Director.h"
#include "controls/ControlButton.h"
#include "controls/ControlSlider.h"
#include "hero/FollowPetManager.h"
#include "kiv/KivMainScene.h"
#include "kiv/KivMessageBoxLayer.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

const ox::Size kSliderSize(242, 28);
const ox::Size kThumbSize(28, 28);

// A picture that takes room and shows nothing.
ox::Sprite* transparentImage(const ox::Size& size) {
    ox::Sprite* image = ox::Sprite::create();
    if (!image)
        return nullptr;
    image->setContentSize(size);
    image->setOpacity(0);
    return image;
}

// Takes null, so a button the layout does not supply is simply passed over.
void setShown(ox::Node* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

}  // namespace

// Ties names used in the layout to the members that take the nodes. The code below tests the
// members it uses for null before touching them.
const std::vector<KivSettingScene::Member> KivSettingScene::kMembers = {
    KIV_MEMBER("music_slider", m_musicSlider),
    KIV_MEMBER("sound_slider", m_soundSlider),
    KIV_MEMBER("open_hero_guide_btn", m_openHeroGuideBtn),
    KIV_MEMBER("close_hero_guide_btn", m_closeHeroGuideBtn),
    KIV_MEMBER("btn_open_follow_pet", m_openFollowPetBtn),
    KIV_MEMBER("btn_close_follow_pet", m_closeFollowPetBtn),
    KIV_MEMBER("efficiency_icon", m_efficiencyIcon),
    KIV_MEMBER("quality_icon", m_qualityIcon),
    KIV_MEMBER("user_id", m_userId),
    KIV_MEMBER("version", m_version),
};

// Only the buttons are listed here. The two volume handlers are attached in code by createSlider,
// because their controls do not come from the layout.
const std::vector<KivSelector> KivSettingScene::kSelectors = {
    KIV_SELECTOR("on_main", onMain),
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_open_hero_guide", onOpenHeroGuide),
    KIV_SELECTOR("on_close_hero_guide", onCloseHeroGuide),
    KIV_SELECTOR("on_open_follow_pet", onOpenFollowPet),
    KIV_SELECTOR("on_close_follow_pet", onCloseFollowPet),
};

KivSettingScene* KivSettingScene::layer() {
    return fromLayout("setting.kivi");
}

void KivSettingScene::onEnter() {
    KivScreen::onEnter();
    SettingManager* settings = SettingManager::getInstance();
    ox::AudioEngine* audio = ox::AudioEngine::getInstance();
    // Outside a game the sliders show what the audio engine plays at.
    if (!m_musicControl) {
        // onEnter runs again if the screen is taken out and added once more, so a control is made
        // only while there is none. The buttons and labels below are refreshed at each entry.
        m_musicControl = createSlider(
            m_musicSlider, settings ? settings->getMusicVolumn() : audio->getBackgroundMusicVolume(),
            &KivSettingScene::onMusicVolumnChanged);
    }
    if (!m_soundControl) {
        m_soundControl =
            createSlider(m_soundSlider, settings ? settings->getSoundVolumn() : audio->getEffectsVolume(),
                         &KivSettingScene::onSoundVolumnChanged);
    }

    // Without a SettingManager the guide counts as off, which leaves the open button showing.
    showHeroGuideButtons(settings ? settings->isShowHeroGuide() : false);

    User* user = User::getInstance();
    if (m_userId)
        m_userId->setString(user ? user->getUserId() : std::string());
    if (m_version)
        m_version->setString(MyDevice::getVersion());

    FollowPetManager* followPets = FollowPetManager::getInstance();
    showFollowPetButtons(followPets ? followPets->isNeedFollowPet() : false);
}

ox::ControlSlider* KivSettingScene::createSlider(ox::Node* place, float value,
                                                 void (KivSettingScene::*handler)(ox::Ref*, unsigned int)) {
    // The control is added beside the picture, so a picture without a parent is as useless as no
    // picture. The caller then keeps null and tries again at the next entry.
    if (!place || !place->getParent())
        return nullptr;
    ox::ControlSlider* slider = ox::ControlSlider::create(
        transparentImage(kSliderSize), transparentImage(kSliderSize), transparentImage(kThumbSize));
    if (!slider)
        return nullptr;
    // The range comes before the value, so the value is set against 0 to 1 and not against the
    // control's default range.
    slider->setMinimumValue(0);
    slider->setMaximumValue(1);
    slider->setValue(value);
    slider->setAnchorPoint(ox::Vec2(0.5f, 0.5f));
    // Picture and control share a parent, so the position carries over without conversion. The
    // control's middle lands on the picture's anchor point.
    slider->setPosition(place->getPosition());
    // After the first value, so opening the screen changes nothing.
    slider->addTargetWithActionForControlEvents(this, handler, ox::ControlEvent::ValueChanged);
    // One step above the picture, so the control lies in front of it.
    place->getParent()->addChild(slider, place->getZOrder() + 1);
    return slider;
}

// With true the open button hides and the close button shows, with false the reverse, so the pair
// never offers both at once.
void KivSettingScene::showHeroGuideButtons(bool guideShown) {
    // Each button offers the opposite of the current state.
    setShown(m_openHeroGuideBtn, !guideShown);
    setShown(m_closeHeroGuideBtn, guideShown);
}

void KivSettingScene::showFollowPetButtons(bool following) {
    setShown(m_openFollowPetBtn, !following);
    setShown(m_closeFollowPetBtn, following);
}

void KivSettingScene::onMusicVolumnChanged(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    auto* slider = dynamic_cast<ox::ControlSlider*>(sender);
    // Without a SettingManager the new value is not passed on: the slider moves, but no volume is
    // set from here.
    if (SettingManager* settings = SettingManager::getInstance(); settings && slider)
        settings->setMusicVolumn(slider->getValue());
}

void KivSettingScene::onSoundVolumnChanged(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    auto* slider = dynamic_cast<ox::ControlSlider*>(sender);
    if (SettingManager* settings = SettingManager::getInstance(); settings && slider)
        settings->setSoundVolumn(slider->getValue());
}

void KivSettingScene::onOpenHeroGuide(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The buttons flip even when there is no SettingManager to take the choice.
    if (SettingManager* settings = SettingManager::getInstance())
        settings->setHeroGuide(true);
    showHeroGuideButtons(true);
}

void KivSettingScene::onCloseHeroGuide(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (SettingManager* settings = SettingManager::getInstance())
        settings->setHeroGuide(false);
    showHeroGuideButtons(false);
}

void KivSettingScene::onOpenFollowPet(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    showFollowPetButtons(true);
    if (FollowPetManager* followPets = FollowPetManager::getInstance())
        followPets->ShowFollowPet(true);
}

void KivSettingScene::onCloseFollowPet(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    showFollowPetButtons(false);
    if (FollowPetManager* followPets = FollowPetManager::getInstance())
        followPets->ShowFollowPet(false);
}

// The parent may hold the last reference, so removal can destroy this object. Nothing may touch
// members after it.
void KivSettingScene::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

void KivSettingScene::onMain(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    ox::Node* parent = getParent();
    if (!parent)
        return;
    // The box is given C strings, so the texts live in named variables that last beyond the call.
    const std::string content = TextDb::getText("MessageBoxQuitGame");
    const std::string ok = TextDb::getText("OK");
    const std::string cancel = TextDb::getText("Cancel");
    KivMessageBoxLayer* box = KivMessageBoxLayer::layer(this, content.c_str(), ok.c_str(), cancel.c_str());
    if (!box)
        return;
    // Hidden only once the box exists, so a failed box leaves the settings usable. The box is
    // added to the parent and not to this screen, because the children of a hidden node are not
    // drawn.
    setVisible(false);
    parent->addChild(box, getZOrder());
}

void KivSettingScene::onMessageBoxOkBtn(KivMessageBoxLayer* box) {
    (void)box;
    // If no title scene can be made, the running scene stays.
    if (ox::Scene* title = KivMainScene::scene())
        ox::Director::getInstance()->replaceScene(title);
}

void KivSettingScene::onMessageBoxCancelBtn(KivMessageBoxLayer* box) {
    // Both go; this screen must outlive the call that removes it.
    ox::RefPtr<KivSettingScene> self(this);
    if (box)
        box->removeFromParent();
    // The screen was hidden in onMain and is not shown again: cancelling ends it.
    removeFromParent();
}
