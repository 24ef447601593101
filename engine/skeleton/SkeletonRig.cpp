/*
 * Reads what is needed to draw a skeleton and works out where its images go at given animation
 * times. read parses the atlas regions, then bones, slots, default-skin attachments and
 * animations; that order matters because slots look up bones, and skins and timelines look up
 * slots and bones by name. Names become indices while reading, so pose can index its arrays
 * directly. pose starts from the setup values, lays the tracks' timelines over them, chains the
 * bone transforms from parent to child and returns the placements in slot order. It changes no
 * member, so it may be called with times in any order.
 */
#include "skeleton/SkeletonRig.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace ox {

namespace {

using json::fault;
using json::Json;
using json::member;

// An absent key yields the fallback, which differs by use: 0 for positions and angles, 1 for
// scales. A value that is there but not a number is a fault, not a fallback.
float numberOr(const Json& object, const char* key, float fallback, const std::string& path) {
    const Json* v = member(object, key);
    if (!v)
        return fallback;
    if (!v->is_number())
        fault(path + "." + key, "is not a number");
    return v->get<float>();
}

std::string textOr(const Json& object, const char* key, const std::string& path) {
    const Json* v = member(object, key);
    if (!v)
        return std::string();
    if (!v->is_string())
        fault(path + "." + key, "is not a text");
    return v->get<std::string>();
}

// Builds rotation times scale, then the offset, so scale acts along the bone's own axes before
// they are turned. For 90 degrees with scaleX 2 and scaleY 1 the result is about a = 0, b = 2, c =
// -1, d = 0.
AffineTransform placeRotateScale(float x, float y, float degrees, float scaleX, float scaleY) {
    float r = degreesToRadians(degrees);
    float c = std::cos(r), s = std::sin(r);
    AffineTransform t;
    t.a = c * scaleX;
    t.b = s * scaleX;
    t.c = -s * scaleY;
    t.d = c * scaleY;
    t.tx = x;
    t.ty = y;
    return t;
}

// '\r' counts as blank here, so atlas files with CRLF line ends read the same as those with LF.
std::string trim(const std::string& s) {
    size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Splits at commas: "2, 4" gives {2, 4}. A part that is no number becomes 0 and an empty text
// gives an empty list, so callers check the count before they index.
std::vector<float> numbers(const std::string& text) {
    std::vector<float> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        out.push_back(std::strtof(trim(part).c_str(), nullptr));
    return out;
}

}  // namespace

void SkeletonRig::readAtlas(const std::string& text, std::map<std::string, Region>& regions) {
    std::istringstream in(text);
    std::string line, page;
    bool pageStarts = true;
    Region* region = nullptr;
    while (std::getline(in, line)) {
        std::string item = trim(line);
        // A blank line ends both the page and the region, so the next line with text is taken as a
        // page name.
        if (item.empty()) {
            pageStarts = true;
            region = nullptr;
            continue;
        }
        size_t colon = item.find(':');
        // Tested before the colon rule, so that the first line of a page is its name whatever
        // characters it holds.
        if (pageStarts) {
            page = item;
            pageStarts = false;
            region = nullptr;
            continue;
        }
        // A line without a colon names a new region, and the properties after it go to that region
        // until another name or a blank line. The pointer stays good while more regions are added,
        // because std::map does not move its elements. A name that turns up again starts afresh
        // and replaces the earlier region.
        if (colon == std::string::npos) {
            region = &regions[item];
            *region = Region();
            region->page = page;
            continue;
        }
        if (!region)
            continue;  // a page property
        std::string key = trim(item.substr(0, colon));
        std::string value = trim(item.substr(colon + 1));
        // Done for all properties, including ones such as "rotate: true" that are no numbers;
        // those branches look at the text in `value` instead.
        std::vector<float> v = numbers(value);
        // Both spellings of a position and size are taken: "xy" with "size", or "bounds" with all
        // four numbers. Likewise "offset" with "orig", or "offsets". Keys not listed here are
        // ignored.
        if (key == "rotate")
            region->rotated = value == "true" || value == "90";
        else if (key == "xy" && v.size() >= 2)
            region->rect.origin = Vec2(v[0], v[1]);
        else if (key == "size" && v.size() >= 2)
            region->rect.size = Size(v[0], v[1]);
        else if (key == "bounds" && v.size() >= 4)
            region->rect = Rect(v[0], v[1], v[2], v[3]);
        else if (key == "orig" && v.size() >= 2)
            region->original = Size(v[0], v[1]);
        else if (key == "offset" && v.size() >= 2)
            region->offset = Vec2(v[0], v[1]);
        else if (key == "offsets" && v.size() >= 4) {
            region->offset = Vec2(v[0], v[1]);
            region->original = Size(v[2], v[3]);
        }
    }
    // Offsets come as the kept part's bottom-left corner in the original; frames want its centre.
    for (auto& entry : regions) {
        Region& r = entry.second;
        // Without an original size the region counts as untrimmed, so its packed size stands in
        // and the centre offset below comes to 0 when no offset was given.
        if (r.original.width <= 0 || r.original.height <= 0)
            r.original = r.rect.size;
        // Worked example: a 40 x 20 part kept from a 60 x 30 original at offset (5, 5) gives x = 5
        // + 20 - 30 = -5 and y = 5 + 10 - 15 = 0, so its centre sits 5 left of the original's
        // centre. This has to wait until the whole file is read, as the size and offset lines may
        // come in either order.
        r.offset = Vec2(r.offset.x + r.rect.size.width / 2 - r.original.width / 2,
                        r.offset.y + r.rect.size.height / 2 - r.original.height / 2);
    }
}

std::shared_ptr<const SkeletonRig> SkeletonRig::read(const Json& root, const std::string& atlasText,
                                                     float scale) {
    auto rig = std::make_shared<SkeletonRig>();
    readAtlas(atlasText, rig->m_regions);

    // Searches only the bones added so far and returns the first match, or -1. During the bone
    // loop that means the bones listed earlier.
    auto boneIndex = [&](const std::string& name) {
        for (size_t i = 0; i < rig->m_bones.size(); ++i)
            if (rig->m_bones[i].name == name)
                return static_cast<int>(i);
        return -1;
    };
    if (const Json* bones = member(root, "bones")) {
        for (size_t i = 0; bones->is_array() && i < bones->size(); ++i) {
            const Json& b = (*bones)[i];
            std::string path = "bones[" + std::to_string(i) + "]";
            Bone bone;
            bone.name = textOr(b, "name", path);
            std::string parent = textOr(b, "parent", path);
            if (!parent.empty()) {
                // A parent must be listed before its child, and a bone cannot name itself, since
                // it is not in the list yet. pose depends on this order to place the bones in one
                // pass.
                bone.parent = boneIndex(parent);
                if (bone.parent < 0)
                    fault(path + ".parent", "names no bone before it");
            }
            // Only lengths take the load scale. Angles and scale factors are ratios and stay as
            // they are; scaling them too would apply the load scale twice to the children.
            bone.setup.x = numberOr(b, "x", 0, path) * scale;
            bone.setup.y = numberOr(b, "y", 0, path) * scale;
            bone.setup.rotation = numberOr(b, "rotation", 0, path);
            bone.setup.scaleX = numberOr(b, "scaleX", 1, path);
            bone.setup.scaleY = numberOr(b, "scaleY", 1, path);
            rig->m_bones.push_back(bone);
        }
    }
    auto slotIndex = [&](const std::string& name) {
        for (size_t i = 0; i < rig->m_slots.size(); ++i)
            if (rig->m_slots[i].name == name)
                return static_cast<int>(i);
        return -1;
    };
    if (const Json* slots = member(root, "slots")) {
        for (size_t i = 0; slots->is_array() && i < slots->size(); ++i) {
            const Json& s = (*slots)[i];
            std::string path = "slots[" + std::to_string(i) + "]";
            Slot slot;
            slot.name = textOr(s, "name", path);
            // A missing or unknown bone name gives -1, which is raised to 0, so the slot hangs on
            // the first bone.
            slot.bone = std::max(0, boneIndex(textOr(s, "bone", path)));
            // The attachment shown in the setup pose; when it is empty the slot shows nothing
            // until a timeline names one.
            slot.attachment = textOr(s, "attachment", path);
            rig->m_slots.push_back(slot);
        }
    }

    // The default skin: an object of skins (older exports) or a list of named skins.
    const Json* skin = nullptr;
    if (const Json* skins = member(root, "skins")) {
        // In both layouts `skin` ends up pointing at the same shape, slot name to attachment name
        // to attachment, so the loop below serves either. Skins other than "default" are not read.
        if (skins->is_object())
            skin = member(*skins, "default");
        else if (skins->is_array())
            for (const Json& s : *skins)
                if (s.is_object() && textOr(s, "name", "skins") == "default")
                    skin = member(s, "attachments");
    }
    if (skin && skin->is_object()) {
        for (auto slotIt = skin->begin(); slotIt != skin->end(); ++slotIt) {
            int slot = slotIndex(slotIt.key());
            // Entries for slots the skeleton does not have are skipped rather than treated as
            // faults.
            if (slot < 0 || !slotIt->is_object())
                continue;
            for (auto it = slotIt->begin(); it != slotIt->end(); ++it) {
                if (!it->is_object())
                    continue;
                std::string path = "skins.default." + slotIt.key() + "." + it.key();
                std::string type = textOr(*it, "type", path);
                if (!type.empty() && type != "region")
                    continue;  // meshes and bounding boxes are not drawn
                Attachment a;
                // The atlas region is taken from "path", then "name", then the attachment's own
                // key. An attachment "hand" with neither field thus draws the region "hand".
                a.region = textOr(*it, "path", path);
                if (a.region.empty())
                    a.region = textOr(*it, "name", path);
                if (a.region.empty())
                    a.region = it.key();
                a.x = numberOr(*it, "x", 0, path) * scale;
                a.y = numberOr(*it, "y", 0, path) * scale;
                a.rotation = numberOr(*it, "rotation", 0, path);
                a.scaleX = numberOr(*it, "scaleX", 1, path);
                a.scaleY = numberOr(*it, "scaleY", 1, path);
                a.width = numberOr(*it, "width", 0, path) * scale;
                a.height = numberOr(*it, "height", 0, path) * scale;
                // Stored under the attachment's key, not its region name, because slots and
                // attachment timelines refer to it by that key.
                rig->m_slots[static_cast<size_t>(slot)].attachments[it.key()] = a;
            }
        }
    }

    const Json* animations = member(root, "animations");
    // A skeleton without animations is still complete: pose then gives the setup pose.
    if (!animations || !animations->is_object())
        return rig;
    for (auto anim = animations->begin(); anim != animations->end(); ++anim) {
        Animation animation;
        std::string path = "animations." + anim.key();
        if (const Json* bones = anim->is_object() ? member(*anim, "bones") : nullptr) {
            for (auto b = bones->begin(); bones->is_object() && b != bones->end(); ++b) {
                int bone = boneIndex(b.key());
                if (bone < 0 || !b->is_object())
                    continue;
                BoneTimelines timelines;
                timelines.bone = bone;
                // `fallback` fills in an absent x or y, and `unit` converts lengths to points. A
                // scale key with only x = 2 therefore keeps y at 1, and a translate key of x = 10
                // at load scale 0.5 is stored as 5.
                auto readKeys = [&](const char* kind, std::vector<Key>& keys, float fallback, float unit) {
                    const Json* list = member(*b, kind);
                    if (!list || !list->is_array())
                        return;
                    std::string at = path + ".bones." + b.key() + "." + kind;
                    for (const Json& k : *list) {
                        if (!k.is_object())
                            continue;
                        Key key;
                        key.time = numberOr(k, "time", 0, at);
                        // Rotation keys carry a single number, named "angle" or "value" depending
                        // on the export; "angle" wins if both are there.
                        if (std::string(kind) == "rotate")
                            key.a = member(k, "angle") ? numberOr(k, "angle", 0, at)
                                                       : numberOr(k, "value", 0, at);
                        else {
                            key.a = numberOr(k, "x", fallback, at) * unit;
                            key.b = numberOr(k, "y", fallback, at) * unit;
                        }
                        const Json* curve = member(k, "curve");
                        // Only the text "stepped" matters. Other curves, such as lists of control
                        // points, are played as straight lines between keys.
                        key.stepped = curve && curve->is_string() && curve->get<std::string>() == "stepped";
                        keys.push_back(key);
                    }
                    // sample walks the keys forward and needs them in time order. The sort is
                    // stable, so of two keys at the same time the one later in the file still
                    // comes last and wins.
                    std::stable_sort(keys.begin(), keys.end(),
                                     [](const Key& x, const Key& y) { return x.time < y.time; });
                };
                readKeys("rotate", timelines.rotate, 0, 1);
                readKeys("translate", timelines.translate, 0, scale);
                readKeys("scale", timelines.scale, 1, 1);
                animation.bones.push_back(std::move(timelines));
            }
        }
        if (const Json* slots = anim->is_object() ? member(*anim, "slots") : nullptr) {
            for (auto s = slots->begin(); slots->is_object() && s != slots->end(); ++s) {
                int slot = slotIndex(s.key());
                const Json* keys = slot >= 0 && s->is_object() ? member(*s, "attachment") : nullptr;
                if (!keys || !keys->is_array())
                    continue;
                std::vector<AttachmentKey>& out = animation.attachments[slot];
                for (const Json& k : *keys) {
                    if (!k.is_object())
                        continue;
                    std::string at = path + ".slots." + s.key() + ".attachment";
                    // A key without a name is stored with an empty one, which pose takes as hiding
                    // the slot from that time on.
                    out.push_back(AttachmentKey{numberOr(k, "time", 0, at), textOr(k, "name", at)});
                }
                std::stable_sort(out.begin(), out.end(), [](const AttachmentKey& x, const AttachmentKey& y) {
                    return x.time < y.time;
                });
            }
        }
        rig->m_animations[anim.key()] = std::move(animation);
    }
    return rig;
}

// The pointer belongs to the rig and must not outlive it. Null means the atlas has no region of
// that name.
const SkeletonRig::Region* SkeletonRig::region(const std::string& name) const {
    auto it = m_regions.find(name);
    return it == m_regions.end() ? nullptr : &it->second;
}

namespace {

// The value of a timeline at `time`: the key at or before it, blended linearly towards the next one (angles
// the short way round) unless stepped.
template <typename KeyT>
bool sample(const std::vector<KeyT>& keys, float time, bool angle, float& a, float& b) {
    // False tells pose to leave that part of the bone alone, so an animation that only rotates a
    // bone does not touch its position or scale.
    if (keys.empty())
        return false;
    size_t k = 0;
    while (k + 1 < keys.size() && keys[k + 1].time <= time)
        ++k;
    a = keys[k].a;
    b = keys[k].b;
    // Covers the cases with nothing to blend: a stepped key, the last key, which is held from then
    // on, and a time at or before the first key, which already gives the first key's value.
    if (keys[k].stepped || k + 1 >= keys.size() || time <= keys[k].time)
        return true;
    const KeyT& next = keys[k + 1];
    float span = next.time - keys[k].time;
    float t = span > 0 ? (time - keys[k].time) / span : 0;
    float da = next.a - a;
    // Takes out whole turns so that the step is at most 180 degrees. From 350 to 10 the difference
    // is -340; rounding -340 / 360 gives -1, so da becomes 20 and halfway the angle is 360, not
    // 180.
    if (angle)
        da -= 360.0f * std::round(da / 360.0f);
    a += da * t;
    b += (next.b - b) * t;
    return true;
}

}  // namespace

std::vector<SkeletonRig::Placement> SkeletonRig::pose(
    const std::vector<std::pair<std::string, float>>& tracks) const {
    // Each call starts again from the setup pose, so nothing carries over from the last one.
    std::vector<BonePose> poses(m_bones.size());
    for (size_t i = 0; i < m_bones.size(); ++i)
        poses[i] = m_bones[i].setup;
    std::vector<std::string> shown(m_slots.size());
    for (size_t i = 0; i < m_slots.size(); ++i)
        shown[i] = m_slots[i].attachment;

    for (const auto& track : tracks) {
        // A track whose animation the rig does not know is skipped and changes nothing.
        auto it = m_animations.find(track.first);
        if (it == m_animations.end())
            continue;
        float time = track.second;
        for (const BoneTimelines& t : it->second.bones) {
            BonePose& p = poses[static_cast<size_t>(t.bone)];
            const BonePose& setup = m_bones[static_cast<size_t>(t.bone)].setup;
            float a = 0, b = 0;
            // Keys are relative to the setup pose, not to what an earlier track left. With a setup
            // rotation of 30, track 0 adding 10 gives 40, but a later track adding -5 on the same
            // bone gives 25. The last track with keys for a part decides it.
            if (sample(t.rotate, time, true, a, b))
                p.rotation = setup.rotation + a;
            if (sample(t.translate, time, false, a, b)) {
                p.x = setup.x + a;
                p.y = setup.y + b;
            }
            if (sample(t.scale, time, false, a, b)) {
                // Scale keys multiply the setup scale, while translate keys add to the setup
                // position: setup 2 with a key of 1.5 gives 3.
                p.scaleX = setup.scaleX * a;
                p.scaleY = setup.scaleY * b;
            }
        }
        for (const auto& slotKeys : it->second.attachments) {
            const std::vector<AttachmentKey>& keys = slotKeys.second;
            // Finds the last key at or before `time`. Unlike sample, a time before the first key
            // changes nothing: with keys at 0.5 and 1.0, time 0.3 keeps the attachment already
            // shown, 0.7 takes the first key and 1.0 the second.
            size_t k = 0;
            bool found = false;
            for (size_t i = 0; i < keys.size(); ++i)
                if (keys[i].time <= time) {
                    k = i;
                    found = true;
                }
            if (found)
                shown[static_cast<size_t>(slotKeys.first)] = keys[k].name;
        }
    }

    // Parents come before their children, so one pass places every bone.
    std::vector<AffineTransform> world(m_bones.size());
    for (size_t i = 0; i < m_bones.size(); ++i) {
        const BonePose& p = poses[i];
        AffineTransform local = placeRotateScale(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
        // The local transform is expressed in the parent's space, so turning or scaling a parent
        // carries its whole branch along. world[parent] is already filled in because the parent's
        // index is lower.
        world[i] =
            m_bones[i].parent >= 0 ? world[static_cast<size_t>(m_bones[i].parent)].concat(local) : local;
    }
    std::vector<Placement> placements;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const Slot& slot = m_slots[i];
        // A slot yields no placement when it shows nothing or when its attachment was not kept by
        // read, such as a mesh.
        auto a = shown[i].empty() ? slot.attachments.end() : slot.attachments.find(shown[i]);
        // The bone check matters for a rig without bones, where slots still hold index 0 and
        // `world` is empty.
        if (a == slot.attachments.end() || static_cast<size_t>(slot.bone) >= world.size())
            continue;
        const Attachment& at = a->second;
        Placement placement;
        placement.slot = slot.name;
        placement.region = at.region;
        // The attachment's own offset, turn and scale apply inside the bone's space, so the image
        // follows its bone.
        placement.transform = world[static_cast<size_t>(slot.bone)].concat(
            placeRotateScale(at.x, at.y, at.rotation, at.scaleX, at.scaleY));
        placement.size = Size(at.width, at.height);
        // Placements keep the order of the slot list. The region is passed on by name only;
        // whether the atlas has it is not checked here.
        placements.push_back(placement);
    }
    return placements;
}

}  // namespace ox
