// Real kills: a child process sells paintings, buys colour groups, switches the music and
// leaves drawings on one writable directory, and is killed with SIGKILL at a random moment.
// After each kill the next start must find a consistent game: every coin accounted for by
// the sales and purchases on record, every gallery entry with its image, no temporary left,
// and no sold painting still on the canvas.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "app/StartupFiles.h"
#include "app/scenes/CanvasFixture.h"
#include "app/scenes/SoldWork.h"
#include "app/scenes/UserData.h"

namespace fs = std::filesystem;
using engine::Value;

namespace {

constexpr int kills = 30;
constexpr long long groupPrice = 300;

// The game in the child: the canvas fixture's screen and line art, on the shared directory.
class KillChild : public CanvasTest {
public:
    void TestBody() override {}
    static engine::Image art() { return makeArt(); }

    [[noreturn]] void playUntilKilled(const std::string& shared, int readyPipe) {
        auto& files = engine::FileUtils::instance();
        const std::string own = dir.path();
        files.setWritablePath(shared);
        files.addSearchPath(shared, true);
        USER_DATA = UserData();
        loadPlayerFiles();
        const std::string ready = own + "\n";
        if (::write(readyPipe, ready.data(), ready.size()) < 0) ::_exit(3);
        for (long long round = 1;; ++round) {
            openCanvas();
            pickColor(239, 49, 37);
            tapImage(inLeft);
            pickColor(172, 6, 52);
            tapImage(inRight);
            wait(0.05);
            if (USER_DATA.checkStorageFull())
                USER_DATA.removeStorage(USER_DATA.getStoragePics()[0]["runid"]);
            dispatcherEvent(Event::DRAW_SALE, 3);
            wait(0.05);
            dispatcherEvent(Event::SELL_CALL_BACK);
            wait(0.05);
            closeCanvas();
            const auto groups = USER_DATA.record().value("unlock_colors", Value::array()).size();
            if (USER_DATA.getCoin() >= groupPrice)
                USER_DATA.buyColorGroup(100 + groups, groupPrice, "购买画笔");
            USER_DATA.setBgMusic(round % 2);
            // Half a painting left on the canvas, saved on the way out.
            openCanvas();
            pickColor(239, 49, 37);
            tapImage(inLeft);
            dispatcherEvent(Event::DRAW_QUIT);
            wait(0.05);
            closeCanvas();
        }
    }
};

// The state a start finds.
struct Found {
    long long coins = 0;
    std::map<long long, long long> prices;  // run id -> price
    std::set<long long> groups;
};

Found startOn(const std::string& dirPath) {
    engine::FileUtils::instance().setWritablePath(dirPath);
    USER_DATA = UserData();
    loadPlayerFiles();
    Found found;
    found.coins = USER_DATA.getCoin();
    for (const Value& entry : USER_DATA.getStoragePics())
        found.prices[entry["runid"].get<long long>()] = entry["price"].get<long long>();
    for (const Value& group : USER_DATA.record().value("unlock_colors", Value::array()))
        found.groups.insert(group.get<long long>());
    return found;
}

std::optional<std::string> readLine(int fd, int timeoutMs) {
    std::string line;
    char c = 0;
    while (true) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0 || ::read(fd, &c, 1) != 1) return std::nullopt;
        if (c == '\n') return line;
        line += c;
    }
}

TEST(KillTest, KilledAtRandomMomentsTheGameStaysConsistent) {
    testsupport::ScratchDir shared;
    fs::create_directories(shared.file("picture/basis"));
    ASSERT_TRUE(KillChild::art().savePng(shared.file("picture/basis/basis_1.png")));
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 300);

    Found before = startOn(shared.path());
    int sales = 0, purchases = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            if (std::FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
            KillChild game;
            game.playUntilKilled(shared.path(), fds[1]);
        }
        ::close(fds[1]);
        const auto childDir = readLine(fds[0], 60000);
        ::close(fds[0]);
        if (childDir) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(childDir) << "the child never got ready";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "ended on its own";
        fs::remove_all(*childDir);

        const Found after = startOn(shared.path());
        long long expected = before.coins;
        for (const auto& [runid, price] : after.prices) {
            EXPECT_TRUE(
                engine::Image::load(shared.file("storage_" + std::to_string(runid) + ".png")))
                << "entry " << runid << " has its image";
            if (!before.prices.count(runid)) {
                expected += price;
                ++sales;
            }
        }
        for (const long long group : after.groups)
            if (!before.groups.count(group)) {
                expected -= groupPrice;
                ++purchases;
            }
        EXPECT_EQ(after.coins, expected) << "every coin is accounted for";
        EXPECT_TRUE(testsupport::hiddenFiles(shared.path()).empty());
        // The painting on the canvas is never one already sold.
        if (const auto log =
                engine::FileUtils::instance().getContents(shared.file("basis_1_file.txt"))) {
            const Value work = soldWorkFields("basis_1", *log)["work"];
            for (const Value& entry : USER_DATA.getStoragePics())
                EXPECT_NE(entry.value("work", Value()), work) << "sellable twice";
        }
        before = after;
    }
    std::cout << "kills: " << kills << "; sales found on record: " << sales
              << "; purchases: " << purchases << std::endl;
}

}  // namespace
