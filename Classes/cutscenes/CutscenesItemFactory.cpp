#include "cutscenes/CutscenesItemFactory.h"

#include "cutscenes/CutscenesActorItems.h"
#include "cutscenes/CutscenesDelay.h"
#include "cutscenes/CutscenesItem.h"
#include "cutscenes/CutscenesScreenItems.h"
#include "cutscenes/CutscenesSoundItems.h"
#include "pending/PendingReport.h"

namespace {
template <class Item>
std::unique_ptr<CutscenesItem> make() {
    return std::make_unique<Item>();
}

constexpr std::unique_ptr<CutscenesItem> (*kNotBuilt)() = nullptr;

// The kinds of the flow, game-action and interface family, which are not part of the game yet: the entry a
// script holds is reported ("story <Type> not built") and skipped.
std::unique_ptr<CutscenesItem> reportItem() {
    return nullptr;
}
constexpr std::unique_ptr<CutscenesItem> (*kReported)() = &reportItem;

std::map<std::string, CutscenesItemFactory::Maker>& extraKinds() {
    static std::map<std::string, CutscenesItemFactory::Maker> kinds;
    return kinds;
}
}  // namespace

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
        {"CutscenesJump", kReported},
        {"CutscenesBeginning", kReported},
        {"CutscenesConfusion", kReported},
        {"CutscenesBattle", kReported},
        {"CutscenesChangeMap", kReported},
        {"CutscenesComic", kReported},
        {"CutscenesChapterInfo", kReported},
        {"CutscenesFunctionUnlocked", kReported},
        {"CutscenesGuide", kReported},
        {"CutscenesShowTips", kReported},
        {"CutscenesShowGameUi", kReported},
        // dialogue
        {"CutscenesItemTalk", kNotBuilt},  // builds CutscenesTalk
    };
    return kKinds;
}

std::unique_ptr<CutscenesItem> CutscenesItemFactory::create(const std::string& type) {
    for (const Kind& kind : getKinds()) {
        if (type != kind.type)
            continue;
        if (kind.create == kReported)
            pending::report("story", type);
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
