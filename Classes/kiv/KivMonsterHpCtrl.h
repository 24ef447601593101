#pragma once

#include <array>
#include <string>

#include "kiv/KivScreen.h"

struct BuffDbInfo;

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

// A fighter's HP bar ("monster_hp_ctrl.kivi"): the fill, level, name and HP text, and six buff icon slots
// filled from the left. The fighter that owns it keeps it up to date.
class KivMonsterHpCtrl final : public KivScreen<KivMonsterHpCtrl> {
public:
    static constexpr int kBuffSlots = 6;

    static const std::vector<Member> kMembers;

    // The bar with level, name and buff slots hidden, autoreleased; null when the layout cannot be read.
    static KivMonsterHpCtrl* layer();

    void initiliaze();

    // 1 is a full bar.
    void setHpRatio(float ratio);
    // The fill's current ratio (its X scale); 0 without a fill.
    float getHpRatio() const;
    void setHp(int hp, int maxHp);
    void setLevel(int level);
    void setName(const char* name);

    // Shows the buff's icon in the first empty slot. An icon "0", an image that does not load or six shown
    // icons show nothing. Fighters pass their buff's table row.
    void addBuffIcon(const BuffDbInfo& buff);
    void addBuffIcon(unsigned buffId, const std::string& icon);
    // Empties the slot of the buff and closes the gap; an id no slot holds changes nothing.
    void removeBuffIcon(unsigned buffId);

    // The buff id shown in a slot (0 to 5), 0 for an empty slot or another index.
    unsigned getBuffIdOfSlot(int slot) const;
    ox::Sprite* getBuffSlot(int slot) const;

private:
    ox::Node* m_bg = nullptr;
    ox::Node* m_fg = nullptr;
    ox::LabelTTF* m_level = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_hp = nullptr;
    // The six slots, left to right.
    std::array<ox::Sprite*, kBuffSlots> slots() const {
        return {m_buff1, m_buff2, m_buff3, m_buff4, m_buff5, m_buff6};
    }
    ox::Sprite* m_buff1 = nullptr;
    ox::Sprite* m_buff2 = nullptr;
    ox::Sprite* m_buff3 = nullptr;
    ox::Sprite* m_buff4 = nullptr;
    ox::Sprite* m_buff5 = nullptr;
    ox::Sprite* m_buff6 = nullptr;

    std::array<unsigned, kBuffSlots> m_buffIds{};
};

class KivMonsterHpCtrlLoader final : public KivNodeLoader<KivMonsterHpCtrlLoader, KivMonsterHpCtrl> {};
