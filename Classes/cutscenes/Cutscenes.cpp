#include "cutscenes/Cutscenes.h"

namespace {
Cutscenes* g_instance = nullptr;
}

Cutscenes::Cutscenes() {
    g_instance = this;
}

Cutscenes::~Cutscenes() {
    if (g_instance == this)
        g_instance = nullptr;
}

Cutscenes* Cutscenes::getInstance() {
    return g_instance;
}
