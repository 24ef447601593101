/*
 * Loads a skeleton's JSON export and its atlas text into one SkeletonData, which callers receive
 * as const. load first checks that both files exist and takes the page names from the atlas. It
 * then parses the JSON and fills in the header, the bone and slot names, the animation lengths
 * and, last, the rig. The helpers report a bad field through fault, which abandons the parse at
 * once, and the catch blocks in load turn that into one log line and null. A caller therefore gets
 * a completely filled object or nothing.
 */
#include "skeleton/SkeletonData.h"

#include <algorithm>
#include <sstream>

#include "base/JsonFields.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "skeleton/SkeletonRig.h"

namespace ox {

namespace {

using json::Json;

using json::fault;
using json::FileFault;
using json::member;

// An absent key gives an empty text, while a key of the wrong type rejects the whole skeleton.
// `path` only serves the message.
std::string optionalText(const Json& object, const char* key, const std::string& path) {
    const Json* v = member(object, key);
    if (!v)
        return std::string();
    if (!v->is_string())
        fault(path, "is not a text");
    return v->get<std::string>();
}

// Bone and slot lists: objects, each with a "name".
std::vector<std::string> readNames(const Json& root, const char* key, bool required) {
    std::vector<std::string> names;
    const Json* list = member(root, key);
    if (!list) {
        // load requires bones but not slots, so a skeleton without a slot list still loads and
        // simply has nothing to draw.
        if (required)
            fault(key, "is missing");
        return names;
    }
    if (!list->is_array())
        fault(key, "is not a list");
    for (size_t i = 0; i < list->size(); ++i) {
        std::string path = std::string(key) + "[" + std::to_string(i) + "]";
        const Json& entry = (*list)[i];
        if (!entry.is_object())
            fault(path, "is not an object");
        const Json* name = member(entry, "name");
        if (!name || !name->is_string())
            fault(path + ".name", "is missing or not a text");
        names.push_back(name->get<std::string>());
    }
    // A list that is present but empty fails too when required, so a loaded skeleton has at least
    // one bone.
    if (required && names.empty())
        fault(key, "is empty");
    return names;
}

// The latest "time" of any key below `v`, whatever the timeline kind; keys without one sit at 0.
void latestKeyTime(const Json& v, const std::string& path, double& latest) {
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it.key() == "time") {
                if (!it->is_number())
                    fault(path + ".time", "is not a number");
                // `latest` is shared by the whole recursion and only grows. With keys at 0.2 and
                // 1.5 in one timeline and 0.8 in another it ends at 1.5.
                latest = std::max(latest, it->get<double>());
            } else {
                latestKeyTime(*it, path + "." + it.key(), latest);
            }
        }
    } else if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i)
            latestKeyTime(v[i], path + "[" + std::to_string(i) + "]", latest);
    }
}

// `present` tells a key that is absent from one that is there with the value 0, since both return
// 0.
float optionalFloat(const Json& object, const char* key, const std::string& path, bool& present) {
    const Json* v = member(object, key);
    present = v != nullptr;
    if (!v)
        return 0;
    if (!v->is_number())
        fault(path, "is not a number");
    return v->get<float>();
}

// Page names of an atlas: the first line of the file and the first line after each blank line.
std::vector<std::string> readAtlasPages(const std::string& text) {
    std::vector<std::string> pages;
    std::istringstream in(text);
    std::string line;
    bool pageStarts = true;
    while (std::getline(in, line)) {
        // Files with CRLF line ends leave a '\r' behind after getline. Without dropping it, a
        // blank line would not count as blank and the page after it would be missed.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos) {
            pageStarts = true;
            continue;
        }
        // Only the line right after a break is a page name; the region and property lines that
        // follow are passed over until the next blank line. Several blank lines in a row just
        // leave the flag set.
        if (pageStarts) {
            auto last = line.find_last_not_of(" \t");
            pages.push_back(line.substr(first, last - first + 1));
            pageStarts = false;
        }
    }
    return pages;
}

}  // namespace

// The pointer leads into m_animations, so it is good only while this SkeletonData lives; hold the
// shared_ptr for as long as the pointer is used.
const SkeletonAnimationInfo* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : m_animations)
        if (a.name == name)
            return &a;
    return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& skeletonFile,
                                                       const std::string& atlasFile, float scale) {
    FileUtils* files = FileUtils::getInstance();
    if (skeletonFile.empty() || !files->isFileExist(skeletonFile)) {
        logError("SkeletonAnimation: skeleton file %s not found", skeletonFile.c_str());
        return nullptr;
    }
    if (atlasFile.empty() || !files->isFileExist(atlasFile)) {
        logError("SkeletonAnimation: atlas file %s not found", atlasFile.c_str());
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    const std::string atlasText = files->getStringFromFile(atlasFile);
    data->m_atlasPages = readAtlasPages(atlasText);
    size_t slash = atlasFile.find_last_of('/');
    // The slash stays on the folder so that a page name can be appended directly:
    // "chars/hero.atlas" gives "chars/", and a bare "hero.atlas" gives an empty folder.
    data->m_atlasFolder = slash == std::string::npos ? std::string() : atlasFile.substr(0, slash + 1);
    if (data->m_atlasPages.empty()) {
        logError("SkeletonAnimation: atlas file %s has no page", atlasFile.c_str());
        return nullptr;
    }
    // Written as a negation so that NaN is refused along with 0 and negative scales; `scale <= 0`
    // would let NaN through.
    if (!(scale > 0)) {
        logError("SkeletonAnimation: skeleton file %s loaded at scale %g, which is not above 0",
                 skeletonFile.c_str(), scale);
        return nullptr;
    }

    data->m_skeletonFile = skeletonFile;
    data->m_scale = scale;
    try {
        Json root = Json::parse(files->getStringFromFile(skeletonFile));
        if (!root.is_object())
            fault("the file", "is not an object");
        if (const Json* info = member(root, "skeleton")) {
            if (!info->is_object())
                fault("skeleton", "is not an object");
            data->m_hash = optionalText(*info, "hash", "skeleton.hash");
            data->m_version = optionalText(*info, "spine", "skeleton.spine");
            bool hasX = false, hasY = false, hasW = false, hasH = false;
            // Positions and sizes are scaled once, here, so the getters already return points. An
            // x of -50 loaded at scale 0.5 is kept as -25.
            data->m_x = optionalFloat(*info, "x", "skeleton.x", hasX) * scale;
            data->m_y = optionalFloat(*info, "y", "skeleton.y", hasY) * scale;
            data->m_width = optionalFloat(*info, "width", "skeleton.width", hasW) * scale;
            data->m_height = optionalFloat(*info, "height", "skeleton.height", hasH) * scale;
            // Width and height need no presence flag, because a missing one reads as 0 and fails
            // the test. x and y do need theirs, as 0 is a valid corner.
            data->m_hasBounds = hasX && hasY && data->m_width > 0 && data->m_height > 0;
        }
        data->m_bones = readNames(root, "bones", true);
        data->m_slots = readNames(root, "slots", false);
        if (const Json* animations = member(root, "animations")) {
            if (!animations->is_object())
                fault("animations", "is not an object");
            for (auto it = animations->begin(); it != animations->end(); ++it) {
                std::string path = "animations." + it.key();
                if (!it->is_object())
                    fault(path, "is not an object");
                // Starts at 0, so an animation without timed keys gets the duration 0 rather than
                // an error.
                double latest = 0;
                latestKeyTime(*it, path, latest);
                data->m_animations.push_back(SkeletonAnimationInfo{it.key(), static_cast<float>(latest)});
            }
        }
        // Comes after readNames on purpose: by now bones and slots are known to be lists of named
        // objects, which the rig's reader does not check again. Its own faults land in the same
        // catch blocks below.
        data->m_rig = SkeletonRig::read(root, atlasText, scale);
    } catch (const Json::parse_error& e) {
        // parse_error derives from Json::exception, so its handler has to stand before the general
        // one or it would never be reached.
        logError("SkeletonAnimation: skeleton file %s is not valid JSON (%s)", skeletonFile.c_str(),
                 e.what());
        return nullptr;
    } catch (const Json::exception& e) {
        logError("SkeletonAnimation: skeleton file %s: %s", skeletonFile.c_str(), e.what());
        return nullptr;
    } catch (const FileFault& f) {
        logError("SkeletonAnimation: skeleton file %s: %s", skeletonFile.c_str(), f.what.c_str());
        return nullptr;
    }
    return data;
}

}  // namespace ox
