#include "cutscenes/CutscenesItemFactory.h"

#include "cutscenes/CutscenesDelay.h"
#include "cutscenes/CutscenesItem.h"
#include "cutscenes/CutscenesTalk.h"

namespace {
template <class Item>
std::unique_ptr<CutscenesItem> make() {
    return std::make_unique<Item>();
}

constexpr std::unique_ptr<CutscenesItem> (*kNotBuilt)() = nullptr;

std::map<std::string, CutscenesItemFactory::Maker>& extraKinds() {
    static std::map<std::string, CutscenesItemFactory::Maker> kinds;
    return kinds;
}
}  // namespace

const std::vector<CutscenesItemFactory::Kind>& CutscenesItemFactory::getKinds() {
    static const std::vector<Kind> kKinds = {
        // camera, screen, sound and timing
        {"CutscenesMoveFocus", kNotBuilt},
        {"CutscenesScaleWorld", kNotBuilt},
        {"CutscenesScreenShake", kNotBuilt},
        {"CutscenesBeginBlackScreen", kNotBuilt},
        {"CutscenesEndBlackScreen", kNotBuilt},
        {"CutscenesBeginFlashScreen", kNotBuilt},
        {"CutscenesTimeScale", kNotBuilt},
        {"CutscenesDelay", &make<CutscenesDelay>},
        {"CutscenesArmatureEffect", kNotBuilt},
        {"CutscenesKivi", kNotBuilt},
        {"CutscenesSound", kNotBuilt},
        {"CutscenesPlaySound", kNotBuilt},
        {"CutscenesLoadSound", kNotBuilt},
        {"CutscenesUnloadSound", kNotBuilt},
        {"CutscenesPlayLoopSound", kNotBuilt},
        {"CutscenesPauseLoopSound", kNotBuilt},
        {"CutscenesResumeLoopSound", kNotBuilt},
        {"CutscenesStopLoopSound", kNotBuilt},
        {"CutscenesPauseBgMusic", kNotBuilt},
        {"CutscenesResumeBgMusic", kNotBuilt},
        // actors and map objects
        {"CutscenesCreateNpc", kNotBuilt},
        {"CutscenesDeleteNpc", kNotBuilt},
        {"CutscenesMoveNpc", kNotBuilt},
        {"CutscenesBezierToNpc", kNotBuilt},
        {"CutscenesScaleNpc", kNotBuilt},
        {"CutscenesSetFocusNpc", kNotBuilt},
        {"CutscenesMoveHero", kNotBuilt},
        {"CutscenesRoleAnimation", kNotBuilt},
        {"CutscenesRoleFaceTo", kNotBuilt},
        {"CutscenesShowRole", kNotBuilt},
        {"CutscenesShakeRole", kNotBuilt},
        {"CutscenesShowFace", kNotBuilt},
        {"CutscenesCreateMonster", kNotBuilt},
        {"CutscenesShowMonster", kNotBuilt},
        {"CutscenesHideMonster", kNotBuilt},
        {"CutscenesShowAllMonsters", kNotBuilt},
        {"CutscenesHideAllMonsters", kNotBuilt},
        {"CutscenesShowTrigger", kNotBuilt},
        {"CutscenesHideTrigger", kNotBuilt},
        {"CutscenesRemoveTrigger", kNotBuilt},
        {"CutscenesCreateCollectionItem", kNotBuilt},
        {"CutscenesRemoveCollectionItem", kNotBuilt},
        // flow, game actions and interface
        {"CutscenesJump", kNotBuilt},
        {"CutscenesBeginning", kNotBuilt},
        {"CutscenesConfusion", kNotBuilt},
        {"CutscenesBattle", kNotBuilt},
        {"CutscenesChangeMap", kNotBuilt},
        {"CutscenesComic", kNotBuilt},
        {"CutscenesChapterInfo", kNotBuilt},
        {"CutscenesFunctionUnlocked", kNotBuilt},
        {"CutscenesGuide", kNotBuilt},
        {"CutscenesShowTips", kNotBuilt},
        {"CutscenesShowGameUi", kNotBuilt},
        // dialogue
        {"CutscenesItemTalk", &make<CutscenesTalk>},
    };
    return kKinds;
}

std::unique_ptr<CutscenesItem> CutscenesItemFactory::create(const std::string& type) {
    for (const Kind& kind : getKinds()) {
        if (type == kind.type)
            return kind.create ? kind.create() : nullptr;
    }
    auto extra = extraKinds().find(type);
    if (extra != extraKinds().end() && extra->second)
        return extra->second();
    return nullptr;
}

void CutscenesItemFactory::setExtraKinds(std::map<std::string, Maker> kinds) {
    extraKinds() = std::move(kinds);
}
