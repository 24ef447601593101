#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// The start banner of a battle ("battle_prepare.kivi"). In auto mode it counts 3, 2, 1 and hides after 3 s;
// otherwise it shows no count and hides after 2.2 s. It is only hidden, never removed: the prepare phase ends
// on the first frame it is hidden.
class KivBattlePrepareLayer final : public KivScreen<KivBattlePrepareLayer> {
public:
    static constexpr float kAutoHoldSeconds = 3;
    static constexpr float kHoldSeconds = 2.2f;
    static constexpr int kCountFrom = 3;

    static const std::vector<Member> kMembers;

    // The banner, initialised; null when the layout cannot be read.
    static KivBattlePrepareLayer* layer();

    // Reads the battle's auto mode, starts the count and the hold.
    void initialize();
    int getCounter() const { return m_counter; }
    ox::LabelTTF* getTimeLabel() const { return m_time; }

private:
    void countDown(float dt);

    ox::Node* m_title = nullptr;
    ox::LabelTTF* m_time = nullptr;
    int m_counter = kCountFrom;
};

class KivBattlePrepareLayerLoader final
    : public KivNodeLoader<KivBattlePrepareLayerLoader, KivBattlePrepareLayer> {};
