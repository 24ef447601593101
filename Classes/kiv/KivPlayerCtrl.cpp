/*
 * Fills a role's result card and animates its experience bar. The bar is a node whose X scale is
 * its length, so expBarRatio() gives the scale that initialize() grows it to. Parts the layout did
 * not bind are skipped.
 */
#include "kiv/KivPlayerCtrl.h"

#include "BRoleInfo.h"
#include "Helper.h"
#include "actions/ActionInterval.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"
#include "sprite/TextureCache.h"

const std::vector<KivPlayerCtrl::Member> KivPlayerCtrl::kMembers = {
    KIV_MEMBER("name", m_name),       KIV_MEMBER("exp_label", m_expLabel),
    KIV_MEMBER("level", m_level),     KIV_MEMBER("exp_layer", m_expLayer),
    KIV_MEMBER("upgrade", m_upgrade), KIV_MEMBER("role_icon", m_roleIcon),
};

KivPlayerCtrl* KivPlayerCtrl::layer() {
    return fromLayout("player_ctrl.kivi");
}

// The casts avoid integer division: 30 experience of a needed 120 gives 0.25, not 0.
float KivPlayerCtrl::expBarRatio(const BRoleInfo& role) {
    if (role.getLevel() >= BRoleInfo::kMaxLevel)
        return 1;
    const int need = role.getNextLevelExp();
    return need > 0 ? static_cast<float>(role.getExp()) / static_cast<float>(need) : 0;
}

void KivPlayerCtrl::initialize(const BRoleInfo* role, const char* name, int expGain, bool levelledUp) {
    if (!role)
        return;
    if (m_level)
        m_level->setString(formatTextString("%d", role->getLevel()));
    if (m_name)
        m_name->setString(name ? name : "");
    if (m_expLabel)
        m_expLabel->setString(formatTextString("EXP+%d", expGain));
    if (m_expLayer) {
        // Ends a growth still running from an earlier fill, which would otherwise keep changing
        // the scale set below.
        m_expLayer->stopAllActions();
        if (role->getLevel() >= BRoleInfo::kMaxLevel) {
            m_expLayer->setScaleX(1);
        } else {
            m_expLayer->setScaleX(0);
            m_expLayer->runAction(ox::ScaleTo::create(kBarSeconds, expBarRatio(*role), 1));
        }
    }
    if (m_upgrade)
        m_upgrade->setVisible(levelledUp);
    if (m_roleIcon) {
        if (ox::Texture2D* texture =
                ox::TextureCache::getInstance()->addImage(role->getRoleDbInfo().smallIcon)) {
            m_roleIcon->setTexture(texture);
            // The sprite's rectangle is reset to the whole new picture, whose size may differ from
            // the previous one.
            const ox::Size size = texture->getContentSize();
            m_roleIcon->setTextureRect(ox::Rect(0, 0, size.width, size.height));
        }
    }
}

// layer() reads the card's own layout, whose root arrives here without a parent and takes the
// second branch, so the loading does not recurse endlessly.
ox::Node* KivPlayerCtrlLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    if (parent)
        return KivPlayerCtrl::layer();
    return KivNodeLoader::createNode(parent, reader);
}
