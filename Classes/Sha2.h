#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// SHA-256 of the SHA-2 family (FIPS 180-4).
class Sha256 final {
public:
    Sha256();

    void update(const void* data, size_t size);
    void update(const std::string& bytes) { update(bytes.data(), bytes.size()); }

    // Ends the message on the first call; later calls give the same digest and later updates are ignored.
    std::array<uint8_t, 32> digest();
    // The digest as 64 lowercase hexadecimal digits.
    std::string hexDigest();

    // The lowercase hexadecimal digest of a whole byte string.
    static std::string hex(const std::string& bytes);

private:
    void transform(const uint8_t* block);

    uint32_t m_state[8];
    uint64_t m_length = 0;  // message bytes so far
    uint8_t m_buffer[64];
    size_t m_buffered = 0;
    bool m_finished = false;
    std::array<uint8_t, 32> m_digest{};
};
