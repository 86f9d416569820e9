// The program started on a player record of 8 GB (a sparse file, as a damaged disk or a
// tampered folder may leave): the start reaches the title and the menu as a new player's
// would, the record is set aside unread, and the peak memory stays that of a normal start.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "GameProcess.h"
#include "support/TestSupport.h"

namespace {

struct GameRun {
    int exitStatus = -1;
    long peakKilobytes = 0;
};

// Runs the game to its menu on `writable`; its exit status and peak resident memory.
GameRun runToTheMenu(const testsupport::ScratchDir& dir, const std::string& writable) {
    const std::string script = dir.file("menu.txt");
    std::ofstream(script) << "wait 2.5\ntapnode button_enter/Button_1\nwait 1\n"
                             "tapnode button_creat/Button_1\nwait 0.5\nquit\n";
    GameRun run;
    const pid_t game = testsupport::startGame(writable, script, writable + ".log");
    if (game <= 0) return run;
    int status = 0;
    rusage usage{};
    if (::wait4(game, &status, 0, &usage) != game || !WIFEXITED(status)) return run;
    run.exitStatus = WEXITSTATUS(status);
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

TEST(BadRecordE2eTest, AnEightGigabyteRecordIsSetAsideAndTheStartReachesTheMenu) {
    testsupport::ScratchDir dir;
    const GameRun normal = runToTheMenu(dir, dir.file("new"));
    ASSERT_EQ(normal.exitStatus, 0) << "see " << dir.file("new.log");

    const std::string writable = dir.file("bad");
    std::filesystem::create_directories(writable);
    { std::ofstream(writable + "/data.dat", std::ios::binary); }
    std::filesystem::resize_file(writable + "/data.dat", 8ull << 30);
    const GameRun bad = runToTheMenu(dir, writable);
    EXPECT_EQ(bad.exitStatus, 0) << "see " << writable << ".log";
    std::cout << "peak memory: a new player " << normal.peakKilobytes / 1024
              << " MB, over an 8 GB record " << bad.peakKilobytes / 1024 << " MB" << std::endl;
    EXPECT_LE(bad.peakKilobytes, normal.peakKilobytes + 64 * 1024)
        << "peak " << bad.peakKilobytes / 1024 << " MB against " << normal.peakKilobytes / 1024;
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(writable))
        aside += entry.path().filename().string().rfind("data.dat.broken-", 0) == 0;
    EXPECT_EQ(aside, 1) << "the record is set aside";
    EXPECT_TRUE(std::filesystem::is_regular_file(writable + "/data.dat")) << "a new one is kept";
}

}  // namespace
