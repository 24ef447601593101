#include "save/SaveFile.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <system_error>

#include "Helper.h"
#include "Md5.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "cutscenes/Cutscenes.h"
#include "platform/FileUtils.h"
#include "save/KivSaveThreadLayer.h"
#include "save/Savable.h"
#include "save/SaveFileDb.h"
#include "scene/Scene.h"

namespace {

SaveFile* g_instance = nullptr;
std::atomic<long long> g_writeIntervalMs{1000};

const std::string& md5Key() {
    static const std::string key = Helper::keyChangeMd5("md5");
    return key;
}

const std::string& versionKey() {
    static const std::string key = Helper::keyChangeMd5("version");
    return key;
}

void report(const std::string& text) {
    ox::EventLog::emit("save", text);
}

void reportError(const std::string& text) {
    ox::logError("SaveFile: %s", text.c_str());
    report(text);
}

std::string encodeUint(unsigned value) {
    const char bytes[4] = {static_cast<char>(value & 0xff), static_cast<char>((value >> 8) & 0xff),
                           static_cast<char>((value >> 16) & 0xff), static_cast<char>((value >> 24) & 0xff)};
    return base64EncodeString(std::string(bytes, 4));
}

unsigned parseLeadingDigits(const std::string& piece) {
    unsigned long long value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > UINT_MAX)
            return UINT_MAX;
    }
    return static_cast<unsigned>(value);
}

}  // namespace

// --- lifetime

SaveFile* SaveFile::createInstance(int slot) {
    if (!g_instance)
        g_instance = new SaveFile(slot);
    return g_instance;
}

SaveFile* SaveFile::getInstance() {
    return g_instance;
}

void SaveFile::deleteInstance() {
    SaveFile* file = g_instance;
    g_instance = nullptr;
    delete file;
}

std::string SaveFile::getSlotFilePath(int slot) {
    return format("%s%d.sav", ox::FileUtils::getInstance()->getWritablePath().c_str(), slot);
}

std::string SaveFile::getBackupFilePath(int slot) {
    return format("%sback%d.sav", ox::FileUtils::getInstance()->getWritablePath().c_str(), slot);
}

SaveFile::SaveFile(int slot) : m_slot(slot) {
    m_filePath = getSlotFilePath(slot);
    m_backupPath = getBackupFilePath(slot);

    m_slotReadable = SaveFileDb::loadSaveFileDbInfo(slot, m_items);
    if (m_slotReadable) {
        report(format("open slot %d: %zu rows", slot, m_items.size()));
    } else {
        reportError(
            format("open slot %d failed: the file is not a readable database; it plays as new", slot));
    }

    try {
        m_writer = std::thread(&SaveFile::writerLoop, this);
    } catch (const std::system_error&) {
        // Without a writer the game still plays; its saves are collected and never stored.
        ox::logError("Create thread error!");
        report(format("slot %d: no writer thread", slot));
    }
}

SaveFile::~SaveFile() {
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_running = false;
    }
    m_wake.notify_all();
    if (m_writer.joinable())
        m_writer.join();
}

// --- items

bool SaveFile::isValid() const {
    return m_items.count(md5Key()) != 0;
}

unsigned SaveFile::getUintItem(const char* name) const {
    return Helper::getUintItem(getDbItem(name));
}

std::string SaveFile::getStringItem(const char* name) const {
    return Helper::getStringItem(getDbItem(name));
}

SaveFile::Items::iterator* SaveFile::findRow(const char* name, bool create) const {
    if (!name)
        return nullptr;
    auto cached = m_rowsByName.find(name);
    if (cached != m_rowsByName.end())
        return &cached->second;
    auto& items = const_cast<Items&>(m_items);
    std::string key = Helper::keyChangeMd5(name);
    auto row = items.find(key);
    if (row == items.end()) {
        if (!create)
            return nullptr;
        // The writer copies the items under this lock, so no row may be added beside it.
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        row = items.emplace(std::move(key), std::string()).first;
    }
    return &m_rowsByName.emplace(name, row).first->second;
}

const char* SaveFile::getDbItem(const char* name) const {
    Items::iterator* row = findRow(name, false);
    return row ? (*row)->second.c_str() : nullptr;
}

std::string SaveFile::getVersion() const {
    auto found = m_items.find(versionKey());
    return found == m_items.end() ? std::string() : found->second;
}

void SaveFile::setUintItem(const char* name, unsigned value) {
    setDbItem(name, encodeUint(value).c_str());
}

void SaveFile::setStringItem(const char* name, const std::string& value) {
    setDbItem(name, value.empty() ? "" : base64EncodeString(value).c_str());
}

void SaveFile::setDbItem(const char* name, const char* text) {
    Items::iterator* row = findRow(name, true);
    if (!row)
        return;
    // The writer copies the items under this lock, so no write may slip in beside it.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    (*row)->second = text ? text : "";
}

std::string SaveFile::combineUintValues(const std::vector<unsigned>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            text += '#';
        text += std::to_string(values[i]);
    }
    return text;
}

std::string SaveFile::combineStringValues(const std::vector<std::string>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            text += '#';
        text += values[i];
    }
    return text;
}

std::vector<std::string> SaveFile::splitStringValue(const char* text) {
    std::vector<std::string> pieces;
    if (!text || !*text)
        return pieces;
    const std::string all(text);
    size_t start = 0;
    while (true) {
        const size_t cut = all.find('#', start);
        pieces.push_back(all.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos)
            break;
        start = cut + 1;
    }
    return pieces;
}

std::vector<unsigned> SaveFile::splitUnitValue(const char* text) {
    std::vector<unsigned> values;
    for (const std::string& piece : splitStringValue(text))
        values.push_back(parseLeadingDigits(piece));
    return values;
}

// --- digest

std::string SaveFile::getValuesMd5(const Items& items) {
    Md5 digest;
    for (const auto& item : items) {
        if (item.first == md5Key() || item.first == versionKey())
            continue;
        digest.update(item.second);
    }
    return digest.hexDigest();
}

std::string SaveFile::getValuesMd5() const {
    return getValuesMd5(m_items);
}

void SaveFile::writeMd5() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_items[md5Key()] = getValuesMd5();
    m_items[versionKey()] = kVersion;
}

bool SaveFile::checkValueMd5(const Items& items) {
    auto found = items.find(md5Key());
    return found == items.end() || found->second == getValuesMd5(items);
}

bool SaveFile::checkValueMd5() const {
    return checkValueMd5(m_items);
}

// --- saving

void SaveFile::setNeedSaveFlag(bool need) {
    if (need) {
        // A cutscene changes state step by step; a snapshot from its middle could not be resumed.
        Cutscenes* cutscenes = Cutscenes::getInstance();
        if (cutscenes && cutscenes->isRunning())
            return;
    }
    m_saveRequested = need;
}

void SaveFile::update(float dt) {
    (void)dt;
    if (!m_saveRequested)
        return;
    // One snapshot per write cycle: while the writer is busy or has not taken the last one, the request
    // waits.
    if (m_writing || m_pending)
        return;
    m_saveRequested = false;
    if (doSave())
        showSavingIndicator();
}

bool SaveFile::doSave() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_pending) {
        m_saveRequested = true;
        return false;
    }
    // By index: an object may be created or deleted from inside another's doSave.
    for (size_t i = 0; i < m_modules.size(); ++i)
        m_modules[i]->doSave(this);
    writeMd5();
    ++m_collectedGeneration;
    m_pending = true;
    return true;
}

void SaveFile::showSavingIndicator() {
    ox::Director* director = ox::Director::getInstanceIfExists();
    if (!director || !director->getRunningScene())
        return;
    if (KivSaveThreadLayer* indicator = KivSaveThreadLayer::layer())
        indicator->showLayer();
}

void SaveFile::addSavableModule(Savable* module) {
    if (module)
        m_modules.push_back(module);
}

void SaveFile::removeSavableModule(Savable* module) {
    auto found = std::find(m_modules.begin(), m_modules.end(), module);
    if (found != m_modules.end())
        m_modules.erase(found);
}

std::string SaveFile::format(const char* fmt, ...) {
    if (!fmt)
        return std::string();
    std::string out(128, '\0');
    while (true) {
        va_list args;
        va_start(args, fmt);
        const int n = std::vsnprintf(&out[0], out.size(), fmt, args);
        va_end(args);
        if (n < 0)
            return std::string();
        if (static_cast<size_t>(n) < out.size()) {
            out.resize(static_cast<size_t>(n));
            return out;
        }
        out.resize(static_cast<size_t>(n) + 1);
    }
}

// --- the writer

void SaveFile::setWriteInterval(std::chrono::milliseconds interval) {
    g_writeIntervalMs = std::max<long long>(0, interval.count());
    if (SaveFile* file = g_instance) {
        {
            std::lock_guard<std::mutex> lock(file->m_wakeMutex);
            file->m_kick = true;
        }
        file->m_wake.notify_all();
    }
}

std::chrono::milliseconds SaveFile::getWriteInterval() {
    return std::chrono::milliseconds(g_writeIntervalMs.load());
}

bool SaveFile::waitForIdle(std::chrono::milliseconds timeout) {
    if (!m_writer.joinable())
        return false;
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    const uint64_t attemptsBefore = m_attempts;
    m_kick = true;
    m_wake.notify_all();
    bool stored = false;
    m_idle.wait_for(lock, timeout, [&]() {
        if (m_pending || m_writing)
            return false;
        stored = m_storedGeneration == m_collectedGeneration;
        return stored || m_attempts > attemptsBefore;
    });
    return stored;
}

void SaveFile::writerLoop() {
    // Nothing can wait for the writer before its first sleep: the slot has only just been read.
    while (m_running) {
        {
            std::unique_lock<std::mutex> lock(m_wakeMutex);
            m_wake.wait_for(lock, getWriteInterval(), [this]() { return !m_running || m_kick; });
            m_kick = false;
        }
        if (!m_running)
            break;
        runWriteCycle();
    }
    // The slot is closing: the last snapshot, or rows a failed write left, still go to the file.
    runWriteCycle();
}

void SaveFile::runWriteCycle() {
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (!m_pending && !m_writerDirty)
            return;
        // Writing is set before pending is cleared, so nobody sees the snapshot in neither state.
        m_writing = true;
        if (m_pending) {
            m_writerItems = m_items;
            m_writerGeneration = m_collectedGeneration;
            m_writerDirty = true;
            m_pending = false;
        }
    }

    const SaveFileDb::WriteResult result =
        SaveFileDb::writeChangedItems(m_filePath, m_backupPath, m_writerItems);
    switch (result.backup) {
        case SaveFileDb::BackupResult::NotTried:
            break;
        case SaveFileDb::BackupResult::Written:
            report(format("backup slot %d", m_slot));
            break;
        case SaveFileDb::BackupResult::Failed:
            reportError(format("backup slot %d failed: the old back-up is kept", m_slot));
            break;
        case SaveFileDb::BackupResult::SkippedDigest:
            reportError(format("backup slot %d skipped: the slot's values do not match its digest", m_slot));
            break;
    }
    if (result.ok) {
        report(format("write slot %d: %d rows", m_slot, result.rows));
        m_lastWriteError.clear();
        m_writerDirty = false;
        m_storedGeneration = m_writerGeneration;
    } else if (result.error != m_lastWriteError) {
        // Retried every cycle: the same error is reported once, not once a second.
        reportError(format("write slot %d failed: %s", m_slot, result.error.c_str()));
        m_lastWriteError = result.error;
    }
    m_writeFailed = !result.ok;
    m_attemptedGeneration = m_writerGeneration;
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_writing = false;
        ++m_attempts;
    }
    m_idle.notify_all();
}
