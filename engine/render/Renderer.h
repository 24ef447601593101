#pragma once

#include <memory>

namespace ox {

class Node;

// Where visited nodes are drawn. The headless backend only counts; a windowed host installs a real one.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void drawNode(Node* node) { (void)node; }
    virtual void endFrame() {}

    static Renderer& current();
    // Null restores the headless backend.
    static void install(std::shared_ptr<Renderer> renderer);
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
