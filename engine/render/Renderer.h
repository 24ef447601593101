#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "base/Types.h"
#include "render/RenderTypes.h"

namespace ox {

class Node;
class Texture2D;
class GLProgram;
class RenderTexture;
struct TextLayout;

// A label's text as the render backend draws it: the laid-out lines in the label's space, with the font file
// they were measured with.
struct TextDraw {
    std::string fontFile;  // full path; empty when no font could be opened (nothing is drawn)
    float fontSize = 0;
    const TextLayout* layout = nullptr;
    Color4B color;  // premultiplied by the displayed opacity
    float strokeSize = 0;
    Color4B strokeColor;  // premultiplied
    bool shadow = false;
    Vec2 shadowOffset;
    Color4B shadowColor;  // premultiplied
};

// Where visited nodes are drawn. The visit of a frame (Director::mainLoop, step 3) calls these in scene
// order: every node is entered (its transform applies until it is left), counted, and draws what it shows in
// its own space. The headless backend, the default, only counts; a backend that draws is installed by the
// host.
class Renderer {
public:
    virtual ~Renderer() = default;
    // False for a backend that only counts, so nodes skip building geometry nobody draws.
    virtual bool drawsPixels() const { return false; }
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // Every visited node, in scene order, just before it draws itself.
    virtual void drawNode(Node* node) { (void)node; }

    // The visit enters a node: its transform to its parent applies to what it and its children draw, until
    // the matching leave.
    virtual void enterNode(const Node& node) { (void)node; }
    virtual void leaveNode() {}

    // Triangles, three vertices each, in the current node's space. A null texture draws plain colour; a null
    // program uses the standard position-texture-colour one.
    virtual void drawTriangles(Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                               const QuadVertex* vertices, size_t count) {
        (void)texture, (void)program, (void)blend, (void)vertices, (void)count;
    }
    // Quads as sprites hold them (two triangles each).
    virtual void drawQuads(Texture2D* texture, GLProgram* program, const BlendFunc& blend, const Quad* quads,
                           size_t count) {
        (void)texture, (void)program, (void)blend, (void)quads, (void)count;
    }
    virtual void drawText(const TextDraw& text) { (void)text; }

    // Stencil clipping: what is drawn between beginClipStencil and endClipStencil (only its pixels with alpha
    // above the threshold, unless the threshold is 1) is the clip shape; until popClip, drawing shows only
    // inside it, or only outside when inverted. Clips nest.
    virtual void beginClipStencil(float alphaThreshold, bool inverted) {
        (void)alphaThreshold, (void)inverted;
    }
    virtual void endClipStencil() {}
    virtual void popClip() {}
    // A rectangle of the current node's space that drawing stays inside until popClipRect.
    virtual void pushClipRect(const Rect& rect) { (void)rect; }
    virtual void popClipRect() {}

    // Off-screen targets: drawing between begin and end lands in the target's texture.
    virtual void beginTarget(RenderTexture* target) { (void)target; }
    virtual void clearTarget(const Color4F& color) { (void)color; }
    virtual void endTarget() {}

    static Renderer& current();
    // Null restores the headless backend.
    static void install(std::shared_ptr<Renderer> renderer);

    // Engine objects a backend may keep graphics resources for tell it when they go.
    static void textureReleased(const Texture2D* texture);
    static void programReleased(const GLProgram* program);

protected:
    virtual void onTextureReleased(const Texture2D* texture) { (void)texture; }
    virtual void onProgramReleased(const GLProgram* program) { (void)program; }
};

class HeadlessRenderer final : public Renderer {
public:
    void beginFrame() override { m_drawsThisFrame = 0; }
    void drawNode(Node* node) override {
        (void)node;
        ++m_drawsThisFrame;
    }
    long drawsThisFrame() const { return m_drawsThisFrame; }

private:
    long m_drawsThisFrame = 0;
};

}  // namespace ox
