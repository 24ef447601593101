#pragma once

#include <vector>

#include "save/Savable.h"

namespace ox {
class Node;
}

// The guided tutorials (ids 0 to 30). Each is shown at most once per save slot: an id counts as shown from
// the moment it begins, so an interrupted tutorial never comes back. Saved under "Tutorials".
class TutorailManager final : public Savable {
public:
    static TutorailManager* createInstance();
    static TutorailManager* getInstance();
    static void deleteInstance();

    // Starts tutorial `id` over the host node unless it was shown before.
    void beginTutorail(ox::Node* hostNode, int id);
    // Advances the running tutorial one step; nothing while none is guiding.
    void nextStep();
    // Ends the running tutorial.
    void Endtutorail();
    bool hasTutorialed(int id) const;
    bool isGuiding() const { return m_guiding; }
    int getCurrentId() const { return m_currentId; }
    const std::vector<int>& getShownIds() const { return m_shownIds; }

    void doSave(SaveFile* file) override;
    // Appends the saved ids when the open slot was saved before.
    void doLoad();

    TutorailManager(const TutorailManager&) = delete;
    TutorailManager& operator=(const TutorailManager&) = delete;

private:
    TutorailManager();
    ~TutorailManager() override = default;

    std::vector<int> m_shownIds;
    bool m_guiding = false;
    int m_currentId = 0;
};
