/*
 * Computes an MD5 digest over bytes that arrive in pieces of any size. Whole 64-byte blocks go
 * straight into the four-word running state, and a shorter tail waits in the buffer for the next
 * call. Asking for the digest pads and closes the message, after which further input is ignored
 * and the same result is returned again.
 */
#include "Md5.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must stay within 1 to 31, since a shift by 32 is undefined; the table's shifts run from 4 to
// 23.
inline uint32_t rotateLeft(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

}  // namespace

Md5::Md5() : m_state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, m_buffer{} {}

void Md5::update(const void* data, size_t size) {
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
        transform(m_buffer);
        m_buffered = 0;
    }
    // The buffer is empty here, so full blocks are hashed in place without copying. The tail kept
    // afterwards is always under 64 bytes, which the padding arithmetic relies on.
    for (; size >= 64; bytes += 64, size -= 64)
        transform(bytes);
    std::memcpy(m_buffer, bytes, size);
    m_buffered = size;
}

std::array<uint8_t, 16> Md5::digest() {
    if (m_finished)
        return m_digest;
    // Taken before padding, because update() also counts the padding bytes into m_length.
    const uint64_t bits = m_length * 8;
    static const uint8_t kPad[64] = {0x80};
    // Fills up to 56 bytes modulo 64, leaving room for the 8-byte length. With 3 bytes buffered it
    // adds 53; with 56 it adds 64, spilling into another block.
    size_t padding = m_buffered < 56 ? 56 - m_buffered : 120 - m_buffered;
    update(kPad, padding);
    uint8_t lengthBytes[8];
    for (int i = 0; i < 8; ++i)
        lengthBytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    update(lengthBytes, sizeof(lengthBytes));
    for (int i = 0; i < 4; ++i) {
        for (int b = 0; b < 4; ++b)
            m_digest[i * 4 + b] = static_cast<uint8_t>(m_state[i] >> (8 * b));
    }
    // Set only now: update() ignores input once this is true, so the padding would be lost.
    m_finished = true;
    return m_digest;
}

std::string Md5::hexDigest() {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t byte : digest()) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0f];
    }
    return out;
}

std::string Md5::hex(const std::string& bytes) {
    Md5 md5;
    md5.update(bytes);
    return md5.hexDigest();
}

void Md5::transform(const uint8_t* block) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        // Assembled little-endian byte by byte, so neither the host's byte order nor the block's
        // alignment matters.
        m[i] = static_cast<uint32_t>(block[i * 4]) | static_cast<uint32_t>(block[i * 4 + 1]) << 8 |
               static_cast<uint32_t>(block[i * 4 + 2]) << 16 | static_cast<uint32_t>(block[i * 4 + 3]) << 24;
    }
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // Visits each word once per round in a new order: i = 16, 17, 18 gives 1, 6, 11.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        uint32_t rotated = rotateLeft(a + f + kSine[i] + m[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}
