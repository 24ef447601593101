#pragma once

namespace orvix::host {
int runMain(int argc, char** argv);
}
