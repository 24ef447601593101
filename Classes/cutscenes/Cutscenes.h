#pragma once

#include <memory>
#include <vector>

class CutscenesItem;
struct CutscenesDbInfo;

// The one cutscene runner, a member of the world layer. It plays a script's items strictly one after another,
// driven by the world loop's per-frame update and by touches. While a script runs the map's own interaction,
// story completion, encounters and saving wait.
class Cutscenes final {
public:
    Cutscenes();
    ~Cutscenes();

    // The runner of the live world layer; null while there is none.
    static Cutscenes* getInstance();
    // Whether there is a runner and it runs a script.
    static bool isPlaying() {
        Cutscenes* cutscenes = getInstance();
        return cutscenes && cutscenes->isRunning();
    }

    // Replaces the items with those of "cutscenes/cutscenes_<scriptId>.xml". A script that cannot be read
    // loads as an empty one with id 0 (false back), which start() ignores.
    bool loadCutscenes(unsigned scriptId);
    // The script a character plays at a story step, else its default one; false (and no items) when neither
    // exists.
    bool loadCutscenes(unsigned npcId, unsigned storyId);

    // Starts the loaded script: the first item starts at once; the HUD, the story panel, the map's coins and
    // the hero's hint go, and the hero shows the level's own figure. Nothing happens without items.
    void start();
    // One step, once per frame while running; at most one item ends per frame.
    void update();
    // A touch on the map, for the current item.
    void touch();
    // Moves play to the first item labelled itemId at or after the current one; nothing when there is none.
    void jumpTo(int itemId);

    // True from start() until the last item ends (or an update after clear()).
    bool isRunning() const { return !m_idle; }
    int getId() const { return m_id; }
    // Deletes the items; the running flag stays, so a running script ends at the next update.
    void clear();

    const std::vector<std::unique_ptr<CutscenesItem>>& getItems() const { return m_items; }
    // The current item's index; -1 before the first one starts.
    int getCurrentIndex() const { return m_currentIndex; }

    Cutscenes(const Cutscenes&) = delete;
    Cutscenes& operator=(const Cutscenes&) = delete;

private:
    bool load(bool read, const CutscenesDbInfo& info);
    void startItem(int index);
    void endCutscenes();

    bool m_idle = true;
    int m_id = 0;
    std::vector<std::unique_ptr<CutscenesItem>> m_items;
    int m_currentIndex = -1;
    // The item a jump is starting, while its start() runs; -1 otherwise.
    int m_jumpStartingIndex = -1;
};
