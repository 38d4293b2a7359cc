// SHA-256 and HMAC-SHA256 against the published test vectors (FIPS 180-4 examples, RFC 4231),
// and the packet seal built on them.
#include <gtest/gtest.h>

#include <string>

#include "league/hmac.h"
#include "league/packet_seal.h"
#include "league/sha256.h"

namespace {

// Two digits make one byte, so "0b" gives the byte 11. An odd last digit is dropped, and stoi
// throws on text that isn't hex.
std::string bytesFromHex(const std::string& hex) {
    std::string out;
    // Written as i + 1 < size rather than i < size - 1, which would wrap round for an empty
    // string.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

TEST(Sha256, PublishedVectors) {
    struct Case {
        std::string message;
        const char* digest;
    };
    // Padding adds one byte and an eight-byte length to blocks of 64. 55 bytes just fit, as 55 + 1
    // + 8 = 64; 56 spill the length into a second block, and 64 fill one block and leave the
    // padding a block of its own. The million a's run through many blocks.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrl"
         "m"
         "nopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // 55, 56 and 64 bytes: the padding's edges.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
    for (const Case& c : cases) {
        // The size is traced rather than the message, which in one case is a million characters
        // long.
        SCOPED_TRACE(c.message.size());
        EXPECT_EQ(hexText(sha256(c.message)), c.digest);
    }
}

// Input may arrive in pieces of any length, so bytes left over from one call have to wait for the
// next.
TEST(Sha256, PiecesGiveTheSameDigest) {
    const std::string message(200, 'q');
    // A cut at 0 adds an empty piece. 63, 64 and 65 end the first piece just short of a 64-byte
    // block, on its edge and one byte past it; 199 leaves one byte for the second call.
    for (size_t cut : {0, 1, 63, 64, 65, 199}) {
        // A new state for each cut, so that nothing carries over from the digest finished before.
        Sha256 digest;
        sha256Add(digest, std::string_view(message).substr(0, cut));
        sha256Add(digest, std::string_view(message).substr(cut));
        EXPECT_EQ(sha256Finish(digest), sha256(message)) << cut;
    }
}

TEST(HmacSha256, Rfc4231Vectors) {
    struct Case {
        std::string key;
        std::string message;
        const char* mac;
    };
    // Keys up to the 64-byte block, here 4, 20 and 25 bytes, are filled up with zeros. The
    // 131-byte keys are longer than a block and are replaced by their own hash first.
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {bytesFromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"),
         std::string(50, '\xcd'),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {std::string(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The "
         "key needs to be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(hexText(hmacSha256(c.key, c.message)), c.mac);
    }
}

TEST(PacketSeal, OpensOnlyWithTheKeyAndTheBytesItSealed) {
    const std::string key = "league-key-0123456789";
    const std::string sealed = sealPacket("line one\nline two\n", key);
    // The opened text comes back as a view without the seal, compared while `sealed` is still
    // alive.
    ASSERT_EQ(openSealedPacket(sealed, key),
              std::optional<std::string_view>("line one\nline two\n"));
    EXPECT_EQ(openSealedPacket(sealed, "another-key-0123456789"), std::nullopt);
    // Flips the lowest bit of each byte in turn, in the text and in the seal alike, so no position
    // may go unchecked, line ends included.
    for (size_t at = 0; at < sealed.size(); ++at) {
        std::string changed = sealed;
        changed[at] = static_cast<char>(changed[at] ^ 1);
        EXPECT_EQ(openSealedPacket(changed, key), std::nullopt) << "byte " << at;
    }
    // A packet cut short by its last byte must not open either, nor may an empty one, which has no
    // seal to look for.
    EXPECT_EQ(openSealedPacket(sealed.substr(0, sealed.size() - 1), key), std::nullopt);
    EXPECT_EQ(openSealedPacket("", key), std::nullopt);
}

}  // namespace
