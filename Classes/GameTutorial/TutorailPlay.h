#pragma once

namespace ox {
class Node;
}
class KivTutorialLayer;

// The running tutorial: the overlay it laid over its host, which it does not own (the host does). The
// overlay tells the manager when it goes, and the manager has the player forget it.
class TutorailPlay final {
public:
    TutorailPlay() = default;
    ~TutorailPlay() = default;

    // Lays the tutorial's overlay over the host; none when the host is null or the layout cannot be read.
    virtual void beginTutorial(ox::Node* hostNode, int id);
    // The overlay's next step; nothing without an overlay.
    virtual void nextStep();
    // Takes the overlay off its host and forgets it.
    virtual void endTutorial();

    KivTutorialLayer* getLayer() const { return m_layer; }
    void forgetLayer() { m_layer = nullptr; }

    TutorailPlay(const TutorailPlay&) = delete;
    TutorailPlay& operator=(const TutorailPlay&) = delete;

private:
    KivTutorialLayer* m_layer = nullptr;
};
