#pragma once

#include "kiv/KivScreen.h"
#include "level/KivClearLevelItemBase.h"

namespace ox {
class LabelTTF;
}

// The log row that opens a pass of the sweep ("clear_level_beginning.kivi"): the pass number.
class KivClearLevelBeginningLayer final : public KivScreen<KivClearLevelBeginningLayer, KivClearLevelItemBase> {
public:
    static const std::vector<Member> kMembers;

    // Null when the layout cannot be read.
    static KivClearLevelBeginningLayer* layer(int passNumber);

    int getItemType() const override { return ItemTypeBeginning; }
    ox::LabelTTF* getNumber() const { return m_number; }

private:
    ox::LabelTTF* m_number = nullptr;
};

class KivClearLevelBeginningLayerLoader final
    : public KivNodeLoader<KivClearLevelBeginningLayerLoader, KivClearLevelBeginningLayer> {};
