/*
 * Holds one slot's values in memory as rows of hashed key and text, and stores changes through a
 * background writer thread. A save request waits for update, which calls doSave: the registered
 * modules set their items, the digest is renewed and the changed rows are copied into a snapshot.
 * The writer takes that snapshot in runWriteCycle and keeps its rows until a write succeeds.
 * m_mutex covers collection and handover, m_wakeMutex the sleeping and waking; the item getters
 * and setters take no lock themselves. Remembered names, write order and digest text spare
 * repeated work between collections.
 */
#include "save/SaveFile.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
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
// Atomic because the writer thread reads it while another thread may set it.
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

// "12abc" gives 12, "abc" and an empty piece give 0, and 4294967296 gives UINT_MAX. Testing the
// limit after each digit also keeps the 64-bit value from overflowing on long input.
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
    // Cleared before the delete, which may wait for the last write: from here on getInstance gives
    // null, and a Savable destroyed later does not reach for a file that is gone.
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

    Items items;
    m_slotReadable = SaveFileDb::loadSaveFileDbInfo(slot, items);
    // Remembered for the writer, which passes it on with each write; it becomes true after the
    // first successful one.
    m_fileChecked = m_slotReadable && checkValueMd5(items);
    m_rows.reserve(items.size());
    for (auto& item : items)
        addRow(item.first, std::move(item.second));
    // Looked up without creating: a digest row made here would let isValid take a new slot for a
    // saved one.
    m_md5Row = hashRow("md5", false);
    m_versionRow = hashRow("version", false);
    if (m_slotReadable) {
        report(format("open slot %d: %zu rows", slot, m_rows.size()));
    } else {
        reportError(
            format("open slot %d failed: the file is not a readable database; it plays as new", slot));
    }

    try {
        // Started last, because the loop uses the paths and rows set up above.
        m_writer = std::thread(&SaveFile::writerLoop, this);
    } catch (const std::system_error&) {
        // Without a writer the game still plays; its saves are collected and never stored.
        ox::logError("Create thread error!");
        report(format("slot %d: no writer thread", slot));
    }
}

SaveFile::~SaveFile() {
    {
        // The flag changes under the mutex, so the writer cannot test it, miss the notification
        // and then sleep out its whole interval.
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_running = false;
    }
    m_wake.notify_all();
    // The join waits for the writer's final cycle; the thread is not joinable when its creation
    // failed.
    if (m_writer.joinable())
        m_writer.join();
}

// --- items

bool SaveFile::isValid() const {
    // The first collection creates the digest row, so a new slot becomes valid at that point,
    // before anything has reached the disk.
    return m_md5Row != kNoRow;
}

unsigned SaveFile::getUintItem(const char* name) const {
    return Helper::getUintItem(getDbItem(name));
}

std::string SaveFile::getStringItem(const char* name) const {
    return Helper::getStringItem(getDbItem(name));
}

SaveFile::Items SaveFile::getItems() const {
    Items items;
    // The rows come in key order, so each insertion goes to the end of the result and the hint
    // holds.
    for (const auto& row : m_rowsByKey)
        items.emplace_hint(items.end(), row.first, m_rows[row.second].value);
    return items;
}

// Finds or creates the row for a value being set. During a collection it first guesses that the
// names come in the same order as last time, which costs one string comparison instead of a
// lookup. If the last order was A, B, C and now A, X, C arrive, A matches, X replaces B at
// position 1, and C matches again.
uint32_t SaveFile::findRow(const char* name) {
    if (!name)
        return kNoRow;
    if (!m_collecting)
        return hashRow(name, true);
    if (m_writeCursor < m_writeOrder.size()) {
        auto& next = m_writeOrder[m_writeCursor];
        if (next.first == name) {
            ++m_writeCursor;
            return next.second;
        }
    }
    // Another name than last time: this collection learns the new order from here on.
    const uint32_t row = hashRow(name, true);
    if (m_writeCursor < m_writeOrder.size())
        m_writeOrder[m_writeCursor] = {name, row};
    else
        m_writeOrder.emplace_back(name, row);
    ++m_writeCursor;
    m_writeOrderChanged = true;
    return row;
}

// Goes from the plain name to the row through the name cache, and only on a miss hashes the name
// and searches by key. A name that is absent and not to be created is not cached, so a later
// creation is still found.
uint32_t SaveFile::hashRow(const char* name, bool create) {
    if (!name)
        return kNoRow;
    auto cached = m_rowsByName.find(name);
    if (cached != m_rowsByName.end())
        return cached->second;
    std::string key = Helper::keyChangeMd5(name);
    auto found = m_rowsByKey.find(key);
    uint32_t row;
    if (found != m_rowsByKey.end()) {
        row = found->second;
    } else {
        if (!create)
            return kNoRow;
        row = addRow(std::move(key), std::string());
        // A new row goes to the file even while its text is empty.
        markChanged(row);
    }
    m_rowsByName.emplace(name, row);
    return row;
}

// The key must not be in the index yet. The row is not marked as changed here: rows just read from
// the file need no writing, and hashRow marks the ones it creates.
uint32_t SaveFile::addRow(std::string key, std::string value) {
    const uint32_t index = static_cast<uint32_t>(m_rows.size());
    auto placed = m_rowsByKey.emplace_hint(m_rowsByKey.end(), std::move(key), index);
    Row row;
    // The row points at the key held by the index, so the text exists once; the pointer is good as
    // long as that entry stays.
    row.key = &placed->first;
    row.value = std::move(value);
    m_rows.push_back(std::move(row));
    m_keyOrderStale = true;
    m_digestValid = false;
    return index;
}

// Queues the row for two readers: the next snapshot and the next digest update. A flag per queue
// keeps an index from being listed twice. The digest and version rows stay out of the digest
// queue, since storing a new digest would otherwise make it stale at once.
void SaveFile::markChanged(uint32_t index) {
    Row& row = m_rows[index];
    if (index != m_md5Row && index != m_versionRow) {
        m_digestValid = false;
        if (!row.digestChanged) {
            row.digestChanged = true;
            m_digestChanges.push_back(index);
        }
    }
    if (row.changed)
        return;
    row.changed = true;
    m_changedRows.push_back(index);
}

void SaveFile::storeText(uint32_t index, const char* text, size_t size) {
    // An equal text returns early, so a collection that sets every value again sends only the real
    // changes to the writer.
    std::string& stored = m_rows[index].value;
    if (stored.size() == size && std::memcmp(stored.data(), text, size) == 0)
        return;
    stored.assign(text, size);
    markChanged(index);
}

// The pointer leads into the row's own string: use it before the next set or collection, which may
// change the text or move the rows. Null means there is no such row.
const char* SaveFile::getDbItem(const char* name) const {
    // Reading remembers the name's row, as setting does; the items themselves do not change.
    const uint32_t row = const_cast<SaveFile*>(this)->hashRow(name, false);
    return row == kNoRow ? nullptr : m_rows[row].value.c_str();
}

std::string SaveFile::getVersion() const {
    return m_versionRow == kNoRow ? std::string() : m_rows[m_versionRow].value;
}

void SaveFile::setUintItem(const char* name, unsigned value) {
    // Lowest byte first whatever the processor's order: 258 becomes the bytes 2, 1, 0, 0 and the
    // text "AgEAAA==". Four bytes always make eight characters, stored without a terminator.
    const uint8_t bytes[4] = {static_cast<uint8_t>(value & 0xff), static_cast<uint8_t>((value >> 8) & 0xff),
                              static_cast<uint8_t>((value >> 16) & 0xff), static_cast<uint8_t>(value >> 24)};
    char text[8];
    base64Encode(bytes, sizeof bytes, text);
    setText(name, text, sizeof text);
}

void SaveFile::setStringItem(const char* name, const std::string& value) {
    // Encoded into a buffer kept between calls: a collection sets thousands of values.
    m_encoded.resize(base64EncodedSize(value.size()));
    base64Encode(value.data(), value.size(), &m_encoded[0]);
    setText(name, m_encoded.data(), m_encoded.size());
}

// Stores the text as given, without the base64 step of the other setters; null is stored as empty
// text.
void SaveFile::setDbItem(const char* name, const char* text) {
    setText(name, text ? text : "", text ? std::strlen(text) : 0);
}

void SaveFile::setText(const char* name, const char* text, size_t size) {
    const uint32_t row = findRow(name);
    if (row != kNoRow)
        storeText(row, text, size);
}

// Moves the rows into the order in which the modules write them, so the next collection walks
// through memory in sequence. Rows that were not written follow in key order. With rows A, B, C
// and the write order C, A, the new layout is C, A, B. Every container or member that holds a row
// index has to be translated below; a new one must be added here or it will point at the wrong
// row.
void SaveFile::compactRows() {
    const uint32_t count = static_cast<uint32_t>(m_rows.size());
    std::vector<uint32_t> newIndex(count, kNoRow);
    std::vector<Row> laidOut;
    laidOut.reserve(count);
    auto place = [&](uint32_t old) {
        // A name can occur twice in the write order; its row is moved at the first occurrence
        // only.
        if (newIndex[old] != kNoRow)
            return;
        newIndex[old] = static_cast<uint32_t>(laidOut.size());
        laidOut.push_back(std::move(m_rows[old]));
    };
    for (const auto& entry : m_writeOrder)
        place(entry.second);
    for (const auto& row : m_rowsByKey)
        place(row.second);
    m_rows = std::move(laidOut);

    for (auto& entry : m_writeOrder)
        entry.second = newIndex[entry.second];
    for (auto& row : m_rowsByKey)
        row.second = newIndex[row.second];
    for (auto& name : m_rowsByName)
        name.second = newIndex[name.second];
    for (uint32_t& row : m_changedRows)
        row = newIndex[row];
    for (uint32_t& row : m_digestChanges)
        row = newIndex[row];
    for (uint32_t& row : m_rowAtPos)
        row = newIndex[row];
    if (m_md5Row != kNoRow)
        m_md5Row = newIndex[m_md5Row];
    if (m_versionRow != kNoRow)
        m_versionRow = newIndex[m_versionRow];
}

// {3, 0, 12} becomes "3#0#12", and an empty list becomes empty text.
std::string SaveFile::combineUintValues(const std::vector<unsigned>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            text += '#';
        text += std::to_string(values[i]);
    }
    return text;
}

// The values must not contain '#', because splitStringValue would cut them there.
std::string SaveFile::combineStringValues(const std::vector<std::string>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            text += '#';
        text += values[i];
    }
    return text;
}

// "3##12" gives "3", "" and "12", and a trailing '#' adds an empty last piece. Null or empty text
// gives no pieces at all, not one empty piece.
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

// Each piece yields one number, an empty one 0, so positions in the list are kept.
std::vector<unsigned> SaveFile::splitUnitValue(const char* text) {
    std::vector<unsigned> values;
    for (const std::string& piece : splitStringValue(text))
        values.push_back(parseLeadingDigits(piece));
    return values;
}

// --- digest

std::string SaveFile::getValuesMd5(const Items& items) {
    // Found once, then skipped by position: comparing every key with them would cost more than the digest.
    const auto md5 = items.find(md5Key());
    const auto version = items.find(versionKey());
    Md5 digest;
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (item == md5 || item == version)
            continue;
        // Only the values enter the digest, in key order and without separators. The member
        // version must feed the same bytes, since a digest it stored is checked by this one when
        // the slot is opened again.
        digest.update(item->second);
    }
    return digest.hexDigest();
}

// Brings m_digestText, the values joined in key order, up to date. m_digestStart holds the offset
// of each key position plus one for the end, so a changed value can be replaced without visiting
// the others' rows. Values "aa", "b", "cc" give "aabcc" with starts 0, 2, 3, 5; when "b" becomes
// "xyz", the result is "aaxyzcc" with starts 0, 2, 5, 7.
void SaveFile::syncDigestText() const {
    const uint32_t count = static_cast<uint32_t>(m_rows.size());
    // Needed although markChanged filters too: writeMd5 creates these rows before their indexes
    // are recorded, so they can still land in the change list.
    auto own = [this](uint32_t index) { return index == m_md5Row || index == m_versionRow; };
    if (m_keyOrderStale) {
        // Rows were added: every row's place may change, so the text is built anew.
        m_digestText.clear();
        m_digestStart.assign(count + 1, 0);
        m_rowAtPos.assign(count, kNoRow);
        uint32_t pos = 0;
        for (const auto& entry : m_rowsByKey) {
            const Row& row = m_rows[entry.second];
            row.keyPos = pos;
            m_rowAtPos[pos] = entry.second;
            m_digestStart[pos++] = static_cast<uint32_t>(m_digestText.size());
            if (!own(entry.second))
                m_digestText += row.value;
        }
        m_digestStart[count] = static_cast<uint32_t>(m_digestText.size());
        m_keyOrderStale = false;
    } else if (!m_digestChanges.empty()) {
        // The changed values spliced in, in key order, with the unchanged stretches between them copied.
        std::vector<uint32_t> changed;
        changed.reserve(m_digestChanges.size());
        for (uint32_t index : m_digestChanges)
            if (!own(index))
                changed.push_back(m_rows[index].keyPos);
        // The stretches are copied front to back, so the positions must ascend without repeats.
        // The digestChanged flag rules repeats out; one would ask copyStretch for a range that
        // ends before it starts.
        std::sort(changed.begin(), changed.end());

        std::string text;
        text.reserve(m_digestText.size() + 64 * changed.size());
        std::vector<uint32_t> start(count + 1);
        // Copies the old text of the key positions [from, to) and moves their starts along.
        auto copyStretch = [&](uint32_t from, uint32_t to) {
            const uint32_t begin = m_digestStart[from];
            const uint32_t base = static_cast<uint32_t>(text.size());
            text.append(m_digestText, begin, m_digestStart[to] - begin);
            for (uint32_t p = from; p < to; ++p)
                start[p] = m_digestStart[p] - begin + base;
        };
        uint32_t next = 0;
        for (uint32_t pos : changed) {
            copyStretch(next, pos);
            start[pos] = static_cast<uint32_t>(text.size());
            text += m_rows[m_rowAtPos[pos]].value;
            next = pos + 1;
        }
        copyStretch(next, count);
        start[count] = static_cast<uint32_t>(text.size());
        m_digestText = std::move(text);
        m_digestStart = std::move(start);
    }
    // Done after either branch, since a full rebuild has taken in the changed values as well.
    for (uint32_t index : m_digestChanges)
        m_rows[index].digestChanged = false;
    m_digestChanges.clear();
}

// The digest is computed again only after a value changed or a row was added; otherwise the last
// result is returned.
std::string SaveFile::getValuesMd5() const {
    if (!m_digestValid) {
        syncDigestText();
        Md5 digest;
        digest.update(m_digestText.data(), m_digestText.size());
        m_digest = digest.hexDigest();
        m_digestValid = true;
    }
    return m_digest;
}

// The order matters: both rows must exist and be known before the digest is taken, so that it
// leaves them out. Storing the two texts afterwards does not make the digest stale.
void SaveFile::writeMd5() {
    if (m_md5Row == kNoRow)
        m_md5Row = hashRow("md5", true);
    if (m_versionRow == kNoRow)
        m_versionRow = hashRow("version", true);
    const std::string digest = getValuesMd5();
    storeText(m_md5Row, digest.data(), digest.size());
    storeText(m_versionRow, kVersion, std::strlen(kVersion));
}

bool SaveFile::checkValueMd5(const Items& items) {
    auto found = items.find(md5Key());
    // A slot without a digest row passes, as there is nothing to compare with.
    return found == items.end() || found->second == getValuesMd5(items);
}

bool SaveFile::checkValueMd5() const {
    return m_md5Row == kNoRow || m_rows[m_md5Row].value == getValuesMd5();
}

// --- saving

void SaveFile::setNeedSaveFlag(bool need) {
    if (need) {
        // A cutscene changes state step by step; a snapshot from its middle could not be resumed.
        Cutscenes* cutscenes = Cutscenes::getInstance();
        // The new request is dropped, not postponed; one made before the cutscene stays set.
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
    // Cleared before the call, because doSave sets it again when it finds a snapshot still
    // waiting.
    m_saveRequested = false;
    if (doSave())
        showSavingIndicator();
}

bool SaveFile::doSave() {
    // Held for the whole collection, so the writer cannot take a half-filled snapshot.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pending) {
        m_saveRequested = true;
        return false;
    }
    // Numbers the collections; waitForIdle compares this with the number last stored.
    ++m_collectedGeneration;
    m_collecting = true;
    m_writeCursor = 0;
    // By index: an object may be created or deleted from inside another's doSave.
    for (size_t i = 0; i < m_modules.size(); ++i)
        m_modules[i]->doSave(this);
    m_collecting = false;
    // Fewer names came than last time, so the tail is cut: after A, B out of A, B, C only A, B
    // remain.
    if (m_writeCursor < m_writeOrder.size()) {
        m_writeOrder.resize(m_writeCursor);
        m_writeOrderChanged = true;
    }
    if (m_writeOrderChanged) {
        // Runs only once collecting has ended, because it renumbers the rows that findRow hands
        // out.
        compactRows();
        m_writeOrderChanged = false;
    }
    writeMd5();
    // The writer gets copies of the changed rows, so what it stores is this snapshot and nothing set later.
    m_snapshot.reserve(m_changedRows.size());
    for (uint32_t index : m_changedRows) {
        Row& row = m_rows[index];
        m_snapshot.emplace_back(*row.key, row.value);
        // Reset together with the list below; a flag left set would keep later changes of this row
        // from being queued.
        row.changed = false;
    }
    m_changedRows.clear();
    // The writer is not woken here; it finds the snapshot when its current wait ends.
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
        // Started anew on each pass, because vsnprintf uses the arguments up. A result of 200
        // characters fails the first pass with 128 bytes, the buffer grows to 201, and the second
        // pass fits.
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
            // Ends the writer's current wait, so the new interval counts from now and not after
            // the old one has run out.
            file->m_kick = true;
        }
        file->m_wake.notify_all();
    }
}

std::chrono::milliseconds SaveFile::getWriteInterval() {
    return std::chrono::milliseconds(g_writeIntervalMs.load());
}

// Wakes the writer and waits until the newest collection is stored. Gives false on a timeout,
// without a writer thread, or when an attempt finished during the wait and the newest collection
// is still not stored.
bool SaveFile::waitForIdle(std::chrono::milliseconds timeout) {
    if (!m_writer.joinable())
        return false;
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    // Only attempts finished after this point count, so an earlier failure does not end the wait
    // before the writer has tried again.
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
            // Wakes at the end of the interval, on a kick or on closing. The condition is tested
            // before sleeping too, so a kick given while the writer was busy is not lost.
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
        // The lock covers only the handover; the slow database write runs without it, so it does
        // not hold up a collection.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_pending && !m_writerDirty)
            return;
        // Writing is set before pending is cleared, so nobody sees the snapshot in neither state.
        m_writing = true;
        if (m_pending) {
            // Rows a failed write left are overwritten by newer texts of the same keys.
            for (auto& row : m_snapshot)
                m_writerItems[std::move(row.first)] = std::move(row.second);
            m_snapshot.clear();
            // Kept apart because a new collection may raise the counter while this one is being
            // written.
            m_writerGeneration = m_collectedGeneration;
            m_writerDirty = true;
            m_pending = false;
        }
    }

    const SaveFileDb::WriteResult result =
        SaveFileDb::writeChangedItems(m_filePath, m_backupPath, m_writerItems, m_fileChecked);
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
        // Forgotten on success, so the same error is reported again if it returns later.
        m_lastWriteError.clear();
        // Emptied only after success. After a failure the rows and the dirty flag stay, and the
        // next cycle tries again even without a new snapshot.
        m_writerItems.clear();
        m_writerDirty = false;
        // The file now holds a whole snapshot, digest included.
        m_fileChecked = true;
        m_storedGeneration = m_writerGeneration;
    } else if (result.error != m_lastWriteError) {
        // Retried every cycle: the same error is reported once, not once a second.
        reportError(format("write slot %d failed: %s", m_slot, result.error.c_str()));
        m_lastWriteError = result.error;
    }
    // Set before m_writing falls, so whoever sees the writer idle finds the outcome of this
    // attempt.
    m_writeFailed = !result.ok;
    m_attemptedGeneration = m_writerGeneration;
    {
        // Changed under the mutex of waitForIdle, which therefore cannot test its condition just
        // before this and then miss the notification.
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_writing = false;
        ++m_attempts;
    }
    m_idle.notify_all();
}
