#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// The banner shown on entering a big map ("big_map_chapter_info.kivi"): the big map's title and how much of it
// has been searched. It takes itself away 4.5 s after it first enters the scene; the world loop asks for the
// live one while it sets up the HUD.
class KivBigMapChapterInfoLayer final : public KivScreen<KivBigMapChapterInfoLayer>,
                                        public KivLiveInstance<KivBigMapChapterInfoLayer> {
public:
    static constexpr float kShowSeconds = 4.5f;

    static const std::vector<Member> kMembers;

    // The banner of the big-map level, autoreleased; null when the layout cannot be read. The caller adds it.
    static KivBigMapChapterInfoLayer* layer(unsigned levelId);

    void onEnter() override;

private:
    void onShown(float dt);

    ox::LabelTTF* m_text1 = nullptr;
    ox::LabelTTF* m_text2 = nullptr;
    bool m_started = false;
};

class KivBigMapChapterInfoLayerLoader final
    : public KivNodeLoader<KivBigMapChapterInfoLayerLoader, KivBigMapChapterInfoLayer> {};
