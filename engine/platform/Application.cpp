/*
 * Remembers the most recently constructed application for sharedApplication, and has run hand
 * straight over to the launch callback.
 */
#include "platform/Application.h"

namespace ox {

Application* Application::s_instance = nullptr;

Application::Application() {
    s_instance = this;
}

Application::~Application() {
    if (s_instance == this)
        s_instance = nullptr;
}

bool Application::run() {
    return applicationDidFinishLaunching();
}

Application* Application::sharedApplication() {
    return s_instance;
}

}  // namespace ox
