#pragma once

#include "platform/Application.h"

// The game's application object: launch, background, foreground and teardown.
class GameApplication final : public ox::Application {
public:
    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Attaches the shared view to the director and sets the design size from the window size.
    void resetResolution();
};
