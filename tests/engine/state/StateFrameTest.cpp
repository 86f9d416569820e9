/*
 * Checks that a framed payload comes back unchanged and that a damaged frame is refused with a
 * reason naming the failed check.
 */
#include <gtest/gtest.h>

#include "engine/state/StateFrame.h"

namespace engine {
namespace {

TEST(StateFrame, GivesBackExactlyWhatItFramed) {
    // The length is passed explicitly because the text contains a zero byte, which would otherwise
    // end it after "cipher".
    const std::string payload("cipher\0\xff bytes", 14);
    EXPECT_EQ(unframeState(frameState(payload, "k"), "k"), payload);
    // An empty payload is a valid result, distinct from a refusal.
    EXPECT_EQ(unframeState(frameState("", "k"), "k"), "");
}

TEST(StateFrame, RefusesDamagedFramesWithAReason) {
    const std::string good = frameState("0123456789abcdef", "secret");
    std::string flipped = good;
    // The length stays the same, so only the checksum can notice.
    flipped.back() ^= 0x20;
    std::string version = good;
    // The version byte directly follows the four magic bytes.
    version[4] = 2;
    struct Case {
        const char* name;
        std::string file;
        std::string secret;
        const char* why;
    } cases[] = {
        {"empty", "", "secret", "not a state file"},
        {"header cut", good.substr(0, 10), "secret", "not a state file"},
        {"other magic", "XXXX" + good.substr(4), "secret", "not a state file"},
        {"newer format", version, "secret", "unknown format version"},
        {"payload cut", good.substr(0, good.size() - 1), "secret", "truncated or padded"},
        {"payload padded", good + "!", "secret", "truncated or padded"},
        {"payload altered", flipped, "secret", "checksum mismatch"},
        {"other secret", good, "other", "checksum mismatch"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a reason cannot carry over.
        std::string why;
        EXPECT_FALSE(unframeState(c.file, c.secret, &why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
}

}  // namespace
}  // namespace engine
