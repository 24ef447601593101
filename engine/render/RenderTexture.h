#pragma once

#include <string>
#include <vector>

#include "scene/Node.h"
#include "sprite/Sprite.h"
#include "sprite/Texture2D.h"

namespace ox {

// An off-screen target: what is visited between begin() and end() lands in its texture, which its sprite
// shows (flipped vertically, as render targets come out upside down). Drawing in a pass starts in the
// target's own pixel space (origin bottom left). The target also records the calls made on it and how many
// nodes were drawn into it.
class RenderTexture : public Node {
public:
    // Null (and a log line) for a size that is not positive.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    bool initWithWidthAndHeight(int width, int height, PixelFormat format);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Ends the pass begun last; does nothing (but log) without one.
    void end();
    // Fills the whole target with a colour (a begin, clear and end of its own when not drawing).
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return m_drawing; }

    Sprite* getSprite() const { return m_sprite.get(); }
    Texture2D* getTexture() const { return m_sprite ? m_sprite->getTexture() : nullptr; }

    // "begin", "clear r g b a", "end", in order, since creation.
    const std::vector<std::string>& getCalls() const { return m_calls; }
    // Nodes visited during the last finished pass.
    long long getNodesDrawnInLastPass() const { return m_lastPassNodes; }
    const Color4F& getClearColor() const { return m_clearColor; }

    // Visits the sprite as the picture of the target, then its own children.
    void visit() override;

private:
    RefPtr<Sprite> m_sprite;
    std::vector<std::string> m_calls;
    bool m_drawing = false;
    long long m_passStartNodes = 0;
    long long m_lastPassNodes = 0;
    Color4F m_clearColor{0, 0, 0, 0};
};

}  // namespace ox
