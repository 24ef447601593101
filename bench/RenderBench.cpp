/*
 * Times how long the demo needs to draw one frame of a chosen screen into an off-screen context. A
 * Game object sets up the context, the renderer, a simulated clock, the folders and the desktop
 * host, then starts the native side; its destructor takes them down again. The benchmark argument
 * picks a name from kScreens. The run taps through the title to the slot list, opens the wanted
 * screen through a debug hook, draws settling frames, and then times single frames.
 */
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "DebugHooks.h"
#include "DesktopHost.h"
#include "base/Log.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "event/TouchDispatcher.h"
#include "jni/NativeEntry.h"
#include "platform/FileUtils.h"
#include "platform/HostCall.h"
#include "render/Renderer.h"
#include "render/gl/GLRenderer.h"
#include "render/gl/OffscreenContext.h"

namespace {

// The demo's screens drawn off-screen by the OpenGL ES backend, frame after frame: the save-slot list, and
// over it each of the runner's widget screens. Reports frames per second, draw calls per frame and the
// textures and glyphs uploaded while measured (none: everything was uploaded by the first frames).
const char* const kScreens[] = {"save_slot", "toolkit_widgets", "get_items", "battle_widgets", "settings"};

// Installs process-wide state (renderer, clock source, log sink, host backend, file paths), so two
// of these must not live at once. After construction error() has to be checked before frames() or
// renderer(): on failure there is no renderer, clock or host behind them.
class Game {
public:
    Game() {
        std::string error;
        m_context = ox::OffscreenContext::create(error);
        // The renderer is tried after the context exists; whichever of the two fails, its reason
        // is in `error`.
        std::unique_ptr<ox::GLRenderer> renderer = m_context ? ox::GLRenderer::create(error) : nullptr;
        if (!renderer) {
            m_error = "no off-screen drawing: " + error;
            return;
        }
        m_renderer = std::shared_ptr<ox::GLRenderer>(std::move(renderer));
        ox::Renderer::install(m_renderer);
        char pattern[] = "/tmp/orvix-bench-XXXXXX";
        m_writable = mkdtemp(pattern) ? pattern : "/tmp";
        // Time moves when frames() advances it, so the animations reach the same point on a slow
        // machine as on a fast one.
        m_clock = std::make_shared<ox::ManualTimeSource>(1709283600, 3600 * 1000);
        ox::Clock::setSource(m_clock);
        ox::FileUtils::getInstance()->setResourceRoot(ORVIX_PACKAGED_DIR);
        ox::FileUtils::getInstance()->setWritablePath(m_writable);
        // The game logs what the desktop host does; the figures are what counts here.
        m_previousSink = ox::setLogSink([](ox::LogPriority, const std::string&, const std::string&) {});
        orvix::host::DesktopHostSettings settings;
        settings.writableDir = m_writable;
        m_host = std::make_unique<orvix::host::DesktopHost>(std::move(settings));
        native::nativeOnLoad(m_host->backend());
        native::nativeInit(960, 640);
    }
    // The native side stops while host, renderer and context still exist, and the backend is
    // detached before the host that owns it is destroyed.
    ~Game() {
        native::nativeShutdown();
        ox::HostCall::setBackend(nullptr);
        m_host.reset();
        if (m_previousSink)
            ox::setLogSink(std::move(m_previousSink));
        ox::FileUtils::destroyInstance();
        ox::Clock::setSource(nullptr);
        ox::Renderer::install(nullptr);
        // Before the context: deleting GL objects needs one.
        m_renderer.reset();
        m_context.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_writable, ignored);
    }

    const std::string& error() const { return m_error; }
    ox::GLRenderer& renderer() { return *m_renderer; }

    // Draws n frames of 1/60 s game time each. The wait at the end comes once per call, not once
    // per frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_clock->advance(1.0 / 60);
            native::nativeRender();
            if (m_host)
                m_host->afterFrame();
        }
        // Wait for the rasteriser, so the time measured is the whole frame's.
        glFinish();
    }
    // The title's start button, then the slot list.
    bool openSlots() {
        // 270 frames are 4.5 s of game time, for the title to be ready for the tap.
        frames(270);
        ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
        touches->touchDown(0, ox::Vec2(480, 141));
        // A frame between press and release, so that the game does not get both within one frame.
        frames(1);
        touches->touchUp(0, ox::Vec2(480, 141));
        frames(50);
        return true;
    }

private:
    std::unique_ptr<ox::OffscreenContext> m_context;
    std::shared_ptr<ox::GLRenderer> m_renderer;
    std::shared_ptr<ox::ManualTimeSource> m_clock;
    std::unique_ptr<orvix::host::DesktopHost> m_host;
    ox::LogSink m_previousSink;
    std::string m_writable;
    std::string m_error;
};

void BM_DrawDemoScreen(benchmark::State& state) {
    const std::string screen = kScreens[state.range(0)];
    state.SetLabel(screen);
    Game game;
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    game.openSlots();
    // openSlots() has already brought up the slot list; the other screens open over it.
    if (screen != "save_slot") {
        const orvix::host::DebugHook* hook = orvix::host::findDebugHook(screen);
        // A hook reports success with an empty string.
        std::string problem = hook ? hook->run() : "no such screen";
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    // One second of game time, so that the screen's first uploads fall before the counters are
    // read.
    game.frames(60);
    // A copy, which the frames drawn below cannot change.
    const ox::GLRenderer::Stats before = game.renderer().getStats();
    for (auto _ : state)
        game.frames(1);
    const ox::GLRenderer::Stats& after = game.renderer().getStats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls_per_frame"] = game.renderer().getDrawCallsLastFrame();
    // Textures and glyphs in one sum: 12 textures before and after, and glyphs going from 300 to
    // 302, give 2.
    state.counters["uploads_while_measured"] = static_cast<double>(
        after.textureUploads - before.textureUploads + after.glyphUploads - before.glyphUploads);
}
// DenseRange includes its upper end, hence the -1: five names give 0 to 4. Wall time is used
// because this thread's CPU time would leave out the waiting in glFinish.
BENCHMARK(BM_DrawDemoScreen)
    ->DenseRange(0, sizeof(kScreens) / sizeof(kScreens[0]) - 1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
