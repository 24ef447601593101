/*
 * Shows the mailbox and the level screens for scripted runs, and reads or advances the level run.
 * The functions fetch the live managers and scenes on each call, turn an absent one into a text
 * saying why, and return an empty string once their "hook" event is emitted. winLevelTeam changes
 * the same run that reportLevelRun prints, so a script can alternate the two. showLevelEntry
 * pushes a scene that reportLevelEntry later finds through the director; both read it with the
 * helpers that walk from scene to entry to page.
 */
#include "StoryHooks.h"

#include <vector>

#include "GameScene.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "User.h"
#include "kiv/KivScreen.h"
#include "level/KivBranchLineLayer.h"
#include "level/KivClearLevelLayer.h"
#include "level/KivLevelEntryScene.h"
#include "level/LevelChallengeManager.h"
#include "level/KivTotalChaptersLayer.h"
#include "mail/KivMailLayer.h"
#include "mail/MailManager.h"
#include "save/SaveFile.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace orvix::host::story {

namespace {

const char* const kNoGame = "no game is open (enter a save slot first)";
// Over the game scene's popups, as the HUD puts the mailbox.
constexpr int kMailZOrder = 10;
// Over the running scene, as the level detail adds it.
constexpr int kSweepZOrder = 0;

void report(const std::string& what) {
    ox::EventLog::emit("hook", what);
}

}  // namespace

std::string showMailbox() {
    GameScene* game = GameScene::getInstance();
    const MailManager* mails = MailManager::getInstance();
    if (!game || !mails)
        return kNoGame;
    KivMailLayer* box = KivMailLayer::layer();
    if (!box)
        return "mail.kivi gave no mailbox";
    game->addChild(box, kMailZOrder);
    std::vector<MailInfo> unread;
    mails->getMailNotReaded(unread);
    report("mailbox shown: " + std::to_string(mails->getMailCount()) + " mails, " +
           std::to_string(unread.size()) + " unread");
    return {};
}

std::string reportSavedMails() {
    SaveFile* file = SaveFile::getInstance();
    if (!file)
        return kNoGame;
    // A requested save waits for the writer to take the snapshot before it; the writer wakes on the wall
    // clock, so the hook lets it store that snapshot now and collects the request at once.
    if (file->getNeedSaveFlag()) {
        file->waitForIdle();
        file->update(0);
    }
    report("saved mails " + std::to_string(file->getUintItem("mailCount")) + ": " + file->getStringItem("mails"));
    return {};
}

std::string reportLevelRun() {
    const WorldLayer* world = WorldLayer::getInstance();
    if (!world)
        return kNoGame;
    const LevelInfo& run = world->getLevelInfo();
    report("level run " + std::to_string(run.getLevelId()) + " type " + std::to_string(run.getLevelType()) +
           " teams " + std::to_string(run.getClearedMonsterTeamCount()) + " of " +
           std::to_string(run.getTotalMonsterTeamCount()));
    return {};
}

std::string winLevelTeam() {
    WorldLayer* world = WorldLayer::getInstance();
    if (!world)
        return kNoGame;
    LevelInfo& run = world->getLevelInfo();
    // Takes the teams in order and stops at the first that counts and has no result yet. Results
    // are matched by teamIndex against mapIndex, so the new result must carry that same index or
    // the team would be picked again next time. With indexes 0, 1 and 2, where 0 is won and 1 has
    // needStory set, the call records 2.
    for (const MonsterTeamDbInfo& team : run.getMonsterTeams()) {
        if (team.needStory || team.ignoreResult)
            continue;
        bool won = false;
        for (const LevelBattleResultInfo& result : run.getLevelBattleResults())
            won = won || result.teamIndex == team.mapIndex;
        if (won)
            continue;
        LevelBattleResultInfo result;
        result.levelId = run.getLevelId();
        result.teamIndex = team.mapIndex;
        run.addLevelBattleResult(result);
        // The cleared count is read after the result is added, so the line shows the standing
        // after the win.
        report("level team " + std::to_string(team.mapId) + "/" + std::to_string(team.mapIndex) + " won, teams " +
               std::to_string(run.getClearedMonsterTeamCount()) + " of " +
               std::to_string(run.getTotalMonsterTeamCount()));
        return {};
    }
    // Also reached when the run has no team that counts.
    return "every team of the level run is won already";
}

std::string showLevelSweep() {
    if (!GameScene::getInstance())
        return kNoGame;
    constexpr unsigned kSweptLevel = 102;
    if (!kiv::addToRunningScene(KivClearLevelLayer::layer(kSweptLevel), kSweepZOrder))
        return "clear_level.kivi gave no sweep";
    report("level sweep of " + std::to_string(kSweptLevel) + " shown");
    return {};
}

namespace {

// The entry is expected as the scene's first child. A null scene, a scene without children and one
// whose first child is of another type all give null, so callers need a single test.
KivLevelEntryScene* entryOf(const ox::Scene* scene) {
    return scene && !scene->getChildren().empty() ? dynamic_cast<KivLevelEntryScene*>(scene->getChildren().front())
                                                  : nullptr;
}

template <class Page>
const Page* pageOf(const KivLevelEntryScene* entry) {
    // Same rule one level down: the page is the first child of the entry's content, and the cast
    // tells which kind is open. A null entry is accepted, so the result of entryOf can be passed
    // on untested.
    const ox::Node* content = entry ? entry->getContent() : nullptr;
    return content && !content->getChildren().empty() ? dynamic_cast<const Page*>(content->getChildren().front())
                                                      : nullptr;
}

const KivTotalChaptersLayer* chapterListOf(const KivLevelEntryScene* entry) {
    return pageOf<KivTotalChaptersLayer>(entry);
}

}  // namespace

std::string showLevelEntry(int tab) {
    if (!GameScene::getInstance())
        return kNoGame;
    ox::Scene* scene = tab < 0 ? KivLevelEntryScene::scene() : KivLevelEntryScene::scene(tab);
    if (!scene)
        return "level_entry.kivi gave no scene";
    ox::Director::getInstance()->pushScene(scene);
    // Reads the scene just built, not the director's running scene, and picks the wording by the
    // page's type rather than by tab number. Chapters 1 and 2 give "chapters 1 2"; a page of
    // neither kind leaves "nothing".
    const KivLevelEntryScene* entry = entryOf(scene);
    std::string page = "nothing";
    if (const KivTotalChaptersLayer* list = chapterListOf(entry)) {
        page = "chapters";
        for (const KivTotalChaptersLayer::ChapterCtrl& chapter : list->getChapters())
            page += " " + std::to_string(chapter.chapterId);
    } else if (const KivBranchLineLayer* branches = pageOf<KivBranchLineLayer>(entry)) {
        page = "branches";
        for (const KivBranchLineLayer::BranchCtrl& branch : branches->getBranches())
            page += " " + std::to_string(branch.levelId);
        page += " selected " + std::to_string(branches->getSelectedLevelId());
    }
    report("level entry shown: tab " + std::to_string(entry ? entry->getShownTab() : -1) + ", " + page);
    return {};
}

std::string showLevelEntryRoutedToBranchLine() {
    const LevelChallengeManager* challenges = LevelChallengeManager::getInstance();
    User* user = User::getInstance();
    if (!GameScene::getInstance() || !challenges || !user)
        return kNoGame;
    const std::vector<LevelDbInfo> branches = challenges->getBranchDbInfo();
    if (branches.empty())
        return "there is no challenge level";
    // The target has to be in the user's routing info before the scene is made, since the call
    // below passes no level: its -1 only leaves the choice of tab to the entry.
    user->getAutoRoutingInfo().levelId = branches.front().id;
    return showLevelEntry(-1);
}

std::string reportLevelEntry() {
    const KivLevelEntryScene* entry = entryOf(ox::Director::getInstance()->getRunningScene());
    if (!entry)
        return "the running scene is no level entry";
    // Null when the open page is not the chapter list, so 0 is reported as chosen there too.
    const KivTotalChaptersLayer* list = chapterListOf(entry);
    report("level entry tab " + std::to_string(entry->getShownTab()) + ", chosen " +
           std::to_string(list ? list->getSelectedChapterId() : 0));
    return {};
}

}  // namespace orvix::host::story
