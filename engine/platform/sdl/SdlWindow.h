#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Types.h"

namespace ox {

class GLRenderer;

// A desktop window through SDL2 with an OpenGL ES 2.0 context, current from creation on. It can be resized;
// the frame is shown whole in it (letter-boxed). Mouse presses, drags and releases with the left button
// become one finger's touches at frame pixels (origin top left); Escape and Backspace are the back key;
// closing the window is a quit.
class SdlWindow final {
public:
    struct Input {
        std::function<void(const Vec2& framePoint)> touchDown;
        std::function<void(const Vec2& framePoint)> touchMove;
        std::function<void(const Vec2& framePoint)> touchUp;
        std::function<void()> back;
        std::function<void()> quit;
    };

    // Null, with one line saying why in `error`, when there is no display or no OpenGL ES 2.0 driver.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height,
                                           std::string& error);
    ~SdlWindow();

    // Hands the events that came in since the last call to `input`, in order; frame points are mapped
    // through the renderer's letter-boxing.
    void pollEvents(const GLRenderer& renderer, const Input& input);
    // Shows the renderer's last frame and swaps.
    void present(GLRenderer& renderer);
    // Queues a press (or a release) of the left button at a window point (origin top left), as a mouse sends
    // it; the next pollEvents delivers it.
    void queueClickDown(int x, int y);
    void queueClickUp(int x, int y);

    // Resizes the window (its content, in window points), keeping it centred where it was.
    void setSize(int width, int height);

    // Seconds since SDL started, for pacing frames.
    static double now();
    static void sleep(double seconds);

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

private:
    SdlWindow() = default;
    Vec2 toFrame(const GLRenderer& renderer, int x, int y) const;
    void queueButton(bool down, int x, int y);

    void* m_window = nullptr;
    void* m_context = nullptr;
    bool m_pressed = false;
};

}  // namespace ox
