/*
 * Opens whatever the run needs to be seen and heard, and puts the renderer and the audio factory
 * into the engine's global slots; the destructor takes them out again. Around each frame,
 * beforeFrame() waits for the frame's time and passes window input to the game's native touch and
 * key entry points, and afterFrame() presents the result. Without a window both do nothing, so a
 * headless or off-screen run goes as fast as it can.
 */
#include "Display.h"

#include "audio/AudioEngine.h"
#include "audio/sdl/SdlMixerAudioBackend.h"
#include "base/Director.h"
#include "jni/NativeEntry.h"
#include "platform/sdl/SdlWindow.h"
#include "render/Renderer.h"
#include "render/gl/GLRenderer.h"
#include "render/gl/OffscreenContext.h"
#include "sprite/PngImage.h"

namespace orvix::host {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A window that falls further behind than this (a breakpoint, a slow machine) stops trying to catch up.
constexpr double kMaxLagSeconds = 0.25;
// Script touches and mouse touches are the same finger.
constexpr int kTouchId = 0;

}  // namespace

// A window takes precedence over the off-screen context. On an early return the half-built display
// is destroyed, which undoes what was set up so far.
std::unique_ptr<Display> Display::open(const DisplayOptions& options, std::string& error,
                                       std::string& warning) {
    std::unique_ptr<Display> display(new Display());
    if (options.window) {
        display->m_window = ox::SdlWindow::open("Orvix", options.width, options.height, error);
        if (!display->m_window)
            return nullptr;
    } else if (options.offscreen) {
        display->m_offscreen = ox::OffscreenContext::create(error);
        if (!display->m_offscreen) {
            error = "no off-screen OpenGL ES context: " + error;
            return nullptr;
        }
    }
    if (display->m_window || display->m_offscreen) {
        // OpenGL objects need a current context, so the renderer can only be made after the window
        // or the off-screen context.
        std::unique_ptr<ox::GLRenderer> renderer = ox::GLRenderer::create(error);
        if (!renderer) {
            error = "no OpenGL ES 2.0 drawing: " + error;
            return nullptr;
        }
        display->m_renderer = std::shared_ptr<ox::GLRenderer>(std::move(renderer));
        ox::Renderer::install(display->m_renderer);
    }
    if (options.sound) {
        // One try now, so a machine without sound says so once; every audio engine after opens its own.
        std::string why;
        // The backend opened for this test is a temporary and is gone before the factory is set.
        if (ox::SdlMixerAudioBackend::open(why)) {
            ox::AudioEngine::setBackendFactory([]() -> std::unique_ptr<ox::AudioBackend> {
                std::string ignored;
                return ox::SdlMixerAudioBackend::open(ignored);
            });
            display->m_sound = true;
        } else {
            warning = why + "; the run is silent";
        }
    }
    // Taken last, so the time spent opening things does not count as lag.
    display->m_clockStart = ox::SdlWindow::now();
    return display;
}

Display::~Display() {
    if (m_sound)
        ox::AudioEngine::setBackendFactory(nullptr);
    // The renderer goes before the context and the window, since releasing its OpenGL objects
    // needs the context they were made in.
    if (m_renderer) {
        ox::Renderer::install(nullptr);
        m_renderer.reset();
    }
    m_offscreen.reset();
    m_window.reset();
}

void Display::pollInput() {
    if (!m_window || !m_renderer)
        return;
    ox::SdlWindow::Input input;
    // Wraps a native touch function as an input callback. Touches that arrive while no director
    // exists are dropped.
    auto touch = [](void (*phase)(int, float, float)) {
        return [phase](const ox::Vec2& p) {
            if (ox::Director::getInstanceIfExists())
                phase(kTouchId, p.x, p.y);
        };
    };
    input.touchDown = touch(native::nativeTouchDown);
    input.touchMove = touch(native::nativeTouchMove);
    input.touchUp = touch(native::nativeTouchUp);
    input.back = [] {
        if (ox::Director::getInstanceIfExists())
            native::nativeBackKey();
    };
    input.quit = [this] { m_closed = true; };
    m_window->pollEvents(*m_renderer, input);
}

void Display::beforeFrame() {
    if (!m_window)
        return;
    // Computed from the frame count rather than from the previous frame, so small waiting errors
    // do not add up: frame 60 is due one second after the start.
    double due = m_clockStart + static_cast<double>(m_framesPaced) * kFrameSeconds;
    double now = ox::SdlWindow::now();
    if (now < due)
        ox::SdlWindow::sleep(due - now);
    else if (now - due > kMaxLagSeconds)
        m_clockStart = now - static_cast<double>(m_framesPaced) * kFrameSeconds;
    ++m_framesPaced;
    pollInput();
}

void Display::fitWindow(int width, int height) {
    if (m_window && width > 0 && height > 0)
        m_window->setSize(width, height);
}

void Display::afterFrame() {
    if (m_window && m_renderer)
        m_window->present(*m_renderer);
}

bool Display::queueClick(bool down, int x, int y) {
    if (!m_window)
        return false;
    // The click is only queued; the game receives it when pollInput() next empties the window's
    // events.
    if (down)
        m_window->queueClickDown(x, y);
    else
        m_window->queueClickUp(x, y);
    return true;
}

bool Display::screenshot(const std::string& path, std::string& error) {
    ox::Image image;
    // A run with sound alone has no renderer and ends here too.
    if (!m_renderer || !m_renderer->readFrame(image)) {
        error = "no frame has been drawn yet";
        return false;
    }
    return ox::writeOpaquePng(path, image, error);
}

}  // namespace orvix::host
