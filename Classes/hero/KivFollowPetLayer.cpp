/*
 * Moves and animates the pet that accompanies the hero. updateFollowPet is the step that drives
 * it: it reads the hero's position and facing, then takes the pet through crossing to the other
 * side, trailing while the hero walks and coming home afterwards. The flags m_turning, m_running
 * and m_returning carry that state from one call to the next, and positions are relative to this
 * layer, around a home point mirrored by side. The look is either a spine skeleton or an armature
 * under one tag, and the animation methods tell them apart by type. Pressing the pet opens the
 * ring.
 */
#include "hero/KivFollowPetLayer.h"

#include <cmath>

#include "GameScene.h"
#include "Helper.h"
#include "Role.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "controls/ControlButton.h"
#include "cutscenes/Cutscenes.h"
#include "hero/FollowPet.h"
#include "hero/FollowPetManager.h"
#include "hero/KivFollowPetIconsLayer.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

constexpr int kHintZOrder = 1;
constexpr int kSkeletonArmatureType = 1;
// The trail timer adds 0.1 a frame in float steps, whose thirtieth sum falls a hair short of 3.
constexpr float kTimerSlack = 0.05f;

// |trunc(a - b)| <= limit.
bool within(float a, float b, float limit) {
    // Dropping the fraction widens the window to just under limit + 1: with a limit of 5, a gap of
    // 5.9 still counts as within.
    return std::fabs(std::trunc(a - b)) <= limit;
}

// Does not stop at the target: 3 toward 5 by 4 gives 7. Callers therefore test within first and
// snap when close, or the value would swing around the target.
float stepToward(float value, float target, float step) {
    if (value < target)
        return value + step;
    if (value > target)
        return value - step;
    return value;
}

}  // namespace

const std::vector<KivFollowPetLayer::Member> KivFollowPetLayer::kMembers = {
    KIV_MEMBER("animation_node", m_animationNode),
    KIV_MEMBER("hint_node", m_hintNode),
    KIV_MEMBER("btn_select", m_btnSelect),
};

const std::vector<KivSelector> KivFollowPetLayer::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
};

KivFollowPetLayer* KivFollowPetLayer::layer(float scale) {
    KivFollowPetLayer* pet = fromLayout("follow_pet.kivi");
    if (!pet)
        return nullptr;
    // The scale must be stored before setParentContentSize is called, since the home point is
    // derived from it.
    pet->m_scale = scale;
    pet->setScale(scale);
    pet->initialize();
    return pet;
}

void KivFollowPetLayer::initialize() {
    resetFollowingPet();
    if (m_hintNode)
        m_hintNode->setZOrder(kHintZOrder);
}

// A larger pet gets a home nearer to the hero. With scale 0.9 the share is about 0.5, so a parent
// of 100 by 200 gives a home at about (75, 150). The node is put on the positive side for now; the
// first updateFollowPet moves it to the side that suits the hero.
void KivFollowPetLayer::setParentContentSize(const ox::Size& size) {
    const double share = 1.4 - double(m_scale);
    const double width = double(size.width) * share;
    const double height = double(size.height) * share;
    m_home = ox::Vec2(float(1.5 * width), float(1.5 * height));
    if (m_animationNode)
        m_animationNode->setPosition(m_home);
}

// Takes the following pet from the manager and swaps the animation. It is also called by the
// chooser after a change of pet. With no follower m_pet becomes null, and updateFollowPet then
// stops early.
void KivFollowPetLayer::resetFollowingPet() {
    const FollowPetManager* manager = FollowPetManager::getInstance();
    m_pet = manager ? manager->getFollowingPet() : nullptr;
    if (!m_pet)
        return;
    const RoleDbInfo& role = m_pet->getRoleDbInfo();
    if (role.armatureType == kSkeletonArmatureType)
        loadSpine(role.armature);
    else
        loadAnimation(role.armature);
}

void KivFollowPetLayer::loadSpine(const std::string& name) {
    if (!m_animationNode)
        return;
    // The old animation goes first, so a failed load leaves no animation rather than the previous
    // pet's.
    m_animationNode->removeChildByTag(kAnimationTag);
    ox::SkeletonAnimation* skeleton =
        ox::SkeletonAnimation::createWithFile("spine/" + name + ".json", "spine/" + name + ".atlas", 1);
    if (!skeleton)
        return;
    // Played once and not looped: when track 0 runs empty, updateFollowPet chooses the next idle.
    skeleton->setAnimation(0, "idle", false);
    skeleton->setPosition(ox::Vec2(0, 0));
    skeleton->setTag(kAnimationTag);
    m_animationNode->addChild(skeleton);
}

void KivFollowPetLayer::loadAnimation(const std::string& name) {
    if (!m_animationNode)
        return;
    m_animationNode->removeChildByTag(kAnimationTag);
    // The data must be registered before create can find the armature by name.
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + name + ".ExportJson");
    ox::Armature* armature = ox::Armature::create(name);
    if (!armature)
        return;
    armature->getAnimation()->play("idle");
    armature->setTag(kAnimationTag);
    // Armatures report the end of a movement through this callback, which plays the part that the
    // empty-track test plays for skeletons.
    armature->getAnimation()->setMovementEventCallFunc(this, &KivFollowPetLayer::animationEvent);
    m_animationNode->addChild(armature);
}

// The loop argument reaches skeletons only; an armature plays the movement with its own loop
// setting. Without an animation node or child nothing happens.
void KivFollowPetLayer::changeAnimationAction(const std::string& name, bool loop) {
    ox::Node* animation = m_animationNode ? m_animationNode->getChildByTag(kAnimationTag) : nullptr;
    if (auto* skeleton = dynamic_cast<ox::SkeletonAnimation*>(animation))
        skeleton->setAnimation(0, name, loop);
    else if (auto* armature = dynamic_cast<ox::Armature*>(animation))
        armature->getAnimation()->play(name);
}

std::string KivFollowPetLayer::getAnimationName() const {
    ox::Node* animation = m_animationNode ? m_animationNode->getChildByTag(kAnimationTag) : nullptr;
    if (auto* skeleton = dynamic_cast<ox::SkeletonAnimation*>(animation))
        return skeleton->getCurrent(0) ? skeleton->getCurrent(0)->getAnimationName() : "";
    if (auto* armature = dynamic_cast<ox::Armature*>(animation))
        return armature->getAnimation()->getCurrentMovementID();
    return "";
}

void KivFollowPetLayer::randomAnimation() {
    // Results 0 and 1 pick the rarer idle1. Neither is looped, so each ending leads to a new draw.
    changeAnimationAction(Helper::randomIndex(8) < 2 ? "idle1" : "idle", false);
}

void KivFollowPetLayer::animationEvent(ox::Armature* armature, ox::MovementEventType type,
                                       const std::string& movementId) {
    (void)armature;
    (void)movementId;
    // Starting a movement raises an event too, and answering it with another movement would
    // restart the animation again and again. While turning or running, the pet keeps the run
    // animation.
    if (type == ox::MovementEventType::Start || m_turning || m_running)
        return;
    randomAnimation();
}

void KivFollowPetLayer::resetBtnSelectEnabled(bool enabled) {
    if (m_btnSelect)
        m_btnSelect->setEnabled(enabled);
}

void KivFollowPetLayer::onSelect(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The button stays disabled until the ring's onClose enables it again.
    resetBtnSelectEnabled(false);
    changeAnimationAction("idle2", false);
    GameScene* game = GameScene::getInstance();
    if (KivFollowPetIconsLayer* ring = game ? game->getFollowPetIconsLayer() : nullptr)
        ring->setLayerVisible(true);
}

ox::Vec2 KivFollowPetLayer::getHomePosition() const {
    return ox::Vec2(homeX(), m_home.y);
}

float KivFollowPetLayer::homeX() const {
    // Side 1 mirrors the home: an m_home.x of 75 gives -75. Any other value, including kNoSide,
    // uses the positive side.
    return m_side == 1 ? -m_home.x : m_home.x;
}

// Mirrors the pet and its hint through the sign of the x scale. While m_turning is set the sign is
// reversed, so side 0 gives -1 during the crossing and 1 once it is over; callers must mind
// whether they set the flag before or after.
void KivFollowPetLayer::applyFacing() {
    if (m_side == kNoSide)
        return;
    float sign = m_side == 0 ? 1.0f : -1.0f;
    if (m_turning)
        sign = -sign;
    for (ox::Node* node : {m_animationNode, m_hintNode})
        if (node)
            node->setScaleX(sign);
}

float KivFollowPetLayer::towardHome(float value, float home, float step) {
    // Snapping makes the value exactly equal to home, and stepToward then leaves it there. With
    // home 150 and step 2, 147 goes to 149 and then to 150.
    if (within(home, value, step))
        value = home;
    return stepToward(value, home, step);
}

// One step of the pet. The order is side, turn, run state, then trail or return; all of them work
// on one local position, which is written back at the end.
void KivFollowPetLayer::updateFollowPet(bool heroWalking) {
    const FollowPetManager* manager = FollowPetManager::getInstance();
    // Set before the early return, so the node's visibility is right even when no pet is loaded.
    if (m_animationNode)
        m_animationNode->setVisible(manager && manager->isNeedFollowPet());
    if (!m_pet || !m_animationNode)
        return;

    ox::Node* animation = m_animationNode->getChildByTag(kAnimationTag);
    if (auto* skeleton = dynamic_cast<ox::SkeletonAnimation*>(animation))
        if (!skeleton->getCurrent(0))
            randomAnimation();

    GameScene* game = GameScene::getInstance();
    const KivFollowPetIconsLayer* ring = game ? game->getFollowPetIconsLayer() : nullptr;
    if (m_btnSelect)
        m_btnSelect->setVisible(!Cutscenes::isPlaying() && !(ring && ring->isVisible()));
    // Hidden at first on each call and shown again further down if the manager still wants the
    // hint.
    if (m_hintNode)
        m_hintNode->setVisible(false);

    const auto* hero = dynamic_cast<const Role*>(getParent());
    const float heroX = hero ? hero->getPositionX() : 0;
    // An unchanged x means the hero has not moved sideways, so the side is kept. A last x of 0
    // counts as not known, which makes the facing be read again.
    if (!(m_lastHeroX != 0 && m_lastHeroX == heroX)) {
        const int side = hero && hero->getAnimationNodeScaleX() > 0 ? 0 : 1;
        if (side != m_side) {
            m_side = side;
            // Called before m_turning is set, so the pet takes the new side's own sign here; the
            // other way round it would be reversed.
            applyFacing();
            m_turning = true;
        }
    }
    m_lastHeroX = heroX;

    ox::Vec2 at = m_animationNode->getPosition();
    if (m_turning) {
        if (within(homeX(), at.x, kTurnStep)) {
            at.x = homeX();
            // The flag is cleared before applyFacing so that the normal sign returns. The timer
            // restarts too, so trailing waits its full time after a turn.
            m_turning = false;
            applyFacing();
            m_trailTimer = 0;
        } else {
            at.x = stepToward(at.x, homeX(), kTurnStep);
        }
    }

    if (m_hintNode && manager && manager->showFollowPetHint())
        m_hintNode->setVisible(true);

    bool walking = heroWalking && m_running;
    if (heroWalking && !m_running) {
        changeAnimationAction("run", true);
        m_running = true;
        walking = true;
    } else if (!heroWalking && m_running && !m_turning && !m_returning) {
        // Reached only once the pet is home and not turning, so the run animation lasts through
        // the way back after the hero has stopped.
        changeAnimationAction("idle", false);
        applyFacing();
        m_running = false;
    }
    if (walking) {
        const float heroY = hero ? hero->getPositionY() : 0;
        // The pet lags behind the hero's vertical movement: a hero going from 200 to 198 sets
        // trend 1, which lifts the pet, while rising sets 2 and lowers it. A last y of 0 counts as
        // not known and leaves the trend as it was.
        if (m_lastHeroY != 0)
            m_trend = heroY < m_lastHeroY ? 1 : (heroY > m_lastHeroY ? 2 : 0);
        m_lastHeroY = heroY;
        applyFacing();
        if (!m_turning)
            trail(at);
    } else if (!m_turning && m_returning) {
        comeBack(at);
    }

    if (!m_placed) {
        m_placed = true;
        // The first call overrides any movement worked out above and sets the pet straight at home
        // on the hero's side, so it does not glide in from the other one.
        at = getHomePosition();
    }
    m_animationNode->setPosition(at);
}

void KivFollowPetLayer::trail(ox::Vec2& at) {
    // Any trailing obliges the pet to come home later; comeBack clears the flag.
    m_returning = true;
    m_trailTimer += kTrailTick;
    if (m_trailTimer + kTimerSlack >= kTrailStart) {
        if (m_side == 0) {
            // The outer limit is twice the home distance, so 150 for a home of 75. On reaching it
            // the pet is held there and the timer restarts, which pauses the sideways drift before
            // the next push. The step is added after the clamp, so the pet rests one step beyond
            // the limit.
            if (at.x >= 2 * m_home.x) {
                at.x = 2 * m_home.x;
                m_trailTimer = 0;
            }
            at.x += kTrailStep;
        } else if (m_side == 1) {
            // The mirror image for side 1, with the limit at -150 in the same example.
            if (at.x <= -2 * m_home.x) {
                at.x = -2 * m_home.x;
                m_trailTimer = 0;
            }
            at.x -= kTrailStep;
        }
    }
    if (m_trend == 1) {
        // Height runs between three times the home height and a third of it below zero: a home of
        // 150 gives 450 and -50. Here too the step follows the clamp.
        if (at.y >= 3 * m_home.y)
            at.y = 3 * m_home.y;
        at.y += kClimbStep;
    } else if (m_trend == 2) {
        if (at.y <= -m_home.y / 3)
            at.y = -m_home.y / 3;
        at.y -= kClimbStep;
    } else {
        at.y = towardHome(at.y, m_home.y, kReturnStep);
    }
}

void KivFollowPetLayer::comeBack(ox::Vec2& at) {
    if (m_side == 0 || m_side == 1) {
        if (within(homeX(), at.x, kReturnStep)) {
            at.x = homeX();
            // The exact comparison works because towardHome assigns the home value itself. It is
            // tested before this call's vertical step, so a height reached now ends the return on
            // the next call.
            if (at.y == m_home.y)
                m_returning = false;
        }
        at.x = stepToward(at.x, homeX(), kReturnStep);
    }
    at.y = towardHome(at.y, m_home.y, kReturnStep);
}
