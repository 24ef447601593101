/*
 * Builds a looping map decoration from a single dotted name, which is checked before any armature
 * is loaded.
 */
#include "MapThing.h"

#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/Log.h"

MapThing* MapThing::create(const std::string& name) {
    return ox::createObject<MapThing>(name);
}

bool MapThing::init(const std::string& name) {
    if (!ox::Node::init())
        return false;
    // The first dot splits the name: "a.b.c" gives file "a" and movement "b.c".
    size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) {
        ox::logError("MapThing: \"%s\" is not an armature file and a movement joined by \".\"", name.c_str());
        return false;
    }
    std::string file = name.substr(0, dot);
    // The file's data must be registered before the armature is created from it by name.
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + file + ".ExportJson");
    ox::Armature* armature = ox::Armature::create(file);
    if (!armature)
        return false;
    armature->getAnimation()->play(name.substr(dot + 1), -1, 1);
    addChild(armature);
    return true;
}
