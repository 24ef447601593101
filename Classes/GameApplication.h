#pragma once

#include "platform/Application.h"

// The game's application object: launch, background, foreground and teardown. Exactly one exists, made by the
// host's first renderer initialisation.
class GameApplication final : public ox::Application {
public:
    GameApplication();
    // The teardown: configuration cache, host bridges, then the engine's shared data.
    ~GameApplication() override;

    // Each step is reported to the event log under "launch", in order.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Attaches the shared view to the director and sets the design size from the device's surface size:
    // scaled up until it is at least 960 x 640 or down until it is at most 1136 x 720, keeping the aspect
    // ratio.
    void resetResolution();
};
