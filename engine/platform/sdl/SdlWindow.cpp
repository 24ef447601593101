/*
 * Opens an SDL2 window with an OpenGL ES context, turns its mouse and key events into callbacks
 * and presents rendered frames. Windows come from open(), as the constructor is private. The
 * pressed state outlives a pollEvents() call, so a drag may span many frames. Queued clicks pass
 * through SDL's own event queue and leave it in the same loop as real ones.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "render/gl/GLRenderer.h"

namespace ox {

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height,
                                           std::string& error) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as missing, so an empty DISPLAY alone ends here
    // before SDL is started.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    // Only the display the environment names is tried (a failed X display must not go on to probe others).
    if (!std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a window nobody sees is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        error = "no display (set DISPLAY or WAYLAND_DISPLAY)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* sdlWindow =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!sdlWindow) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Stored at once, so that if a step below fails the destructor destroys the window along with
    // the object.
    window->m_window = sdlWindow;
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        error = std::string("no OpenGL ES 2.0 driver for the window: ") + SDL_GetError();
        return nullptr;
    }
    window->m_context = context;
    if (SDL_GL_MakeCurrent(sdlWindow, context) != 0) {
        error = std::string("cannot use the window's OpenGL ES context: ") + SDL_GetError();
        return nullptr;
    }
    // The frame step is the director's; presenting must not wait for the screen as well.
    SDL_GL_SetSwapInterval(0);
    return window;
}

SdlWindow::~SdlWindow() {
    // Teardown runs opposite to open(): context, then window, then subsystem. The context is null
    // when its creation failed.
    if (m_context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlWindow::toFrame(const GLRenderer& renderer, int x, int y) const {
    auto* window = static_cast<SDL_Window*>(m_window);
    int windowW = 0, windowH = 0, drawableW = 0, drawableH = 0;
    SDL_GetWindowSize(window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    // Mouse positions are in window points; the frame is letter-boxed in drawable pixels.
    float sx = windowW > 0 ? static_cast<float>(drawableW) / windowW : 1;
    // With a window of 800x600 points and a drawable of 1600x1200 pixels both scales are 2, so a
    // click at (100, 50) becomes drawable pixel (200, 100) before the letter-box mapping. A zero
    // window size uses scale 1 instead of dividing by zero.
    float sy = windowH > 0 ? static_cast<float>(drawableH) / windowH : 1;
    return renderer.drawableToFrame(Vec2(x * sx, y * sy), drawableW, drawableH);
}

void SdlWindow::pollEvents(const GLRenderer& renderer, const Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // Each callback is tested before use, because calling an empty std::function
                // throws.
                if (input.quit)
                    input.quit();
                break;
            case SDL_WINDOWEVENT:
                // SDL also sends SDL_QUIT when its last window closes, so input.quit may run twice
                // for one close and has to bear that.
                if (event.window.event == SDL_WINDOWEVENT_CLOSE && input.quit)
                    input.quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A second press before the release is ignored, so downs and ups alternate as one
                // finger's would. The state changes even when no touchDown is set.
                if (event.button.button == SDL_BUTTON_LEFT && !m_pressed) {
                    m_pressed = true;
                    if (input.touchDown)
                        input.touchDown(toFrame(renderer, event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (m_pressed && input.touchMove)
                    input.touchMove(toFrame(renderer, event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // A release whose press was never seen here is dropped, so touchUp never comes
                // without a press before it.
                if (event.button.button == SDL_BUTTON_LEFT && m_pressed) {
                    m_pressed = false;
                    if (input.touchUp)
                        input.touchUp(toFrame(renderer, event.button.x, event.button.y));
                }
                break;
            case SDL_KEYDOWN:
                // Repeats are skipped, so holding the key down gives one back step.
                if (!event.key.repeat &&
                    (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                     event.key.keysym.sym == SDLK_AC_BACK) &&
                    input.back)
                    input.back();
                break;
            default:
                break;
        }
    }
}

void SdlWindow::present(GLRenderer& renderer) {
    auto* window = static_cast<SDL_Window*>(m_window);
    int drawableW = 0, drawableH = 0;
    // The size is asked for on each frame, so a resize takes effect here without an event of its
    // own.
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    renderer.presentFrame(drawableW, drawableH);
    SDL_GL_SwapWindow(window);
}

void SdlWindow::setSize(int width, int height) {
    auto* window = static_cast<SDL_Window*>(m_window);
    int x = 0, y = 0, oldW = 0, oldH = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &oldW, &oldH);
    SDL_SetWindowSize(window, width, height);
    // Half the size difference moves the corner and keeps the centre: at x 100, going from 800 to
    // 600 wide gives 100 + 200 / 2 = 200, and the centre stays at 500. The old size has to be read
    // before the resize.
    SDL_SetWindowPosition(window, x + (oldW - width) / 2, y + (oldH - height) / 2);
}

void SdlWindow::queueButton(bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(m_window));
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&event);
}

void SdlWindow::queueClickDown(int x, int y) {
    queueButton(true, x, y);
}

void SdlWindow::queueClickUp(int x, int y) {
    queueButton(false, x, y);
}

double SdlWindow::now() {
    // Both values are cast before dividing, so the fraction of a second is kept.
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlWindow::sleep(double seconds) {
    // Fractions of a millisecond are cut off: 0.0167 s waits 16 ms. A negative time must not reach
    // the cast to an unsigned type.
    if (seconds > 0)
        SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

}  // namespace ox
