/*
 * Hands the command line to runMain and exits with its result.
 */
#include "Runner.h"

int main(int argc, char** argv) {
    return orvix::host::runMain(argc, argv);
}
