#include "direct/DirectLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace DirectLaterLink {

void pushSkillScene(int tab) {
    pending::report("hero", tab == kSkillSceneDefaultTab ? std::string("KivSkillLayer::scene()")
                                                         : "KivSkillLayer::scene(" + std::to_string(tab) + ")");
}

void pushEquipmentScene() {
    pending::report("hero", "KivEquipmentLayer::scene(0, 0)");
}

}  // namespace DirectLaterLink
