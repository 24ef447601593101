#pragma once

#include <memory>
#include <vector>

#include "save/Savable.h"

namespace ox {
class Node;
}
class KivTutorialLayer;
class TutorailPlay;

// The guided tutorials (ids 0 to 30, layouts "tutorial00.kivi" to "tutorial30.kivi"), at most one running at a
// time. Each is shown at most once per save slot: an id counts as shown from the moment it begins, so an
// interrupted tutorial never comes back. Saved under "Tutorials".
class TutorailManager final : public Savable {
public:
    static constexpr int kTutorialCount = 31;

    static TutorailManager* createInstance();
    static TutorailManager* getInstance();
    static void deleteInstance();

    // The layout of a tutorial id; an empty name outside 0 to 30.
    static const char* getLayoutName(int id);

    // Starts tutorial `id` over the host node unless it was shown before; a tutorial still on screen ends
    // first. Without an overlay (no host, no layout) nothing guides, but the id still counts as shown.
    void beginTutorail(ox::Node* hostNode, int id);
    // Advances the running tutorial one step; nothing while none is guiding.
    void nextStep();
    // Ends the running tutorial: its overlay leaves the host. Safe from inside nextStep(): the player is
    // deleted once that call is over.
    void Endtutorail();
    bool hasTutorialed(int id) const;
    bool isGuiding() const { return m_guiding; }
    int getCurrentId() const { return m_currentId; }
    const std::vector<int>& getShownIds() const { return m_shownIds; }
    // The running tutorial's overlay; null while none is on screen.
    KivTutorialLayer* getTutorialLayer() const;

    // Told by an overlay as it is destroyed (its host went away): the running tutorial stops guiding.
    void onTutorialLayerGone(KivTutorialLayer* layer);

    void doSave(SaveFile* file) override;
    // Appends the saved ids when the open slot was saved before.
    void doLoad();

    TutorailManager(const TutorailManager&) = delete;
    TutorailManager& operator=(const TutorailManager&) = delete;

private:
    TutorailManager();
    ~TutorailManager() override;

    // Deletes the player now, or after the step in progress when one is.
    void dropPlayer();

    std::vector<int> m_shownIds;
    bool m_guiding = false;
    int m_currentId = 0;
    std::unique_ptr<TutorailPlay> m_player;
    // A player ended during its own step, deleted when the step returns.
    std::unique_ptr<TutorailPlay> m_endedPlayer;
    int m_stepDepth = 0;
};
