/*
 * Gives the battle attributes numbers beside their names, so that they can be added, copied out
 * and compared in loops. The loops reach the members through kFields, while addAttr() first turns
 * an attribute kind into a field number through kFieldOfType.
 */
#include "RoleBattleAttrInfo.h"

namespace {

using Field = int32_t RoleBattleAttrInfo::*;

// The position is the field number, so this order must agree with kFieldOfType: kind 1 maps to 14,
// and entry 14 is hp.
constexpr Field kFields[RoleBattleAttrInfo::kFieldCount] = {
    &RoleBattleAttrInfo::wuxing,
    &RoleBattleAttrInfo::sleepDefense,
    &RoleBattleAttrInfo::stunDefense,
    &RoleBattleAttrInfo::poisonDefense,
    &RoleBattleAttrInfo::petrifydDefense,
    &RoleBattleAttrInfo::metalDefense,
    &RoleBattleAttrInfo::woodDefense,
    &RoleBattleAttrInfo::waterDefense,
    &RoleBattleAttrInfo::fireDefense,
    &RoleBattleAttrInfo::earthDefense,
    &RoleBattleAttrInfo::steelBloodMagic,
    &RoleBattleAttrInfo::steelBloodPhysic,
    &RoleBattleAttrInfo::catchBonus,
    &RoleBattleAttrInfo::reserved,
    &RoleBattleAttrInfo::hp,
    &RoleBattleAttrInfo::ad,
    &RoleBattleAttrInfo::ap,
    &RoleBattleAttrInfo::adDefense,
    &RoleBattleAttrInfo::apDefense,
    &RoleBattleAttrInfo::speed,
    &RoleBattleAttrInfo::evadeRate,
    &RoleBattleAttrInfo::criticalStrikeRate,
};

// Field number of each AddAttrType 1 to 21 (index 0 is the invalid kind).
constexpr int kFieldOfType[22] = {-1, 14, 15, 16, 17, 18, 19, 21, 20, 1,  2,
                                  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13};

// Additions wrap like the device's 32-bit adds instead of overflowing into undefined behaviour.
int32_t wrapAdd(int32_t a, int32_t b) {
    // Unsigned sums are taken modulo 2^32, so 2147483647 + 1 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

int32_t* RoleBattleAttrInfo::field(int index) {
    if (index < 0 || index >= kFieldCount)
        return nullptr;
    return &(this->*kFields[index]);
}

const int32_t* RoleBattleAttrInfo::field(int index) const {
    if (index < 0 || index >= kFieldCount)
        return nullptr;
    return &(this->*kFields[index]);
}

void RoleBattleAttrInfo::getFields(int32_t (&out)[kFieldCount]) const {
    for (int i = 0; i < kFieldCount; ++i)
        out[i] = this->*kFields[i];
}

// The left operand changes too: in a + b + c, b is added into a, but c only into the returned
// copy. Starting at 1 skips the element.
RoleBattleAttrInfo RoleBattleAttrInfo::operator+(const RoleBattleAttrInfo& other) {
    for (int i = 1; i < kFieldCount; ++i)
        this->*kFields[i] = wrapAdd(this->*kFields[i], other.*kFields[i]);
    return *this;
}

int RoleBattleAttrInfo::fieldOfAttrType(int type) {
    if (type < 1 || type > 21)
        return -1;
    // Kind 7 gives 21 and kind 8 gives 20. No kind gives 0, so addAttr() cannot change the
    // element.
    return kFieldOfType[type];
}

void RoleBattleAttrInfo::addAttr(int type, int value) {
    const int index = fieldOfAttrType(type);
    if (index < 0)
        return;
    this->*kFields[index] = wrapAdd(this->*kFields[index], value);
}

// Compares the element as well, which operator+ leaves out.
bool RoleBattleAttrInfo::operator==(const RoleBattleAttrInfo& other) const {
    for (int i = 0; i < kFieldCount; ++i)
        if (this->*kFields[i] != other.*kFields[i])
            return false;
    return true;
}
