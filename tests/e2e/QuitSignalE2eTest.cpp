// The program itself under a quit signal, as `kill`, a logout or Ctrl-C sends it: the script
// paints the first picture, says it is ready, and waits; the signal then ends the game
// through the save, and the exit status still tells of the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "GameProcess.h"
#include "engine/platform/WholeFile.h"
#include "engine/render/Image.h"
#include "fill/FillLog.h"
#include "support/TestSupport.h"

namespace {

// Title, menu, the first book, its first picture (selected on a new record: one tap opens
// it), the guide tapped away, two fills; then a wait far longer than any test (the driver
// takes up to a day).
std::string paintingScript(const std::string& ready) {
    return "wait 2.5\ntapnode button_enter/Button_1\nwait 1\ntapnode button_creat/Button_1\n"
           "wait 1\ntapnode button_ok/Button_1\nwait 2.2\ntap 127 317\nwait 1\ntap 360 230\n"
           "key press w\ntap 277 742\nkey press j\ntap 264 445\ntree " +
           ready + "\nwait 80000\n";
}

TEST(QuitSignalE2eTest, ATermOrAnInterruptWhileDrawingSavesThePictureFirst) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        testsupport::ScratchDir dir;
        const std::string ready = dir.file("ready.txt"), script = dir.file("paint.txt");
        std::ofstream(script) << paintingScript(ready);
        const pid_t game = testsupport::startGame(dir.file("files"), script, dir.file("game.log"));
        ASSERT_GT(game, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const bool painted = std::filesystem::exists(ready);
        ::kill(game, painted ? signal : SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        ASSERT_TRUE(painted) << "the script never reached its wait; see " << dir.file("game.log");
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);

        const auto fills = engine::readWholeFile(dir.file("files/basis_1_file.txt"));
        ASSERT_TRUE(fills);
        EXPECT_EQ(fill::parseFillLog(*fills).size(), 2u);
        const auto artwork = engine::Image::load(dir.file("files/basis_1_new.png"));
        ASSERT_TRUE(artwork);
        EXPECT_EQ(artwork->getPixel(788, 1313), engine::Color4B(242, 135, 183, 255)) << "wall";
        EXPECT_EQ(artwork->getPixel(750, 469), engine::Color4B(0, 186, 242, 255)) << "sky";
    }
}

}  // namespace
