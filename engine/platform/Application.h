#pragma once

namespace ox {

// The game's application object: the host starts it once and tells it when it goes to the background and
// comes back. Exactly one exists at a time.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Calls applicationDidFinishLaunching; returns what it reported.
    bool run();

    static Application* sharedApplication();

private:
    static Application* s_instance;
};

}  // namespace ox
