/*
 * Raises a pet's star level and quality in exchange for reform tickets and coins.
 * getCurReformDbInfo() finds the table row for the next star, which updateUi() shows as a preview
 * and doReform() pays for and applies. onPetReform() checks the price first and opens a popup for
 * whichever is short; the coin popup leads back into doReform(). At the top star a pet can still
 * be reformed, and then only its quality grows until it reaches the row's maximum.
 */
#include "Pet/KivPetReformLayer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "BItemBox.h"
#include "Helper.h"
#include "Pet.h"
#include "Pet/KivStarLevelCtrl.h"
#include "Pet/PetUi.h"
#include "PetManager.h"
#include "TextDb.h"
#include "base/Clock.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "direct/PrizeMissionManager.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

namespace {

using teamui::setText;
using teamui::show;
using teamui::showImage;

// Qualities are tenths; the table's texts and the products of single precision are rounded back to them so
// that 3.7 x 10 counts as 37, not 36.99.
long tenthsOf(double quality) {
    // Rounds to the nearest whole tenth, where a plain cast would cut 36.99 down to 36.
    return std::lround(quality * 10.0);
}

std::string qualityText(double quality) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.1f", quality);
    return text;
}

// The tolerance is far below one tenth, so 4.9 and 5.0 stay different while the same value stored
// with a small float error still matches.
bool sameQuality(float a, float b) {
    return std::fabs(static_cast<double>(a) - static_cast<double>(b)) < 0.005;
}

}  // namespace

const std::vector<KivPetReformLayer::Member> KivPetReformLayer::kMembers = {
    KIV_MEMBER("pet_level", m_petLevel),
    KIV_MEMBER("pet_name", m_petName),
    KIV_MEMBER("layer_normal", m_layerNormal),
    KIV_MEMBER("pet_icon1", m_petIcon1),
    KIV_MEMBER("pet_icon2", m_petIcon2),
    KIV_MEMBER("star_level1", m_starLevel1),
    KIV_MEMBER("star_level2", m_starLevel2),
    KIV_MEMBER("quality_upgrade", m_qualityUpgrade),
    KIV_MEMBER("skill_column_upgrade", m_skillColumnUpgrade),
    KIV_MEMBER("reform_ticket_count", m_reformTicketCount),
    KIV_MEMBER("reform_ticket_has_count", m_reformTicketHasCount),
    KIV_MEMBER("reform_ticket_icon", m_reformTicketIcon),
    KIV_MEMBER("reform_ticket_small_icon", m_reformTicketSmallIcon),
    KIV_MEMBER("daoheng_upgrade", m_daohengUpgrade),
    KIV_MEMBER("reform_coin_cost", m_reformCoinCost),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("layer_highest", m_layerHighest),
    KIV_MEMBER("pet_icon", m_petIcon),
    KIV_MEMBER("star_level", m_starLevel),
    KIV_MEMBER("highest_quality", m_highestQuality),
    KIV_MEMBER("skill_column_max", m_skillColumnMax),
};

// Only these two handlers are reachable from the layout; doReform() is entered through
// onPetReform() or the coin popup.
const std::vector<KivSelector> KivPetReformLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_pet_reform", onPetReform),
};

KivPetReformLayer::KivPetReformLayer() = default;

// Takes the popup off the bag's handlers so that the bag does not call an object that is gone. The
// bag is fetched again because it may no longer exist by now.
KivPetReformLayer::~KivPetReformLayer() {
    if (m_listening)
        if (BItemBox* box = BItemBox::getInstance())
            box->removeEventHandler(this);
}

KivPetReformLayer* KivPetReformLayer::layer(KivPetReformLayerEvent* listener, unsigned waterId) {
    KivPetReformLayer* popup = fromLayout("pet_reform.kivi");
    if (!popup)
        return nullptr;
    popup->m_listener = listener;
    popup->m_waterId = waterId;
    const PetManager* pets = PetManager::getInstance();
    popup->m_pet = pets ? pets->getPetByWaterId(static_cast<int>(waterId)) : nullptr;
    // An unknown pet is logged but the popup still opens: updateUi() then leaves the layout as it
    // is, and a press on reform ends at the missing row.
    if (!popup->m_pet)
        ox::EventLog::emit("pet", "reform of pet " + std::to_string(waterId) + ": no such pet");
    popup->initialize();
    return popup;
}

void KivPetReformLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    if (BItemBox* box = BItemBox::getInstance()) {
        box->addEventHandler(this);
        // Set only after registering, so the destructor removes just what was added.
        m_listening = true;
    }
    updateUi();
}

// Fills row with the reform the pet would get next, and returns false without a pet, a manager or
// a table row. The star level is the key of the lookup, so it is set before the call. A pet at
// star 2 below the top reads row 3; one at the top reads the top row again.
bool KivPetReformLayer::getCurReformDbInfo(PetReformDbInfo& row) const {
    const PetManager* pets = PetManager::getInstance();
    if (!m_pet || !pets)
        return false;
    const int star = m_pet->getStarLevel();
    row = PetReformDbInfo();
    row.starLevel = star >= kTopStarLevel ? kTopStarLevel : star + 1;
    return pets->getReformInfo(row);
}

// Rolls the new quality in whole tenths, which avoids float steps. It takes the star level and
// quality from before the reform, together with the row being reached.
float KivPetReformLayer::rollQuality(int starLevel, float quality, const PetReformDbInfo& target) {
    const long maxTenths = tenthsOf(target.maxQulity);
    if (starLevel < kTopStarLevel) {
        const long minTenths = tenthsOf(target.minQulity);
        // Both ends count. With 3.1 to 3.5 the range is 31 to 35 and count is 5; a draw of 7 gives
        // 7 % 5 = 2, so 33 and a quality of 3.3.
        const long count = maxTenths - minTenths + 1;
        const long r = ox::Random::lrand48();
        // A row whose maximum lies below its minimum would give a modulus of zero or less, so the
        // minimum is returned.
        if (count <= 0)
            return target.minQulity;
        return static_cast<float>(minTenths + r % count) / 10.0f;
    }
    const long raised = tenthsOf(quality) + 1;  // today's quality plus a tenth
    // Compares whole parts only, so a raised value that shares the maximum's whole part gets the
    // maximum at once. With a maximum of 5.0, quality 4.9 is raised to 50 tenths, 50 / 10 is 5,
    // and the result is 5.0.
    if (raised / 10 == static_cast<long>(target.maxQulity))
        return target.maxQulity;
    // Here the upper end is left out. From 4.0 with a maximum of 5.0, raised is 41 and span is 9;
    // a draw of 12 gives 12 % 9 = 3, so 44 and a quality of 4.4. The roll therefore covers 4.1 to
    // 4.9, at least a tenth above the old quality.
    const long span = maxTenths - raised;
    const long r2 = ox::Random::lrand48();
    // No tenth left between the raised quality and the maximum: the maximum itself.
    if (span <= 0)
        return target.maxQulity;
    return static_cast<float>(raised + r2 % span) / 10.0f;
}

// Fills both the normal and the highest layer on each call, whichever of them is visible, so it
// can simply be run again after a reform.
void KivPetReformLayer::updateUi() {
    if (!m_pet)
        return;
    const PetManager* pets = PetManager::getInstance();
    const int star = m_pet->getStarLevel();
    const float quality = m_pet->getRoleInfo().getQuality();
    PetReformDbInfo top;
    // The star level selects the row that getReformInfo() fills in, so it must be set before the
    // call.
    top.starLevel = kTopStarLevel;
    PetReformDbInfo current;
    current.starLevel = star;
    PetReformDbInfo target;
    if (pets) {
        pets->getReformInfo(top);
        pets->getReformInfo(current);
    }
    getCurReformDbInfo(target);
    const char* icon = m_pet->getRoleInfo().getRoleDbInfo().smallIcon;

    // Judged by quality, not by star level: a pet at the top star with quality still below the
    // maximum keeps the normal layer and its reform preview.
    const bool highest = top.starLevel == kTopStarLevel && sameQuality(top.maxQulity, quality);
    show(m_layerHighest, highest);
    show(m_layerNormal, !highest);

    showImage(m_petIcon, icon);
    if (m_starLevel)
        m_starLevel->showStarLevel(kTopStarLevel);
    setText(m_highestQuality, qualityText(top.maxQulity));
    setText(m_skillColumnMax, std::to_string(top.skillCount));

    // Follows rollQuality(): at the top star the lowest result is today's quality plus a tenth,
    // below it the row's minimum. Quality 4.2 at the top star with a maximum of 5.0 reads "4.2 ->
    // (4.3-5.0)".
    const double lower = star >= kTopStarLevel ? static_cast<double>(tenthsOf(quality) + 1) / 10.0
                                               : static_cast<double>(target.minQulity);
    setText(m_qualityUpgrade, qualityText(quality) + " -> (" + qualityText(lower) + "-" +
                                  qualityText(target.maxQulity) + ")");
    setText(m_skillColumnUpgrade, std::to_string(current.skillCount) + " -> " + std::to_string(target.skillCount));
    setText(m_reformTicketCount, "X " + std::to_string(target.reformTickets));
    BItemBox* box = BItemBox::getInstance();
    setText(m_reformTicketHasCount, std::to_string(box ? box->getItemCount(kTicketItem) : 0));
    if (box) {
        const BItemDbInfo ticket = box->getItemDbInfo(kTicketItem);
        showImage(m_reformTicketIcon, ticket.icon);
        showImage(m_reformTicketSmallIcon, ticket.icon);
    }
    setText(m_reformCoinCost, std::to_string(target.coin));
    setText(m_daohengUpgrade, std::to_string(m_pet->getPower()) + " -> (" +
                                  std::to_string(m_pet->getPowerAfterReformMin()) + " - " +
                                  std::to_string(m_pet->getPowerAfterReformMax()) + ")");
    setText(m_petLevel, std::to_string(m_pet->getRoleInfo().getLevel()));
    setText(m_petName, m_pet->getNewName());
    showImage(m_petIcon1, icon);
    showImage(m_petIcon2, icon);
    if (m_starLevel1)
        m_starLevel1->showStarLevel(star);
    if (m_starLevel2)
        m_starLevel2->showStarLevel(target.starLevel);
}

void KivPetReformLayer::onClose(ox::Ref*, unsigned int) {
    // The listener hears before the removal, which may release the popup.
    if (m_listener)
        m_listener->onPetReformLayerBack();
    removeFromParent();
}

// Checks the row, then the tickets, then the coins, and stops at the first that fails, so at most
// one popup opens per press. Nothing is spent before doReform().
void KivPetReformLayer::onPetReform(ox::Ref*, unsigned int) {
    PetReformDbInfo target;
    if (!getCurReformDbInfo(target)) {
        ox::EventLog::emit("pet", "reform of pet " + std::to_string(m_waterId) + ": no pet_reform row");
        return;
    }
    BItemBox* box = BItemBox::getInstance();
    if (!box)
        return;
    if (box->getItemCount(kTicketItem) < target.reformTickets) {
        if (KivItemGuideLayer* guide = KivItemGuideLayer::layer(kTicketItem, this, true)) {
            guide->setTitle(TextDb::getText("ReformTicketNotEnough").c_str());
            kiv::addToRunningScene(guide, kPopupZOrder);
        }
        return;
    }
    if (box->getCoin() < target.coin) {
        teamui::playSound(kCoinSound);
        if (KivLackCoinLayer* shortage = KivLackCoinLayer::layer(target.coin, this))
            kiv::addToRunningScene(shortage, kPopupZOrder);
        return;
    }
    doReform();
}

// Goes straight to doReform(), which checks the price again and gives up with a log line, so a
// purchase that falls short does not open the shortage popup a second time.
void KivPetReformLayer::onKivLackCoinLayerUse(KivLackCoinLayer*) {
    doReform();
}

// Pays first and then changes the pet. The row is read afresh, so price and result come from the
// pet's present star level.
void KivPetReformLayer::doReform() {
    PetReformDbInfo target;
    BItemBox* box = BItemBox::getInstance();
    if (!m_pet || !box || !getCurReformDbInfo(target))
        return;
    // The coin-shortage popup may hand back fewer coins than asked, and the tickets may have gone since the
    // button was pressed: nothing is given for what cannot be paid.
    if (box->getItemCount(kTicketItem) < target.reformTickets || box->getCoin() < target.coin) {
        ox::EventLog::emit("pet", "reform of pet " + std::to_string(m_waterId) + ": cannot be paid");
        return;
    }
    // A row may cost no tickets, and then the bag is not asked to delete any.
    if (target.reformTickets > 0)
        box->deleteItem(kTicketItem, target.reformTickets);
    box->decCoin(target.coin, DEC_COIN_PET_REFORM);
    m_pet->setReformCount(m_pet->getReformCount() + 1);
    // Must come before setStarLevel(): rollQuality() chooses its rule by the old star level. A pet
    // one star below the top rolls over the top row's full range; with the star raised first it
    // would be treated as already at the top.
    const float quality = rollQuality(m_pet->getStarLevel(), m_pet->getRoleInfo().getQuality(), target);
    m_pet->getRoleInfo().setQuality(quality);
    m_pet->setStarLevel(target.starLevel);
    ox::EventLog::emit("pet", "pet " + std::to_string(m_waterId) + " reformed: star " +
                                  std::to_string(target.starLevel) + ", quality " + qualityText(quality));
    updateUi();
    // Called once the pet carries its new star and quality, so a listener that redraws from the
    // pet shows the result.
    if (m_listener)
        m_listener->onPetReformLayerReform();
    PrizeMissionManager::getInstance()->addPetReformTimes();
    petui::requestSave();
}
