/*
 * Fills an item cell, shows its tip while it is pressed and plays the effect of a received award.
 * initialize comes first: it stores the item id, count and tip settings that onSelect and
 * doReceiveAwardEffect read later, and a cell whose id is still 0 ignores presses. The tip and the
 * award nodes go into the running scene, not into the cell, so their places are worked out from
 * the cell's world position. The cell removes its tip when the press ends, while the award nodes
 * remove themselves.
 */
#include "kiv/KivEquipmentCtrl.h"

#include <string>

#include "BItemBox.h"
#include "Helper.h"
#include "TextDb.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "controls/Control.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "label/LabelTTF.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/Sprite.h"

namespace {

constexpr int kHiddenChildTag = 0;
constexpr float kTipDrop = 8;
constexpr float kAwardFlySeconds = 1;
constexpr float kAwardRise = 64;
constexpr float kAwardTextDelay = 1;
constexpr float kAwardTextFade = 1;
constexpr float kAwardTextSize = 28;
// "ReceiveItems" filled in, at most 127 characters.
constexpr size_t kAwardTextSizeLimit = 128;

const ox::Color3B kEnough(0, 255, 0);
const ox::Color3B kShort(255, 0, 0);

const char* const kRarityFrames[] = {"ui_bag_iconbg_000.png", "ui_bag_iconbg_001.png",
                                     "ui_bag_iconbg_002.png", "ui_bag_iconbg_003.png"};

ox::Scene* runningScene() {
    // A missing director gives null, which the callers treat like having no running scene: they do
    // nothing.
    ox::Director* director = ox::Director::getInstanceIfExists();
    return director ? director->getRunningScene() : nullptr;
}

}  // namespace

const std::vector<KivEquipmentCtrl::Member> KivEquipmentCtrl::kMembers = {
    KIV_MEMBER("bg", m_bg),
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("count_container", m_countContainer),
    KIV_MEMBER("count", m_countLabel),
    KIV_MEMBER("hint", m_hint),
    KIV_MEMBER("icon_bg", m_iconBg),
};

const std::vector<KivSelector> KivEquipmentCtrl::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
};

const char* KivEquipmentCtrl::frameOfRarity(int rarity) {
    // Rarities count from 1 and the table from 0: rarity 1 takes entry 0 and rarity 4 entry 3,
    // while 0 or 5 gives null.
    return rarity >= 1 && rarity <= 4 ? kRarityFrames[rarity - 1] : nullptr;
}

KivEquipmentCtrl* KivEquipmentCtrl::layer() {
    return fromLayout("equipment_ctrl.kivi");
}

void KivEquipmentCtrl::initialize(unsigned itemId, int count, bool tipEnabled, bool tipFlag, bool showOwned,
                                  bool showBg, bool showCount, bool alwaysShowCount) {
    const BItemDbInfo row = kiv::itemRow(itemId);
    m_itemId = itemId;
    m_count = count;
    m_tipEnabled = tipEnabled;
    m_tipFlag = tipFlag;

    if (m_icon)
        kiv::showWhole(m_icon, kiv::itemIcon(row));

    kiv::showRarityFrame(m_iconBg, row.rarity, ox::Size(kIconBgWidth, kIconBgHeight));

    if (m_countLabel) {
        // Owning 3 where 5 are asked shows "(3/5)" in red; owning exactly 5 is enough and turns it
        // green. Without an item box the owned count is taken as 0.
        if (showOwned) {
            const BItemBox* box = BItemBox::getInstance();
            const int owned = box ? box->getItemCount(itemId) : 0;
            m_countLabel->setString("(" + std::to_string(owned) + "/" + std::to_string(count) + ")");
            m_countLabel->setColor(owned >= count ? kEnough : kShort);
        } else {
            m_countLabel->setString(std::to_string(count));
            if (m_countContainer)
                m_countContainer->setVisible(alwaysShowCount || count > 1);
        }
        // showCount acts on the label alone; whether the container shows is decided separately by
        // the count and alwaysShowCount.
        m_countLabel->setVisible(showCount);
    } else if (!showOwned && m_countContainer) {
        m_countContainer->setVisible(alwaysShowCount || count > 1);
    }
    if (m_bg)
        m_bg->setVisible(showBg);

    if (m_hint)
        m_hint->setVisible(false);
    if (ox::Node* marked = getChildByTag(kHiddenChildTag))
        marked->setVisible(false);
}

void KivEquipmentCtrl::hideTips() {
    if (m_tips)
        m_tips->setVisible(false);
}

ox::Vec2 KivEquipmentCtrl::worldOrigin() const {
    // A node's position is given in its parent's space, so the parent does the conversion. A cell
    // without a parent has its position taken as it is.
    return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
}

void KivEquipmentCtrl::onSelect(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    if (m_itemId == 0 || !m_tipEnabled)
        return;
    // Whatever event other than touch-down arrives here counts as the end of the press. The tip is
    // taken out of the scene and the reference dropped, so the next press builds a new one.
    if (controlEvent != ox::ControlEvent::TouchDown) {
        if (m_tips) {
            m_tips->removeFromParent();
            m_tips.reset();
        }
        return;
    }
    if (m_delegate && m_delegate->onKivEquipmentCtrlSelect(this))
        return;
    ox::Scene* scene = runningScene();
    // The new tip is made before the old one is touched, so if there is no scene or the layout
    // fails, m_tips stays as it was.
    KivEquipmentCtrlTips* tips = KivEquipmentCtrlTips::layer(m_itemId, m_count, m_tipFlag);
    if (!scene || !tips)
        return;
    // Assigning m_tips alone would only drop this cell's reference; the scene would still hold the
    // old tip and keep showing it.
    if (m_tips)
        m_tips->removeFromParent();
    m_tips = tips;
    tips->setVisible(true);

    const ox::Size& size = getContentSize();
    const ox::Size tipSize = tips->getTipsContentSize();
    const ox::Vec2 origin = worldOrigin();
    float x = origin.x + size.width / 2;
    // The tip is placed by its centre, so half its height is added, and its lower edge overlaps
    // the cell's top by kTipDrop. For a cell at y 100 that is 82 high and a tip 120 high, y is 100
    // + 82 + 60 - 8 = 234, which puts the lower edge at 174, 8 below the cell's top at 182.
    const float y = origin.y + size.height + tipSize.height / 2 - kTipDrop;
    // A tip whose right half would pass the window's edge moves left by half its width, so its
    // right edge meets the cell's centre. In a window 960 wide, a centre at 900 and a tip 200 wide
    // reach 1000, so x becomes 800.
    if (x + tipSize.width / 2 > ox::Director::getInstance()->getWinSize().width)
        x -= tipSize.width / 2;
    tips->setPosition(x, y);
    scene->addChild(tips, Helper::getCurrentSceneMaxZOrder() + 1);
}

void KivEquipmentCtrl::doReceiveAwardEffect() {
    ox::Scene* scene = runningScene();
    if (!scene)
        return;
    const ox::Size& size = getContentSize();
    const ox::Vec2 centre = worldOrigin() + ox::Vec2(size.width / 2, size.height / 2);

    if (m_icon && m_icon->getTexture()) {
        // A second sprite with the same texture and rectangle does the flying, so the cell keeps
        // its own icon in place.
        ox::Sprite* flying = ox::Sprite::createWithTexture(m_icon->getTexture(), m_icon->getTextureRect());
        if (flying) {
            flying->setPosition(centre);
            scene->addChild(flying, Helper::getCurrentSceneMaxZOrder() + 1);
            flying->runAction(ox::Sequence::create(
                ox::Spawn::createWithTwoActions(ox::MoveBy::create(kAwardFlySeconds, ox::Vec2(0, kAwardRise)),
                                                ox::FadeOut::create(kAwardFlySeconds)),
                ox::RemoveSelf::create()));
        }
    }

    // Only the text carries this tag, so icons still flying from earlier calls finish their way.
    scene->removeChildByTag(kAwardTextTag);

    const BItemDbInfo row = kiv::itemRow(m_itemId);
    const std::string format = TextDb::getText("ReceiveItems");
    char text[kAwardTextSizeLimit];
    formatText(text, sizeof text, format.c_str(), row.name, m_count);
    KivStrokeLabelTTF* label = KivStrokeLabelTTF::create(text, "", kAwardTextSize);
    if (!label)
        return;
    label->setColor(ox::Color3B::white());
    const ox::Size win = ox::Director::getInstance()->getWinSize();
    label->setPosition(win.width / 2, win.height / 2);
    scene->addChild(label, Helper::getCurrentSceneMaxZOrder() + 1, kAwardTextTag);
    // The text stands for one second, fades during the next and then leaves the scene, two seconds
    // in all.
    label->runAction(ox::Sequence::create(ox::DelayTime::create(kAwardTextDelay),
                                          ox::FadeOut::create(kAwardTextFade), ox::RemoveSelf::create()));
}

ox::Node* KivEquipmentCtrlLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    // The cell's own layout has a cell at its root, created here without a parent. Calling layer()
    // in that case too would read the same layout again without end.
    if (parent)
        return KivEquipmentCtrl::layer();
    return KivNodeLoader::createNode(parent, reader);
}

// --- the tip

const std::vector<KivEquipmentCtrlTips::Member> KivEquipmentCtrlTips::kMembers = {
    KIV_MEMBER("tips_container", m_container), KIV_MEMBER("tips_icon", m_icon),
    KIV_MEMBER("tips_name", m_name),           KIV_MEMBER("tips_description", m_description),
    KIV_MEMBER("tips_coin", m_coin),
};

KivEquipmentCtrlTips* KivEquipmentCtrlTips::layer(unsigned itemId, int count, bool flag) {
    KivEquipmentCtrlTips* tips = fromLayout("equipment_ctrl_tips.kivi");
    if (tips)
        tips->initialize(itemId, count, flag);
    return tips;
}

void KivEquipmentCtrlTips::initialize(unsigned itemId, int count, bool flag) {
    (void)count;
    (void)flag;
    const BItemDbInfo row = kiv::itemRow(itemId);
    if (m_icon)
        kiv::showWhole(m_icon, kiv::itemIcon(row));
    if (m_name)
        m_name->setString(row.name);
    if (m_description)
        m_description->setString(row.desc);
    // This is the row's own price, not multiplied by the count.
    if (m_coin)
        m_coin->setString(std::to_string(row.sellingPrice));
}

ox::Size KivEquipmentCtrlTips::getTipsContentSize() const {
    return m_container ? m_container->getContentSize() : ox::Size();
}
