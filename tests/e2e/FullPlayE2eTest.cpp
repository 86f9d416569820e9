// The whole game in one script, from the title to a sold painting shared from the gallery
// viewer: every screen, the canvas and the record meet as a player would take them.
#include <gtest/gtest.h>

#include <filesystem>

#include "ShotFolder.h"
#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"

namespace {

class FullPlayE2eTest : public SessionTest {};

TEST_F(FullPlayE2eTest, PaintSellAndShareTheFirstPicture) {
    launch();
    const std::string out = shotFolder("shots");
    playScript("full_play.txt", out);
    ASSERT_FALSE(HasFailure());

    // The sale stored the painting, paid for it, and removed the picture's work files.
    const auto& gallery = USER_DATA.getStoragePics();
    ASSERT_EQ(gallery.size(), 1u);
    const long long runid = gallery[0]["runid"].get<long long>();
    const long long price = gallery[0]["price"].get<long long>();
    EXPECT_EQ(runid, 1);
    EXPECT_GT(price, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("storage_1.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("basis_1_file.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("basis_1_new.png")));
    // The viewer shared it at once: the first share of the day pays 100 coins.
    EXPECT_TRUE(std::filesystem::exists(dir.file("tintmoor_share_pic.png")));
    EXPECT_EQ(USER_DATA.getCoin(), 1000 + price + 100);
    EXPECT_TRUE(check_win(WIN_PICVIEW));
}

}  // namespace
