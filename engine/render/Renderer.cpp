#include "render/Renderer.h"

namespace ox {

namespace {

std::shared_ptr<Renderer>& installed() {
    static std::shared_ptr<Renderer> r = std::make_shared<HeadlessRenderer>();
    return r;
}

// Textures and programs may outlive the holder above at exit: releases go through this plain pointer,
// cleared whenever the installed backend changes.
Renderer* g_current = nullptr;

}  // namespace

Renderer& Renderer::current() {
    return *installed();
}

void Renderer::install(std::shared_ptr<Renderer> renderer) {
    g_current = nullptr;
    std::shared_ptr<Renderer> previous = std::move(installed());
    installed() = renderer ? std::move(renderer) : std::make_shared<HeadlessRenderer>();
    previous.reset();
    g_current = installed().get();
}

void Renderer::textureReleased(const Texture2D* texture) {
    if (g_current)
        g_current->onTextureReleased(texture);
}

void Renderer::programReleased(const GLProgram* program) {
    if (g_current)
        g_current->onProgramReleased(program);
}

}  // namespace ox
