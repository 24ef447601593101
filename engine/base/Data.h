#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"

namespace ox {

// A byte buffer owned through reference counting (the layout reader and file reads hand these out).
class Data final : public Ref {
public:
    static Data* create(const void* bytes, size_t size);
    static Data* create(std::vector<unsigned char> bytes);

    const unsigned char* getBytes() const { return m_bytes.data(); }
    size_t getSize() const { return m_bytes.size(); }
    bool isNull() const { return m_bytes.empty(); }
    const std::vector<unsigned char>& bytes() const { return m_bytes; }
    std::string toString() const { return std::string(m_bytes.begin(), m_bytes.end()); }

    // Not autoreleased: for owners that keep the buffer and release it themselves.
    static Data* createRetained(std::vector<unsigned char> bytes);

private:
    Data() = default;
    std::vector<unsigned char> m_bytes;
};

}  // namespace ox
