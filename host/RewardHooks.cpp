/*
 * The hooks open the reward screens or advance their counters, then write the resulting state to
 * the event log. Each one asks for its manager before it builds or changes anything, and returns a
 * reason if no game is open. An empty return value means the hook ran, which for the benefits
 * screen includes a refusal that only the log tells. That screen is also the one whose page is
 * chosen later, by a callback scheduled on it.
 */
#include "RewardHooks.h"

#include <cstring>
#include <vector>

#include "base/Director.h"
#include "base/EventLog.h"
#include "benefit/Benefit7Days.h"
#include "benefit/BenefitFreshman.h"
#include "benefit/BenefitGiftPacketManager.h"
#include "benefit/BenefitSignIn.h"
#include "benefit/KivBenefitGiftPacketScene.h"
#include "benefit/KivBenefitLayer.h"
#include "direct/DirectManager.h"
#include "direct/KivDirectMainScene.h"
#include "direct/KivPrizeLayer.h"
#include "direct/PrizeMissionManager.h"
#include "kiv/KivScreen.h"
#include "luckyBag/KivLuckyBagScene.h"
#include "luckyBag/LuckyBagManager.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace orvix::host::rewards {

namespace {

const char* const kNoGame = "no game is open (enter a save slot first)";

void report(const std::string& what) {
    ox::EventLog::emit("hook", what);
}

// Missions are joined with "|" and show finished against needed, as in "missions A (1/3)|B (0/2)".
// With no missions the text ends after the word "missions" and a space.
std::string luckyBagState(const LuckyBagManager& bag) {
    std::string missions;
    for (const LuckyBagCurMission& mission : bag.getMissions())
        missions += (missions.empty() ? "" : "|") + std::string(mission.content) + " (" +
                    std::to_string(mission.finishCount) + "/" + std::to_string(mission.missionCount) + ")";
    return "position " + std::to_string(bag.getCurBagIndex()) + " daily " +
           std::to_string(bag.getDailyMissionState()) + " diamond " + std::to_string(bag.getDiamondState()) +
           " missions " + missions;
}

// Looks at direct children only, in child order, and returns the first whose dynamic type fits. A
// null node gives null, so results can be passed in without a test.
template <class T>
T* firstChildOf(ox::Node* node) {
    if (!node)
        return nullptr;
    for (ox::Node* child : node->getChildren())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

// `tab` chooses the tab of the outer scene and `page` the tab inside its benefit layer. The inner
// value is used only when such a layer is found in the content.
struct Page {
    const char* name;
    int tab;
    int page;
};

constexpr Page kPages[] = {
    {"sign_in", KivBenefitGiftPacketScene::kBenefitTab, KivBenefitLayer::kSignInTab},
    {"seven_days", KivBenefitGiftPacketScene::kBenefitTab, KivBenefitLayer::kSevenDaysTab},
    {"newcomer", KivBenefitGiftPacketScene::kBenefitTab, KivBenefitLayer::kFreshmanTab},
    {"gift", KivBenefitGiftPacketScene::kGiftTab, 0},
};

// Selects the page as the player's taps would, once the scene has entered (it starts on its first page).
void selectOnceEntered(KivBenefitGiftPacketScene* screen, const Page& page) {
    // The callback runs after this function has returned, so `page` is captured as a copy. It is
    // scheduled on the screen itself with no delay, and runs once.
    screen->scheduleOnce(
        [screen, page](float) {
            screen->onTabSelected(page.tab);
            // The selection is read back because the screen may turn the tab down; then the page
            // is reported as locked and the inner tab is left alone.
            if (screen->getSelectedTab() != page.tab) {
                report(std::string("benefits page ") + page.name + " locked");
                return;
            }
            // The inner layer is looked up only after the outer tab has changed, since the content
            // belongs to the selected tab.
            if (auto* benefits = firstChildOf<KivBenefitLayer>(screen->getContent()))
                benefits->onTabSelected(page.page);
            report(std::string("benefits page ") + page.name + " shown");
        },
        "hook_benefits_page", 0);
}

// The comma goes before every value but the first: 1, 0 and 2 give "1,0,2", and an empty list
// gives an empty text.
std::string joined(const std::vector<int>& values) {
    std::string text;
    for (int value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

}  // namespace

std::string showLuckyBag() {
    const LuckyBagManager* bag = LuckyBagManager::getInstance();
    if (!bag)
        return kNoGame;
    ox::Scene* scene = KivLuckyBagScene::scene();
    if (!scene)
        return "lucky_bag.kivi gave no scene";
    ox::Director::getInstance()->pushScene(scene);
    // Reads the manager after the push, so the line describes the state with the scene already
    // handed to the director.
    report("lucky bag shown: " + luckyBagState(*bag));
    return {};
}

std::string reportLuckyBag() {
    const LuckyBagManager* bag = LuckyBagManager::getInstance();
    if (!bag)
        return kNoGame;
    report("lucky bag " + luckyBagState(*bag));
    return {};
}

std::string finishLuckyBagMissions() {
    LuckyBagManager* bag = LuckyBagManager::getInstance();
    if (!bag)
        return kNoGame;
    // Counting makes sense only while the daily missions run; in another state nothing is changed
    // and the state number is returned in the message.
    if (bag->getDailyMissionState() != LUCKY_BAG_MISSIONS)
        return "the daily missions are not running (daily bag state " +
               std::to_string(bag->getDailyMissionState()) + ")";
    // The list is copied because the loop calls back into the manager, whose own list may change
    // as counts are added.
    const std::vector<LuckyBagCurMission> missions = bag->getMissions();
    // Each mission gets as many single counts as it needs in total, whatever it has already: one
    // at 1/3 still gets three calls.
    for (const LuckyBagCurMission& mission : missions)
        for (int i = 0; i < mission.missionCount; ++i)
            bag->addMissionFinishCount(static_cast<DailyMissionType>(mission.missionType));
    report("lucky bag missions counted: " + luckyBagState(*bag));
    return {};
}

std::string reportPrizeMissions() {
    PrizeMissionManager* missions = PrizeMissionManager::getInstanceIfExists();
    if (!missions)
        return kNoGame;
    std::string text;
    for (int i = 0; i < missions->getPrizeCount(); ++i) {
        // The index stays below getPrizeCount, so the result is used without a null test. A
        // mission with id 12 at 3 of 5 is written " 12:3/5", with an "r" added once its prize is
        // received.
        const PrizeMissionInfo& mission = *missions->getPrizeMissionInfoByIndex(i);
        text += " " + std::to_string(mission.getDbInfo().id) + ":" +
                std::to_string(mission.getProgressValue()) + "/" +
                std::to_string(mission.getNeedFinishCount()) + (mission.getIsReceived() ? "r" : "");
    }
    report("prize missions " + std::to_string(missions->getCurFinishPrize()) + "/" +
           std::to_string(missions->getPrizeCount()) + " received:" + text);
    return {};
}

std::string showPrizePage() {
    if (!PrizeMissionManager::getInstanceIfExists())
        return kNoGame;
    KivPrizeLayer* page = KivPrizeLayer::layer();
    if (!page)
        return "prize_layer.kivi gave no page";
    // The rows are counted only after the page has joined the running scene; if there is none, no
    // report is written.
    if (!kiv::addToRunningScene(page, 10))
        return "no running scene";
    report("prize page shown: " + std::to_string(page->getRows().size()) + " rows");
    return {};
}

// Success writes no line of its own here.
std::string pushGuidance() {
    if (!DirectManager::getInstance())
        return kNoGame;
    ox::Scene* scene = KivDirectMainScene::scene(KivDirectMainScene::kGuidanceTab);
    if (!scene)
        return "direct_main.kivi gave no guidance scene";
    ox::Director::getInstance()->pushScene(scene);
    return {};
}

std::string stealForPrize() {
    PrizeMissionManager* missions = PrizeMissionManager::getInstanceIfExists();
    if (!missions)
        return kNoGame;
    // As the steal skill reports a stolen item from a mossling.
    missions->addStealItemCounts(19001);
    // The stolen item and the person robbed are counted separately, so one theft takes both calls.
    missions->addStealPeople(4001);
    return {};
}

std::string showBenefits(const char* page) {
    const Page* wanted = nullptr;
    // The name is checked before the game, so an unknown page is named in the message even when no
    // game is open. `page` must not be null, as strcmp reads it.
    for (const Page& candidate : kPages)
        if (std::strcmp(candidate.name, page) == 0)
            wanted = &candidate;
    if (!wanted)
        return std::string("no benefits page ") + page;
    if (!BenefitGiftPacketManager::getInstance())
        return kNoGame;
    ox::Director* director = ox::Director::getInstance();
    // openScene returns nothing to test, so the director's next scene is compared before and
    // after: if it is unchanged, nothing was pushed.
    ox::Scene* before = director->getNextScene();
    KivBenefitGiftPacketScene::openScene(0);
    ox::Scene* pushed = director->getNextScene();
    if (pushed == before) {
        report("benefits refused: no internet time yet");
        return {};
    }
    // The screen is looked for as a direct child of the pushed scene.
    auto* screen = firstChildOf<KivBenefitGiftPacketScene>(pushed);
    if (!screen)
        return "benefit_gift_packet.kivi gave no scene";
    // The page is only scheduled here, so its "shown" or "locked" line comes after this hook has
    // returned.
    selectOnceEntered(screen, *wanted);
    return {};
}

std::string reportBenefits() {
    BenefitGiftPacketManager* benefits = BenefitGiftPacketManager::getInstance();
    if (!benefits)
        return kNoGame;
    std::vector<int> signIn;
    // The dash stays when there is no sign-in model, whose list of days is then empty as well.
    std::string week = "-";
    if (const BenefitSignIn* model = benefits->getBenefitSignIn()) {
        for (int day = 0; day < BenefitSignIn::kDays; ++day)
            signIn.push_back(model->getBenefitSignInState(day));
        week = std::to_string(model->getWeekIndex());
    }
    std::vector<int> sevenDays;
    // Without this model the list stays empty and nothing stands between "seven days" and the next
    // semicolon.
    if (const Benefit7Days* model = benefits->getBenefit7Days())
        for (const Benefit7DaysInfo& day : model->getInfos())
            sevenDays.push_back(day.getState());
    std::vector<int> newcomer;
    const BenefitFreshman* gifts = benefits->getBenefitFreshman();
    for (const BenefitFreshmanInfo& gift : gifts->getInfos())
        newcomer.push_back(gift.getState());
    report("benefits sign-in " + joined(signIn) + " week " + week + "; seven days " + joined(sevenDays) +
           "; newcomer " + joined(newcomer) + " current " + std::to_string(gifts->getCurrentIndex()) +
           " countdown " + std::to_string(gifts->getCountBackWardsTime()));
    return {};
}

}  // namespace orvix::host::rewards
