#pragma once
// A running window root with the content tables loaded, for the two choosers: typed access to
// the open choosers, a recording of DRAW_START posts, drags on the screen in points, and a
// search order in which one packaged picture is hidden.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingHost.h"
#include "WindowFixture.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameData.h"
#include "app/scenes/win/BookScene.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "app/scenes/win/ChooserArt.h"
#include "app/scenes/win/PicScene.h"
#include "app/scenes/win/book/BookCover.h"
#include "engine/platform/FileUtils.h"

inline const std::string effectPage = "effect res/music/page.mp3";

class ChooserTest : public WindowTest {
protected:
    explicit ChooserTest(int width = 720, int height = 1280) : WindowTest(width, height) {
        GameData::initTable();
        addEvent(&drawStarts, Event::DRAW_START,
                 [this](const engine::Value& payload) { drawStarts.push_back(payload); });
    }
    ~ChooserTest() override {
        removeEventByTarget(&drawStarts);
        engine::FileUtils::instance().setSearchPaths(m_savedSearchPaths);
    }

    std::shared_ptr<BookScene> bookScene() {
        return std::dynamic_pointer_cast<BookScene>(get_win(WIN_BOOK));
    }
    std::shared_ptr<PicScene> picScene() {
        return std::dynamic_pointer_cast<PicScene>(get_win(WIN_PIC));
    }
    std::shared_ptr<engine::ui::Button> nodeButton(int winId, const std::string& name) {
        auto window = get_win(winId);
        return window ? findNodeButton(window->getRoot(), name) : nullptr;
    }
    static bool usable(const std::shared_ptr<engine::ui::Button>& button) {
        return button && button->isVisibleInTree() && button->isEnabled();
    }

    // A finger drag in screen points (origin bottom-left), a few frames long.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        const auto pixel = [this](engine::Vec2 p) {
            const engine::Vec2 px = director.convertPointToPixel(p);
            return std::to_string(px.x) + " " + std::to_string(px.y);
        };
        run("press " + pixel(from));
        for (int step = 1; step <= 4; ++step)
            run("move " + pixel(from + (to - from) * (float(step) / 4)));
        run("release " + pixel(to));
    }

    // The packaged resources as the search order sees them, but without `hidden` (a name
    // under res/): the writable directory, then a mirror of res/ made of links.
    void hidePackagedFile(const std::string& hidden) {
        namespace fs = std::filesystem;
        const fs::path source = fs::path(TINTMOOR_SOURCE_DIR) / "res";
        const fs::path mirror = fs::path(m_mirror.path()) / "res";
        // Links every entry of `from` into `to`, opening up the folders on the way to `hidden`.
        std::function<void(const fs::path&, const fs::path&, const fs::path&)> link =
            [&](const fs::path& from, const fs::path& to, const fs::path& rest) {
                fs::create_directories(to);
                const auto first = *rest.begin();
                for (const auto& entry : fs::directory_iterator(from)) {
                    const auto name = entry.path().filename();
                    if (name != first)
                        fs::create_symlink(entry.path(), to / name);
                    else if (std::distance(rest.begin(), rest.end()) > 1)
                        link(entry.path(), to / name, rest.lexically_relative(first));
                }
            };
        link(source, mirror, fs::path(hidden));
        engine::FileUtils::instance().setSearchPaths(
            {dir.path(), mirror.string() + "/", mirror.string() + "/ccs/"});
    }

    // The cover file of a book in the writable directory.
    std::string coverPath(long long bookId) const { return dir.file(bookCoverFile(bookId)); }

    std::vector<engine::Value> drawStarts;

private:
    testsupport::ScratchDir m_mirror;
    std::vector<std::string> m_savedSearchPaths = engine::FileUtils::instance().getSearchPaths();
};
