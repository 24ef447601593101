#pragma once

#include <cstdint>

#include "BlockDigest.h"

// The MD5 message digest (RFC 1321). The save file names its keys and checks its values with it: a checksum
// against casual edits, not a protection.
class Md5 final : public BlockDigest<Md5, 4, false> {
public:
    Md5();

    static void transform(uint32_t* state, const uint8_t* block);
};
