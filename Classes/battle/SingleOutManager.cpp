/*
 * Keeps the player's duel results in memory: the constructor copies the table rows into records
 * and then overlays the saved numbers, matched by character id. Starting a duel only stores the
 * character and opens the pet choice; the pet and the results are set through separate calls. The
 * counters change the records alone, so doSave has to run before they reach the save file. doSave
 * and doLoad share one flat layout of four numbers per character and must change together.
 */
#include "battle/SingleOutManager.h"

#include "GameScene.h"
#include "PetManager.h"
#include "TextDb.h"
#include "base/Director.h"
#include "base/Log.h"
#include "battle/KivSingleOutSelectPet.h"
#include "kiv/KivTipsCtrl.h"
#include "scene/Scene.h"
#include "save/SaveFile.h"

namespace {
SingleOutManager* g_instance = nullptr;
}

SingleOutManager* SingleOutManager::createInstance() {
    if (!g_instance)
        g_instance = new SingleOutManager();
    return g_instance;
}

// Builds the manager on demand, so a call after deleteInstance makes a new one from the table and
// the save, without any counts that were not saved.
SingleOutManager* SingleOutManager::getInstance() {
    return createInstance();
}

void SingleOutManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

SingleOutManager::SingleOutManager() {
    std::vector<SingleOutDbInfo> rows;
    SingleOutDb::loadSingleOutDbInfos(rows);
    for (const auto& row : rows) {
        SingleOutInfo record;
        // Assigns only the table part of the record; state and counts stay 0 until doLoad.
        static_cast<SingleOutDbInfo&>(record) = row;
        m_records.push_back(record);
    }
    // Must follow the loop, because doLoad only fills records that already exist.
    doLoad();
}

// The pointer leads into m_records, which only the constructor grows, so it stays valid until
// deleteInstance. With duplicate ids the first record is used.
SingleOutInfo* SingleOutManager::loadSingleOutInfo(unsigned npcId) {
    for (auto& record : m_records)
        if (record.npcId == npcId)
            return &record;
    return nullptr;
}

bool SingleOutManager::beginSingleOut(unsigned npcId) {
    const PetManager* pets = PetManager::getInstance();
    if (!pets || pets->getMypetCount() < 1) {
        ox::logPrint(ox::LogPriority::Info, "orvix", "SingleOutManager: no pet for the duel with %u", npcId);
        const GameScene* game = GameScene::getInstance();
        // Prefers the game scene's own tips and falls back to the running scene's; with neither,
        // the toast is skipped.
        KivTipsCtrl* tips =
            game && game->getTipsCtrl() ? game->getTipsCtrl() : KivTipsCtrl::runningSceneTips();
        if (tips)
            tips->showTips(TextDb::getText("TipsNoPet").c_str());
        return false;
    }
    // Stored before the choice scene is created, so getSingleOutNpcId already gives the right
    // character while that scene is built.
    m_npcId = npcId;
    ox::Director* director = ox::Director::getInstance();
    if (director->getRunningScene())
        if (ox::Scene* choice = KivSingleOutSelectPet::scene())
            director->pushScene(choice);
    return true;
}

int SingleOutManager::getSingleOutWinCount(unsigned npcId) {
    const SingleOutInfo* record = loadSingleOutInfo(npcId);
    return record ? record->winCount : 0;
}

int SingleOutManager::getSingleOutLoseCount(unsigned npcId) {
    const SingleOutInfo* record = loadSingleOutInfo(npcId);
    return record ? record->loseCount : 0;
}

void SingleOutManager::setSingleOutWinCount(unsigned npcId, int count) {
    if (SingleOutInfo* record = loadSingleOutInfo(npcId))
        record->winCount = count;
}

void SingleOutManager::setSingleOutLoseCount(unsigned npcId, int count) {
    if (SingleOutInfo* record = loadSingleOutInfo(npcId))
        record->loseCount = count;
}

void SingleOutManager::addSingleOutWinCount(unsigned npcId) {
    if (SingleOutInfo* record = loadSingleOutInfo(npcId))
        ++record->winCount;
}

void SingleOutManager::addSingleOutLoseCount(unsigned npcId) {
    if (SingleOutInfo* record = loadSingleOutInfo(npcId))
        ++record->loseCount;
}

void SingleOutManager::setSingleOutState(unsigned npcId, int state) {
    if (SingleOutInfo* record = loadSingleOutInfo(npcId))
        record->state = state;
}

// Losses do not matter here; a character drops out as soon as its win count leaves 0.
void SingleOutManager::getAwardItemNpcs(unsigned itemId, std::vector<unsigned>& out) const {
    for (const auto& record : m_records)
        if (record.itemId == itemId && record.winCount == 0)
            out.push_back(record.npcId);
}

void SingleOutManager::doSave(SaveFile* file) {
    if (!file)
        return;
    // Four numbers per record in the order doLoad reads them: character 5 with state 0, two wins
    // and one loss adds 5, 0, 2, 1.
    std::vector<unsigned> values;
    for (const auto& record : m_records) {
        values.push_back(record.npcId);
        values.push_back(static_cast<unsigned>(record.state));
        values.push_back(static_cast<unsigned>(record.winCount));
        values.push_back(static_cast<unsigned>(record.loseCount));
    }
    file->setStringItem("SingleOut", SaveFile::combineUintValues(values));
}

void SingleOutManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    const std::vector<unsigned> values = SaveFile::splitUnitValue(file->getStringItem("SingleOut").c_str());
    // With six values only the first group is read, since 4 + 3 is not below 6.
    for (size_t i = 0; i + 3 < values.size(); i += 4) {
        SingleOutInfo* record = loadSingleOutInfo(values[i]);
        // A skipped character is also gone from the next save, because doSave writes only
        // m_records.
        if (!record)
            continue;
        record->state = static_cast<int>(values[i + 1]);
        record->winCount = static_cast<int>(values[i + 2]);
        record->loseCount = static_cast<int>(values[i + 3]);
    }
}
