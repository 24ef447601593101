#pragma once

#include "kiv/KivScreen.h"
#include "level/KivClearLevelItemBase.h"

// The log row that ends a sweep, finished or stopped ("clear_level_ending.kivi").
class KivClearLevelEndingLayer final : public KivScreen<KivClearLevelEndingLayer, KivClearLevelItemBase> {
public:
    static const std::vector<Member> kMembers;

    // Null when the layout cannot be read.
    static KivClearLevelEndingLayer* layer();

    int getItemType() const override { return ItemTypeEnding; }
};

class KivClearLevelEndingLayerLoader final
    : public KivNodeLoader<KivClearLevelEndingLayerLoader, KivClearLevelEndingLayer> {};
