// Real kills: a child process sells paintings, buys colour groups, switches the music and
// leaves drawings on one writable directory, and is killed with SIGKILL at a random moment.
// After each kill the next start must find a consistent game: every coin accounted for by
// the sales and purchases on record, every gallery entry with its image, no temporary left,
// no sold painting still on the canvas, and the same taps painted again after a sale kept as
// the player's work.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string_view>
#include <thread>

#include "app/MyApp.h"
#include "app/ScreenMetrics.h"
#include "app/StartupFiles.h"
#include "app/TintmoorApp.h"
#include "app/painting/ArtworkSaves.h"
#include "app/scenes/CanvasFixture.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "engine/driver/HeadlessDriver.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace fs = std::filesystem;
using engine::Value;

namespace {

constexpr int kills = 30;
constexpr long long groupPrice = 300;

// The game in the child: a headless screen, a director and the canvas on the shared
// directory, and no more (no atlas, no audio), so that a child is quickly up.
class KillChild {
public:
    KillChild()
        : platform(tintmoorApp(), 360, 640), director(platform), driver(director, platform) {}

    [[noreturn]] void playUntilKilled(const std::string& shared, int readyPipe) {
        MyApp::setUpModules();
        auto& files = engine::FileUtils::instance();
        files.setWritablePath(shared);
        files.addSearchPath(shared, true);
        for (const char* path : {"res/", "res/ccs/"}) files.addSearchPath(path);
        setupScreenMetrics("FIXED_WIDTH", 360, 640);
        GameData::initTable();
        init_win();
        director.runWithScene(scene);
        scene->addChild(win_root(), 2);
        loadPlayerFiles();
        tell(readyPipe, "ready");
        for (;;) {
            paint({{"pic", 1}});
            if (USER_DATA.checkStorageFull())
                USER_DATA.removeStorage(USER_DATA.getStoragePics()[0]["runid"]);
            tell(readyPipe, "selling " + std::to_string(USER_DATA.nextRunId()));
            dispatcherEvent(Event::DRAW_SALE, 3);
            run("wait 0.05");
            dispatcherEvent(Event::SELL_CALL_BACK);
            run("wait 0.05");
            canvas->removeFromParent(true);
            close_win(WIN_MASK);  // as the root scene's way to the viewer leaves it
            tell(readyPipe, "sold");
            const auto groups = USER_DATA.record().value("unlock_colors", Value::array()).size();
            if (USER_DATA.getCoin() >= groupPrice)
                USER_DATA.buyColorGroup(100 + groups, groupPrice, "购买画笔");
            USER_DATA.setBgMusic(USER_DATA.getBgMusic() == 1 ? 0 : 1);
            // The same taps again, left on the canvas and saved on the way out: the player's
            // work, however like the painting just sold.
            paint({{"pic", 1}});
            dispatcherEvent(Event::DRAW_QUIT);
            run("wait 0.05");
            canvas->removeFromParent(true);
            ArtworkSaves::waitAll();
            tell(readyPipe, "left");
        }
    }

    static engine::Image art() {
        struct Art : CanvasTest {
            void TestBody() override {}
            static engine::Image make() { return makeArt(); }
        };
        return Art::make();
    }

private:
    // Both regions of the line art filled, by taps on the screen.
    void paint(const Value& parameter) {
        canvas = DrawLayer::create(parameter);
        scene->addChild(canvas, 1);
        canvas->finishOpening();  // the picture, also behind a sale's mask
        for (const auto& [pixel, colour] :
             {std::pair{engine::Vec2{100, 150},
                        Value{{"r", 239}, {"g", 49}, {"b", 37}, {"a", 255}}},
              std::pair{engine::Vec2{250, 60},
                        Value{{"r", 172}, {"g", 6}, {"b", 52}, {"a", 255}}}}) {
            dispatcherEvent(Event::CHANGE_COLOR, colour);
            const auto& picture = *canvas->getChildByName("picture");
            const engine::Vec2 at = director.convertPointToPixel(picture.convertToWorldSpace(
                {pixel.x + 0.5f, float(picture.getContentSize().height) - pixel.y - 0.5f}));
            run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
        }
        run("wait 0.05");
    }
    void run(const std::string& line) {
        if (driver.runLine(line)) ::_exit(4);
    }
    // One line to the test: where the play has got to.
    static void tell(int pipe, std::string_view phase) {
        const std::string line = std::string(phase) + "\n";
        if (::write(pipe, line.data(), line.size()) != ssize_t(line.size())) ::_exit(3);
    }

    engine::HeadlessPlatform platform{tintmoorApp()};
    engine::Director director;
    engine::HeadlessDriver driver;
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
    std::shared_ptr<DrawLayer> canvas;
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
        const auto ready = readLine(fds[0], 60000);
        if (ready) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The last phase the child told before it was killed.
        std::string phase = ready.value_or("");
        while (const auto line = readLine(fds[0], 0)) phase = *line;
        ::close(fds[0]);
        ASSERT_TRUE(ready) << "the child never got ready";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "ended on its own";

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
        const bool workKept = fs::exists(shared.file("basis_1_file.txt"));
        // A sale on record took its work with it: the painting on the canvas is never one
        // already sold. The same taps painted again and left since are kept.
        if (phase.rfind("selling ", 0) == 0 && after.prices.count(std::stoll(phase.substr(8)))) {
            EXPECT_FALSE(workKept) << "sellable twice";
        }
        if (phase == "left") {
            const std::string log = engine::FileUtils::instance()
                                        .getContents(shared.file("basis_1_file.txt"))
                                        .value_or("");
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2)
                << "the painting left was removed as sold";
        }
        EXPECT_FALSE(fs::exists(shared.file("basis_1_sold.txt"))) << "a sale left unfinished";
        before = after;
    }
    std::cout << "kills: " << kills << "; sales found on record: " << sales
              << "; purchases: " << purchases << std::endl;
}

}  // namespace
