#pragma once

#include <memory>
#include <string>

namespace ox {

// An OpenGL ES 2.0 context without a window, through EGL (Mesa's surfaceless platform where it is offered,
// else the default display with a tiny pixel buffer), so frames can be drawn and read back with no display
// and no GPU. The context is current from creation on; the renderer draws into its own frame target.
class OffscreenContext final {
public:
    // Null, with the reason in `error`, when EGL offers no OpenGL ES 2.0 context.
    static std::unique_ptr<OffscreenContext> create(std::string& error);
    ~OffscreenContext();

    bool makeCurrent();

    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

private:
    OffscreenContext() = default;
    bool init(std::string& error);

    void* m_display = nullptr;
    void* m_context = nullptr;
    void* m_surface = nullptr;
};

}  // namespace ox
