#include "render/Renderer.h"

namespace ox {

namespace {
std::shared_ptr<Renderer>& installed() {
    static std::shared_ptr<Renderer> r = std::make_shared<HeadlessRenderer>();
    return r;
}
}  // namespace

Renderer& Renderer::current() {
    return *installed();
}

void Renderer::install(std::shared_ptr<Renderer> renderer) {
    installed() = renderer ? std::move(renderer) : std::make_shared<HeadlessRenderer>();
}

}  // namespace ox
