/*
 * Runs guided tutorials one at a time and remembers in the save slot which ones have begun.
 * Beginning one creates a player, which lays the overlay over the host, and records the id; later
 * steps go from the manager through the player to the overlay. An overlay can end the tutorial
 * from within its own step, so a depth counter around that call postpones the player's deletion
 * until the step has returned.
 */
#include "GameTutorial/TutorailManager.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "GameTutorial/KivTutorialLayer.h"
#include "GameTutorial/TutorailPlay.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "save/SaveFile.h"

namespace {

TutorailManager* g_instance = nullptr;

void reportStep(int id, const KivTutorialLayer* layer) {
    ox::EventLog::emit("tutorial", "tutorial " + std::to_string(id) + " step " +
                                       std::to_string(layer->getCurrentStepTag()) + " of " +
                                       std::to_string(layer->getStepCount()));
}

using LayoutName = std::array<char, 128>;

// Built on the first call and kept for the program's life, so the pointers getLayoutName() hands
// out stay valid. Id 7 gives "tutorial07.kivi".
const std::array<LayoutName, TutorailManager::kTutorialCount>& layoutNames() {
    static const auto kNames = [] {
        std::array<LayoutName, TutorailManager::kTutorialCount> names{};
        for (int id = 0; id < TutorailManager::kTutorialCount; ++id)
            std::snprintf(names[id].data(), names[id].size(), "tutorial%02d.kivi", id);
        return names;
    }();
    return kNames;
}

}  // namespace

TutorailManager* TutorailManager::createInstance() {
    if (!g_instance)
        g_instance = new TutorailManager();
    return g_instance;
}

TutorailManager* TutorailManager::getInstance() {
    return g_instance;
}

void TutorailManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

const char* TutorailManager::getLayoutName(int id) {
    if (id < 0 || id >= kTutorialCount)
        return "";
    return layoutNames()[id].data();
}

TutorailManager::TutorailManager() {
    doLoad();
}

// An overlay still on a host outlives the manager; it finds no manager when it goes.
TutorailManager::~TutorailManager() = default;

void TutorailManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    for (unsigned id : SaveFile::splitUnitValue(file->getStringItem("Tutorials").c_str()))
        m_shownIds.push_back(static_cast<int>(id));
}

void TutorailManager::doSave(SaveFile* file) {
    std::vector<unsigned> ids(m_shownIds.begin(), m_shownIds.end());
    file->setStringItem("Tutorials", SaveFile::combineUintValues(ids));
}

void TutorailManager::beginTutorail(ox::Node* hostNode, int id) {
    if (hasTutorialed(id))
        return;
    // One overlay at a time: the one still shown leaves its host first.
    if (m_player)
        m_player->endTutorial();
    // When a step is in progress the old player is only set aside here, since its nextStep() is
    // still on the call stack.
    dropPlayer();
    m_guiding = true;
    m_currentId = id;
    m_player = std::make_unique<TutorailPlay>();
    m_player->beginTutorial(hostNode, id);
    // Recorded before the overlay is checked, so a tutorial that could not be laid out is not
    // tried again.
    m_shownIds.push_back(id);
    if (!m_player->getLayer()) {
        ox::logError("TutorailManager: tutorial %d (%s) has no overlay", id, getLayoutName(id));
        m_guiding = false;
        dropPlayer();
        return;
    }
    reportStep(id, m_player->getLayer());
}

void TutorailManager::nextStep() {
    if (!m_guiding || !m_player)
        return;
    // A counter rather than a flag: with a step started inside a step, the ended player is kept
    // until the outermost call returns.
    ++m_stepDepth;
    m_player->nextStep();
    --m_stepDepth;
    // The step may have ended the tutorial and taken the player away, so the state is checked
    // afresh before it is reported.
    if (m_guiding && m_player && m_player->getLayer())
        reportStep(m_currentId, m_player->getLayer());
    if (m_stepDepth == 0)
        m_endedPlayer.reset();
}

void TutorailManager::Endtutorail() {
    if (m_guiding)
        ox::EventLog::emit("tutorial", "tutorial " + std::to_string(m_currentId) + " ended");
    // Cleared before the overlay leaves, so a further call finds no guiding tutorial and logs no
    // second end.
    m_guiding = false;
    if (m_player)
        m_player->endTutorial();
    dropPlayer();
}

// After the move m_player is already null and the reset does nothing; outside a step the reset
// deletes the player.
void TutorailManager::dropPlayer() {
    if (m_stepDepth > 0 && m_player)
        m_endedPlayer = std::move(m_player);
    m_player.reset();
}

KivTutorialLayer* TutorailManager::getTutorialLayer() const {
    return m_player ? m_player->getLayer() : nullptr;
}

// An overlay taken down by endTutorial() no longer matches, because the player clears its pointer
// first, so a regular end is not taken for a lost host.
void TutorailManager::onTutorialLayerGone(KivTutorialLayer* layer) {
    if (!m_player || m_player->getLayer() != layer)
        return;
    m_player->forgetLayer();
    if (m_guiding)
        ox::EventLog::emit("tutorial", "tutorial " + std::to_string(m_currentId) + " left with its host");
    m_guiding = false;
    dropPlayer();
}

bool TutorailManager::hasTutorialed(int id) const {
    return std::find(m_shownIds.begin(), m_shownIds.end(), id) != m_shownIds.end();
}
