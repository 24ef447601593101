#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/Renderer.h"
#include "sprite/PngImage.h"

namespace ox {

class GLGlyphAtlas;

// The render backend over OpenGL ES 2.0. It needs a current context (a window's or an off-screen one) for
// its whole life, and draws each frame into a target of the frame size in pixels, inside the view's
// viewport, cleared to the director's clear colour. The finished frame can be read back (screenshots) or
// shown letter-boxed in a window.
//
// Textures are uploaded the first time they draw and kept while they live; glyphs are rasterised once into
// atlas pages. Consecutive draws with the same texture, blend and a program without values of its own go out
// as one draw call. A picture that does not decode draws as a magenta stand-in and is reported once; a shader
// that does not compile is reported once, with the driver's message, and draws with the standard program.
class GLRenderer final : public Renderer {
public:
    struct Stats {
        unsigned long long drawCalls = 0;  // glDraw* calls since creation
        unsigned long long frames = 0;
        unsigned textureUploads = 0;
        unsigned glyphUploads = 0;
        unsigned programBuilds = 0;
    };

    // Null, with the reason in `error`, when the current context lacks what drawing needs.
    static std::unique_ptr<GLRenderer> create(std::string& error);
    ~GLRenderer() override;

    bool drawsPixels() const override { return true; }
    void beginFrame() override;
    void endFrame() override;
    void enterNode(const Node& node) override;
    void leaveNode() override;
    void drawTriangles(Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                       const QuadVertex* vertices, size_t count) override;
    void drawQuads(Texture2D* texture, GLProgram* program, const BlendFunc& blend, const Quad* quads,
                   size_t count) override;
    void drawText(const TextDraw& text) override;
    void beginClipStencil(float alphaThreshold, bool inverted) override;
    void endClipStencil() override;
    void popClip() override;
    void pushClipRect(const Rect& rect) override;
    void popClipRect() override;
    void beginTarget(RenderTexture* target) override;
    void clearTarget(const Color4F& color) override;
    void endTarget() override;

    // The last finished frame, rows top first; false before the first frame.
    bool readFrame(Image& out);
    // Draws the last finished frame into the default framebuffer of that size, scaled to fit whole and
    // centred (black bars), for the window to show.
    void presentFrame(int drawableWidth, int drawableHeight);
    // Where a point of a drawable of that size (origin top left) lies on the frame, in frame pixels (origin
    // top left), under the letter-boxing of presentFrame.
    Vec2 drawableToFrame(const Vec2& point, int drawableWidth, int drawableHeight) const;
    int getFrameWidth() const { return m_frameWidth; }
    int getFrameHeight() const { return m_frameHeight; }

    const Stats& getStats() const { return m_stats; }
    // Draw calls of the last finished frame.
    unsigned getDrawCallsLastFrame() const { return m_drawCallsLastFrame; }

    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

private:
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    struct CompiledProgram;
    struct TextureEntry;
    struct Target;
    struct Batch {
        unsigned texture = 0;
        const GLProgram* program = nullptr;
        BlendFunc blend;
        bool alphaTest = false;
    };

    GLRenderer() = default;
    bool init(std::string& error);

    // The texture name to sample for an engine texture (uploaded on first use); the white texture for null.
    unsigned textureFor(Texture2D* texture);
    unsigned uploadTexture(Texture2D* texture, TextureEntry& entry);
    // The compiled program to draw with (the standard one when `program` is null or does not compile).
    CompiledProgram& programFor(const GLProgram* program);
    CompiledProgram* compile(const GLProgram& program);
    void applyUniforms(CompiledProgram& compiled, const GLProgram* program);
    bool hasOwnUniforms(const GLProgram* program) const;

    void add(unsigned texture, const GLProgram* program, const BlendFunc& blend, const QuadVertex* vertices,
             size_t count);
    void flush();
    void resetView();
    void bindTarget(const Target& target);
    bool ensureFrameTarget(int width, int height);
    bool makeFramebuffer(unsigned texture, int width, int height, unsigned& framebuffer, unsigned& stencil);
    void applyStencilTest();
    void applyScissor();

    void onTextureReleased(const Texture2D* texture) override;
    void onProgramReleased(const GLProgram* program) override;

    std::map<const Texture2D*, std::unique_ptr<TextureEntry>> m_textures;
    std::map<const GLProgram*, std::unique_ptr<CompiledProgram>> m_programs;
    std::vector<std::string> m_reportedImages;
    std::unique_ptr<GLGlyphAtlas> m_glyphs;
    unsigned m_whiteTexture = 0;
    unsigned m_standInTexture = 0;
    unsigned m_presentProgram = 0;

    // The frame target.
    unsigned m_frameTexture = 0;
    unsigned m_frameFramebuffer = 0;
    unsigned m_frameStencil = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    bool m_frameDone = false;

    // What draws now: the frame or a render texture's target, with its projection and transforms.
    std::vector<Target> m_targets;
    std::vector<AffineTransform> m_transforms;
    std::vector<Vertex> m_vertices;
    Batch m_batch;
    bool m_inStencil = false;
    float m_stencilAlpha = 1;

    Stats m_stats;
    unsigned long long m_drawCallsAtFrameStart = 0;
    unsigned m_drawCallsLastFrame = 0;
    int m_maxTextureSize = 0;
};

}  // namespace ox
