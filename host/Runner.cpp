#include "Runner.h"

#include "Engine.h"
#include "GameApplication.h"

namespace orvix::host {
int runMain(int argc, char** argv) {
    (void)argc;
    (void)argv;
    GameApplication app;
    app.run();
    for (int i = 0; i < 60; ++i) ox::Director::getInstance()->mainLoop();
    return 0;
}
}  // namespace orvix::host
