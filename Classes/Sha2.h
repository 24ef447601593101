#pragma once

#include <cstdint>

#include "BlockDigest.h"

// SHA-256 of the SHA-2 family (FIPS 180-4).
class Sha256 final : public BlockDigest<Sha256, 8, true> {
public:
    Sha256();

    static void transform(uint32_t* state, const uint8_t* block);
};
