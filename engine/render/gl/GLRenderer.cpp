/*
 * Draws the scene with OpenGL ES 2 by gathering triangles into one batch and sending it when the
 * texture, program, blending or target state changes. Each frame goes into a texture of its own,
 * which can be read back or shown letter-boxed in the window. A stack of targets holds the
 * transforms, stencil clips and scissor rectangles of the frame and of render textures nested in
 * it, and its top is where drawing lands. Vertices are transformed as they are added, but target
 * and clip state take effect at flush, so code that changes these flushes first. GL objects for
 * textures and programs are cached by object address and must be dropped when those objects are
 * released.
 */
#include "render/gl/GLRenderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Director.h"
#include "base/Log.h"
#include "label/FontCache.h"
#include "label/TextLayout.h"
#include "label/Utf8.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "render/GLProgram.h"
#include "render/RenderTexture.h"
#include "render/ShaderCache.h"
#include "render/gl/GLGlyphAtlas.h"
#include "scene/Node.h"
#include "sprite/Texture2D.h"

namespace ox {

namespace {

// What the engine declares in front of every source, unless the source declares it itself.
const char* const kVertexPrelude = "uniform mat4 u_MVPMatrix;\n";
// GLSL ES gives sampler2D a default precision, so this line can stand ahead of the source's own
// precision statement.
const char* const kFragmentPrelude = "uniform sampler2D u_texture;\n";

// The window shows the frame through this pair.
const char* const kPresentVert = R"(attribute vec2 a_position;
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)";
// Alpha is forced to 1, so transparency left in the frame does not reach the window surface.
const char* const kPresentFrag = R"(precision mediump float;
uniform sampler2D u_frame;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = vec4(texture2D(u_frame, v_texCoord).rgb, 1.0);
}
)";

// Whether the source declares the uniform itself (the name follows "uniform" in one statement).
bool declares(const std::string& source, const char* name) {
    // Each hit is judged by the text between the last ; { } or line end and the name. "uniform
    // mat4 u_MVPMatrix" counts as a declaration, "gl_Position = u_MVPMatrix * p" does not, and the
    // search moves on to the next hit.
    size_t at = 0;
    while ((at = source.find(name, at)) != std::string::npos) {
        size_t start = source.find_last_of(";{}\n", at);
        start = start == std::string::npos ? 0 : start + 1;
        if (source.substr(start, at - start).find("uniform") != std::string::npos)
            return true;
        at += std::strlen(name);
    }
    return false;
}

// The prelude goes after a #version line, which must stay first.
std::string withPrelude(const std::string& source, const char* prelude, const char* name) {
    // Declaring the uniform a second time could make the stage fail to compile, so such a source
    // is passed on as it is.
    if (declares(source, name))
        return source;
    if (source.compare(0, 8, "#version") == 0) {
        size_t end = source.find('\n');
        if (end == std::string::npos)
            return source + "\n" + prelude;
        return source.substr(0, end + 1) + prelude + source.substr(end + 1);
    }
    return prelude + source;
}

// The driver's message about a shader or a program.
std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and may be 0 when there is no message. At least
    // one byte is kept, and returning through c_str() cuts the text at the first zero.
    std::string message(static_cast<size_t>(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, message.data());
    else
        glGetShaderInfoLog(object, length, nullptr, message.data());
    return message.c_str();
}

// Compiles one stage; 0 with the driver's message in `log` when it does not compile.
GLuint compileStage(GLenum type, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    // The message has to be read before the shader is deleted.
    log = infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

// Vertex and fragment stage linked with the engine's attribute places; 0 and the driver's message on failure.
GLuint linkProgram(const std::string& vertex, const std::string& fragment,
                   const std::map<std::string, unsigned>& attributes, std::string& log) {
    std::string stageLog;
    GLuint vs = compileStage(GL_VERTEX_SHADER, vertex, stageLog);
    if (!vs) {
        log = "vertex shader: " + stageLog;
        return 0;
    }
    GLuint fs = compileStage(GL_FRAGMENT_SHADER, fragment, stageLog);
    if (!fs) {
        glDeleteShader(vs);
        log = "fragment shader: " + stageLog;
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute places take effect at link time, so they are bound before glLinkProgram. The
    // program's own attributes come last and win when they name the same attribute again.
    glBindAttribLocation(program, GLProgram::kVertexAttribPosition, GLProgram::kAttributeNamePosition);
    glBindAttribLocation(program, GLProgram::kVertexAttribColor, GLProgram::kAttributeNameColor);
    glBindAttribLocation(program, GLProgram::kVertexAttribTexCoords, GLProgram::kAttributeNameTexCoord);
    for (const auto& a : attributes)
        glBindAttribLocation(program, a.second, a.first.c_str());
    glLinkProgram(program);
    // The attached shaders are only marked for deletion here and go away together with the
    // program, so both outcomes below need to free just the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return program;
    log = "link: " + infoLog(program, true);
    glDeleteProgram(program);
    return 0;
}

// Makes an RGBA texture and leaves it bound; the caller owns the name. Null pixels reserve the
// storage with undefined contents. Clamping and filters without mipmaps are needed because OpenGL
// ES 2 treats a texture whose sides are not powers of two as incomplete otherwise, and it would
// sample as black.
GLuint makeTexture(int width, int height, const void* pixels, bool smooth) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Column-major orthographic projection of a w x h area (origin bottom left) onto clip space.
void ortho(float w, float h, float out[16]) {
    // For a 960 x 640 area x = 0 gives -1, x = 480 gives 0 and x = 960 gives 2 / 960 * 960 - 1 =
    // 1. A zero width or height would divide by zero.
    std::fill(out, out + 16, 0.0f);
    out[0] = 2.0f / w;
    out[5] = 2.0f / h;
    out[10] = -1;
    out[12] = -1;
    out[13] = -1;
    out[15] = 1;
}

// These two are set by flush itself for each batch, so values a program stores under their names
// are passed over.
bool isBuiltinUniform(const std::string& name) {
    return name == GLProgram::kUniformMVPMatrix || name == GLProgram::kUniformSampler;
}

}  // namespace

// The driver's side of one GLProgram at one revision. A failed build is kept too, with id 0, so it
// is not tried again on each draw. Locations of -1 mean that the linked program has no such
// uniform.
struct GLRenderer::CompiledProgram {
    GLuint id = 0;
    unsigned revision = 0;
    bool failed = false;
    GLint mvp = -1;
    GLint sampler = -1;
    GLint alphaValue = -1;
    std::map<std::string, GLint> locations;

    GLint location(const std::string& name) {
        auto it = locations.find(name);
        if (it != locations.end())
            return it->second;
        // A missing uniform is remembered as -1, which also saves asking the driver for it again.
        GLint where = glGetUniformLocation(id, name.c_str());
        locations.emplace(name, where);
        return where;
    }
};

// The driver's side of one Texture2D. With standIn set, id is borrowed from the shared magenta
// texture and must not be deleted on behalf of this entry. A framebuffer other than 0 marks a
// render target, whose pixels are not loaded from an image.
struct GLRenderer::TextureEntry {
    GLuint id = 0;
    unsigned reloadCount = 0;
    bool antialiased = true;
    bool standIn = false;
    // Render targets draw into their texture.
    GLuint framebuffer = 0;
    GLuint stencil = 0;
};

// One level of drawing: the frame, or a render texture being drawn into. Clips and scissors belong
// to the level, so a nested pass starts unclipped and the outer state returns when it ends.
struct GLRenderer::Target {
    GLuint framebuffer = 0;
    int width = 0, height = 0;
    // The drawing area in the target's pixels, and the size of the space mapped onto it.
    int viewportX = 0, viewportY = 0, viewportW = 0, viewportH = 0;
    float spaceW = 1, spaceH = 1;
    // Starts with the identity and keeps at least that entry, because add and enterNode read the
    // top without checking.
    std::vector<AffineTransform> transforms;
    std::vector<bool> clips;     // inverted, one per clip level
    std::vector<Rect> scissors;  // in target pixels
};

// Hands out a renderer only when init succeeded. Otherwise the partly made one is destroyed here,
// and error tells the reason.
std::unique_ptr<GLRenderer> GLRenderer::create(std::string& error) {
    std::unique_ptr<GLRenderer> renderer(new GLRenderer());
    if (!renderer->init(error))
        return nullptr;
    return renderer;
}

bool GLRenderer::init(std::string& error) {
    // glGetString gives null without a current context, which makes it the test to run before
    // creating GL objects.
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        error = "no current OpenGL ES context";
        return false;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
    const unsigned char white[4] = {255, 255, 255, 255};
    // Used for draws without a texture. It samples as 1 in all channels, so a program that
    // multiplies texel and vertex colour yields the plain vertex colour.
    m_whiteTexture = makeTexture(1, 1, white, false);
    const unsigned char magenta[4] = {255, 0, 255, 255};
    m_standInTexture = makeTexture(1, 1, magenta, false);
    std::string log;
    // The places 0 and 2 must match the attribute numbers that presentFrame feeds.
    m_presentProgram = linkProgram(kPresentVert, kPresentFrag, {{"a_position", 0}, {"a_texCoord", 2}}, log);
    if (!m_presentProgram) {
        error = "the driver cannot build a basic program: " + log;
        return false;
    }
    m_glyphs = std::make_unique<GLGlyphAtlas>();
    return true;
}

GLRenderer::~GLRenderer() {
    for (auto& entry : m_textures) {
        if (entry.second->framebuffer)
            glDeleteFramebuffers(1, &entry.second->framebuffer);
        if (entry.second->stencil)
            glDeleteRenderbuffers(1, &entry.second->stencil);
        glDeleteTextures(1, &entry.second->id);
    }
    for (auto& entry : m_programs)
        if (entry.second->id)
            glDeleteProgram(entry.second->id);
    // The atlas deletes its pages itself, so this too has to run with the context current.
    m_glyphs.reset();
    if (m_frameFramebuffer)
        glDeleteFramebuffers(1, &m_frameFramebuffer);
    if (m_frameStencil)
        glDeleteRenderbuffers(1, &m_frameStencil);
    if (m_frameTexture)
        glDeleteTextures(1, &m_frameTexture);
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteTextures(1, &m_standInTexture);
    if (m_presentProgram)
        glDeleteProgram(m_presentProgram);
}

// --- frames

bool GLRenderer::makeFramebuffer(unsigned texture, int width, int height, unsigned& framebuffer,
                                 unsigned& stencil) {
    // Leaves the new framebuffer bound, so callers bind the target they want afterwards. The names
    // are written to the output arguments even on failure, and the caller stays responsible for
    // deleting them.
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    // The same renderbuffer is given new storage and attached at both points, so there is still a
    // single name to delete.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Some drivers only take stencil packed with depth.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GLRenderer::ensureFrameTarget(int width, int height) {
    if (width == m_frameWidth && height == m_frameHeight && m_frameFramebuffer)
        return true;
    if (m_frameFramebuffer)
        glDeleteFramebuffers(1, &m_frameFramebuffer);
    if (m_frameStencil)
        glDeleteRenderbuffers(1, &m_frameStencil);
    if (m_frameTexture)
        glDeleteTextures(1, &m_frameTexture);
    // Cleared before the new objects are made, so no deleted name stays behind in the members.
    m_frameFramebuffer = m_frameStencil = m_frameTexture = 0;
    m_frameWidth = width;
    m_frameHeight = height;
    // The finished picture went with the old texture. Until another frame ends, readFrame returns
    // false and presentFrame shows black.
    m_frameDone = false;
    // No pixels are passed because beginFrame clears the whole target before drawing.
    m_frameTexture = makeTexture(width, height, nullptr, true);
    if (!makeFramebuffer(m_frameTexture, width, height, m_frameFramebuffer, m_frameStencil)) {
        logError("GLRenderer: cannot make a %d x %d frame target", width, height);
        return false;
    }
    return true;
}

// Opens the frame as the bottom target. If the frame target cannot be made, the stack stays empty,
// and the drawing calls that find it empty do nothing. Without a director the size falls back to
// 960 x 640.
void GLRenderer::beginFrame() {
    Director* director = Director::getInstanceIfExists();
    Size pixels = director ? director->getWinSizeInPixels() : Size(960, 640);
    // Rounded and held to at least 1, since a texture with a zero side could not serve as a
    // target.
    int width = std::max(1, static_cast<int>(std::lround(pixels.width)));
    int height = std::max(1, static_cast<int>(std::lround(pixels.height)));
    m_targets.clear();
    m_vertices.clear();
    if (!ensureFrameTarget(width, height))
        return;
    m_drawCallsAtFrameStart = m_stats.drawCalls;

    Target frame;
    frame.framebuffer = m_frameFramebuffer;
    frame.width = width;
    frame.height = height;
    Size design = director ? director->getWinSize() : Size(960, 640);
    // Scene coordinates are design units, and the viewport stretches them to pixels. With a 480 x
    // 320 design in a 960 x 640 viewport, x = 240 falls on pixel 480.
    frame.spaceW = design.width;
    frame.spaceH = design.height;
    GLView* view = director ? director->getOpenGLView() : nullptr;
    Rect viewport = view ? view->getViewportRect() : Rect(0, 0, pixels.width, pixels.height);
    frame.viewportX = static_cast<int>(std::lround(viewport.origin.x));
    frame.viewportY = static_cast<int>(std::lround(viewport.origin.y));
    frame.viewportW = static_cast<int>(std::lround(viewport.size.width));
    frame.viewportH = static_cast<int>(std::lround(viewport.size.height));
    frame.transforms.push_back(AffineTransform::identity());
    m_targets.push_back(std::move(frame));
    // The target must be on the stack first, because bindTarget takes the clip state from the top
    // entry.
    bindTarget(m_targets.back());

    Color4F clear = director ? director->getClearColor() : Color4F(0, 0, 0, 1);
    // glClear obeys the scissor and both write masks, and an earlier clip may have left the
    // stencil mask at 0. It ignores the viewport, so the bars around the drawing area are cleared
    // as well.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Closes what beginFrame opened and marks the picture as ready for readFrame and presentFrame.
void GLRenderer::endFrame() {
    if (m_targets.empty())
        return;
    flush();
    // A pass left open by the game ends with the frame.
    while (m_targets.size() > 1)
        endTarget();
    m_targets.clear();
    m_frameDone = true;
    ++m_stats.frames;
    // The single draw of presentFrame comes after this and before the next start mark, so it is
    // not part of this number.
    m_drawCallsLastFrame = static_cast<unsigned>(m_stats.drawCalls - m_drawCallsAtFrameStart);
}

// The target passed in must be the top of the stack, since the stencil and scissor helpers read
// m_targets.back() and not the argument.
void GLRenderer::bindTarget(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(target.viewportX, target.viewportY, target.viewportW, target.viewportH);
    applyStencilTest();
    applyScissor();
}

// Copies the frame texture out with the top row first. It returns false, leaving out untouched,
// until a frame of the current size has ended.
bool GLRenderer::readFrame(Image& out) {
    if (!m_frameDone || !m_frameFramebuffer)
        return false;
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameFramebuffer);
    Image image;
    image.width = m_frameWidth;
    image.height = m_frameHeight;
    image.rgba.resize(static_cast<size_t>(m_frameWidth) * m_frameHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_frameWidth, m_frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows come bottom first.
    size_t rowBytes = static_cast<size_t>(m_frameWidth) * 4;
    std::vector<unsigned char> row(rowBytes);
    // Rows are swapped in pairs from the outside in. With 5 rows, 0 changes places with 4 and 1
    // with 3, while row 2 stays where it is.
    for (int y = 0; y < m_frameHeight / 2; ++y) {
        unsigned char* a = image.rgba.data() + y * rowBytes;
        unsigned char* b = image.rgba.data() + (m_frameHeight - 1 - y) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    // Reading bound the frame's framebuffer, so a pass in progress needs its own target back.
    if (!m_targets.empty())
        bindTarget(m_targets.back());
    out = std::move(image);
    return true;
}

namespace {

// The letter-box of a frame shown whole in a drawable: x, y (from the bottom left), width, height.
void letterBox(int frameW, int frameH, int drawW, int drawH, float box[4]) {
    // The smaller ratio lets the whole frame fit. A 960 x 640 frame in a 1920 x 1080 drawable gets
    // min(2, 1.6875), so the box is 1620 x 1080 at x = 150, y = 0.
    float scale = std::min(static_cast<float>(drawW) / frameW, static_cast<float>(drawH) / frameH);
    box[2] = frameW * scale;
    box[3] = frameH * scale;
    box[0] = (drawW - box[2]) / 2;
    box[1] = (drawH - box[3]) / 2;
}

}  // namespace

// Reverses the letter-box for a point measured from the top left, and the result counts from the
// frame's top left too. With 960 x 640 shown in 1920 x 1080, (960, 540) becomes (480, 320). Points
// on the bars come out negative or beyond the frame size, and the point is returned unchanged when
// a size is missing.
Vec2 GLRenderer::drawableToFrame(const Vec2& point, int drawableWidth, int drawableHeight) const {
    if (m_frameWidth <= 0 || m_frameHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0)
        return point;
    float box[4];
    letterBox(m_frameWidth, m_frameHeight, drawableWidth, drawableHeight, box);
    float scale = box[2] / m_frameWidth;
    // The box is measured from the bottom, so its distance from the top edge is what remains above
    // it.
    float top = drawableHeight - box[1] - box[3];
    return Vec2((point.x - box[0]) / scale, (point.y - top) / scale);
}

// Shows the last finished frame in framebuffer 0, the window, which stays bound afterwards. The
// next beginFrame or beginTarget binds its own target again.
void GLRenderer::presentFrame(int drawableWidth, int drawableHeight) {
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Clip state left by the frame would otherwise cut both the clear and the quad.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The clear has already happened, so without a finished frame the window is plain black.
    if (!m_frameDone || drawableWidth <= 0 || drawableHeight <= 0)
        return;
    float box[4];
    letterBox(m_frameWidth, m_frameHeight, drawableWidth, drawableHeight, box);
    // Box pixels are turned into clip space from -1 to 1. A box from 150 to 1770 in a width of
    // 1920 gives x from -0.84375 to 0.84375.
    float x0 = box[0] / drawableWidth * 2 - 1, y0 = box[1] / drawableHeight * 2 - 1;
    float x1 = (box[0] + box[2]) / drawableWidth * 2 - 1, y1 = (box[1] + box[3]) / drawableHeight * 2 - 1;
    // Four corners of x, y, u, v in strip order. The frame texture has its bottom row first, so v
    // = 0 belongs to the lower edge.
    const float quad[] = {x0, y0, 0, 0, x1, y0, 1, 0, x0, y1, 0, 1, x1, y1, 1, 1};
    glUseProgram(m_presentProgram);
    glUniform1i(glGetUniformLocation(m_presentProgram, "u_frame"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_frameTexture);
    glDisable(GL_BLEND);
    // With no buffer bound, the attribute pointers below are addresses in our own memory. They are
    // read during glDrawArrays, so quad has to live until then.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(2);
    // This program does not use attribute 1. Left enabled by an earlier draw, it would still point
    // at that draw's vertex memory.
    glDisableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), quad);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), quad + 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++m_stats.drawCalls;
}

// --- transforms

void GLRenderer::enterNode(const Node& node) {
    if (m_targets.empty())
        return;
    std::vector<AffineTransform>& stack = m_targets.back().transforms;
    // The node's transform is combined with its parent's, so vertices arrive in the node's own
    // space. No flush is needed, as vertices already in the batch have been transformed.
    stack.push_back(stack.back().concat(node.getNodeToParentTransform()));
}

void GLRenderer::leaveNode() {
    if (m_targets.empty())
        return;
    std::vector<AffineTransform>& stack = m_targets.back().transforms;
    // The identity at the bottom stays, even if there are more leaves than enters.
    if (stack.size() > 1)
        stack.pop_back();
}

// --- textures

void GLRenderer::onTextureReleased(const Texture2D* texture) {
    // The cache is keyed by address. The entry has to go with its texture, or a new texture at the
    // same address would pick up the old picture.
    auto it = m_textures.find(texture);
    if (it == m_textures.end())
        return;
    // Waiting triangles may still use this GL texture, so they are drawn before it is deleted.
    flush();
    if (it->second->framebuffer)
        glDeleteFramebuffers(1, &it->second->framebuffer);
    if (it->second->stencil)
        glDeleteRenderbuffers(1, &it->second->stencil);
    if (!it->second->standIn)
        glDeleteTextures(1, &it->second->id);
    // GL may give the freed name to a new texture, so the batch must not keep remembering it.
    if (m_batch.texture == it->second->id)
        m_batch.texture = 0;
    m_textures.erase(it);
}

unsigned GLRenderer::uploadTexture(Texture2D* texture, TextureEntry& entry) {
    if (entry.id && !entry.standIn)
        glDeleteTextures(1, &entry.id);
    entry.id = 0;
    entry.standIn = false;
    // Recorded before the outcome is known, so a failed image is not read again on each draw, only
    // after the texture's reload count changes.
    entry.reloadCount = texture->getReloadCount();
    entry.antialiased = texture->isAntialiased();

    Image decoded;
    const Image* image = texture->getImage();
    std::string problem;
    if (!image && !texture->getPath().empty()) {
        const std::string& path = texture->getPath();
        std::vector<unsigned char> bytes = FileUtils::getInstance()->getFileData(path);
        if (bytes.empty())
            problem = "the file cannot be read";
        else if (decodePng(bytes.data(), bytes.size(), decoded, problem))
            image = &decoded;
    }
    // Applies to images in memory as well as decoded files. One that exactly matches the limit is
    // still accepted.
    if (image && (image->width > m_maxTextureSize || image->height > m_maxTextureSize)) {
        problem = "larger than the driver's largest texture";
        image = nullptr;
    }
    if (!image) {
        const std::string& name = texture->getPath().empty() ? "(made in memory)" : texture->getPath();
        // One log line per path. Images without a path share one name, so together they are
        // reported once.
        if (std::find(m_reportedImages.begin(), m_reportedImages.end(), name) == m_reportedImages.end()) {
            m_reportedImages.push_back(name);
            logError("GLRenderer: cannot draw image %s: %s; it shows as a magenta square", name.c_str(),
                     problem.empty() ? "no pixels" : problem.c_str());
        }
        entry.id = m_standInTexture;
        entry.standIn = true;
        return entry.id;
    }
    entry.id = makeTexture(image->width, image->height, image->rgba.data(), entry.antialiased);
    ++m_stats.textureUploads;
    return entry.id;
}

// Gives the GL texture to draw with, uploading on first use and again when the reload count
// differs. The result may be the shared white or magenta texture, so callers must not delete it.
unsigned GLRenderer::textureFor(Texture2D* texture) {
    if (!texture)
        return m_whiteTexture;
    auto it = m_textures.find(texture);
    if (it == m_textures.end())
        it = m_textures.emplace(texture, std::make_unique<TextureEntry>()).first;
    TextureEntry& entry = *it->second;
    if (entry.framebuffer)
        return entry.id;  // a render target: its pixels are what was drawn into it
    if (!entry.id || entry.reloadCount != texture->getReloadCount())
        return uploadTexture(texture, entry);
    if (entry.antialiased != texture->isAntialiased() && !entry.standIn) {
        entry.antialiased = texture->isAntialiased();
        glBindTexture(GL_TEXTURE_2D, entry.id);
        GLint filter = entry.antialiased ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    return entry.id;
}

// --- programs

void GLRenderer::onProgramReleased(const GLProgram* program) {
    auto it = m_programs.find(program);
    if (it == m_programs.end())
        return;
    // flush reads the program through the pointer kept in the batch, so waiting triangles have to
    // be drawn while the object still exists. Once the batch is empty, add no longer compares
    // against that pointer.
    if (m_batch.program == program)
        flush();
    if (it->second->id)
        glDeleteProgram(it->second->id);
    m_programs.erase(it);
}

// Returns the built program for the current revision, building it if needed, or null if it failed.
// A failure is kept until the revision changes, so a broken program costs one attempt and one log
// line.
GLRenderer::CompiledProgram* GLRenderer::compile(const GLProgram& program) {
    auto it = m_programs.find(&program);
    if (it == m_programs.end())
        it = m_programs.emplace(&program, std::make_unique<CompiledProgram>()).first;
    CompiledProgram& compiled = *it->second;
    if ((compiled.id || compiled.failed) && compiled.revision == program.getRevision())
        return compiled.failed ? nullptr : &compiled;

    if (compiled.id)
        glDeleteProgram(compiled.id);
    // Starting afresh also drops the cached uniform locations, which belonged to the deleted
    // program.
    compiled = CompiledProgram();
    compiled.revision = program.getRevision();
    std::string log;
    if (program.isLinked()) {
        compiled.id = linkProgram(
            withPrelude(program.getVertexSource(), kVertexPrelude, GLProgram::kUniformMVPMatrix),
            withPrelude(program.getFragmentSource(), kFragmentPrelude, GLProgram::kUniformSampler),
            program.getAttributes(), log);
    }
    if (!compiled.id) {
        compiled.failed = true;
        // An unlinked program was reported when it failed to link; a driver refusal is reported here, once.
        if (program.isLinked())
            logError("GLRenderer: a shader program does not compile (%s); drawing with the standard program",
                     log.c_str());
        return nullptr;
    }
    // Locations are known only after linking. A uniform the compiler dropped as unused gives -1,
    // which flush checks before setting it.
    compiled.mvp = glGetUniformLocation(compiled.id, GLProgram::kUniformMVPMatrix);
    compiled.sampler = glGetUniformLocation(compiled.id, GLProgram::kUniformSampler);
    compiled.alphaValue = glGetUniformLocation(compiled.id, "u_alphaValue");
    ++m_stats.programBuilds;
    return &compiled;
}

// Falls back from the given program to the standard one, so a shader that does not build still
// leaves its sprites visible.
GLRenderer::CompiledProgram& GLRenderer::programFor(const GLProgram* program) {
    if (program) {
        if (CompiledProgram* compiled = compile(*program))
            return *compiled;
    }
    GLProgram* standard = ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor);
    CompiledProgram* compiled = standard ? compile(*standard) : nullptr;
    if (!compiled) {
        // The engine's own program cannot fail on a working driver; keep a name so drawing goes on.
        static CompiledProgram none;
        // Its id stays 0, which flush takes as the sign to drop the batch.
        return none;
    }
    return *compiled;
}

// Tells add whether a program carries values beyond the two that flush sets. These live in the
// program object and not in the batch, so two draws with different values cannot share one.
bool GLRenderer::hasOwnUniforms(const GLProgram* program) const {
    if (!program)
        return false;
    for (const auto& value : program->getUniformValues())
        if (!isBuiltinUniform(value.first))
            return true;
    return false;
}

// glUniform calls act on the program in use, so flush calls glUseProgram before this.
void GLRenderer::applyUniforms(CompiledProgram& compiled, const GLProgram* program) {
    if (!program || compiled.failed)
        return;
    for (const auto& entry : program->getUniformValues()) {
        if (isBuiltinUniform(entry.first))
            continue;
        GLint where = compiled.location(entry.first);
        // Also covers the fallback case: a failed program's values are then looked up in the
        // standard program, and names it lacks are skipped.
        if (where < 0)
            continue;
        const GLProgram::UniformValue& v = entry.second;
        const float* f = v.values.data();
        size_t n = v.values.size();
        // A scalar or vector type with too few numbers is skipped, so f is not read past its end.
        // The array types round down: "2fv" with 5 floats sends 2 vectors and leaves out the last
        // float.
        if (v.type == "1i" && n >= 1)
            glUniform1i(where, static_cast<GLint>(f[0]));
        else if (v.type == "1f" && n >= 1)
            glUniform1f(where, f[0]);
        else if (v.type == "2f" && n >= 2)
            glUniform2f(where, f[0], f[1]);
        else if (v.type == "4f" && n >= 4)
            glUniform4f(where, f[0], f[1], f[2], f[3]);
        else if (v.type == "2fv")
            glUniform2fv(where, static_cast<GLsizei>(n / 2), f);
        else if (v.type == "4fv")
            glUniform4fv(where, static_cast<GLsizei>(n / 4), f);
        else if (v.type == "matrix4fv")
            glUniformMatrix4fv(where, static_cast<GLsizei>(n / 16), GL_FALSE, f);
    }
}

// --- drawing

void GLRenderer::add(unsigned texture, const GLProgram* program, const BlendFunc& blend,
                     const QuadVertex* vertices, size_t count) {
    // Fewer than three vertices make no triangle, and without a target there is no transform to
    // apply.
    if (m_targets.empty() || !vertices || count < 3)
        return;
    // While a clip shape is being drawn, a threshold below 1 replaces the caller's program with
    // the alpha test one. From 1 upwards the shape is drawn with the caller's program.
    bool alphaTest = m_inStencil && m_stencilAlpha < 1;
    if (alphaTest)
        program = ShaderCache::getInstance()->programForKey(kShaderPositionTextureColorAlphaTest);
    // Null means the standard program: the same batch as sprites that name it.
    if (!program)
        program = ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor);
    // The waiting triangles were collected under the old settings, so they must be drawn before
    // the batch takes the new ones. This also keeps the drawing order.
    if (!m_vertices.empty() && (m_batch.texture != texture || m_batch.program != program ||
                                m_batch.blend != blend || m_batch.alphaTest != alphaTest))
        flush();
    m_batch.texture = texture;
    m_batch.program = program;
    m_batch.blend = blend;
    m_batch.alphaTest = alphaTest;
    const AffineTransform& t = m_targets.back().transforms.back();
    // Vertices left over after the last whole triangle are dropped: 8 given, 6 used. Otherwise
    // they would pair up with the next draw's vertices.
    size_t whole = count - count % 3;
    for (size_t i = 0; i < whole; ++i) {
        const QuadVertex& q = vertices[i];
        // Transforming here and not in the shader lets nodes with different transforms share one
        // draw call.
        Vec2 p = t.apply(Vec2(q.position.x, q.position.y));
        m_vertices.push_back(
            Vertex{p.x, p.y, q.color.r, q.color.g, q.color.b, q.color.a, q.texCoord.u, q.texCoord.v});
    }
    // A program's own values hold for this draw only.
    if (hasOwnUniforms(program))
        flush();
}

// Draws the batch into the top target and empties it. Target, clips and stencil mode are those set
// at this moment, so callers flush before changing them. Without a target the vertices are thrown
// away.
void GLRenderer::flush() {
    if (m_vertices.empty() || m_targets.empty()) {
        m_vertices.clear();
        return;
    }
    const Target& target = m_targets.back();
    CompiledProgram& compiled = programFor(m_batch.program);
    if (!compiled.id) {
        m_vertices.clear();
        return;
    }
    glUseProgram(compiled.id);
    float projection[16];
    // The projection depends on the target: design units for the frame, pixels for a render
    // texture.
    ortho(target.spaceW, target.spaceH, projection);
    if (compiled.mvp >= 0)
        glUniformMatrix4fv(compiled.mvp, 1, GL_FALSE, projection);
    // The sampler is given the texture unit, not the texture name; the batch's texture is bound to
    // unit 0 below.
    if (compiled.sampler >= 0)
        glUniform1i(compiled.sampler, 0);
    if (m_batch.alphaTest && compiled.alphaValue >= 0)
        glUniform1f(compiled.alphaValue, m_stencilAlpha);
    // The alpha test program was put in by add, so the caller's own values do not apply to it.
    if (!m_batch.alphaTest)
        applyUniforms(compiled, m_batch.program);

    glActiveTexture(GL_TEXTURE0);
    // Bound anew for each batch, because uploads and filter changes in between bind other
    // textures.
    glBindTexture(GL_TEXTURE_2D, m_batch.texture);
    if (m_batch.blend == BlendFunc::disabled()) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(m_batch.blend.src, m_batch.blend.dst);
    }
    // The pointers below lead straight into m_vertices, which works only while no buffer object is
    // bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const Vertex* base = m_vertices.data();
    glEnableVertexAttribArray(GLProgram::kVertexAttribPosition);
    glEnableVertexAttribArray(GLProgram::kVertexAttribColor);
    glEnableVertexAttribArray(GLProgram::kVertexAttribTexCoords);
    glVertexAttribPointer(GLProgram::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &base->x);
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(GLProgram::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          &base->r);
    glVertexAttribPointer(GLProgram::kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &base->u);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
    ++m_stats.drawCalls;
    // The vertices have been read when glDrawArrays returns, so the vector can be emptied and its
    // storage used for the next batch.
    m_vertices.clear();
}

void GLRenderer::drawTriangles(Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                               const QuadVertex* vertices, size_t count) {
    if (m_targets.empty() || count < 3)
        return;
    // textureFor may upload and so bind another texture, which does no harm because flush binds
    // the batch's texture again.
    add(textureFor(texture), program, blend, vertices, count);
}

void GLRenderer::drawQuads(Texture2D* texture, GLProgram* program, const BlendFunc& blend, const Quad* quads,
                           size_t count) {
    if (m_targets.empty() || !quads || count == 0)
        return;
    unsigned name = textureFor(texture);
    std::vector<QuadVertex> triangles;
    triangles.reserve(count * 6);
    for (size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        // OpenGL ES has no quad primitive, so each quad becomes two triangles sharing the edge
        // from br to tl: 10 quads give 60 vertices.
        triangles.insert(triangles.end(), {q.bl, q.br, q.tl, q.tl, q.br, q.tr});
    }
    add(name, program, blend, triangles.data(), triangles.size());
}

// Draws a laid out text as one quad per visible glyph, in the space of the current node. It goes
// through add like sprites do, so labels can share batches with other draws that use the same
// atlas page, program and blending.
void GLRenderer::drawText(const TextDraw& text) {
    if (m_targets.empty() || !text.layout || text.fontFile.empty())
        return;
    FontCache* fonts = FontCache::getInstance();
    float ascender = fonts->ascender(text.fontFile, text.fontSize);
    struct Pass {
        float stroke;
        Vec2 offset;
        Color4B color;
    };
    // Passes are drawn back to front over the whole text: shadow, outline, then fill. No letter's
    // shadow or outline can therefore cover a neighbour's fill.
    std::vector<Pass> passes;
    // The shadow uses the outline's stroke size, so it has the outlined shape when there is an
    // outline and the plain one when the size is 0.
    if (text.shadow)
        passes.push_back({text.strokeSize, text.shadowOffset, text.shadowColor});
    if (text.strokeSize > 0)
        passes.push_back({text.strokeSize, Vec2(), text.strokeColor});
    passes.push_back({0, Vec2(), text.color});

    std::vector<QuadVertex> vertices;
    unsigned page = 0;
    // add takes one texture at a time, so the collected quads are handed over whenever the atlas
    // page changes and once more at the end.
    auto emit = [&]() {
        // The atlas stores premultiplied coverage, so the blending must be the premultiplied kind.
        if (!vertices.empty())
            add(page, nullptr, BlendFunc::alphaPremultiplied(), vertices.data(), vertices.size());
        vertices.clear();
    };
    for (const Pass& pass : passes) {
        for (const TextLine& line : text.layout->lines) {
            std::u32string chars = Utf8::decode(line.text);
            std::vector<float> pens = fonts->penPositions(chars, text.fontFile, text.fontSize);
            // y points up, and the baseline lies one ascender below the top of the line. With
            // origin 0, line height 40 and ascender 30 it is at 10.
            float baseline = line.origin.y + text.layout->lineHeight - ascender + pass.offset.y;
            for (size_t i = 0; i < chars.size() && i < pens.size(); ++i) {
                const GLGlyphAtlas::Glyph* g =
                    m_glyphs->glyph(text.fontFile, text.fontSize, chars[i], pass.stroke);
                // Spaces and characters that do not render are skipped. The pens were worked out
                // for the whole line, so the gap they leave stays.
                if (!g || !g->texture)
                    continue;
                if (g->texture != page) {
                    emit();
                    page = g->texture;
                }
                float x0 = line.origin.x + pens[i] + g->left + pass.offset.x;
                // top counts up from the baseline: with the baseline at 10, top 20 and height 22,
                // the quad spans y = 8 to 30.
                float y1 = baseline + g->top;
                float x1 = x0 + g->width, y0 = y1 - g->height;
                auto corner = [&](float x, float y, float u, float v) {
                    QuadVertex q;
                    q.position = {x, y, 0};
                    q.color = pass.color;
                    q.texCoord = {u, v};
                    return q;
                };
                // Glyph rows are stored top first, so v0 belongs to the upper edge and v1 to the
                // lower one.
                QuadVertex bl = corner(x0, y0, g->u0, g->v1), br = corner(x1, y0, g->u1, g->v1);
                QuadVertex tl = corner(x0, y1, g->u0, g->v0), tr = corner(x1, y1, g->u1, g->v0);
                vertices.insert(vertices.end(), {bl, br, tl, tl, br, tr});
            }
        }
    }
    emit();
    m_stats.glyphUploads = m_glyphs->getUploadCount();
}

// --- clipping

void GLRenderer::applyStencilTest() {
    // Sets the stencil test from the top target's clips. Each level has one stencil bit: mask
    // collects the bits to look at, and ref the values they must have for a pixel to pass.
    if (m_targets.empty())
        return;
    const std::vector<bool>& clips = m_targets.back().clips;
    if (clips.empty()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    GLuint ref = 0, mask = 0;
    // While a shape is being drawn, its own level is left out of the test, since its bit is only
    // now being written.
    size_t levels = m_inStencil ? clips.size() - 1 : clips.size();
    for (size_t i = 0; i < levels; ++i) {
        mask |= 1u << i;
        // An inverted level wants its bit at 0, so content shows outside the shape. Clips {normal,
        // inverted} give mask 3 and ref 1: inside the first shape and outside the second.
        if (!clips[i])
            ref |= 1u << i;
    }
    if (m_inStencil) {
        // Draw the shape into this level's bit, where the outer clips let it through, without colour.
        GLuint bit = 1u << (clips.size() - 1);
        // bit is part of the reference because GL_REPLACE writes the reference value. It is not in
        // the mask, so it does not affect the comparison, and the write mask keeps the outer
        // levels' bits as they are.
        glStencilFunc(GL_EQUAL, ref | bit, mask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glStencilMask(bit);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    } else {
        glStencilFunc(GL_EQUAL, ref, mask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // Content must not alter the stencil. The mask stays at 0 afterwards, so code that clears
        // the stencil has to open it first.
        glStencilMask(0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

// Starts a clip level. The order is beginClipStencil, draw the shape, endClipStencil, draw the
// content, popClip.
void GLRenderer::beginClipStencil(float alphaThreshold, bool inverted) {
    if (m_targets.empty())
        return;
    // Triangles drawn so far belong to the outer clips only and must go out before the new level
    // counts.
    flush();
    Target& target = m_targets.back();
    if (target.clips.size() >= 8) {
        logError("GLRenderer: clipping nested deeper than 8 levels is not clipped");
        target.clips.push_back(inverted);
        m_inStencil = true;
        return;
    }
    target.clips.push_back(inverted);
    // The first level uses value 1, the second 2, the third 4, up to 128 for the eighth.
    GLuint bit = 1u << (target.clips.size() - 1);
    // A previous clip at the same depth may have left its shape in this bit. The mask limits the
    // clear to it, so the outer levels' shapes survive.
    glStencilMask(bit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    m_inStencil = true;
    m_stencilAlpha = alphaThreshold;
    applyStencilTest();
}

void GLRenderer::endClipStencil() {
    // The shape's last triangles must be drawn while the stencil is still being written. After the
    // switch they would appear as visible content.
    flush();
    m_inStencil = false;
    applyStencilTest();
}

// Ends the innermost level once its content has been flushed. Its bit may keep the old shape, as
// the next clip at this depth clears it first.
void GLRenderer::popClip() {
    if (m_targets.empty() || m_targets.back().clips.empty())
        return;
    flush();
    m_targets.back().clips.pop_back();
    applyStencilTest();
}

void GLRenderer::applyScissor() {
    if (m_targets.empty())
        return;
    const std::vector<Rect>& scissors = m_targets.back().scissors;
    if (scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The top rectangle alone is enough, because pushClipRect has already cut it to the ones
    // below.
    const Rect& r = scissors.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(r.origin.x)), static_cast<GLint>(std::floor(r.origin.y)),
              static_cast<GLsizei>(std::ceil(r.size.width)), static_cast<GLsizei>(std::ceil(r.size.height)));
}

// Limits drawing to a rectangle given in the current node's space. Scissors are upright, so a
// rotated rectangle is widened to the box around its four corners.
void GLRenderer::pushClipRect(const Rect& rect) {
    if (m_targets.empty())
        return;
    flush();
    Target& target = m_targets.back();
    const AffineTransform& t = target.transforms.back();
    Vec2 corners[4] = {t.apply(rect.origin), t.apply(Vec2(rect.getMaxX(), rect.getMinY())),
                       t.apply(Vec2(rect.getMinX(), rect.getMaxY())),
                       t.apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
    // Converts the target's space into pixels. With a 480 wide space on a 960 wide viewport at 0,
    // the factor is 2 and a range of 100 to 150 becomes 200 to 300.
    float sx = target.viewportW / target.spaceW, sy = target.viewportH / target.spaceH;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec2& c : corners) {
        float px = target.viewportX + c.x * sx, py = target.viewportY + c.y * sy;
        x0 = std::min(x0, px);
        y0 = std::min(y0, py);
        x1 = std::max(x1, px);
        y1 = std::max(y1, py);
    }
    // A nested rectangle can only narrow the outer one, so the two are intersected.
    if (!target.scissors.empty()) {
        const Rect& outer = target.scissors.back();
        x0 = std::max(x0, outer.getMinX());
        y0 = std::max(y0, outer.getMinY());
        x1 = std::min(x1, outer.getMaxX());
        y1 = std::min(y1, outer.getMaxY());
    }
    // Rectangles that do not meet would give a negative size, which glScissor rejects. Held at 0,
    // the scissor lets nothing through.
    target.scissors.push_back(Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)));
    applyScissor();
}

void GLRenderer::popClipRect() {
    if (m_targets.empty() || m_targets.back().scissors.empty())
        return;
    // Content inside the rectangle must be drawn before the wider scissor returns.
    flush();
    m_targets.back().scissors.pop_back();
    applyScissor();
}

// --- render targets

void GLRenderer::beginTarget(RenderTexture* renderTexture) {
    Texture2D* texture = renderTexture ? renderTexture->getTexture() : nullptr;
    if (!texture)
        return;
    flush();
    auto it = m_textures.find(texture);
    if (it == m_textures.end())
        it = m_textures.emplace(texture, std::make_unique<TextureEntry>()).first;
    TextureEntry& entry = *it->second;
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    // The first pass makes the texture and framebuffer. Later passes reuse them and keep the
    // earlier picture until clearTarget is called.
    if (!entry.framebuffer) {
        // The texture may have been drawn as an ordinary image before, in which case the entry
        // still owns that upload.
        if (entry.id && !entry.standIn)
            glDeleteTextures(1, &entry.id);
        entry.standIn = false;
        // Zero pixels make the texture start out fully transparent, where null pixels would leave
        // it undefined.
        std::vector<unsigned char> clear(static_cast<size_t>(w) * h * 4, 0);
        entry.id = makeTexture(w, h, clear.data(), texture->isAntialiased());
        if (!makeFramebuffer(entry.id, w, h, entry.framebuffer, entry.stencil))
            logError("GLRenderer: cannot draw into a %d x %d render texture", w, h);
    }
    Target target;
    target.framebuffer = entry.framebuffer;
    target.width = target.viewportW = w;
    target.height = target.viewportH = h;
    // One unit is one pixel here, unlike in the frame, and the identity below means transforms of
    // the nodes around the pass do not carry over.
    target.spaceW = static_cast<float>(w);
    target.spaceH = static_cast<float>(h);
    target.transforms.push_back(AffineTransform::identity());
    // Without a frame (a pass outside the director's loop) the pass still draws.
    if (m_targets.empty())
        m_drawCallsAtFrameStart = m_stats.drawCalls;
    m_targets.push_back(std::move(target));
    bindTarget(m_targets.back());
}

// Clears the render texture being drawn into. The frame is left alone, as beginFrame clears it.
void GLRenderer::clearTarget(const Color4F& color) {
    if (m_targets.empty() || m_targets.back().framebuffer == m_frameFramebuffer)
        return;
    flush();
    // Opened up so the clear reaches the whole texture. The two calls at the end put the clip
    // state back.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(color.r, color.g, color.b, color.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    applyStencilTest();
    applyScissor();
}

// Returns to the target below, with its viewport, clips and scissors. The frame itself is not
// popped here, so a surplus call cannot end it; endFrame does that.
void GLRenderer::endTarget() {
    if (m_targets.empty() || m_targets.back().framebuffer == m_frameFramebuffer)
        return;
    flush();
    m_targets.pop_back();
    if (!m_targets.empty())
        bindTarget(m_targets.back());
}

}  // namespace ox
