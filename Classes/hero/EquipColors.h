#pragma once

#include "base/Types.h"

// The fill and stroke colours of an equipment's name at strengthening ranks 1 to 5; entry rank - 1 is used.
inline constexpr int kEquipColorCount = 5;

inline constexpr ox::Color3B EquipColors[kEquipColorCount] = {
    {241, 241, 241}, {10, 233, 105}, {65, 251, 253}, {245, 78, 247}, {249, 181, 74},
};

inline constexpr ox::Color3B EquipColorsStoke[kEquipColorCount] = {
    {93, 115, 114}, {15, 80, 77}, {48, 99, 146}, {114, 51, 162}, {92, 46, 31},
};

// The entry of a rank. A rank outside 1 to 5 (a slot whose rank row is missing reads rank 0) takes the
// nearest end instead of reading past the table.
inline constexpr int equipColorIndex(int rank) {
    return rank < 1 ? 0 : rank > kEquipColorCount ? kEquipColorCount - 1 : rank - 1;
}

inline constexpr ox::Color3B getEquipColor(int rank) {
    return EquipColors[equipColorIndex(rank)];
}

inline constexpr ox::Color3B getEquipStrokeColor(int rank) {
    return EquipColorsStoke[equipColorIndex(rank)];
}
