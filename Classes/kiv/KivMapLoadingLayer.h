#pragma once

#include <string>
#include <vector>

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// The loading screen of a map change ("map_loading.kivi"), with a tip for the hero's level in "tips". The
// tips are the rows of "loading_tips", read once when the screen is made. The game scene keeps one for its
// life and the world layer shows it at the start of a change and hides it at the end.
class KivMapLoadingLayer final : public KivScreen<KivMapLoadingLayer>, public KivLiveInstance<KivMapLoadingLayer> {
public:
    // One row of "loading_tips": the text and the levels it is shown for, both ends included.
    struct LoadingTextItem {
        char text[512] = {};
        int minLevel = 0;
        int maxLevel = 0;
    };

    static const std::vector<Member> kMembers;

    // The screen from its layout with the tips read, autoreleased; null when the layout cannot be read.
    static KivMapLoadingLayer* layer();
    bool init() override;

    // One of the tips whose levels hold the hero's level (1 while there is no hero model), picked at random;
    // without such a tip the label keeps its text.
    void updateTipText();

    const std::vector<LoadingTextItem>& getTips() const { return m_tips; }
    ox::LabelTTF* getTipsLabel() const { return m_tipsLabel; }

private:
    void loadTips();

    ox::LabelTTF* m_tipsLabel = nullptr;
    std::vector<LoadingTextItem> m_tips;
};

class KivMapLoadingLayerLoader final : public KivNodeLoader<KivMapLoadingLayerLoader, KivMapLoadingLayer> {};
