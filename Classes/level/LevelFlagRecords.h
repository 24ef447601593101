#pragma once

#include <string>
#include <vector>

// Three flags of one level (its star conditions met) or of one chapter (its rewards received).
struct LevelFlagRecord {
    static constexpr int kFlagCount = 3;

    unsigned id = 0;
    bool flags[kFlagCount] = {};

    // The number of set flags (a level's stars).
    int countSet() const;
};

// The flag records of the level models, in the order their ids first got one. Flags are only ever set here,
// never cleared. Saved as a "#"-list of four numbers a record: the id, then each flag as 0 or 1.
class LevelFlagRecords final {
public:
    // Null when the id has no record.
    const LevelFlagRecord* find(unsigned id) const;
    // False for an id without a record and for an index outside 0..2.
    bool getFlag(unsigned id, int index) const;
    // Sets the flag, first adding the record (all flags unset) at the end when the id has none. An index
    // outside 0..2 changes nothing.
    void setFlag(unsigned id, int index, bool value);
    // The record of the id, added at the end when missing.
    LevelFlagRecord& findOrAdd(unsigned id);
    // Set flags of the id's record, 0 without one.
    int countSet(unsigned id) const;

    const std::vector<LevelFlagRecord>& records() const { return m_records; }
    size_t size() const { return m_records.size(); }

    // Replaces the records by those of a saved list, four numbers at a time; an incomplete last group is
    // ignored, and a number other than 0 is a set flag.
    void load(const std::string& text);
    std::string save() const;

private:
    std::vector<LevelFlagRecord> m_records;
};
