/*
 * Sets up an OpenGL ES 2.0 context with no window through EGL, and takes it down again. Creation
 * picks a display, initialises it, chooses a configuration, makes a context and, on the ordinary
 * display path, a 1x1 pixel buffer, then makes the context current. Each handle is stored as soon
 * as it exists, so the destructor can undo a setup that stopped halfway.
 */
#include "render/gl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace ox {

namespace {

// Must run straight after the failing call, because eglGetError reports the thread's latest EGL
// call and then resets. The result reads like "eglInitialize failed (EGL error 0x3001)".
std::string eglErrorText(const char* what) {
    char text[96];
    std::snprintf(text, sizeof(text), "%s failed (EGL error 0x%04X)", what,
                  static_cast<unsigned>(eglGetError()));
    return text;
}

// Matches whole words in a space-separated list. Looking for "EGL_KHR_image" in
// "EGL_KHR_image_base" finds the text, but the next character is '_', so the search moves on. A
// null list, which EGL returns when it has no client extensions to report, counts as lacking the
// name.
bool hasExtension(const char* list, const char* name) {
    if (!list)
        return false;
    size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    return false;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(std::string& error) {
    std::unique_ptr<OffscreenContext> context(new OffscreenContext());
    if (!context->init(error))
        return nullptr;
    return context;
}

bool OffscreenContext::init(std::string& error) {
    EGLDisplay display = EGL_NO_DISPLAY;
    bool surfaceless = false;
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay)
            display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // Decides the rest of the setup: when true, no pixel buffer is asked for or created.
        surfaceless = display != EGL_NO_DISPLAY;
    }
    if (display == EGL_NO_DISPLAY)
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY) {
        error = "no EGL display";
        return false;
    }
    if (!eglInitialize(display, nullptr, nullptr)) {
        error = eglErrorText("eglInitialize");
        return false;
    }
    // Stored only once initialised, since the destructor takes a non-null display as one it must
    // terminate.
    m_display = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = eglErrorText("eglBindAPI");
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       surfaceless ? 0 : EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL can report success with no match, so the count is checked too.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
        error = "no EGL configuration for OpenGL ES 2.0";
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = eglErrorText("eglCreateContext");
        return false;
    }
    m_context = context;
    if (!surfaceless) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
        if (surface == EGL_NO_SURFACE) {
            error = eglErrorText("eglCreatePbufferSurface");
            return false;
        }
        m_surface = surface;
    }
    if (!makeCurrent()) {
        error = eglErrorText("eglMakeCurrent");
        return false;
    }
    return true;
}

OffscreenContext::~OffscreenContext() {
    if (!m_display)
        return;
    // The context is released first, as EGL puts off destroying a context or surface that is still
    // current.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_surface)
        eglDestroySurface(m_display, m_surface);
    if (m_context)
        eglDestroyContext(m_display, m_context);
    eglTerminate(m_display);
}

bool OffscreenContext::makeCurrent() {
    // Without a pixel buffer the context is bound with no surface at all.
    EGLSurface surface = m_surface ? static_cast<EGLSurface>(m_surface) : EGL_NO_SURFACE;
    return eglMakeCurrent(m_display, surface, surface, m_context) == EGL_TRUE;
}

}  // namespace ox
