#pragma once

#include <string>

// What is shown and heard at a role's feet on a tile of one area type.
struct AreaEffectDbInfo {
    std::string areaType;
    std::string effectType;  // "Armature" or "Particle"
    std::string name;
    std::string sound;
};

// The area effects of "areaEffect/areaEffect.xml": one child element of the root per area type.
class AreaEffectDb final {
public:
    AreaEffectDb() = delete;

    // Fills `info` from the first element whose "AreaType" equals the type; false (and `info` unchanged) for
    // an empty type, a missing or broken file, or no such element. The file is read anew on every call.
    static bool loadAreaEffectDbInfo(const std::string& areaType, AreaEffectDbInfo& info);
};
