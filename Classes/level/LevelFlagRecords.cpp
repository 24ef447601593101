/*
 * Keeps up to three flags per id in a plain list and turns that list into text and back. Reads go
 * through find, which scans from the front, and setFlag goes through findOrAdd, which appends a
 * record when the scan finds none. The list order is therefore also the order in which save writes
 * the groups and load restores them.
 */
#include "level/LevelFlagRecords.h"

#include "save/SaveFile.h"

int LevelFlagRecord::countSet() const {
    int count = 0;
    for (bool flag : flags)
        count += flag ? 1 : 0;
    return count;
}

const LevelFlagRecord* LevelFlagRecords::find(unsigned id) const {
    for (const LevelFlagRecord& record : m_records)
        if (record.id == id)
            return &record;
    return nullptr;
}

bool LevelFlagRecords::getFlag(unsigned id, int index) const {
    const LevelFlagRecord* record = find(id);
    return record && index >= 0 && index < LevelFlagRecord::kFlagCount && record->flags[index];
}

void LevelFlagRecords::setFlag(unsigned id, int index, bool value) {
    // Tested before findOrAdd, so a bad index does not leave an empty record behind.
    if (index < 0 || index >= LevelFlagRecord::kFlagCount)
        return;
    findOrAdd(id).flags[index] = value;
}

LevelFlagRecord& LevelFlagRecords::findOrAdd(unsigned id) {
    for (LevelFlagRecord& record : m_records)
        if (record.id == id)
            return record;
    m_records.push_back(LevelFlagRecord());
    m_records.back().id = id;
    // The reference points into the vector, so use it at once: a later append may move the
    // records.
    return m_records.back();
}

int LevelFlagRecords::countSet(unsigned id) const {
    const LevelFlagRecord* record = find(id);
    return record ? record->countSet() : 0;
}

void LevelFlagRecords::load(const std::string& text) {
    m_records.clear();
    const std::vector<unsigned> values = SaveFile::splitUnitValue(text.c_str());
    const size_t group = 1 + LevelFlagRecord::kFlagCount;
    // With groups of 4, nine values give records at 0 and 4; 8 + 4 > 9 ends the loop.
    for (size_t at = 0; at + group <= values.size(); at += group) {
        LevelFlagRecord record;
        record.id = values[at];
        for (int i = 0; i < LevelFlagRecord::kFlagCount; ++i)
            record.flags[i] = values[at + 1 + static_cast<size_t>(i)] != 0;
        m_records.push_back(record);
    }
}

std::string LevelFlagRecords::save() const {
    std::vector<unsigned> values;
    values.reserve(m_records.size() * (1 + LevelFlagRecord::kFlagCount));
    for (const LevelFlagRecord& record : m_records) {
        values.push_back(record.id);
        for (bool flag : record.flags)
            values.push_back(flag ? 1 : 0);
    }
    return SaveFile::combineUintValues(values);
}
