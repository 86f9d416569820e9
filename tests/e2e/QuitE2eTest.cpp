// Closing the game while a picture is open loses nothing: the window's close and the host's
// pause save the fill log and the artwork as leaving the picture would, and the next start
// finds the painting. A session that simply ends shows what is at stake: the fills of the
// last half second, which the canvas has not yet written on its own, and the artwork.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/SDKData.h"
#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "engine/platform/WholeFile.h"
#include "engine/render/Image.h"
#include "fill/FillLog.h"

namespace {

class QuitE2eTest : public SessionTest {
protected:
    DrawLayer* canvas() { return dynamic_cast<DrawLayer*>(scene().getCanvas().get()); }
};

TEST_F(QuitE2eTest, ClosingOrPausingWhileDrawingKeepsTheFillsForTheNextStart) {
    struct Case {
        const char* how;
        std::function<void()> close;
        bool ends;
        bool saves;
    };
    const Case cases[] = {
        {"the window's close button", [this] { run("quit"); }, true, true},
        {"SDL's quit event",
         [this] {
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             SDL_PushEvent(&quit);
             wait(0.1);
         },
         true, true},
        {"the host's pause, then the system ends the app",
         [] { SDKData::callEntryPoint("onPause"); }, false, true},
        {"the process ends without a word", [] {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(entry.path());  // a new player each time
        launch();
        wait(2.5);
        USER_DATA.setGuideValue(true);  // the drawing screen's guide would take the first tap
        dispatcherEvent(Event::DRAW_START, {{"pic", 1}});
        wait(0.5);
        // The wall, the sky and the ground, and the game closed at once: before the canvas
        // writes its fills on its own.
        for (const char* line : {"key press w", "tap 277 742", "key press j", "tap 264 445",
                                 "key press s", "tap 527 906"})
            run(line);
        ASSERT_TRUE(canvas());
        ASSERT_EQ(canvas()->getImage()->fillLog().size(), 3u);
        c.close();
        EXPECT_EQ(session->getDirector().hasEnded(), c.ends);
        if (c.ends) {  // the program ends its session once the loop is over
            driver.reset();
            session.reset();
        }
        const auto fills = engine::readWholeFile(dir.file("basis_1_file.txt"));
        EXPECT_EQ(fills ? fill::parseFillLog(*fills).size() : 0u, c.saves ? 3u : 0u);
        const auto artwork = engine::Image::load(dir.file("basis_1_new.png"));
        ASSERT_EQ(bool(artwork), c.saves);
        if (artwork) {
            EXPECT_EQ(artwork->getPixel(788, 1313), engine::Color4B(242, 135, 183, 255)) << "wall";
        }

        launch();  // the next start, on the same files
        wait(2.5);
        dispatcherEvent(Event::DRAW_START, {{"pic", 1}});
        wait(0.5);
        ASSERT_TRUE(canvas());
        EXPECT_EQ(canvas()->getImage()->fillLog().size(), c.saves ? 3u : 0u);
    }
}

}  // namespace
