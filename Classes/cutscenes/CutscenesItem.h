#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/Types.h"

using CutscenesProperties = std::map<std::string, std::string>;

// One command of a cutscene script. The runner starts it, updates it once per frame until it reports its end,
// forwards touches to it while it is current, and force-ends it when play jumps past it.
class CutscenesItem {
public:
    CutscenesItem() = default;
    virtual ~CutscenesItem() = default;

    virtual void touch() {}
    virtual void update() {}
    virtual void start() {}
    virtual void forceEnd() { m_ended = true; }
    // The item's label, the target of jumps.
    virtual int getId() const { return m_id; }
    // Reads the keys every item shares ("IsAsynchronous", "Id"); kinds read their own keys after calling
    // this.
    virtual void parseProperties(const CutscenesProperties& properties);

    bool isEnd() const { return m_ended; }
    bool isAsynchronous() const { return m_asynchronous; }

    CutscenesItem(const CutscenesItem&) = delete;
    CutscenesItem& operator=(const CutscenesItem&) = delete;

protected:
    // Property values are text; an absent key leaves `value` as it was.
    static void readInt(const CutscenesProperties& properties, const char* key, int& value);
    static void readBool(const CutscenesProperties& properties, const char* key, bool& value);
    static void readFloat(const CutscenesProperties& properties, const char* key, float& value);
    static void readString(const CutscenesProperties& properties, const char* key, std::string& value);
    // Seconds as whole milliseconds, rounded, so that "1.13" waits 1130 ms and not the 1129 its binary form
    // would truncate to.
    static void readMillis(const CutscenesProperties& properties, const char* key, int64_t& value);
    // "column#row"; a value without "#" is ignored.
    static void readTile(const CutscenesProperties& properties, const char* key, ox::Vec2& value);

    int m_id = 0;
    bool m_ended = false;
    bool m_asynchronous = false;
};
