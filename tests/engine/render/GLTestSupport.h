#pragma once

// Drawing tests on the real OpenGL ES backend in an off-screen EGL context (Mesa's software rasteriser, so no
// display or GPU is needed): a fixture piece that installs the renderer for its life, and pixel helpers.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "render/Renderer.h"
#include "render/gl/GLRenderer.h"
#include "render/gl/OffscreenContext.h"
#include "sprite/PngImage.h"

namespace gltest {

using Rgba = std::array<int, 4>;

// The off-screen context and the renderer, installed while the object lives.
class Offscreen {
public:
    Offscreen() {
        std::string error;
        m_context = ox::OffscreenContext::create(error);
        if (!m_context) {
            ADD_FAILURE() << "no off-screen OpenGL ES context: " << error;
            return;
        }
        std::unique_ptr<ox::GLRenderer> renderer = ox::GLRenderer::create(error);
        if (!renderer) {
            ADD_FAILURE() << "no renderer: " << error;
            return;
        }
        m_renderer = std::shared_ptr<ox::GLRenderer>(std::move(renderer));
        ox::Renderer::install(m_renderer);
    }
    ~Offscreen() {
        // The renderer frees its graphics objects while its context is still current.
        ox::Renderer::install(nullptr);
        m_renderer.reset();
        m_context.reset();
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool ready() const { return m_renderer != nullptr; }
    ox::GLRenderer& renderer() { return *m_renderer; }
    // The last finished frame; an empty picture before the first.
    ox::Image frame() {
        ox::Image image;
        if (m_renderer)
            m_renderer->readFrame(image);
        return image;
    }

private:
    std::unique_ptr<ox::OffscreenContext> m_context;
    std::shared_ptr<ox::GLRenderer> m_renderer;
};

// Pixel (x, y) of a frame in design coordinates of a frame drawn at one pixel per point (origin bottom left).
inline Rgba pixel(const ox::Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return {-1, -1, -1, -1};
    const unsigned char* p =
        image.rgba.data() + (static_cast<size_t>(image.height - 1 - y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline bool near(const Rgba& a, const Rgba& b, int tolerance = 3) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

inline std::string describe(const Rgba& c) {
    return "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + "," +
           std::to_string(c[3]) + ")";
}

}  // namespace gltest
