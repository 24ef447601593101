/*
 * Draws one pet spot on the map and handles its being chosen. updateUi rebuilds the view from the
 * state HangPetManager reports, about once a second through tick, so the spot keeps no copy of
 * that state. onShow has two ways: a finished hang pays its reward and opens the hang popup after
 * a delayed toast, any other state opens the popup at once. The popup has this spot as its
 * listener, so the link must be cut before the spot goes or takes another popup.
 */
#include "bigmap/KivBigMapPetLayer.h"

#include "BItemBox.h"
#include "BigMapManager.h"
#include "GameScene.h"
#include "HangPetManager.h"
#include "Helper.h"
#include "Pet.h"
#include "PetManager.h"
#include "TextDb.h"
#include "User.h"
#include "WorldLayer.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "armature/Armature.h"
#include "battle/TeamUi.h"
#include "bigmap/BigMapScreens.h"
#include "kiv/KivInternetTimeCheckLayer.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "label/LabelTTF.h"
#include "Pet/KivPetHangLayer.h"
#include "save/SaveFile.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"

namespace {

constexpr float kRefreshSeconds = 1.0f;
constexpr size_t kToastSize = 256;

// An internet time of 0 counts as not known, the same as having no user.
bool knowsInternetTime() {
    const User* user = User::getInstance();
    return user && user->getInternetTime() != 0;
}

}  // namespace

const std::vector<KivBigMapPetLayer::Member> KivBigMapPetLayer::kMembers = {
    KIV_MEMBER("root", m_root),
    KIV_MEMBER("icon_reward", m_iconReward),
    KIV_MEMBER("backcount_node", m_backcountNode),
    KIV_MEMBER("reward_type", m_rewardType),
    KIV_MEMBER("time", m_time),
    KIV_MEMBER("pet_node", m_petNode),
    KIV_MEMBER("pet_icon", m_petIcon),
    KIV_MEMBER("default_icon", m_defaultIcon),
    KIV_MEMBER("icon_select", m_iconSelect),
    KIV_MEMBER("reward_node", m_rewardNode),
    KIV_MEMBER("reward_bg", m_rewardBg),
    KIV_MEMBER("reward_icon", m_rewardIcon),
    KIV_MEMBER("count", m_count),
};

KivBigMapPetLayer* KivBigMapPetLayer::layer(int spotId) {
    KivBigMapPetLayer* spot = fromLayout("big_map_pet.kivi");
    if (!spot)
        return nullptr;
    // Must come before initialize, which fetches the spot's row by this id.
    spot->m_spotId = unsigned(spotId);
    spot->initialize();
    return spot;
}

void KivBigMapPetLayer::initialize() {
    BaseItemLayer::initialize();
    HangPetManager* hang = HangPetManager::getInstance();
    // Without the manager the row is a default one, so the later code can read m_row with no check
    // of its own.
    m_row = hang ? hang->getHangDbInfo(m_spotId) : HangPetDbInfo();
    ox::Texture2D* icon = kiv::itemIcon(kiv::itemRow(unsigned(m_row.reward_item)));
    for (ox::Node* sprite : {m_rewardIcon, m_rewardType, m_iconReward})
        kiv::showWhole(sprite, icon);
    if (!knowsInternetTime())
        BigMapScreens::show(m_time, false);
    updateUi();
}

void KivBigMapPetLayer::onEnter() {
    KivScreen::onEnter();
    schedule(&KivBigMapPetLayer::tick, kTickSeconds);
}

void KivBigMapPetLayer::onExit() {
    unschedule(&KivBigMapPetLayer::tick);
    KivScreen::onExit();
}

void KivBigMapPetLayer::tick(float dt) {
    m_elapsed += dt;
    // Ticks add up until they pass one second. The surplus is dropped, so the real interval is
    // slightly longer than a second.
    if (m_elapsed <= kRefreshSeconds)
        return;
    m_elapsed = 0;
    updateUi();
}

void KivBigMapPetLayer::updateUi() {
    HangPetManager* hang = HangPetManager::getInstance();
    if (!hang)
        return;
    const HangPetInfo* record = hang->getHangInfoByNpcId(m_spotId);
    const unsigned state = hang->getHangStateByNpcId(m_spotId);
    const PetManager* pets = PetManager::getInstance();
    // A spot without a record has no pet, and the pet can also be missing from the manager; the
    // picture then stays as it was.
    const Pet* pet = record && pets ? pets->getPetByWaterId(int(record->petWaterId)) : nullptr;
    if (pet)
        teamui::showImage(m_petIcon, pet->getRoleInfo().getRoleDbInfo().smallIcon);

    // Hiding these parts first means that a case below names only what it shows, and nothing is
    // left over from the previous state. The casts give the braced list a single element type,
    // which it needs because the members have different pointer types.
    for (ox::Node* part : {static_cast<ox::Node*>(m_iconReward), static_cast<ox::Node*>(m_rewardType),
                           m_backcountNode, m_petNode, static_cast<ox::Node*>(m_defaultIcon),
                           static_cast<ox::Node*>(m_petIcon), m_rewardNode})
        BigMapScreens::show(part, false);

    switch (state) {
        case HangPetInfo::kNone:
        // A pet that is chosen but not yet hanging looks the same as an empty spot: the default
        // icon and the reward on offer.
        case HangPetInfo::kChosen:
            BigMapScreens::show(m_petNode, true);
            BigMapScreens::show(m_defaultIcon, true);
            BigMapScreens::show(m_iconReward, true);
            break;
        case HangPetInfo::kHanging:
            BigMapScreens::show(m_rewardType, true);
            if (m_time)
                m_time->setString(Helper::timeFormat(hang->getHangTimeByNpcId(m_spotId)));
            BigMapScreens::show(m_backcountNode, true);
            BigMapScreens::show(m_petNode, true);
            BigMapScreens::show(m_petIcon, true);
            break;
        case HangPetInfo::kFinished:
            kiv::showWhole(m_rewardIcon, kiv::itemIcon(kiv::itemRow(unsigned(m_row.reward_item))));
            if (m_count)
                m_count->setString(std::to_string(m_row.reward_count));
            BigMapScreens::show(m_rewardNode, true);
            break;
        default:
            break;
    }
}

// The origin is the spot's own position in its parent and the size is that of root, so without
// root the box has no area.
ox::Rect KivBigMapPetLayer::getBoundingBox() const {
    const ox::Size size = m_root ? m_root->getContentSize() : ox::Size();
    return ox::Rect(getPosition().x, getPosition().y, size.width, size.height);
}

void KivBigMapPetLayer::initAnimationPosition() {
    ox::Armature* armature = m_selectAnimation.get();
    if (!armature || !m_root)
        return;
    armature->setPosition(
        ox::Vec2(m_root->getContentSize().width / 2, armature->getContentSize().height / 2));
    m_root->addChild(armature);
}

void KivBigMapPetLayer::onShow() {
    // Without a known time nothing is collected and no hang popup opens; the time check page
    // appears above everything in the current scene instead.
    if (!knowsInternetTime()) {
        setSelect(false);
        kiv::addToRunningScene(KivInternetTimeCheckLayer::layer(), Helper::getCurrentSceneMaxZOrder() + 1);
        return;
    }
    HangPetManager* hang = HangPetManager::getInstance();
    BigMapScreens::stopHeroWalk();
    if (hang && hang->getHangStateByNpcId(m_spotId) == HangPetInfo::kFinished) {
        // Moves the record out of kFinished before updateUi runs further down, while the record
        // itself still exists.
        if (HangPetInfo* record = hang->getHangInfoByNpcId(m_spotId))
            record->state = HangPetInfo::kChosen;
        // Stays true until openHangPopup has run at the end of the delayed sequence.
        m_playing = true;
        if (GameScene* game = GameScene::getInstance()) {
            // getPosition is relative to the parent, so the parent has to convert it to world
            // space for the collect effect.
            const ox::Vec2 at = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
            game->doCollectItem(unsigned(m_row.reward_item), at);
        }
        // The delays run on a child node, which ties them to this spot, and RemoveSelf takes the
        // child away at the end. The toast comes after kToastDelay and the popup kPopupDelay
        // later.
        ox::Node* effect = ox::Node::create();
        addChild(effect);
        effect->runAction(ox::Sequence::create(
            ox::DelayTime::create(kToastDelay), ox::CallFunc::create(this, &KivBigMapPetLayer::showCollectToast),
            ox::DelayTime::create(kPopupDelay), ox::CallFunc::create(this, &KivBigMapPetLayer::openHangPopup),
            ox::RemoveSelf::create()));
        // The reward is added now and not at the end of the sequence, so leaving the map early
        // costs only the toast and the popup.
        if (BItemBox* items = BItemBox::getInstance())
            items->addItem(unsigned(m_row.reward_item), m_row.reward_count, true);
        const WorldLayer* world = WorldLayer::getInstance();
        // Without a world the collection is counted under level 0.
        if (BigMapManager* bigMaps = BigMapManager::getInstance())
            bigMaps->addHangPetCount(world ? int(world->getLevelInfo().getLevelId()) : 0, int(m_spotId));
        if (SaveFile* save = SaveFile::getInstance())
            save->setNeedSaveFlag(true);
        updateUi();
        // Called well before the popup exists, so the HUD is already held back during the toast
        // and its delay.
        BigMapScreens::markDialogOpen();
        // Removed last, once the reward, the count and the save flag are done; the record must not
        // be used after this.
        hang->removeHangPetByNpcId(m_spotId);
    } else {
        BigMapScreens::markDialogOpen();
        addHangPopup();
    }
    setSelect(false);
}

void KivBigMapPetLayer::showCollectToast() {
    const BItemDbInfo item = kiv::itemRow(unsigned(m_row.reward_item));
    char text[kToastSize];
    // The "getPetItem" text is the format string, so its placeholders must fit the item name first
    // and the count second.
    formatText(text, sizeof text, TextDb::getText("getPetItem").c_str(), item.name, m_row.reward_count);
    BigMapScreens::showToast(text);
}

void KivBigMapPetLayer::openHangPopup() {
    addHangPopup();
    m_playing = false;
}

// Cuts the earlier popup loose before m_popup is overwritten. The destructor can only reach the
// newest popup, so an older one would otherwise keep pointing to this spot.
void KivBigMapPetLayer::addHangPopup() {
    if (m_popup)
        m_popup->setListener(nullptr);
    KivPetHangLayer* popup = KivPetHangLayer::layer(m_spotId, this);
    m_popup = popup;
    BigMapScreens::addDialog(popup);
}

// The popup is a child of the scene and not of this spot, so it can outlive it; clearing the
// listener keeps it from calling a destroyed object.
KivBigMapPetLayer::~KivBigMapPetLayer() {
    if (m_popup)
        m_popup->setListener(nullptr);
}
