#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "RoleBattleAttrInfo.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivScreen.h"
#include "label/LabelTTF.h"

// The attribute panels' nineteen labels, one per shown attribute, each written with "%d": hp, physical and
// magic attack and defence, speed, evade and critical-strike rates, the two life steals, the four state
// resistances and the five element resistances.
namespace kiv {

constexpr size_t kAttrLabelCount = 19;
using AttrLabels = std::array<ox::LabelTTF*, kAttrLabelCount>;
using AttrLabelNames = std::array<const char*, kAttrLabelCount>;

// "hp", "physics_attack", ... in label order.
extern const AttrLabelNames kAttrLabelNames;
// The same names followed by "1".
extern const AttrLabelNames kAttrLabelNames1;

// The attribute label i shows.
int attrLabelValue(const RoleBattleAttrInfo& attrs, size_t i);
// "%d" of every value into its label; missing labels are skipped.
void writeAttrLabels(const AttrLabels& labels, const RoleBattleAttrInfo& attrs);
// "+ %d" of every bonus above 0 into its label, shown; the labels of the others hidden.
void writeBonusLabels(const AttrLabels& labels, const RoleBattleAttrInfo& added);

template <class Screen, AttrLabels Screen::*Field, size_t... I>
std::vector<KivMember<Screen>> attrLabelRows(const AttrLabelNames& names, const char* file, int line,
                                             std::index_sequence<I...>) {
    return {KivMember<Screen>{names[I], &bindArrayElement<Screen, Field, I>, file, line}...};
}

// The member rows of the nineteen labels named `names`, bound into the screen's array `Field`.
template <class Screen, AttrLabels Screen::*Field>
std::vector<KivMember<Screen>> attrLabelRows(const AttrLabelNames& names, const char* file, int line) {
    return attrLabelRows<Screen, Field>(names, file, line, std::make_index_sequence<kAttrLabelCount>());
}

constexpr size_t kBaseLabelCount = 5;
using BaseLabels = std::array<ox::LabelTTF*, kBaseLabelCount>;
// "endurance", "power", "magic", "strength", "quick".
extern const std::array<const char*, kBaseLabelCount> kBaseLabelNames;

template <class Screen, BaseLabels Screen::*Field, size_t... I>
std::vector<KivMember<Screen>> baseLabelRows(const char* file, int line, std::index_sequence<I...>) {
    return {KivMember<Screen>{kBaseLabelNames[I], &bindArrayElement<Screen, Field, I>, file, line}...};
}

// The member rows of an attribute panel: the five base stats into `Base`, the nineteen values ("hp", ...)
// into `Values` and the nineteen bonuses beside them ("hp1", ...) into `Bonuses`.
template <class Screen, BaseLabels Screen::*Base, AttrLabels Screen::*Values, AttrLabels Screen::*Bonuses>
std::vector<KivMember<Screen>> attrPanelRows(const char* file, int line) {
    std::vector<KivMember<Screen>> rows = baseLabelRows<Screen, Base>(file, line, std::make_index_sequence<kBaseLabelCount>());
    for (const auto& more : {attrLabelRows<Screen, Values>(kAttrLabelNames, file, line),
                             attrLabelRows<Screen, Bonuses>(kAttrLabelNames1, file, line)})
        rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

}  // namespace kiv
