#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// The message buffering and padding that MD5 and SHA-256 share: 64-byte blocks, a 0x80 byte and zeros up to
// 56 bytes of the last block, then the message length in bits. The two differ only in the byte order of the
// length and the digest words, and in their block function (`Derived::transform(state, block)`).
template <typename Derived, size_t Words, bool BigEndian>
class BlockDigest {
public:
    void update(const void* data, size_t size) {
        if (m_finished || size == 0)
            return;
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_length += size;
        if (m_buffered > 0) {
            size_t take = std::min(size, sizeof(m_buffer) - m_buffered);
            std::memcpy(m_buffer + m_buffered, bytes, take);
            m_buffered += take;
            bytes += take;
            size -= take;
            if (m_buffered < sizeof(m_buffer))
                return;
            Derived::transform(m_state, m_buffer);
            m_buffered = 0;
        }
        for (; size >= 64; bytes += 64, size -= 64)
            Derived::transform(m_state, bytes);
        std::memcpy(m_buffer, bytes, size);
        m_buffered = size;
    }
    void update(const std::string& bytes) { update(bytes.data(), bytes.size()); }

    // Ends the message on the first call; later calls give the same digest and later updates are ignored.
    std::array<uint8_t, Words * 4> digest() {
        if (m_finished)
            return m_digest;
        const uint64_t bits = m_length * 8;
        static const uint8_t kPad[64] = {0x80};
        update(kPad, m_buffered < 56 ? 56 - m_buffered : 120 - m_buffered);
        uint8_t lengthBytes[8];
        for (int i = 0; i < 8; ++i)
            lengthBytes[i] = static_cast<uint8_t>(bits >> (BigEndian ? 56 - 8 * i : 8 * i));
        update(lengthBytes, sizeof(lengthBytes));
        for (size_t i = 0; i < Words; ++i) {
            for (int b = 0; b < 4; ++b)
                m_digest[i * 4 + b] = static_cast<uint8_t>(m_state[i] >> (BigEndian ? 24 - 8 * b : 8 * b));
        }
        m_finished = true;
        return m_digest;
    }

    // The digest in lowercase hexadecimal digits.
    std::string hexDigest() {
        static const char kDigits[] = "0123456789abcdef";
        std::string out;
        for (uint8_t byte : digest()) {
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0x0f];
        }
        return out;
    }

    // The lowercase hexadecimal digest of a whole byte string.
    static std::string hex(const std::string& bytes) {
        Derived d;
        d.update(bytes);
        return d.hexDigest();
    }

protected:
    explicit BlockDigest(const std::array<uint32_t, Words>& initial) {
        std::copy(initial.begin(), initial.end(), m_state);
    }

private:
    uint32_t m_state[Words];
    uint64_t m_length = 0;  // message bytes so far
    uint8_t m_buffer[64] = {};
    size_t m_buffered = 0;
    bool m_finished = false;
    std::array<uint8_t, Words * 4> m_digest{};
};
