/*
 * Turns shared armature data into pictures on screen. init takes the bone and movement data from
 * the manager, onEnter schedules the update that advances the ArmatureAnimation, and draw asks
 * currentPlacements for the pictures in drawing order. Poses are worked out afresh from the posed
 * movement and its fractional frame on every call; what is kept between calls is the sprite frames
 * already looked up. init must succeed before the other methods run, because they use m_data and
 * m_animation without testing them.
 */
#include "armature/Armature.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "armature/ArmatureDataManager.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/Geometry.h"
#include "render/Renderer.h"
#include "sprite/SpriteFrameCache.h"

namespace ox {

Armature* Armature::create(const std::string& name) {
    return createObject<Armature>(name);
}

bool Armature::init(const std::string& name) {
    if (!Node::init())
        return false;
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    // The data is shared, so the armature keeps it even if the manager later removes the file.
    m_data = manager->getArmatureData(name);
    if (!m_data) {
        logError("Armature::create: no armature data named %s", name.c_str());
        return false;
    }
    auto animation = manager->getAnimationData(name);
    if (!animation) {
        logError("Armature::create: armature %s has no animation data", name.c_str());
        return false;
    }
    // The animation holds a plain pointer back to this armature, which owns it.
    m_animation = std::make_unique<ArmatureAnimation>(this, std::move(animation));
    setName(name);
    setContentSize(m_data->contentSize);
    setAnchorPoint(Vec2(0.5f, 0));
    return true;
}

void Armature::onEnter() {
    Node::onEnter();
    // Scheduled here rather than at creation: a removal with clean-up drops the update, and the armature may
    // be added again.
    scheduleUpdate();
}

void Armature::update(float dt) {
    // A movement call-back may remove the armature from its parent.
    RefPtr<Armature> keep(this);
    m_animation->update(dt);
}

namespace {

// Linear in each component: x from 10 to 30 at t 0.25 gives 15. Skews are mixed as plain numbers
// and not wrapped, so 3 to -3 radians turns back through 0.
BonePose blend(const BonePose& a, const BonePose& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return BonePose{mix(a.x, b.x),           mix(a.y, b.y),         mix(a.scaleX, b.scaleX),
                    mix(a.scaleY, b.scaleY), mix(a.skewX, b.skewX), mix(a.skewY, b.skewY)};
}

// Equal skews r give a = cos r, b = sin r, c = -sin r, d = cos r, a plain rotation; zero skews
// leave scale and translation.
AffineTransform toTransform(const BonePose& p) {
    AffineTransform t;
    t.a = p.scaleX * std::cos(p.skewY);
    t.b = p.scaleX * std::sin(p.skewY);
    t.c = -p.scaleY * std::sin(p.skewX);
    t.d = p.scaleY * std::cos(p.skewX);
    t.tx = p.x;
    t.ty = p.y;
    return t;
}

// One bone at one frame, still relative to its parent.
struct BoneState {
    BonePose pose;
    int displayIndex = 0;
    int z = 0;
};

// The bone's own pose with the movement's keys around `frame` added.
BoneState poseAt(const BoneData& bone, const MovementData* movement, double frame) {
    BoneState state{bone.pose, bone.displayIndex, bone.z};
    if (!movement)
        return state;
    const MovementBoneData* keys = nullptr;
    // There is no break, so the last entry with the bone's name wins.
    for (const MovementBoneData& b : movement->bones)
        if (b.name == bone.name)
            keys = &b;
    if (!keys || keys->keys.empty())
        return state;
    // Stops at the last key at or before the frame, which relies on keys sorted by frame. With
    // keys at 0, 10 and 20, frame 12.5 gives k = 1. Before the first key, k stays 0 and that key
    // is held.
    size_t k = 0;
    while (k + 1 < keys->keys.size() && keys->keys[k + 1].frameIndex <= frame)
        ++k;
    const BoneKeyData& from = keys->keys[k];
    BonePose offset = from.offset;
    if (from.tween && k + 1 < keys->keys.size() && frame > from.frameIndex) {
        const BoneKeyData& to = keys->keys[k + 1];
        // Keys at 10 and 20 with frame 12.5 give t = 0.25. The max keeps the divisor at 1 or more.
        float t =
            static_cast<float>((frame - from.frameIndex) / std::max(1, to.frameIndex - from.frameIndex));
        offset = blend(from.offset, to.offset, std::clamp(t, 0.0f, 1.0f));
    }
    // A key without a picture keeps the one set by an earlier key, so all keys up to k are
    // scanned. Pictures switch at a key and are not blended.
    for (size_t i = 0; i <= k; ++i)
        if (keys->keys[i].hasDisplayIndex)
            state.displayIndex = keys->keys[i].displayIndex;
    state.pose.x += offset.x;
    state.pose.y += offset.y;
    state.pose.scaleX *= offset.scaleX;
    state.pose.scaleY *= offset.scaleY;
    state.pose.skewX += offset.skewX;
    state.pose.skewY += offset.skewY;
    // Drawing order steps with the key; a value between two keys would mean nothing.
    state.z += from.z;
    return state;
}

}  // namespace

// Null means the bone shows nothing, as for index -1. Otherwise the pointer is held by m_frames,
// so callers don't own it.
SpriteFrame* Armature::displayFrame(size_t bone, int displayIndex) {
    const BoneData& data = m_data->bones[bone];
    if (displayIndex < 0 || static_cast<size_t>(displayIndex) >= data.displays.size())
        return nullptr;
    if (m_frames.size() != m_data->bones.size())
        m_frames.resize(m_data->bones.size());
    std::vector<RefPtr<SpriteFrame>>& frames = m_frames[bone];
    if (frames.size() != data.displays.size())
        frames.resize(data.displays.size());
    RefPtr<SpriteFrame>& frame = frames[static_cast<size_t>(displayIndex)];
    if (!frame) {
        const std::string& name = data.displays[static_cast<size_t>(displayIndex)];
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        std::string beside = m_data->folder + name;
        // A sprite frame of that name wins over an image file in the armature's folder.
        if (cache->hasSpriteFrame(name))
            frame = cache->spriteFrameByName(name);
        else if (FileUtils::getInstance()->isFileExist(beside))
            frame = cache->spriteFrameByName(beside);
        if (!frame) {
            logError(
                "Armature %s: bone %s shows %s, which is neither a sprite frame nor an image beside the file",
                m_data->name.c_str(), data.name.c_str(), name.c_str());
            // Stored like a found picture, so later draws neither search nor log again.
            frame = cache->standInFrame();
        }
    }
    return frame.get();
}

std::vector<Armature::Placement> Armature::currentPlacements() {
    const MovementData* movement = m_animation->getPosedMovement();
    double frame = m_animation->getCurrentFrame();
    const std::vector<BoneData>& bones = m_data->bones;
    std::vector<BoneState> states(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
        states[i] = poseAt(bones[i], movement, frame);

    // World transforms in the node's space: the figure's origin at the anchor, parents under children.
    const Vec2 origin = getAnchorPointInPoints();
    std::vector<AffineTransform> world(bones.size());
    std::vector<int> done(bones.size(), 0);  // 0 not yet, 1 in progress, 2 done
    // A std::function because it calls itself. It may return references into `world` because that
    // vector is never resized.
    std::function<const AffineTransform&(size_t)> resolve = [&](size_t i) -> const AffineTransform& {
        if (done[i] == 2)
            return world[i];
        AffineTransform parent;
        parent.tx = origin.x;
        parent.ty = origin.y;
        if (done[i] == 0 && !bones[i].parent.empty()) {
            done[i] = 1;  // a loop of parents is cut here
            // A parent that is unknown or in progress is passed over, leaving the bone at the
            // origin like a root. If A and B name each other, resolving A first places B as a root
            // and A under B.
            for (size_t p = 0; p < bones.size(); ++p)
                if (bones[p].name == bones[i].parent && p != i && done[p] != 1) {
                    parent = resolve(p);
                    break;
                }
        }
        world[i] = parent.concat(toTransform(states[i].pose));
        done[i] = 2;
        return world[i];
    };

    std::vector<size_t> order(bones.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable, so bones of equal z keep their order in the file.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return states[a].z < states[b].z; });
    std::vector<Placement> placements;
    for (size_t i : order) {
        const AffineTransform& transform = resolve(i);
        SpriteFrame* picture = displayFrame(i, states[i].displayIndex);
        if (picture && picture->getTexture())
            placements.push_back(Placement{bones[i].name, picture, transform});
    }
    return placements;
}

void Armature::draw() {
    if (m_data->bones.empty())
        return;
    Renderer& renderer = Renderer::current();
    // Also spares the posing and picture lookup when nothing would be drawn.
    if (!renderer.drawsPixels())
        return;
    // Colour is premultiplied to match the blend function below.
    Color4B color = geometry::premultiplied(getColor(), getDisplayedOpacity());
    for (const Placement& p : currentPlacements()) {
        Quad quad = p.frame->centredQuad(p.transform, color);
        // One call per picture keeps the z order even where neighbours use different textures.
        renderer.drawQuads(p.frame->getTexture(), nullptr, BlendFunc::alphaPremultiplied(), &quad, 1);
    }
}

}  // namespace ox
