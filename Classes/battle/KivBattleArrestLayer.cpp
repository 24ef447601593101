/*
 * Runs the popup in which the player tries to catch the targeted monster, by throwing a bait at a
 * calculated chance or by paying diamonds for certain success. updateUI derives chance and price
 * from the chosen bait, the attacker, the skill and the monster's pet, and the buttons act on
 * those stored values. An attempt settles the outcome at once and hides the popup, while an
 * animation on the monster later calls the matching end method. m_decided guards this path: once a
 * throw, a payment or a cancel has been settled, further presses are ignored.
 */
#include "battle/KivBattleArrestLayer.h"

#include <algorithm>
#include <string>

#include "BItemBox.h"
#include "Helper.h"
#include "PetManager.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/EventLog.h"
#include "base/Ref.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/FightingMonster.h"
#include "battle/KivBattleScene.h"
#include "controls/ControlButton.h"
#include "GameTutorial/TutorailManager.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "luckyBag/LuckyBagManager.h"
#include "misc/ProgressTimer.h"
#include "save/SaveFile.h"
#include "skill/Skill.h"
#include "sprite/Sprite.h"

namespace {

void report(const std::string& text) {
    ox::EventLog::emit("battle", text);
}

// Only raises the flag for a save; nothing is written at this point.
void requestSave() {
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
}

void showBattleTip(const char* key, float delay) {
    if (KivBattleScene* battle = KivBattleScene::getInstance())
        battle->showTips(TextDb::getText(key).c_str(), delay);
}

// The catch armature playing the movement; removed 0.5 s later.
ox::Armature* catchEffect(const char* movement) {
    // The armature data has to be registered before create can find the armature by its name.
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/ef_battle_zhuabu.ExportJson");
    ox::Armature* armature = ox::Armature::create(KivBattleArrestLayer::kArmature);
    if (!armature)
        return nullptr;
    armature->getAnimation()->play(movement);
    armature->runAction(ox::Sequence::create(ox::DelayTime::create(0.5f), ox::RemoveSelf::create()));
    return armature;
}

}  // namespace

// The array is indexed at run time, which before C++17 needs this definition outside the class.
constexpr unsigned KivBattleArrestLayer::kBaits[3];

const std::vector<KivBattleArrestLayer::Member> KivBattleArrestLayer::kMembers = {
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),     KIV_MEMBER("rate", m_rateLabel),
    KIV_MEMBER("item_count", m_itemCount),   KIV_MEMBER("item_name", m_itemName),
    KIV_MEMBER("item_icon", m_itemIcon),     KIV_MEMBER("yuanbao", m_priceLabel),
    KIV_MEMBER("exp_layer", m_expLayer),     KIV_MEMBER("btn_arrest", m_arrestBtn),
};

const std::vector<KivSelector> KivBattleArrestLayer::kSelectors = {
    KIV_SELECTOR("on_change", onChange),
    KIV_SELECTOR("on_arrest", onArrest),
    KIV_SELECTOR("on_force_arrest", onForceArrest),
    KIV_SELECTOR("on_cancel", onCancel),
};

KivBattleArrestLayer* KivBattleArrestLayer::layer(Skill* skill) {
    KivBattleArrestLayer* popup = fromLayout("battle_skill_arrest.kivi");
    if (popup)
        popup->setSkill(skill);
    return popup;
}

// Looked up anew on each call instead of being stored, so callers must expect null: there may be
// no data centre, no selected enemy, or one that is not a FightingMonster.
FightingMonster* KivBattleArrestLayer::getTarget() const {
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    return center ? dynamic_cast<FightingMonster*>(center->getTargetSelectionInfo().enemy) : nullptr;
}

unsigned KivBattleArrestLayer::petId() const {
    const FightingMonster* target = getTarget();
    return target ? target->getMonsterDbInfo().arrestPetId : 0;
}

void KivBattleArrestLayer::onEnter() {
    KivScreen<KivBattleArrestLayer>::onEnter();
    // onEnter can run more than once for a node, so the ring is created only the first time. It
    // goes under the button's parent because it copies the button's position, which is relative to
    // that parent.
    if (!m_ring && m_arrestBtn && m_arrestBtn->getParent()) {
        if (ox::Sprite* sprite = ox::Sprite::create(kRingImage)) {
            m_ring = ox::ProgressTimer::create(sprite);
            m_ring->setType(ox::ProgressTimerType::Radial);
            m_ring->setMidpoint(ox::Vec2(0.5f, 0.5f));
            m_ring->setAnchorPoint(ox::Vec2(0.5f, 0.5f));
            m_ring->setPosition(m_arrestBtn->getPosition());
            m_ring->setPercentage(0);
            m_ring->setReverseDirection(true);
            m_arrestBtn->getParent()->addChild(m_ring);
        }
    }
    const BItemBox* box = BItemBox::getInstance();
    // The loop does not stop at the first match, so the last bait in kBaits that the player holds
    // is preselected. With none held the earlier choice stays and updateUI disables the throw
    // button.
    for (int i = 0; i < kBaitCount; ++i)
        if (box && box->getItemCount(kBaits[i]) >= 1)
            m_bait = i;
    updateUI();
    // Without this update is not called and the ring would stay at zero.
    scheduleUpdate();
    if (StoryManager::currentStoryId() == kTutorialStoryId)
        if (TutorailManager* tutorials = TutorailManager::getInstance())
            tutorials->beginTutorail(KivBattleScene::getInstance(), kTutorialId);
}

// Bonus, bait and skill add up and the pet's difficulty is taken off. For example 10 + 20 + 30 -
// 25 gives 35. The result is held between 1 and 100, so a sum of -15 still leaves a chance of 1.
int KivBattleArrestLayer::catchRate(int attackerBonus, int baitValue, int skillValue, int difficulty) {
    const int rate = attackerBonus + baitValue + skillValue - difficulty;
    return std::max(1, std::min(100, rate));
}

// The ring starts at 30 percent and grows evenly until kRingSeconds have passed, then stands
// still. Rate 50 ends at 60 percent and rate 100 at 90, so the ring does not close fully.
float KivBattleArrestLayer::ringPercent(int rate, float time) {
    return 30.0f + static_cast<float>(rate) * 0.6f * std::min(time, kRingSeconds) / kRingSeconds;
}

void KivBattleArrestLayer::updateUI() {
    BItemBox* box = BItemBox::getInstance();
    BFoodDbInfo food;
    // The id is filled in first because it is what getFoodDbInfo has to go by.
    food.id = kBaits[m_bait];
    if (box)
        box->getFoodDbInfo(food);
    if (m_itemName)
        m_itemName->setString(food.name);
    const int held = box ? box->getItemCount(food.id) : 0;
    if (m_itemCount) {
        m_itemCount->setString(std::to_string(held));
        m_itemCount->setColor(held > 0 ? ox::Color3B(255, 255, 255) : ox::Color3B(255, 0, 0));
    }
    if (m_itemIcon)
        kiv::showWhole(m_itemIcon, kiv::itemIcon(food));
    if (m_arrestBtn)
        m_arrestBtn->setEnabled(held > 0);

    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    const FightingRole* attacker = center ? center->getAttacker() : nullptr;
    const int bonus = attacker ? attacker->getBattleAttrInfo().catchBonus : 0;
    const int skillValue = m_skill ? m_skill->getSkillUpgradeInfo().param1 : 0;
    const PetManager* pets = PetManager::getInstance();
    const PetBaseDbInfo* pet = pets ? pets->getPetBasDbInfo(petId()) : nullptr;
    // A target without pet data counts as difficulty 0. The result is stored because onArrest and
    // the ring use the same number the player sees.
    m_rate = catchRate(bonus, food.value, skillValue, pet ? pet->arrestDifficulty : 0);
    m_price = pet ? pet->arrestYuanbao : 0;

    if (m_expLayer)
        m_expLayer->setScaleX(static_cast<float>(m_rate) / 100.0f);
    if (m_rateLabel) {
        m_rateLabel->setString(std::to_string(m_rate));
        // A quick change of bait can interrupt the pulse halfway; stopping it and resetting the
        // scale makes each new pulse start from normal size.
        m_rateLabel->stopAllActions();
        m_rateLabel->setScale(1);
        m_rateLabel->runAction(
            ox::Sequence::create(ox::ScaleTo::create(0.2f, 2.0f), ox::ScaleTo::create(0.2f, 1.0f)));
    }
    if (m_priceLabel)
        m_priceLabel->setString(std::to_string(m_price));
    // Starts the sweep of the ring again for the new rate.
    m_time = 0;
    if (FightingMonster* target = getTarget())
        target->addArrestEffect();
}

void KivBattleArrestLayer::update(float dt) {
    m_time += dt;
    if (m_ring)
        m_ring->setPercentage(ringPercent(m_rate, m_time));
}

bool KivBattleArrestLayer::onTouchBegan(ox::Touch* /*touch*/) {
    // After closeLater hides the popup it stays in the scene for a while, and this keeps it from
    // taking touches during that time.
    return isVisible();
}

// --- buttons

void KivBattleArrestLayer::onChange(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_decided)
        return;
    // Steps through the baits and wraps from the last to the first, including those not held; for
    // these updateUI shows a red count and disables the throw.
    m_bait = (m_bait + 1) % kBaitCount;
    updateUI();
}

void KivBattleArrestLayer::onArrest(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    BItemBox* box = BItemBox::getInstance();
    // A second tap while the first throw's popup still fades would throw a second bait.
    if (m_decided || !box || box->getItemCount(kBaits[m_bait]) < 1)
        return;
    if (TutorailManager* tutorials = TutorailManager::getInstance())
        tutorials->nextStep();
    const int roll = Helper::randomIndex(100);
    // The bait is used up before the outcome is known, so a failed throw costs it as well.
    box->deleteItem(kBaits[m_bait], 1);
    report("catch throws " + std::to_string(kBaits[m_bait]) + " at rate " + std::to_string(m_rate) + " roll " +
           std::to_string(roll));
    // A roll equal to the rate still succeeds: at rate 35, a roll of 35 catches and 36 fails.
    if (m_rate < roll)
        arrestFail();
    else
        arrestSuccess();
}

void KivBattleArrestLayer::onForceArrest(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_decided)
        return;
    BItemBox* box = BItemBox::getInstance();
    if (!box || box->getDiamond() < m_price) {
        report("catch needs " + std::to_string(m_price) + " diamonds");
        // Nothing is decided here, so the popup stays usable and the player can try again after
        // buying.
        kiv::openDiamondQuickBuy(this, m_price);
        return;
    }
    box->decDiamond(m_price, DEC_DIAMOND_ARREST_PET);
    report("catch forced for " + std::to_string(m_price) + " diamonds");
    arrestSuccess();
}

void KivBattleArrestLayer::onCancel(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_decided)
        return;
    // Set before anything else, so another press cannot cancel or throw while the popup is being
    // taken down.
    m_decided = true;
    if (FightingMonster* target = getTarget())
        target->removeArrestEffect();
    cancelSkill();
    report("catch given up");
    // Comes last, because removal may release the popup and the steps above still use its fields.
    removeFromParent();
}

void KivBattleArrestLayer::cancelSkill() {
    // The cancel mark is set before the skill is ended, so it is already in place when forceEnd
    // runs.
    if (BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance())
        center->setCancelSkill(true);
    if (m_skill)
        m_skill->forceEnd();
}

// --- outcomes

void KivBattleArrestLayer::settleTarget() {
    FightingMonster* target = getTarget();
    if (!target)
        return;
    target->wakeUp();
    target->showHp(false);
    target->removeArrestEffect();
}

// The popup is hidden at once but removed only after kRemoveSeconds. The animation callbacks hold
// their own reference, so they do not depend on that delay being long enough.
void KivBattleArrestLayer::closeLater() {
    setVisible(false);
    unscheduleUpdate();
    runAction(ox::Sequence::create(ox::DelayTime::create(kRemoveSeconds), ox::RemoveSelf::create()));
}

void KivBattleArrestLayer::decided(const char* how) {
    m_decided = true;
    report(std::string("catch ") + how);
}

void KivBattleArrestLayer::arrestSuccess() {
    decided("succeeds");
    if (LuckyBagManager* luckyBag = LuckyBagManager::getInstance())
        luckyBag->addCatchPetTimes();
    // The arrest effect is cleared here so that it does not remain during the shrinking animation.
    settleTarget();
    FightingMonster* target = getTarget();
    const unsigned pet = petId();
    if (target) {
        // Caught now, although it stays on the field until its animation ends: no later turn can catch it
        // again.
        target->setArrested(true);
        // The reference captured by the callback keeps the popup alive until the animation ends,
        // 0.8 + 5 * 0.5 = 3.3 seconds later.
        ox::RefPtr<KivBattleArrestLayer> self(this);
        target->runAction(ox::Sequence::create(
            {ox::DelayTime::create(0.8f), ox::ScaleTo::create(0.5f, 0.6f), ox::ScaleTo::create(0.5f, 1.0f),
             ox::ScaleTo::create(0.5f, 0.6f), ox::ScaleTo::create(0.5f, 1.0f), ox::ScaleTo::create(0.5f, 0.6f),
             ox::CallFunc::create([self] { self->arrestSuccessEnd(); })}));
    }
    // The pet is handed over now and does not wait for the animation; arrestSuccessEnd only
    // finishes the display and asks for the save.
    if (PetManager* pets = PetManager::getInstance())
        pets->addPet(pet, true);
    if (BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance())
        center->addArrestPet(pet);
    report("caught pet " + std::to_string(pet));
    closeLater();
}

void KivBattleArrestLayer::arrestFail() {
    decided("fails");
    settleTarget();
    if (FightingMonster* target = getTarget()) {
        // Held for the same reason as in arrestSuccess, here for 0.8 + 4 * 0.7 = 3.6 seconds. The
        // last step returns the monster to full size because it fights on.
        ox::RefPtr<KivBattleArrestLayer> self(this);
        target->runAction(ox::Sequence::create(
            {ox::DelayTime::create(0.8f), ox::ScaleTo::create(0.7f, 0.6f), ox::ScaleTo::create(0.7f, 1.0f),
             ox::ScaleTo::create(0.7f, 0.6f), ox::ScaleTo::create(0.7f, 1.0f),
             ox::CallFunc::create([self] { self->arrestFailEnd(); })}));
    }
    closeLater();
}

void KivBattleArrestLayer::arrestSuccessEnd() {
    if (FightingMonster* target = getTarget()) {
        // Taken out of the fight only now, so the monster remains visible through the whole
        // animation.
        target->setHp(0);
        target->setVisible(false);
        if (ox::Node* parent = target->getParent()) {
            if (ox::Armature* effect = catchEffect("chenggong")) {
                effect->setPosition(target->getPosition());
                // Attached to the parent because the monster has just been made invisible, and its
                // children would be hidden with it.
                parent->addChild(effect, target->getOriginalZOrder());
            }
        }
    }
    showBattleTip("TipsPurchaseSuccess", 0);
    requestSave();
}

void KivBattleArrestLayer::arrestFailEnd() {
    if (FightingMonster* target = getTarget()) {
        target->showHp(true);
        // The monster stays visible after a failure, so the effect can hang on it directly.
        if (ox::Armature* effect = catchEffect("shibai"))
            target->addChild(effect);
    }
    showBattleTip("TipsPurchaseFail", 1.0f);
    // Needed on failure too, because the thrown bait has been spent.
    requestSave();
}
