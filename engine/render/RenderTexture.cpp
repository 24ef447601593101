/*
 * Runs drawing passes into an off-screen texture and shows the result through a sprite. begin and
 * end bracket a pass: they switch the current renderer's target and log each call, and the
 * difference in the global visited-node counter between them gives the pass's node count. clear
 * works inside a running pass or opens one for itself.
 */
#include "render/RenderTexture.h"

#include <cstdio>

#include "base/Log.h"
#include "render/Renderer.h"

namespace ox {

namespace {

std::string clearCall(float r, float g, float b, float a) {
    char text[96];
    std::snprintf(text, sizeof(text), "clear %g %g %g %g", r, g, b, a);
    return text;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    auto* target = new RenderTexture();
    if (!target->initWithWidthAndHeight(width, height, format)) {
        // Not yet autoreleased, so a failed target is deleted directly.
        delete target;
        return nullptr;
    }
    target->autorelease();
    return target;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, PixelFormat format) {
    if (!Node::init())
        return false;
    Texture2D* texture = Texture2D::create(width, height, format);
    if (!texture) {
        logError("RenderTexture: cannot create a %d x %d target", width, height);
        return false;
    }
    texture->setPremultipliedAlpha(true);
    m_sprite = Sprite::createWithTexture(texture);
    m_sprite->setFlipY(true);
    setContentSize(texture->getContentSize());
    return true;
}

void RenderTexture::begin() {
    if (m_drawing)
        logError("RenderTexture: begin while a pass is running");
    m_drawing = true;
    // end subtracts this snapshot: 120 here and 135 at the end means 15 nodes.
    m_passStartNodes = Node::visitedNodeCount();
    m_calls.push_back("begin");
    Renderer::current().beginTarget(this);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    // The pass must be open first, because clearTarget names no target of its own.
    begin();
    m_clearColor = Color4F(r, g, b, a);
    m_calls.push_back(clearCall(r, g, b, a));
    Renderer::current().clearTarget(m_clearColor);
}

void RenderTexture::end() {
    // Returning here keeps the last node count and spares the renderer an endTarget without its
    // beginTarget.
    if (!m_drawing) {
        logError("RenderTexture: end without begin");
        return;
    }
    m_drawing = false;
    m_lastPassNodes = Node::visitedNodeCount() - m_passStartNodes;
    m_calls.push_back("end");
    Renderer::current().endTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // Remembered before begin sets m_drawing, so that only a pass opened here is ended here. Such
    // a pass visits no nodes and leaves the last node count at 0.
    bool own = !m_drawing;
    if (own)
        begin();
    m_clearColor = Color4F(r, g, b, a);
    m_calls.push_back(clearCall(r, g, b, a));
    Renderer::current().clearTarget(m_clearColor);
    if (own)
        end();
}

void RenderTexture::visit() {
    if (!isVisible())
        return;
    if (m_sprite) {
        // The picture sits in the target's own space, centred on its origin.
        Renderer& renderer = Renderer::current();
        // The sprite is not added as a child, so Node::visit does not reach it; this node's
        // transform has to be entered by hand around it.
        renderer.enterNode(*this);
        m_sprite->visit();
        renderer.leaveNode();
    }
    Node::visit();
}

}  // namespace ox
