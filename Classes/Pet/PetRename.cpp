/*
 * Checks a typed pet name against the word filter, applies it if it passes, and logs refusals and
 * renames.
 */
#include "Pet/PetRename.h"

#include "Helper.h"
#include "Pet.h"
#include "TextDb.h"
#include "base/EventLog.h"
#include "kiv/KivTipsCtrl.h"

PetRenameResult renamePet(Pet* pet, const std::string& name, KivTipsCtrl* tips) {
    if (!pet || name.empty())
        return PetRenameResult::Ignored;
    if (Helper::isContainSensitiveWord(name)) {
        // The running scene's toast is looked up only on refusal; without one, the refusal is
        // still logged and returned.
        if (!tips)
            tips = KivTipsCtrl::runningSceneTips();
        if (tips)
            tips->showTips(TextDb::getText("ContainSensitiveWord").c_str());
        ox::EventLog::emit("pets", "pet " + std::to_string(pet->getWaterId()) + " name refused");
        return PetRenameResult::Refused;
    }
    pet->rename(name.c_str());
    // Read back after the rename, so the log shows the name the pet holds.
    ox::EventLog::emit("pets", "pet " + std::to_string(pet->getWaterId()) + " renamed " + pet->getNewName());
    return PetRenameResult::Renamed;
}
