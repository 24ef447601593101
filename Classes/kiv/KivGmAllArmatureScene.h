#pragma once

#include <array>
#include <string>
#include <vector>

#include "kiv/KivScreen.h"

namespace ox {
class Scene;
}

class KivGmArmatureCtrl;

// The debug panel's armature browser ("gm_look_armatrue.kivi"): nine cells a page over a list of armature
// files, each playing its armature with its movement's name. Nothing fills the list, so the cells stay empty
// until a caller sets one.
class KivGmAllArmatureScene final : public KivScreen<KivGmAllArmatureScene> {
public:
    static constexpr int kCellCount = 9;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the browser; null when the layout cannot be read.
    static ox::Scene* scene();
    static KivGmAllArmatureScene* layer();

    // Paths of armature files; an entry's armature is the text between its last "\" and its last ".".
    void setArmatureFiles(const std::vector<std::string>& files);
    // The page's entries, page x 9 to page x 9 + 8, in the cells 0 to 8.
    void showPage();
    int getPage() const { return m_page; }
    int getPageCount() const { return m_pageCount; }
    KivGmArmatureCtrl* getCell(int index) const { return m_cells[static_cast<size_t>(index)]; }
    static std::string armatureNameOf(const std::string& path);

    void onOk(ox::Ref* sender, unsigned int controlEvent);
    void onPrePage(ox::Ref* sender, unsigned int controlEvent);
    void onNextPage(ox::Ref* sender, unsigned int controlEvent);
    // Bound and empty.
    void onAll(ox::Ref* sender, unsigned int controlEvent);
    void onAllMonsters(ox::Ref* sender, unsigned int controlEvent);
    void onAllNpcs(ox::Ref* sender, unsigned int controlEvent);
    void onAllPlayers(ox::Ref* sender, unsigned int controlEvent);

private:
    std::array<KivGmArmatureCtrl*, kCellCount> m_cells{};
    std::vector<std::string> m_files;
    int m_page = 0;
    int m_pageCount = 0;
};

class KivGmAllArmatureSceneLoader final : public KivNodeLoader<KivGmAllArmatureSceneLoader, KivGmAllArmatureScene> {};
