/*
 * Pages through a list of armature files, nine cells at a time. setArmatureFiles stores the paths
 * and goes back to page 0; the page buttons move m_page by one and call showPage, which turns each
 * path into a name and hands it to the cell that plays it. The cells are pointers bound from the
 * layout, so showPage has nothing to fill until the layout has been read.
 */
#include "kiv/KivGmAllArmatureScene.h"

#include "base/Director.h"
#include "kiv/KivGmArmatureCtrl.h"
#include "kiv/KivMemberArray.h"
#include "scene/Scene.h"

// The index given here is the cell's place on the page, which showPage adds to the page's first
// entry.
const std::vector<KivGmAllArmatureScene::Member> KivGmAllArmatureScene::kMembers = {
    KIV_MEMBER_AT("armature0", m_cells, 0), KIV_MEMBER_AT("armature1", m_cells, 1),
    KIV_MEMBER_AT("armature2", m_cells, 2), KIV_MEMBER_AT("armature3", m_cells, 3),
    KIV_MEMBER_AT("armature4", m_cells, 4), KIV_MEMBER_AT("armature5", m_cells, 5),
    KIV_MEMBER_AT("armature6", m_cells, 6), KIV_MEMBER_AT("armature7", m_cells, 7),
    KIV_MEMBER_AT("armature8", m_cells, 8),
};

const std::vector<KivSelector> KivGmAllArmatureScene::kSelectors = {
    KIV_SELECTOR("on_ok", onOk),
    KIV_SELECTOR("on_pre_page", onPrePage),
    KIV_SELECTOR("on_next_page", onNextPage),
    KIV_SELECTOR("on_all", onAll),
    KIV_SELECTOR("on_all_monsters", onAllMonsters),
    KIV_SELECTOR("on_all_npcs", onAllNpcs),
    KIV_SELECTOR("on_all_players", onAllPlayers),
};

ox::Scene* KivGmAllArmatureScene::scene() {
    return kiv::sceneWith(layer());
}

KivGmAllArmatureScene* KivGmAllArmatureScene::layer() {
    return fromLayout("gm_look_armatrue.kivi");
}

// A dot counts only after the last backslash: "v1.2\hero" has its last dot at 2 but its name
// starts at 5, so the result is the whole of "hero".
std::string KivGmAllArmatureScene::armatureNameOf(const std::string& path) {
    const size_t slash = path.rfind('\\');
    const size_t begin = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    return dot == std::string::npos || dot < begin ? path.substr(begin) : path.substr(begin, dot - begin);
}

void KivGmAllArmatureScene::setArmatureFiles(const std::vector<std::string>& files) {
    m_files = files;
    m_page = 0;
    m_pageCount = static_cast<int>(files.size() / kCellCount);
    showPage();
}

void KivGmAllArmatureScene::showPage() {
    for (int i = 0; i < kCellCount; ++i) {
        // On page 2, cell 4 takes entry 2 x 9 + 4 = 22.
        const size_t entry = static_cast<size_t>(m_page * kCellCount + i);
        if (m_cells[static_cast<size_t>(i)] && entry < m_files.size())
            m_cells[static_cast<size_t>(i)]->setArmature(armatureNameOf(m_files[entry]).c_str());
    }
}

void KivGmAllArmatureScene::onOk(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    ox::Director::getInstance()->popScene();
}

void KivGmAllArmatureScene::onPrePage(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Page 0 is the floor, which keeps showPage's entry index from going negative before its cast
    // to size_t.
    if (m_page <= 0)
        return;
    --m_page;
    showPage();
}

void KivGmAllArmatureScene::onNextPage(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (m_page >= m_pageCount)
        return;
    ++m_page;
    showPage();
}

void KivGmAllArmatureScene::onAll(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}

void KivGmAllArmatureScene::onAllMonsters(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}

void KivGmAllArmatureScene::onAllNpcs(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}

void KivGmAllArmatureScene::onAllPlayers(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}
