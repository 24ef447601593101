/*
 * Announces one unlocked feature and opens it when asked. layer() loads the popup, stores the
 * feature index and only then runs initialize(), because the picture, the log entry and the choice
 * of tutorial all read that index. Go moves the tutorial on and hands over to openFeature(), which
 * either refuses and leaves the popup up, or removes it and then pushes a scene, adds another
 * popup to the running scene or changes the map. Close just removes the popup.
 */
#include "kiv/KivSystemOpenLayer.h"

#include "GameTutorial/TutorailManager.h"
#include "Pet.h"
#include "Pet/KivBringMonsterScene.h"
#include "Pet/KivPetReformLayer.h"
#include "Pet/KivPetSkillLayer.h"
#include "Pet/KivSpriteEvolveScene.h"
#include "PetManager.h"
#include "StoryManager.h"
#include "WorldLayer.h"
#include "achievement/KivAchievementLayer.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Ref.h"
#include "battle/KivAssistantMainScene.h"
#include "hero/KivEquipmentLayer.h"
#include "level/KivLevelEntryScene.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "skill/KivSkillLayer.h"

namespace {

constexpr unsigned kHomeTownMapId = 1000;
constexpr int kLevelEntryTab = 1;
constexpr int kAssisterTeamTab = 1;
constexpr int kAuxiliarySkillTab = 1;

void push(ox::Scene* scene) {
    if (scene)
        ox::Director::getInstance()->pushScene(scene);
}

// The serial of the player's first pet, 0 when there is none.
int firstPetWaterId() {
    // Both a missing manager and an empty first slot end as 0, which openFeature() reads as having
    // no pet.
    const PetManager* pets = PetManager::getInstance();
    const Pet* pet = pets ? pets->getPetByIndex(0) : nullptr;
    return pet ? pet->getWaterId() : 0;
}

}  // namespace

const std::vector<KivSystemOpenLayer::Member> KivSystemOpenLayer::kMembers = {
    KIV_MEMBER("content", m_content),
};

const std::vector<KivSelector> KivSystemOpenLayer::kSelectors = {
    KIV_SELECTOR("on_go", onGo),
    KIV_SELECTOR("on_close", onClose),
};

KivSystemOpenLayer* KivSystemOpenLayer::layer(int featureIndex) {
    KivSystemOpenLayer* popup = fromLayout("system_open.kivi");
    if (!popup)
        return nullptr;
    // Must come before initialize(): with the default 0 the popup would announce kLevels whatever
    // was asked for.
    popup->m_featureIndex = featureIndex;
    popup->initialize();
    return popup;
}

void KivSystemOpenLayer::initialize() {
    updateUi();
    ox::EventLog::emit("story", "feature " + std::to_string(m_featureIndex) + " unlocked");
    // 0 stands for no tutorial, so the popup then just waits for a tap.
    if (const int tutorial = tutorialOfStep())
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->beginTutorail(this, tutorial);
}

void KivSystemOpenLayer::updateUi() {
    if (!m_content)
        return;
    // Only the announced feature's picture is switched on; the others keep the layout's visibility.
    if (ox::Node* picture = m_content->getChildByTag(m_featureIndex))
        picture->setVisible(true);
}

// Only story 4010402 looks at the feature as well: the handbook (14) gives tutorial 15, the
// auxiliary skills (13) give 17 and other features give 0. The other listed stories give one
// tutorial whichever feature is announced.
int KivSystemOpenLayer::tutorialOfStep() const {
    switch (StoryManager::currentStoryId()) {
    case 401010401:
        return 6;
    case 4010203:
        return 8;
    case 4010301:
        return 12;
    case 4010402:
        return m_featureIndex == kHandbook ? 15 : m_featureIndex == kAuxiliarySkills ? 17 : 0;
    case 402010201:
        return 23;
    default:
        return 0;
    }
}

void KivSystemOpenLayer::onGo(ox::Ref*, unsigned int) {
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->nextStep();
    // The popup may be the last owner of itself: keep it alive until the feature is open.
    ox::RefPtr<KivSystemOpenLayer> self(this);
    if (openFeature())
        ox::EventLog::emit("story", "feature " + std::to_string(m_featureIndex) + " opened");
}

bool KivSystemOpenLayer::openFeature() {
    // The refusals stand before removeFromParent(), so a false result leaves the popup on screen
    // and usable.
    const int petWaterId = firstPetWaterId();
    if ((m_featureIndex == kPetSkills || m_featureIndex == kPetReform) && petWaterId == 0)
        return false;
    // The enum runs without gaps from kLevels (0) to kPetsToo (15), so -1 and 16 are both refused
    // here. A feature added after kPetsToo needs this bound moved as well as a new case.
    if (m_featureIndex < kLevels || m_featureIndex > kPetsToo)
        return false;
    // This can drop the last reference to the popup. The code below still reads m_featureIndex, so
    // the caller has to hold a reference, as onGo() does with its RefPtr.
    removeFromParent();
    switch (m_featureIndex) {
    case kLevels:
        push(KivLevelEntryScene::scene(kLevelEntryTab));
        break;
    case kPets:
    case kPetsToo:
        push(KivBringMonsterScene::scene(KivBringMonsterScene::kRosterTab, 0));
        break;
    case kTeam:
        push(KivAssistantMainScene::scene(kAssisterTeamTab));
        break;
    case kAchievements:
        kiv::addToRunningScene(KivAchievementLayer::layer(), kPopupZOrder);
        break;
    case kHomeTown:
    case kHomeTownToo:
        if (WorldLayer* world = WorldLayer::getInstance())
            world->changeMap(kHomeTownMapId, 0);
        break;
    case kSpiritEvolution:
        KivSpriteEvolveScene::pushScene(0);
        break;
    case kHeroSkills:
        push(KivSkillLayer::scene());
        break;
    case kEquipment:
        push(KivEquipmentLayer::scene(0, KivEquipmentLayer::kJewelTab));
        break;
    case kPetSkills:
        // The id cannot be 0 here, since the check at the top has already refused both pet screens
        // without a pet.
        kiv::addToRunningScene(KivPetSkillLayer::layer(nullptr, static_cast<unsigned>(petWaterId)), kPopupZOrder);
        break;
    case kPetReform:
        kiv::addToRunningScene(KivPetReformLayer::layer(nullptr, static_cast<unsigned>(petWaterId)), kPopupZOrder);
        break;
    case kEquipmentStrength:
        push(KivEquipmentLayer::scene(0, KivEquipmentLayer::kStrengthTab));
        break;
    case kEquipmentUpgrade:
        push(KivEquipmentLayer::scene(0, KivEquipmentLayer::kUpgradeTab));
        break;
    case kAuxiliarySkills:
        push(KivSkillLayer::scene(kAuxiliarySkillTab));
        break;
    case kHandbook:
        push(KivBringMonsterScene::scene(KivBringMonsterScene::kHandbookTab, 0));
        break;
    default:
        break;
    }
    return true;
}

void KivSystemOpenLayer::onClose(ox::Ref*, unsigned int) {
    removeFromParent();
}
