/*
 * Checks Md5 against known digests, both through the one-shot hex and through a series of update
 * calls closed by hexDigest. The messages cover the RFC's suite, the lengths at which the padding
 * spills into another block, and bytes that are not text.
 */
#include <gtest/gtest.h>

#include <string>

#include "Md5.h"

namespace {

struct DigestCase {
    const char* message;
    const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const DigestCase kRfc1321Suite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5Test, PassesTheRfc1321Suite) {
    for (const DigestCase& c : kRfc1321Suite) {
        EXPECT_EQ(Md5::hex(c.message), c.digest) << '"' << c.message << '"';

        // The same message fed in uneven pieces crosses the 64-byte blocks at other places.
        const std::string message = c.message;
        Md5 pieces;
        // The step runs 1, 2, ... 7 and starts again at 1. For the 80-byte message the pieces end
        // at 56, 57, 59, 62 and 66, so one of them straddles byte 64. The empty message gets no
        // update at all.
        for (size_t at = 0, step = 1; at < message.size(); at += step, step = step % 7 + 1) {
            pieces.update(message.substr(at, step));
        }
        EXPECT_EQ(pieces.hexDigest(), c.digest) << "in pieces: \"" << c.message << '"';
    }
}

TEST(Md5Test, DigestOfBlockSizedMessagesAndBinaryBytes) {
    // 55, 56 and 64 bytes are the lengths around which the padding needs one or two blocks.
    const DigestCase cases[] = {
        {"55", "ef1772b6dff9a122358552954ad0df65"},
        {"56", "3b0c8ac703f828b04c6c197006d17218"},
        {"64", "014842d480b571495a4a0363793f7367"},
    };
    for (const DigestCase& c : cases) {
        // The message field holds a length here: "55" stands for 55 letters, which with the 0x80
        // byte and the 8-byte length fill one block exactly.
        EXPECT_EQ(Md5::hex(std::string(std::stoul(c.message), 'a')), c.digest) << c.message << " bytes";
    }
    // The explicit length keeps the leading zero byte; without it the string would end there and
    // be empty.
    EXPECT_EQ(Md5::hex(std::string("\0\xff", 2)), "d07d34efac6328007ad67c7e0a985e00");
}

TEST(Md5Test, DigestIsFinalOnceTaken) {
    Md5 md5;
    md5.update("abc");
    const std::string first = md5.hexDigest();
    md5.update("more");
    EXPECT_EQ(md5.hexDigest(), first);
}

}  // namespace
