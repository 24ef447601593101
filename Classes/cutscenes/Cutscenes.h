#pragma once

// The one cutscene runner, a member of the world layer. While a script runs the map's own interaction, story
// completion, encounters and saving wait.
class Cutscenes final {
public:
    Cutscenes();
    ~Cutscenes();

    // The runner of the live world layer; null while there is none.
    static Cutscenes* getInstance();

    // True from the start of a script until its last command ends.
    bool isRunning() const { return !m_idle; }
    int getCutscenesId() const { return m_cutscenesId; }

    Cutscenes(const Cutscenes&) = delete;
    Cutscenes& operator=(const Cutscenes&) = delete;

private:
    bool m_idle = true;
    int m_cutscenesId = 0;
};
