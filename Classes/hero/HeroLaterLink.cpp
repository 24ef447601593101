/*
 * Reports a request for the skill screen: tab -1 is logged as scene(), tab 2 as scene(2).
 */
#include "hero/HeroLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace HeroLaterLink {

void pushSkillScene(int tab) {
    pending::report("hero", tab == kSkillSceneDefaultTab ? std::string("KivSkillLayer::scene()")
                                                         : "KivSkillLayer::scene(" + std::to_string(tab) + ")");
}

}  // namespace HeroLaterLink
