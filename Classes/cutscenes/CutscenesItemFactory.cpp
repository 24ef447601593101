/*
 * Maps a script entry's type string to a freshly made item through a fixed table of function
 * pointers, backed by a second, replaceable map. create scans the table first and asks the map
 * only when no name there matches, so an extra kind cannot override a listed one. Both containers
 * are function-local statics, built on first use and kept from then on. The caller owns the
 * returned item and has to handle null.
 */
#include "cutscenes/CutscenesItemFactory.h"

#include "cutscenes/CutscenesActorItems.h"
#include "cutscenes/CutscenesDelay.h"
#include "cutscenes/CutscenesFlowItems.h"
#include "cutscenes/CutscenesItem.h"
#include "cutscenes/CutscenesTalk.h"
#include "cutscenes/CutscenesScreenItems.h"
#include "cutscenes/CutscenesSoundItems.h"

namespace {
// Each instantiation is a plain function whose address fits Kind::create, which is why every
// listed class needs a default constructor. The result converts to a pointer to the base, whose
// virtual destructor lets the caller delete any kind through it.
template <class Item>
std::unique_ptr<CutscenesItem> make() {
    return std::make_unique<Item>();
}

// Returns a reference so that setExtraKinds assigns to the very map create reads.
std::map<std::string, CutscenesItemFactory::Maker>& extraKinds() {
    static std::map<std::string, CutscenesItemFactory::Maker> kinds;
    return kinds;
}
}  // namespace

// A new item class can be named by scripts only once it has a row here. The strings belong to the
// script format and need not equal the class name: "CutscenesItemTalk" makes a CutscenesTalk.
// Renaming a class must therefore leave its string alone.
const std::vector<CutscenesItemFactory::Kind>& CutscenesItemFactory::getKinds() {
    static const std::vector<Kind> kKinds = {
        // camera, screen, sound and timing
        {"CutscenesMoveFocus", &make<CutscenesMoveFocus>},
        {"CutscenesScaleWorld", &make<CutscenesScaleWorld>},
        {"CutscenesScreenShake", &make<CutscenesScreenShake>},
        {"CutscenesBeginBlackScreen", &make<CutscenesBeginBlackScreen>},
        {"CutscenesEndBlackScreen", &make<CutscenesEndBlackScreen>},
        {"CutscenesBeginFlashScreen", &make<CutscenesBeginFlashScreen>},
        {"CutscenesTimeScale", &make<CutscenesTimeScale>},
        {"CutscenesDelay", &make<CutscenesDelay>},
        {"CutscenesArmatureEffect", &make<CutscenesArmatureEffect>},
        {"CutscenesKivi", &make<CutscenesKivi>},
        {"CutscenesSound", &make<CutscenesSound>},
        {"CutscenesPlaySound", &make<CutscenesPlaySound>},
        {"CutscenesLoadSound", &make<CutscenesLoadSound>},
        {"CutscenesUnloadSound", &make<CutscenesUnloadSound>},
        {"CutscenesPlayLoopSound", &make<CutscenesPlayLoopSound>},
        {"CutscenesPauseLoopSound", &make<CutscenesPauseLoopSound>},
        {"CutscenesResumeLoopSound", &make<CutscenesResumeLoopSound>},
        {"CutscenesStopLoopSound", &make<CutscenesStopLoopSound>},
        {"CutscenesPauseBgMusic", &make<CutscenesPauseBgMusic>},
        {"CutscenesResumeBgMusic", &make<CutscenesResumeBgMusic>},
        // actors and map objects
        {"CutscenesCreateNpc", &make<CutscenesCreateNpc>},
        {"CutscenesDeleteNpc", &make<CutscenesDeleteNpc>},
        {"CutscenesMoveNpc", &make<CutscenesMoveNpc>},
        {"CutscenesBezierToNpc", &make<CutscenesBezierToNpc>},
        {"CutscenesScaleNpc", &make<CutscenesScaleNpc>},
        {"CutscenesSetFocusNpc", &make<CutscenesSetFocusNpc>},
        {"CutscenesMoveHero", &make<CutscenesMoveHero>},
        {"CutscenesRoleAnimation", &make<CutscenesRoleAnimation>},
        {"CutscenesRoleFaceTo", &make<CutscenesRoleFaceTo>},
        {"CutscenesShowRole", &make<CutscenesShowRole>},
        {"CutscenesShakeRole", &make<CutscenesShakeRole>},
        {"CutscenesShowFace", &make<CutscenesShowFace>},
        {"CutscenesCreateMonster", &make<CutscenesCreateMonster>},
        {"CutscenesShowMonster", &make<CutscenesShowMonster>},
        {"CutscenesHideMonster", &make<CutscenesHideMonster>},
        {"CutscenesShowAllMonsters", &make<CutscenesShowAllMonsters>},
        {"CutscenesHideAllMonsters", &make<CutscenesHideAllMonsters>},
        {"CutscenesShowTrigger", &make<CutscenesShowTrigger>},
        {"CutscenesHideTrigger", &make<CutscenesHideTrigger>},
        {"CutscenesRemoveTrigger", &make<CutscenesRemoveTrigger>},
        {"CutscenesCreateCollectionItem", &make<CutscenesCreateCollectionItem>},
        {"CutscenesRemoveCollectionItem", &make<CutscenesRemoveCollectionItem>},
        // flow, game actions and interface
        {"CutscenesJump", &make<CutscenesJump>},
        {"CutscenesBeginning", &make<CutscenesBeginning>},
        {"CutscenesConfusion", &make<CutscenesConfusion>},
        {"CutscenesBattle", &make<CutscenesBattle>},
        {"CutscenesChangeMap", &make<CutscenesChangeMap>},
        {"CutscenesComic", &make<CutscenesComic>},
        {"CutscenesChapterInfo", &make<CutscenesChapterInfo>},
        {"CutscenesFunctionUnlocked", &make<CutscenesFunctionUnlocked>},
        {"CutscenesGuide", &make<CutscenesGuide>},
        {"CutscenesShowTips", &make<CutscenesShowTips>},
        {"CutscenesShowGameUi", &make<CutscenesShowGameUi>},
        // dialogue
        {"CutscenesItemTalk", &make<CutscenesTalk>},
    };
    return kKinds;
}

std::unique_ptr<CutscenesItem> CutscenesItemFactory::create(const std::string& type) {
    for (const Kind& kind : getKinds()) {
        if (type != kind.type)
            continue;
        // A listed name settles the search: with a null maker the result is null, and the extra
        // kinds are not consulted.
        return kind.create ? kind.create() : nullptr;
    }
    auto extra = extraKinds().find(type);
    // Calling an empty std::function throws, so an empty maker is treated like an unknown type.
    if (extra != extraKinds().end() && extra->second)
        return extra->second();
    return nullptr;
}

// Replaces the whole map and merges nothing: kinds from an earlier call are gone unless they are
// passed again.
void CutscenesItemFactory::setExtraKinds(std::map<std::string, Maker> kinds) {
    extraKinds() = std::move(kinds);
}
