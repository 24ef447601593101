#pragma once

// Walks a packaged folder and lists every file that its tables, layouts, sprite sheets and scripts name but the
// folder lacks. What names a file is written down in tables of rules (PackCheck.cpp), so a feature that adds a
// file-naming column or script key adds one row there.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace contenttest {

class PackCheck {
public:
    // `root` is the packaged folder; the engine's file lookups are pointed at it while the checks run.
    explicit PackCheck(std::string root);

    // Each check appends one line per fault: what is missing or wrong, and what names it.
    void checkTables();
    void checkLayouts();
    void checkSheets();
    void checkScripts();
    // The armatures and skeletons the other checks met: they load, hold the movements asked of them, and
    // their part pictures are there.
    void checkFigures();
    // Every picture, sound and font of the pack is noted in a SOURCE(S), README or LICENSE file beside it.
    void checkSourcesNoted();
    // Every ".mp3" begins with an MPEG audio layer III frame.
    void checkSoundsAreMp3();

    const std::vector<std::string>& faults() const { return m_faults; }
    // How many references the checks followed, so a check that finds nothing to follow shows.
    size_t followed() const { return m_followed; }

    // Used by the rules.
    void needFile(const std::string& path, const std::string& from);
    void needFigure(const std::string& format, const std::string& name, const std::vector<std::string>& movements,
                    const std::string& from);
    void needFileOrFrame(const std::string& name, const std::string& resourceRoot, const std::string& from);
    void fault(const std::string& line);
    bool exists(const std::string& path) const;
    const std::string& root() const { return m_root; }

private:
    struct FigureUse {
        std::set<std::string> movements;
        std::string from;
    };
    std::set<std::string> frameNames();
    void checkScriptFile(const std::string& path);

    std::string m_root;
    std::vector<std::string> m_faults;
    std::map<std::pair<std::string, std::string>, FigureUse> m_figures;  // (format, name)
    std::set<std::string> m_frames;
    bool m_framesRead = false;
    size_t m_followed = 0;
};

}  // namespace contenttest
