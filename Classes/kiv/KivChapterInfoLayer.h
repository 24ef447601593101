#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// The chapter title banner ("chapter_info.kivi"): two lines of text that take themselves away 4.5 s after the
// banner first enters the scene. The world loop asks for the live one while it sets up the HUD.
class KivChapterInfoLayer final : public KivScreen<KivChapterInfoLayer>,
                                  public KivLiveInstance<KivChapterInfoLayer> {
public:
    static constexpr float kShowSeconds = 4.5f;

    static const std::vector<Member> kMembers;

    // Null when the layout cannot be read; the caller adds it.
    static KivChapterInfoLayer* layer(const char* text1, const char* text2);

    void onEnter() override;

private:
    void onShown(float dt);

    ox::LabelTTF* m_text1 = nullptr;
    ox::LabelTTF* m_text2 = nullptr;
    bool m_started = false;
};

class KivChapterInfoLayerLoader final : public KivNodeLoader<KivChapterInfoLayerLoader, KivChapterInfoLayer> {};
