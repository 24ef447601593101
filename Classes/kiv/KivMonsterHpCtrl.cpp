/*
 * Drives a monster's health bar: a fill scaled by ratio, optional texts and a row of buff icons.
 * The ids in m_buffIds run parallel to the sprites from slots(), and an id of 0 marks a free slot.
 * Adding takes the first free slot and removing closes the gap, so the used slots stay together at
 * the front.
 */
#include "kiv/KivMonsterHpCtrl.h"

#include "Helper.h"
#include "battle/BuffDb.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"
#include "sprite/TextureCache.h"

const std::vector<KivMonsterHpCtrl::Member> KivMonsterHpCtrl::kMembers = {
    KIV_MEMBER("bg", m_bg),       KIV_MEMBER("fg", m_fg),       KIV_MEMBER("level", m_level),
    KIV_MEMBER("name", m_name),   KIV_MEMBER("hp", m_hp),       KIV_MEMBER("buff1", m_buff1),
    KIV_MEMBER("buff2", m_buff2), KIV_MEMBER("buff3", m_buff3), KIV_MEMBER("buff4", m_buff4),
    KIV_MEMBER("buff5", m_buff5), KIV_MEMBER("buff6", m_buff6),
};

KivMonsterHpCtrl* KivMonsterHpCtrl::layer() {
    KivMonsterHpCtrl* bar = fromLayout("monster_hp_ctrl.kivi");
    if (bar)
        bar->initiliaze();
    return bar;
}

void KivMonsterHpCtrl::initiliaze() {
    if (m_level)
        m_level->setVisible(false);
    if (m_name)
        m_name->setVisible(false);
    // Slots start hidden and appear only once an icon is put in them.
    for (ox::Sprite* slot : slots())
        if (slot)
            slot->setVisible(false);
}

void KivMonsterHpCtrl::setHpRatio(float ratio) {
    // The ratio is used as given, without clamping: 0.25 draws the fill at a quarter of its full
    // width.
    if (m_fg)
        m_fg->setScaleX(ratio);
}

float KivMonsterHpCtrl::getHpRatio() const {
    return m_fg ? m_fg->getScaleX() : 0;
}

void KivMonsterHpCtrl::setHp(int hp, int maxHp) {
    if (m_hp)
        m_hp->setString(formatTextString("%d/%d", hp, maxHp));
}

void KivMonsterHpCtrl::setLevel(int level) {
    if (!m_level)
        return;
    m_level->setString(formatTextString("lv%d", level));
    m_level->setVisible(true);
}

void KivMonsterHpCtrl::setName(const char* name) {
    if (!m_name)
        return;
    m_name->setString(name ? name : "");
    m_name->setVisible(true);
}

void KivMonsterHpCtrl::addBuffIcon(const BuffDbInfo& buff) {
    addBuffIcon(buff.id, buff.icon);
}

void KivMonsterHpCtrl::addBuffIcon(unsigned buffId, const std::string& icon) {
    // Id 0 would read as a free slot, so it cannot be stored; an icon of "0" takes no slot either.
    if (icon == "0" || buffId == 0)
        return;
    for (int i = 0; i < kBuffSlots; ++i) {
        if (m_buffIds[i] != 0)
            continue;
        ox::Texture2D* texture = ox::TextureCache::getInstance()->addImage(icon);
        // The texture is fetched before the slot is claimed, so a failed load leaves the slot
        // free. When all slots are taken the loop ends and the buff gets no icon.
        if (!texture)
            return;
        m_buffIds[i] = buffId;
        if (ox::Sprite* slot = slots()[i]) {
            slot->setTexture(texture);
            const ox::Size size = texture->getContentSize();
            // The rectangle is set to the whole texture, since the slot may still carry that of an
            // earlier icon with another size.
            slot->setTextureRect(ox::Rect(0, 0, size.width, size.height));
            slot->setVisible(true);
        }
        return;
    }
}

void KivMonsterHpCtrl::removeBuffIcon(unsigned buffId) {
    if (buffId == 0)
        return;
    int found = -1;
    // Stops at the first match, so an id added twice loses one icon per call.
    for (int i = 0; i < kBuffSlots && found < 0; ++i)
        if (m_buffIds[i] == buffId)
            found = i;
    // A buff whose icon was never shown (a seventh one) has no slot to give up.
    if (found < 0)
        return;
    const std::array<ox::Sprite*, kBuffSlots> shown = slots();
    // Moves each later entry one slot forward: ids 7, 8, 9, 0 become 7, 9, 0, 0 when 8 is removed.
    for (int i = found; i + 1 < kBuffSlots; ++i) {
        m_buffIds[i] = m_buffIds[i + 1];
        ox::Sprite* slot = shown[i];
        ox::Sprite* next = shown[i + 1];
        if (slot && next) {
            slot->setTexture(next->getTexture());
            slot->setTextureRect(next->getTextureRect());
        }
    }
    // The shift has no successor to copy into the last slot, so it is freed by hand; otherwise a
    // full row would show its last buff twice.
    m_buffIds[kBuffSlots - 1] = 0;
    for (int i = 0; i < kBuffSlots; ++i)
        if (shown[i])
            shown[i]->setVisible(m_buffIds[i] != 0);
}

unsigned KivMonsterHpCtrl::getBuffIdOfSlot(int slot) const {
    // An index out of range gives 0, the same answer as a free slot.
    return slot >= 0 && slot < kBuffSlots ? m_buffIds[slot] : 0;
}

ox::Sprite* KivMonsterHpCtrl::getBuffSlot(int slot) const {
    return slot >= 0 && slot < kBuffSlots ? slots()[slot] : nullptr;
}
