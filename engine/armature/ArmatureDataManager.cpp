/*
 * Reads editor-exported armature files into shared records and finds armatures and animations in
 * them by name. A file's text is parsed, checked field by field and converted into a FileRecord,
 * which joins m_files only once the whole file has been read; a structural fault throws up to
 * addArmatureFileInfo, which logs it. Lookups hand out shared pointers, so holders keep their data
 * after the file is removed. The asynchronous calls do the same load from a scheduled call-back
 * and count requests to report progress.
 */
#include "armature/ArmatureDataManager.h"

#include <algorithm>
#include <cmath>

#include "base/Director.h"
#include "base/JsonFields.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"

namespace ox {

namespace {

ArmatureDataManager* g_instance = nullptr;

using json::Json;

using json::fault;
using json::FileFault;
using json::member;

// `path` is the place named in the log, such as armature_data[0]. fault throws, so the value is
// used only when it exists and has the right type.
const Json& requiredArray(const Json& object, const char* key, const std::string& path) {
    const Json* v = member(object, key);
    if (!v)
        fault(path, "is missing");
    if (!v->is_array())
        fault(path, "is not a list");
    return *v;
}

// Null means the key is absent, which callers accept; a value of another type is still a fault.
const Json* optionalArray(const Json& object, const char* key, const std::string& path) {
    const Json* v = member(object, key);
    if (v && !v->is_array())
        fault(path, "is not a list");
    return v;
}

std::string requiredText(const Json& object, const char* key, const std::string& path) {
    const Json* v = member(object, key);
    if (!v)
        fault(path, "is missing");
    if (!v->is_string())
        fault(path, "is not a text");
    return v->get<std::string>();
}

// Whole and fractional numbers both pass; callers that need a whole one round the result.
double optionalNumber(const Json& object, const char* key, double fallback, const std::string& path) {
    const Json* v = member(object, key);
    if (!v)
        return fallback;
    if (!v->is_number())
        fault(path, "is not a number");
    return v->get<double>();
}

bool optionalBool(const Json& object, const char* key, bool fallback, const std::string& path) {
    const Json* v = member(object, key);
    if (!v)
        return fallback;
    if (v->is_boolean())
        return v->get<bool>();
    // Some exporters write flags as 0/1.
    if (v->is_number_integer())
        return v->get<long long>() != 0;
    // A fraction such as 1.0 or a quoted text ends here. fault throws, which is why no return
    // follows.
    fault(path, "is not a flag");
}

void requireObject(const Json& v, const std::string& path) {
    if (!v.is_object())
        fault(path, "is not an object");
}

// Names a list element for the log: texture_data and 2 give texture_data[2].
std::string at(const std::string& list, size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

// Rounds to the nearest frame, halves upwards: 2.5 gives 3. Anything below 0 is a fault, even
// -0.2. Callers pass the complete path here, while number and wholeNumber append the key
// themselves.
int frameCount(const Json& object, const char* key, int fallback, const std::string& path) {
    double v = optionalNumber(object, key, fallback, path);
    if (v < 0)
        fault(path, "is negative");
    return static_cast<int>(std::lround(v));
}

float number(const Json& object, const char* key, double fallback, const std::string& path) {
    return static_cast<float>(optionalNumber(object, key, fallback, path + "." + key));
}

// Missing fields give a pose that changes nothing. Both callers pass a scale fallback of 1,
// because a key's scale is multiplied onto the bone's and 0 would flatten the picture.
BonePose readPose(const Json& object, const std::string& path, double scaleFallback) {
    BonePose pose;
    pose.x = number(object, "x", 0, path);
    pose.y = number(object, "y", 0, path);
    pose.scaleX = number(object, "cX", scaleFallback, path);
    pose.scaleY = number(object, "cY", scaleFallback, path);
    pose.skewX = number(object, "kX", 0, path);
    pose.skewY = number(object, "kY", 0, path);
    return pose;
}

// Negative values are allowed, unlike in frameCount: a display index of -1 shows nothing, and z
// may put a bone behind others.
int wholeNumber(const Json& object, const char* key, int fallback, const std::string& path) {
    return static_cast<int>(std::lround(optionalNumber(object, key, fallback, path + "." + key)));
}

// Returns the movement with its keys and events sorted by frame. Armature's posing depends on the
// key order, so the sorting must stay even if the files seem ordered.
MovementData readMovement(const Json& m, const std::string& path) {
    requireObject(m, path);
    MovementData movement;
    movement.name = requiredText(m, "name", path + ".name");
    movement.duration = frameCount(m, "dr", 0, path + ".dr");
    movement.loop = optionalBool(m, "lp", true, path + ".lp");
    movement.durationTo = frameCount(m, "to", 0, path + ".to");
    double scale = optionalNumber(m, "sc", 1, path + ".sc");
    // At 0 the movement would never advance, and update ignores negative steps, so both are
    // refused while loading.
    if (!(scale > 0))
        fault(path + ".sc", "is not above 0");
    movement.scale = static_cast<float>(scale);

    if (const Json* bones = optionalArray(m, "mov_bone_data", path + ".mov_bone_data")) {
        for (size_t b = 0; b < bones->size(); ++b) {
            std::string bonePath = at(path + ".mov_bone_data", b);
            const Json& bone = (*bones)[b];
            requireObject(bone, bonePath);
            const Json* frames = optionalArray(bone, "frame_data", bonePath + ".frame_data");
            // A bone without frames has neither keys nor events to give.
            if (!frames)
                continue;
            MovementBoneData keys;
            if (const Json* name = member(bone, "name")) {
                if (!name->is_string())
                    fault(bonePath + ".name", "is not a text");
                keys.name = name->get<std::string>();
            }
            for (size_t f = 0; f < frames->size(); ++f) {
                std::string framePath = at(bonePath + ".frame_data", f);
                const Json& frame = (*frames)[f];
                requireObject(frame, framePath);
                // A bone entry without a name cannot be matched to a bone, so its poses are
                // dropped, but events on its frames are still collected below.
                if (!keys.name.empty()) {
                    BoneKeyData key;
                    key.frameIndex = frameCount(frame, "fi", 0, framePath + ".fi");
                    key.offset = readPose(frame, framePath, 1);
                    // Kept apart from the index because the fallback 0 is itself a valid picture.
                    // Without the flag, a key that names no picture would switch the bone to its
                    // first one.
                    key.hasDisplayIndex = member(frame, "dI") != nullptr;
                    key.displayIndex = wholeNumber(frame, "dI", 0, framePath);
                    key.z = wholeNumber(frame, "z", 0, framePath);
                    key.tween = optionalBool(frame, "tweenFrame", true, framePath + ".tweenFrame");
                    keys.keys.push_back(key);
                }
                // Events sit on the frames of single bones in the file but go into one list for
                // the whole movement.
                const Json* evt = member(frame, "evt");
                if (!evt)
                    continue;
                if (!evt->is_string())
                    fault(framePath + ".evt", "is not a text");
                // An empty name counts as no event.
                if (evt->get<std::string>().empty())
                    continue;
                movement.frameEvents.push_back(
                    FrameEventData{frameCount(frame, "fi", 0, framePath + ".fi"), evt->get<std::string>()});
            }
            // Stable, so keys on the same frame keep their file order and posing settles on the
            // last of them.
            std::stable_sort(
                keys.keys.begin(), keys.keys.end(),
                [](const BoneKeyData& a, const BoneKeyData& b) { return a.frameIndex < b.frameIndex; });
            if (!keys.name.empty() && !keys.keys.empty())
                movement.bones.push_back(std::move(keys));
        }
    }
    // Events arrive bone by bone, so frames 0 and 20 from one bone and 10 from the next become 0,
    // 10, 20. Listeners then hear them in time order within a step.
    std::stable_sort(
        movement.frameEvents.begin(), movement.frameEvents.end(),
        [](const FrameEventData& a, const FrameEventData& b) { return a.frameIndex < b.frameIndex; });
    return movement;
}

// Fills `out` from the file's text; throws FileFault on a structural fault.
void readArmatureFile(const Json& root, const std::string& folder,
                      std::vector<std::shared_ptr<const ArmatureData>>& armatures,
                      std::vector<std::shared_ptr<const AnimationData>>& animations) {
    // A fault thrown later can leave the two lists partly filled; the caller drops its record in
    // that case.
    requireObject(root, "the file");
    double frameRate = optionalNumber(root, "frame_rate", 60, "frame_rate");
    // The rate belongs to the file and is copied into every animation below. At 0 no movement
    // would advance.
    if (!(frameRate > 0))
        fault("frame_rate", "is not above 0");

    Size textureSize;
    if (const Json* textures = optionalArray(root, "texture_data", "texture_data")) {
        for (size_t i = 0; i < textures->size(); ++i) {
            std::string path = at("texture_data", i);
            requireObject((*textures)[i], path);
            // Width and height are maximised separately: textures of 200x50 and 80x120 give
            // 200x120, the size of neither.
            textureSize.width =
                std::max(textureSize.width,
                         static_cast<float>(optionalNumber((*textures)[i], "width", 0, path + ".width")));
            textureSize.height =
                std::max(textureSize.height,
                         static_cast<float>(optionalNumber((*textures)[i], "height", 0, path + ".height")));
        }
    }

    // Both this list and animation_data must be present and hold at least one entry, or the whole
    // file is refused.
    const Json& armatureList = requiredArray(root, "armature_data", "armature_data");
    if (armatureList.empty())
        fault("armature_data", "is empty");
    for (size_t i = 0; i < armatureList.size(); ++i) {
        std::string path = at("armature_data", i);
        const Json& a = armatureList[i];
        requireObject(a, path);
        auto data = std::make_shared<ArmatureData>();
        data->name = requiredText(a, "name", path + ".name");
        data->contentSize = textureSize;
        data->folder = folder;
        if (const Json* bones = optionalArray(a, "bone_data", path + ".bone_data")) {
            for (size_t b = 0; b < bones->size(); ++b) {
                std::string bonePath = at(path + ".bone_data", b);
                const Json& bone = (*bones)[b];
                requireObject(bone, bonePath);
                BoneData boneData;
                boneData.name = requiredText(bone, "name", bonePath + ".name");
                // No parent makes the bone a root. The name isn't checked against the other bones
                // here; placement treats one it cannot find as a root too.
                if (const Json* parent = member(bone, "parent")) {
                    if (!parent->is_string())
                        fault(bonePath + ".parent", "is not a text");
                    boneData.parent = parent->get<std::string>();
                }
                boneData.pose = readPose(bone, bonePath, 1);
                boneData.z = wholeNumber(bone, "z", 0, bonePath);
                // The range isn't checked against the displays; an index outside them simply shows
                // nothing when drawn.
                boneData.displayIndex = wholeNumber(bone, "dI", 0, bonePath);
                // A bone without displays is still kept, since other bones may hang from it.
                if (const Json* displays = optionalArray(bone, "display_data", bonePath + ".display_data")) {
                    for (size_t d = 0; d < displays->size(); ++d) {
                        std::string displayPath = at(bonePath + ".display_data", d);
                        requireObject((*displays)[d], displayPath);
                        boneData.displays.push_back(
                            requiredText((*displays)[d], "name", displayPath + ".name"));
                    }
                }
                // Copied before the next line moves boneData away, after which its name could no
                // longer be relied on.
                data->boneNames.push_back(boneData.name);
                data->bones.push_back(std::move(boneData));
            }
        }
        armatures.push_back(std::move(data));
    }

    // Nothing but an equal name ties an animation to its armature; Armature::init looks both up
    // with one name.
    const Json& animationList = requiredArray(root, "animation_data", "animation_data");
    if (animationList.empty())
        fault("animation_data", "is empty");
    for (size_t i = 0; i < animationList.size(); ++i) {
        std::string path = at("animation_data", i);
        const Json& a = animationList[i];
        requireObject(a, path);
        auto data = std::make_shared<AnimationData>();
        data->name = requiredText(a, "name", path + ".name");
        data->frameRate = static_cast<float>(frameRate);
        if (const Json* movements = optionalArray(a, "mov_data", path + ".mov_data")) {
            for (size_t m = 0; m < movements->size(); ++m)
                data->movements.push_back(readMovement((*movements)[m], at(path + ".mov_data", m)));
        }
        animations.push_back(std::move(data));
    }
}

}  // namespace

// Created on first use, so a call after destroyInstance starts again with an empty manager.
ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!g_instance)
        g_instance = new ArmatureDataManager();
    return g_instance;
}

void ArmatureDataManager::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

ArmatureDataManager::~ArmatureDataManager() {
    // Scheduled loads hold a plain pointer to this object, so they must be gone before it is.
    cancelPendingAsync();
}

// Files are known by their exact path text. One already loaded returns true without being read
// again; to pick up changed contents, remove it first.
bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFile) {
    if (isArmatureFileLoaded(configFile))
        return true;
    FileUtils* files = FileUtils::getInstance();
    if (configFile.empty() || !files->isFileExist(configFile)) {
        logError("ArmatureDataManager: armature file %s not found", configFile.c_str());
        return false;
    }
    std::string text = files->getStringFromFile(configFile);

    FileRecord record;
    record.file = configFile;
    try {
        // The folder keeps its slash because picture names are appended directly:
        // fx/hero.ExportJson gives fx/. A path without a slash gives an empty folder.
        size_t slash = configFile.find_last_of('/');
        std::string folder = slash == std::string::npos ? std::string() : configFile.substr(0, slash + 1);
        readArmatureFile(Json::parse(text), folder, record.armatures, record.animations);
    } catch (const Json::parse_error& e) {
        // The parse error derives from the JSON library's general exception, so its handler has to
        // come first.
        logError("ArmatureDataManager: armature file %s is not valid JSON (%s)", configFile.c_str(),
                 e.what());
        return false;
    } catch (const Json::exception& e) {
        logError("ArmatureDataManager: armature file %s: %s", configFile.c_str(), e.what());
        return false;
    } catch (const FileFault& f) {
        logError("ArmatureDataManager: armature file %s: %s", configFile.c_str(), f.what.c_str());
        return false;
    }
    // Reached only after a complete read, so a refused file leaves nothing behind and can be tried
    // again.
    m_files.push_back(std::move(record));
    return true;
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFile,
                                                   std::function<void(float percent)> done) {
    // Counted before scheduling, so progress already covers every request made so far.
    ++m_pendingAsync;
    ++m_asyncRequested;
    // The serial isn't reset along with the counters, so requests from this one target don't share
    // a key.
    std::string key = "armature-async:" + std::to_string(m_asyncSerial++);
    // The path and call-back are captured by value because the caller's arguments may be gone when
    // this runs.
    Director::getInstance()->getScheduler()->scheduleOnce(
        this, key, [this, configFile, done](float) { finishAsync(configFile, done); }, 0);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFile, Ref* target,
                                                   SEL_SCHEDULE selector) {
    // Keeps the target alive until its request has run or been dropped.
    RefPtr<Ref> keep(target);
    addArmatureFileInfoAsync(configFile, [keep, selector](float percent) {
        // With a null target or selector the file is still loaded, and nobody is told.
        if (keep && selector)
            (keep.get()->*selector)(percent);
    });
}

// A failed load is logged and counts as finished all the same. The call-back learns the progress,
// not whether its file loaded; isArmatureFileLoaded answers that.
void ArmatureDataManager::finishAsync(const std::string& configFile, const std::function<void(float)>& done) {
    addArmatureFileInfo(configFile);
    --m_pendingAsync;
    ++m_asyncFinished;
    // A fraction from 0 to 1, not 0 to 100: four requests made together report 0.25, 0.5, 0.75 and
    // 1. A request added midway enlarges the total, so the value can fall.
    float percent = static_cast<float>(m_asyncFinished) / static_cast<float>(m_asyncRequested);
    // The last pending request closes the batch. This comes after the division, which needs the
    // counts, and before the call-back, which may request more files and begin a new batch.
    if (m_pendingAsync == 0)
        m_asyncRequested = m_asyncFinished = 0;
    if (done)
        done(percent);
}

// Dropped requests never reach their call-backs, so nobody should wait for a final progress of 1.
void ArmatureDataManager::cancelPendingAsync() {
    if (m_pendingAsync == 0)
        return;
    // Asks only for an existing director, so that tearing this manager down does not create a new
    // one.
    if (Director* d = Director::getInstanceIfExists())
        d->getScheduler()->unscheduleAllForTarget(this);
    m_pendingAsync = m_asyncRequested = m_asyncFinished = 0;
}

// Armatures already created keep their shared data; only later lookups miss it. A pending
// asynchronous request for the file isn't cancelled and will load it again.
void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFile) {
    m_files.erase(std::remove_if(m_files.begin(), m_files.end(),
                                 [&](const FileRecord& r) { return r.file == configFile; }),
                  m_files.end());
}

void ArmatureDataManager::purge() {
    cancelPendingAsync();
    m_files.clear();
}

bool ArmatureDataManager::isArmatureFileLoaded(const std::string& configFile) const {
    return std::any_of(m_files.begin(), m_files.end(),
                       [&](const FileRecord& r) { return r.file == configFile; });
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    // Newest file first, so a file added later overrides an armature of the same name from an
    // earlier one, and removing it brings the earlier one back. Within one file the first match
    // wins.
    for (auto f = m_files.rbegin(); f != m_files.rend(); ++f)
        for (const auto& a : f->armatures)
            if (a->name == name)
                return a;
    return nullptr;
}

std::shared_ptr<const AnimationData> ArmatureDataManager::getAnimationData(const std::string& name) const {
    // Searches in the same order but on its own, so the animation may come from another file than
    // the armature if only one of them was redefined.
    for (auto f = m_files.rbegin(); f != m_files.rend(); ++f)
        for (const auto& a : f->animations)
            if (a->name == name)
                return a;
    return nullptr;
}

// Lists names in loading order, and a name defined by several files appears once, at its first
// place.
std::vector<std::string> ArmatureDataManager::getArmatureNames() const {
    std::vector<std::string> names;
    for (const auto& f : m_files)
        for (const auto& a : f.armatures)
            if (std::find(names.begin(), names.end(), a->name) == names.end())
                names.push_back(a->name);
    return names;
}

}  // namespace ox
