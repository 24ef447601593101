/*
 * Fills a two-row popup for one pet id and acts on its Go buttons. layer() stores the id and then
 * runs initialize(), which binds the row nodes and calls updateUi() to give each row its kind, its
 * text and its open or locked look. kindInfo() links a kind to its text key and its lock name, so
 * the drawn state and the button's behaviour come from one table. onGo() finds the pressed row by
 * its button and asks for the lock state again at that moment.
 */
#include "Pet/KivSpecialSpiritGuideLayer.h"

#include <string>

#include "PetManager.h"
#include "TextDb.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "Pet/KivSpriteEvolveScene.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "shop/KivShopLayer.h"
#include "sprite/Sprite.h"

namespace {

using teamui::setText;
using teamui::show;

struct KindInfo {
    const char* text;
    const char* lock;
};

KindInfo kindInfo(KivSpecialSpiritGuideLayer::GuideKind kind) {
    switch (kind) {
        case KivSpecialSpiritGuideLayer::GuideKindLuckyBag:
            return {"GuideLuckyBag", "LuckyBagButton"};
        case KivSpecialSpiritGuideLayer::GuideKindGiftShop:
            return {"GuideXingShiGift", "GiftPacket"};
        case KivSpecialSpiritGuideLayer::GuideKindSpiritEvolve:
            return {"GuideSpiritEvolve", "SpiritEvolveButton"};
        case KivSpecialSpiritGuideLayer::GuideKindNone:
            break;
    }
    // GuideKindNone gives two null pointers. updateUi() sets both kinds before it looks anything
    // up, so the rows it draws do not get this pair.
    return {nullptr, nullptr};
}

}  // namespace

const std::vector<KivSpecialSpiritGuideLayer::Member> KivSpecialSpiritGuideLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER_AT("guide_0", m_guideNodes, 0),
    KIV_MEMBER_AT("guide_1", m_guideNodes, 1),
};

const std::vector<KivSelector> KivSpecialSpiritGuideLayer::kSelectors = {
    KIV_SELECTOR("on_cancel", onClose),
    KIV_SELECTOR("on_go", onGo),
};

KivSpecialSpiritGuideLayer* KivSpecialSpiritGuideLayer::layer(unsigned petId) {
    KivSpecialSpiritGuideLayer* guide = fromLayout("special_spirit_guide.kivi");
    if (!guide)
        return nullptr;
    // The id has to be stored before initialize(), because updateUi() looks the pet up by it to
    // fill the icon and name and to choose the second row.
    guide->m_petId = petId;
    guide->initialize();
    return guide;
}

void KivSpecialSpiritGuideLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Assigning through the base type replaces just the bound nodes and leaves the row's own
        // kind field as it is.
        static_cast<petguide::GuideRow&>(m_rows[i]) = petguide::bindRow(m_guideNodes[i]);
    }
    updateUi();
}

void KivSpecialSpiritGuideLayer::updateUi() {
    PetManager* pets = PetManager::getInstance();
    const PetDbInfo* pet = pets ? pets->getPetDbInfo(m_petId) : nullptr;
    if (pet) {
        teamui::showImage(m_icon, pet->roleDbInfo.smallIcon);
        setText(m_name, pet->roleDbInfo.name);
    }
    m_rows[0].kind = GuideKindLuckyBag;
    // An id without a pet row also ends up with spirit evolution, and the icon and name then keep
    // what the layout gave them.
    m_rows[1].kind = pet && pet->petBaseDbInfo.isSpecialSprite ? GuideKindGiftShop : GuideKindSpiritEvolve;
    for (GuideRow& row : m_rows) {
        const KindInfo info = kindInfo(row.kind);
        const std::string text = TextDb::getText(info.text);
        setText(teamui::child(row.openView, kTextTag), text);
        setText(teamui::child(row.lockedView, kTextTag), text);
        const bool open = petguide::isUnlocked(info.lock);
        show(row.openView, open);
        show(row.lockedView, !open);
    }
}

void KivSpecialSpiritGuideLayer::onClose(ox::Ref*, unsigned int) {
    removeFromParent();
}

void KivSpecialSpiritGuideLayer::onGo(ox::Ref* sender, unsigned int) {
    for (const GuideRow& row : m_rows) {
        // A row without a Go button is passed over, so a null sender cannot match it.
        if (!row.go || sender != row.go)
            continue;
        const KindInfo info = kindInfo(row.kind);
        if (!petguide::isUnlocked(info.lock)) {
            petguide::showUnlockTip(m_tipsCtrl, info.lock);
            return;
        }
        if (row.kind == GuideKindLuckyBag) {
            petguide::pushLuckyBag();
        } else if (row.kind == GuideKindGiftShop) {
            // Removal may release this popup, so no member is read afterwards: the shop takes a
            // constant tab and goes to the running scene, not to this popup's parent.
            removeFromParent();
            kiv::addToRunningScene(KivShopLayer::layer(kGiftShopTab), KivShopLayer::kZOrder);
        } else if (row.kind == GuideKindSpiritEvolve) {
            KivSpriteEvolveScene::pushScene(m_petId);
        }
        return;
    }
}
