#pragma once

#include <memory>
#include <string>

namespace ox {
class GLRenderer;
class OffscreenContext;
class SdlWindow;
}  // namespace ox

namespace orvix::host {

// What the runner shows and plays: a desktop window (drawing, mouse and keys, sound), or frames drawn
// off-screen for screenshots, or sound alone. Headless runs have none.
struct DisplayOptions {
    bool window = false;
    // Draw frames even without a window, so screenshots can be taken.
    bool offscreen = false;
    bool sound = false;
    int width = 960;
    int height = 640;
};

class Display final {
public:
    // Null, with one line saying why in `error`, when the window or the off-screen context cannot be had.
    // No sound device is not an error: `warning` says so and the run stays silent.
    static std::unique_ptr<Display> open(const DisplayOptions& options, std::string& error,
                                         std::string& warning);
    // Puts the headless renderer and sound back.
    ~Display();

    bool hasWindow() const { return m_window != nullptr; }
    bool draws() const { return m_renderer != nullptr; }
    // The window was closed: the run ends.
    bool closed() const { return m_closed; }

    // Gives the window the game's design size, once the game has chosen it.
    void fitWindow(int width, int height);
    // Before each frame: in a window, waits until the frame is due in real time (the step stays fixed; a
    // run that fell far behind catches up at once) and hands the window's input to the game.
    void beforeFrame();
    // After each frame: shows it in the window.
    void afterFrame();
    // Delivers the window's input now, between frames.
    void pollInput();
    // A press or release of the left button at a window point (origin top left), through the window's event
    // queue; false without a window.
    bool queueClick(bool down, int x, int y);

    // Writes the last frame drawn as a PNG; false, with the reason, when there is none or it cannot be
    // written.
    bool screenshot(const std::string& path, std::string& error);

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

private:
    Display() = default;

    std::unique_ptr<ox::SdlWindow> m_window;
    std::unique_ptr<ox::OffscreenContext> m_offscreen;
    std::shared_ptr<ox::GLRenderer> m_renderer;
    bool m_sound = false;
    bool m_closed = false;
    double m_clockStart = 0;
    long long m_framesPaced = 0;
};

}  // namespace orvix::host
