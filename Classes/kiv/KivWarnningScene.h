#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class Scene;
}

// The start-up notice ("warnning.kivi") that follows the launch picture: shown for 2 s, then the title.
class KivWarnningScene final : public KivScreen<KivWarnningScene> {
public:
    // A new scene holding the notice; without its layout the notice is blank but the title still follows.
    static ox::Scene* scene();

    void onEnter() override;

private:
    void onShowEnd(float dt);

    bool m_delayStarted = false;
};

class KivWarnningSceneLoader final : public KivNodeLoader<KivWarnningSceneLoader, KivWarnningScene> {};
