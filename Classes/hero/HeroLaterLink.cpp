#include "hero/HeroLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace HeroLaterLink {

void pushSkillScene(int tab) {
    pending::report("hero", tab == kSkillSceneDefaultTab ? std::string("KivSkillLayer::scene()")
                                                         : "KivSkillLayer::scene(" + std::to_string(tab) + ")");
}

void pushEquipmentScene(int slot, int tab) {
    pending::report("hero", "KivEquipmentLayer::scene(" + std::to_string(slot) + ", " + std::to_string(tab) + ")");
}

}  // namespace HeroLaterLink
