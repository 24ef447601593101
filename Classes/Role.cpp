/*
 * Builds a map character out of engine nodes, switches its animation and facing, and ties its
 * walking, step sound and ground effect to the map it stands on. init() makes the walker and then
 * calls initialize(), which reads the role's row and adds the parts in an order where later ones
 * measure earlier ones. The figure and the talk marker hang in the holder, whose horizontal scale
 * sets the facing; shadow, face and ground effect hang on the role itself and are not mirrored.
 * Walk requests go through startWalk() to the walker, and map lookups climb the parents each time,
 * so no map pointer is stored.
 */
#include "Role.h"

#include "AreaEffectDb.h"
#include "MapLayer.h"
#include "Walk.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "kiv/KivLoaderFactory.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/TrackEntry.h"
#include "sprite/Sprite.h"
#include "sprite/TextureCache.h"

namespace {

const char* const kShadowImage = "program/shadow.png";
const char* const kTalkMarkerImage = "program/ui_bigmap_back_01.png";
const char* const kTalkEffectLayout = "singlout_talk_effect.kivi";
const char* const kGroundEffect = "ef_hd_shuihua";
const char* const kFace = "face";
// 153 of 255, which is 60 percent.
constexpr uint8_t kShadowOpacity = 153;
// A walk of this many seconds or less keeps the next one silent.
constexpr float kSilentWalkSeconds = 1.0f;
// Serves both as the gap between two plays of the sound and as the wait before a play sets the
// sound flag.
constexpr float kWalkSoundInterval = 1.0f;
constexpr float kWalkSoundFirstDelay = 0.01f;

// Registers "armature/<name>.ExportJson" and makes the armature <name>; null (logged by the engine) when
// either fails.
ox::Armature* makeArmature(const std::string& name) {
    // A role without a row has an empty armature name; returning here keeps "armature/.ExportJson"
    // from being requested.
    if (name.empty())
        return nullptr;
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + name + ".ExportJson");
    return ox::Armature::create(name);
}

const std::string& currentMovement(ox::Armature* armature) {
    return armature->getAnimation()->getCurrentMovementID();
}

}  // namespace

Role::Role(unsigned roleId, float sizeRatio) : m_sizeRatio(sizeRatio), m_roleId(roleId) {}

Role::~Role() {
    // Pairs with the retain() in init(); the pointer is still null when init() never ran or the
    // node's own init() failed.
    if (m_walk)
        m_walk->release();
}

bool Role::init() {
    if (!ox::Node::init())
        return false;
    m_walk = Walk::create(this);
    m_walk->retain();
    initialize();
    return true;
}

void Role::initialize() {
    m_row = RoleDbInfo();
    m_row.id = m_roleId;
    RoleDb* roles = RoleDb::getInstance();
    if (!roles || !roles->loadRoleDbInfo(m_roleId, m_row)) {
        ox::logError("Role: role %u has no row in \"role\"", m_roleId);
        // Without a row only the id is kept: the empty name gives no figure, the hit box has size
        // 0, and the face lands at height 0 + 28 = 28.
        m_row = RoleDbInfo();
        m_row.id = m_roleId;
    }
    // Must come before the face is placed, whose height is taken from the hit box and so depends
    // on this flag.
    setUseAABB(m_row.useAabb);

    m_holder = ox::Node::create();
    addChild(m_holder);
    // Needs the holder, to which the figure is added. The talk marker does not exist yet, which is
    // fine because the idle animation started there goes through the overload taking a name, and
    // that one leaves the marker alone.
    setArmature(m_row.armature, m_row.armatureType);

    if ((m_shadow = ox::Sprite::create(kShadowImage))) {
        m_shadow->setOpacity(kShadowOpacity);
        m_shadow->setScale(m_sizeRatio);
        addChild(m_shadow, -1);
    }

    if ((m_groundEffect = makeArmature(kGroundEffect))) {
        m_groundEffect->getAnimation()->play("idle");
        // Stays hidden until updateGroundEffect() meets an area type that has an effect.
        m_groundEffect->setVisible(false);
        addChild(m_groundEffect, 1);
    }

    if ((m_face = makeArmature(kFace))) {
        m_face->setPosition(ox::Vec2(28, getBoundingBoxSize().height + 28));
        m_face->setScale(m_sizeRatio);
        m_face->setVisible(false);
        addChild(m_face, 1);
    }

    setArmatureColor(m_defaultColor);

    // Remains 0 without a figure, which puts the marker at 25 times the size ratio. A figure 100
    // high at ratio 1.5 gives (100 + 25) * 1.5 = 187.5.
    float figureHeight = 0;
    if (m_armature)
        figureHeight = m_armature->getContentSize().height;
    else if (m_skeleton)
        figureHeight = m_skeleton->getContentSize().height;
    m_talkMarker = ox::Sprite::create();
    m_talkMarker->setPosition(ox::Vec2(-10, (figureHeight + 25) * m_sizeRatio));
    if (ox::Texture2D* texture = ox::TextureCache::getInstance()->addImage(kTalkMarkerImage)) {
        m_talkMarker->setTexture(texture);
        const ox::Size size = texture->getContentSize();
        m_talkMarker->setTextureRect(ox::Rect(0, 0, size.width, size.height));
    }
    m_holder->addChild(m_talkMarker, 1);
    m_talkMarker->setVisible(false);
    if (ox::Node* effect = KivLoaderFactory::loadNodeFromLayout(kTalkEffectLayout)) {
        // Read after the texture rectangle is set, so that the image's size counts: 60 by 30 puts
        // the effect at (30, 20).
        const ox::Size marker = m_talkMarker->getContentSize();
        effect->setAnchorPoint(ox::Vec2(0.5f, 0.5f));
        effect->setPosition(ox::Vec2(marker.width * 0.5f, marker.height * 2 / 3));
        m_talkMarker->addChild(effect);
    }

    // Sets the facing, so it has to wait until the talk marker exists; a figure already in "idle"
    // since setArmature() is not restarted.
    runAnimation(RoleAnimationIdle);
}

bool Role::hitTest(const ox::Vec2& point) {
    return getBoundingBoxRect().containsPoint(point);
}

// --- look

void Role::setArmature(const std::string& name, int type) {
    // At most one of the two figure pointers is set, and the other methods choose their calls by
    // testing them. They are cleared on removal so that none of those tests meets a figure that is
    // gone.
    if (m_armature) {
        m_armature->removeFromParent();
        m_armature = nullptr;
    }
    if (m_skeleton) {
        m_skeleton->removeFromParent();
        m_skeleton = nullptr;
    }
    ox::Node* figure = nullptr;
    if (type == ArmatureTypeSkeleton) {
        m_skeleton =
            ox::SkeletonAnimation::createWithFile("spine/" + name + ".json", "spine/" + name + ".atlas");
        figure = m_skeleton;
    } else {
        m_armature = makeArmature(name);
        figure = m_armature;
    }
    if (!figure) {
        ox::logError("Role: role %u: no figure \"%s\" of type %d", m_roleId, name.c_str(), type);
        // Both pointers are null here, and the methods using them test for that, so the role works
        // on without a figure.
        return;
    }
    figure->setScale(m_sizeRatio);
    m_holder->addChild(figure, -1);
    runIdleAnimation();
}

void Role::setFigureScale(float scale) {
    // Changes the figure only: m_sizeRatio keeps its value, and the hit box goes on using that.
    if (m_armature)
        m_armature->setScale(scale);
    if (m_skeleton)
        m_skeleton->setScale(scale);
}

void Role::runAnimation(const char* name) {
    if (!name)
        return;
    if (m_armature)
        m_armature->getAnimation()->play(name);
    if (m_skeleton)
        m_skeleton->setAnimation(0, name, std::string(name) != "die");
}

void Role::runIdleAnimation() {
    runAnimation("idle");
}

void Role::runAnimation(int type) {
    const char* name = nullptr;
    switch (type) {
        case RoleAnimationIdle:
        case RoleAnimationIdleMirrored:
            name = "idle";
            break;
        case RoleAnimationRun:
        case RoleAnimationRunMirrored:
            name = "run";
            break;
        default:
            // An unknown type changes neither the animation nor the facing.
            return;
    }
    // Played only on a change, since a restart on repeated calls would keep throwing the figure
    // back to its first frame.
    if (m_armature && currentMovement(m_armature) != name)
        m_armature->getAnimation()->play(name);
    if (m_skeleton) {
        ox::TrackEntry* current = m_skeleton->getCurrent(0);
        if (!current || current->getAnimationName() != name)
            m_skeleton->setAnimation(0, name, true);
    }
    // Types 0 and 2 give the holder scale 1, types 1 and 3 give -1. The marker moves with it: its
    // x of -10 shows at +10 when mirrored.
    if (type == RoleAnimationIdle || type == RoleAnimationRun) {
        m_holder->setScaleX(1);
        m_talkMarker->setScaleX(-1);
    } else {
        m_holder->setScaleX(-1);
    }
}

void Role::showFace(const char* name) {
    if (!m_face || !name)
        return;
    m_face->setVisible(false);
    m_face->setVisible(true);
    m_face->getAnimation()->play(name);
}

void Role::hideFace() {
    if (m_face)
        m_face->setVisible(false);
}

void Role::setArmatureColor(const ox::Color3B& color) {
    if (m_armature)
        m_armature->setColor(color);
    if (m_skeleton)
        m_skeleton->setColor(color);
}

void Role::setDefaultColor(const ox::Color3B& color) {
    m_defaultColor = color;
    if (m_armature)
        m_armature->setColor(color);
}

ox::Rect Role::getBoundingBoxRect() const {
    const ox::Vec2& p = getPosition();
    if (m_useAABB || m_skeleton || !m_armature) {
        // halfBoxX counts to both sides, halfBoxY once upwards: with 40 and 90, ratio 0.5 and
        // position (100, 200), w is 20 and h is 45, so the box starts at (80, 200) and measures 40
        // by 45.
        const float w = m_row.halfBoxX * m_sizeRatio;
        const float h = m_row.halfBoxY * m_sizeRatio;
        return ox::Rect(p.x - w, p.y, 2 * w, h);
    }
    const ox::Rect box = m_armature->getBoundingBox();
    return ox::Rect(box.origin.x * m_sizeRatio + p.x, box.origin.y * m_sizeRatio + p.y,
                    box.size.width * m_sizeRatio, box.size.height * m_sizeRatio);
}

float Role::getAnimationNodeScaleX() const {
    return m_holder->getScaleX();
}

// --- walking

MapLayer* Role::getMapLayer() const {
    // Climbs from the parent, so the depth at which the role hangs below the map does not matter;
    // without a parent the result is null.
    for (ox::Node* node = getParent(); node; node = node->getParent()) {
        if (MapLayer* map = dynamic_cast<MapLayer*>(node))
            return map;
    }
    return nullptr;
}

ox::Vec2 Role::getTileCoord() const {
    MapLayer* map = getMapLayer();
    return map ? map->tileCoordForPosition(getPosition()) : ox::Vec2(-1, -1);
}

bool Role::startWalk(const ox::Vec2& tile, float secondsPerPoint, bool near) {
    // The speed is a time per point, so the factors divide it: 0.002 with ratio 2 and size factor
    // 1 becomes 0.001, twice as fast. Their product must not be 0.
    m_walk->setWalkSpeed(secondsPerPoint / (m_moveSpeedRatio * m_sizeSpeedFactor));
    return m_walk->walkTo(tile, near);
}

bool Role::walkTo(const ox::Vec2& tile) {
    return startWalk(tile, kWalkSpeed, false);
}

bool Role::runTo(const ox::Vec2& tile) {
    return startWalk(tile, kRunSpeed, false);
}

bool Role::runNearTo(const ox::Vec2& tile) {
    return startWalk(tile, kRunSpeed, true);
}

bool Role::isWalking() const {
    return m_walk->isWalking();
}

void Role::stopWalk() {
    m_walk->stopWalk();
    MapLayer* map = getMapLayer();
    if (!map)
        return;
    // Taken after the walker has stopped, so this is the tile the role ends on.
    const ox::Vec2 tile = map->tileCoordForPosition(getPosition());
    if (!map->isWalkable(tile))
        map->setWalkable(tile);
}

// --- walking sound

void Role::playWalkSound(const std::string& file) {
    m_walkSoundFile = file;
    m_soundPlaying = true;
    // stopWalkSound() judges the walk by this time, so each start counts from 0.
    m_walkTime = 0;
    schedule(&Role::updateWalkSound, kWalkSoundInterval, ox::kRepeatForever, kWalkSoundFirstDelay);
}

void Role::updateWalkSound(float) {
    runAction(ox::Sequence::createWithTwoActions(ox::DelayTime::create(kWalkSoundInterval),
                                                 ox::CallFunc::create([this] { setSoundFlag(); })));
    ox::AudioEngine::getInstance()->playEffect(m_walkSoundFile.c_str());
}

void Role::stopWalkSound() {
    m_soundPlaying = false;
    // A walk of 0.8 or exactly 1 second clears the flag, one of 1.5 seconds sets it.
    m_soundFlag = m_walkTime > kSilentWalkSeconds;
    unschedule(&Role::updateWalkSound);
}

// --- ground effect

void Role::updateGroundEffect() {
    MapLayer* map = getMapLayer();
    if (!map)
        return;
    const std::string type = map->getMapAreaType(map->tileCoordForPosition(getPosition()));
    const bool special = !type.empty() && type != "NotWalkable";
    // The last special type is remembered on plain ground too, so leaving an area and coming back
    // to the same type only hides and shows the armature. A type without an effect is remembered
    // as well and not looked up again on each call.
    if (special && type != m_groundAreaType) {
        m_groundAreaType = type;
        // An area type without an effect row shows nothing until the role reaches one that has.
        m_groundEffectKnown = false;
        AreaEffectDbInfo effect;
        if (AreaEffectDb::loadAreaEffectDbInfo(type, effect)) {
            if (ox::Armature* armature = makeArmature(effect.name)) {
                armature->getAnimation()->play("idle");
                // The old armature goes only once the new one exists; if making it fails, the old
                // one stays in place, hidden by the cleared flag.
                if (m_groundEffect)
                    m_groundEffect->removeFromParent();
                m_groundEffect = armature;
                addChild(m_groundEffect, 1);
                m_groundEffectKnown = true;
            }
        }
    }
    if (m_groundEffect)
        m_groundEffect->setVisible(special && m_groundEffectKnown);
}
