/*
 * Compares SHA-256 digests with known hexadecimal results. Each message is hashed twice, once in a
 * single call and once through update() in pieces of changing size, so that the buffering between
 * calls is tested as well as the hash itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Sha2.h"

namespace {

struct DigestCase {
    std::string message;
    const char* digest;
};

TEST(Sha256Test, PassesTheFips180Examples) {
    // Padding adds one byte and an 8-byte length to the message. 55 bytes make 55 + 1 + 8 = 64 and
    // still fit one block; 56 bytes spill into a second one.
    const DigestCase cases[] = {
        // The examples of FIPS 180 (one block, two blocks, a million "a").
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        // Around the lengths at which the padding needs a second block.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
    for (const DigestCase& c : cases) {
        const std::string shown =
            c.message.substr(0, 20) + " (" + std::to_string(c.message.size()) + " bytes)";
        EXPECT_EQ(Sha256::hex(c.message), c.digest) << shown;

        Sha256 pieces;
        // Steps run 1, 2, ... 61 and start again, so cuts fall at shifting places within the
        // 64-byte blocks. A 64-byte message takes steps 1 to 10 (55 bytes), then step 11 clipped
        // to the 9 left. The empty message skips the loop and is finished without any update.
        for (size_t at = 0, step = 1; at < c.message.size(); at += step, step = step % 61 + 1) {
            pieces.update(c.message.data() + at, std::min(step, c.message.size() - at));
        }
        EXPECT_EQ(pieces.hexDigest(), c.digest) << "in pieces: " << shown;
    }
}

}  // namespace
