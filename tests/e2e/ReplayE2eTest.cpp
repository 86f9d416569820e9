// A gallery painting replayed in the viewer through the headless driver: frame by frame the
// regions shown are exactly those of the fills logged so far, and the saved painting stays.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "ShotFolder.h"
#include "app/gallery/GalleryFillLogFile.h"
#include "app/painting/LineArt.h"
#include "app/scenes/GameData.h"
#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "app/scenes/win/storage/StorageSlot.h"
#include "engine/render/Image.h"
#include "fill/FillImage.h"
#include "film/FilmPicture.h"
#include "replay/ReplaySchedule.h"
#include "support/GifDecode.h"

namespace {

// A file that can't be opened gives an empty string, not an error, so a missing dump shows up
// later as text that isn't found.
std::string readText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tests call launch(), then sellPainting(), then openViewer(): the sale fills in the fields
// below and writes the files the viewer replays. Fatal assertions in these helpers leave only the
// helper, and the test goes on after them.
class ReplayE2eTest : public SessionTest {
protected:
    // Hides the base's run() and takes a whole script, so each command in the text needs its own
    // newline, also where pieces are joined.
    void run(const std::string& script) {
        std::istringstream text(script);
        const auto error = driver->runScript(text, "replay");
        ASSERT_FALSE(error) << *error;
    }
    // Runs frames until the tree holds `part`: work on a worker takes the time it takes, which
    // the fixed frames of a loaded machine do not bound. False after two minutes.
    bool runUntilShown(const std::string& part) {
        // The limit is in real time because the frame count says nothing about how far a worker
        // has got. Six frames run between looks at the tree, so the scene can take up finished
        // work.
        const auto start = std::chrono::steady_clock::now();
        while (driver->dumpTree().find(part) == std::string::npos) {
            if (std::chrono::steady_clock::now() - start > std::chrono::minutes(2)) return false;
            run("frames 6\n");
        }
        return true;
    }
    // From the menu to the viewer of the painting sold last, once its replay is made.
    void openViewer() {
        run("tapnode button_enter/Button_1\nwait 1\ntapnode button_museum/Button_1\nframes 12\n"
            "tapnode slot_1/frame_pic\n");
        ASSERT_TRUE(runUntilShown("name=\"button_play\"")) << "the replay was made";
    }

    // Sells a painting of picture 1 into the gallery as a sale does: `count` fills at points
    // deep inside regions (one region painted twice), its image and its fill log.
    void sellPainting(int count) {
        // The painting is built with the same fill code that the log describes, so the image, the
        // log and the expected colours all come from one list of fills.
        const engine::Value& row = GameData::getPicById(1);
        pic = engine::toText(row["pic"]);
        const auto lineArt = loadLineArt(engine::toText(row["path"]) + pic + ".png");
        ASSERT_TRUE(lineArt);
        FillImage image(lineArt->data(), lineArt->getWidth(), lineArt->getHeight());
        // True if the 25 × 25 pixels around the point are pure white. It reads the image as
        // painted so far, so a region that already has a fill is refused and the first `count`
        // fills land on paper not yet coloured.
        const auto isPaper = [&](int cx, int cy) {
            for (int y = cy - 12; y <= cy + 12; ++y)
                for (int x = cx - 12; x <= cx + 12; ++x)
                    if (image.getPixel(x, y) != FillImage::Color{255, 255, 255, 255}) return false;
            return true;
        };
        // Both loops check the count, so the walk over the grid stops as soon as enough points are
        // found. Starting at 40 keeps the square of 12 pixels each way inside the top and left
        // edges.
        for (int y = 40; y < image.height() && int(fills.size()) < count; y += 53)
            for (int x = 40; x < image.width() && int(fills.size()) < count; x += 59) {
                if (!isPaper(x, y)) continue;
                const auto n = std::uint8_t(fills.size());
                // Each channel wraps at 256: fill 1 gets 77, 177, 61, and fill 6 gets red 40 + 222
                // = 262, stored as 6. As 37 is odd, the reds of fewer than 256 fills all differ.
                const fill::FillRecord f{x, y, std::uint8_t(40 + n * 37),
                                         std::uint8_t(200 - n * 23), std::uint8_t(n * 61)};
                image.fillColor(f.x, f.y, {f.r, f.g, f.b});
                fills.push_back(f);
            }
        // Too few points would make the later indexes and frame counts meaningless, so the sale
        // stops here.
        ASSERT_EQ(int(fills.size()), count);
        // Needs a count of at least 2. The log is then one longer than `count`: 24 asked for gives
        // 25 fills, and the second and the last share a tap point.
        fills.push_back({fills[1].x, fills[1].y, 250, 20, 20});  // painted again
        image.fillColor(fills.back().x, fills.back().y, {250, 20, 20});
        // The colour at every tap point after every number of fills.
        FillImage again(lineArt->data(), lineArt->getWidth(), lineArt->getHeight());
        // Row k holds the colours after the first k fills, with row 0 the bare line art, so 25
        // fills give 26 rows of 25 colours. A second image is painted from the start because
        // `image` already has everything on it.
        for (std::size_t k = 0; k <= fills.size(); ++k) {
            if (k > 0)
                again.fillColor(fills[k - 1].x, fills[k - 1].y,
                                {fills[k - 1].r, fills[k - 1].g, fills[k - 1].b});
            auto& row = tapColours.emplace_back();
            for (const auto& f : fills) row.push_back(again.getPixel(f.x, f.y));
        }
        width = image.width();
        height = image.height();
        engine::Image painting(width, height);
        // Copied as one block, which needs both images to have the same row length in bytes and
        // the same order of channels.
        std::memcpy(painting.data(), image.data(), image.stride() * std::size_t(height));
        // The gallery entry comes first because its id names both the image file and the log file.
        runId = USER_DATA.storage({{"score", 80}, {"price", 100}, {"storageWorth", 120}});
        ASSERT_TRUE(painting.savePng(storageImagePath(runId)));
        ASSERT_TRUE(writeGalleryFillLog(runId, pic, image));
    }

    std::string pic;
    // In painting order, with the repeated fill last.
    std::vector<fill::FillRecord> fills;
    // Indexed as [number of fills done][fill whose tap point is read].
    std::vector<std::vector<FillImage::Color>> tapColours;
    int width = 0, height = 0;
    long long runId = 0;
};

struct Shown {
    // Stays -1 when no visible replay was found; callers test this before using the rectangle.
    int frame = -1;
    int x = 0, y = 0, w = 0, h = 0;
};

// The frame and screen rectangle of the replay's picture in a tree dump.
Shown findReplay(const std::string& tree) {
    // The sprite's tag carries the replay's frame number, which ties a screenshot to the schedule.
    const auto at = tree.find("Sprite name=\"replay\" tag=");
    if (at == std::string::npos) return {};
    Shown s;
    int visible = 0;
    // All six numbers must be read. A dump with `tag=120 visible=1 rect=60,300,600,600` gives
    // frame 120 in a 600-pixel square, while visible=0 counts as no replay at all.
    if (std::sscanf(tree.c_str() + at, "Sprite name=\"replay\" tag=%d visible=%d rect=%d,%d,%d,%d",
                    &s.frame, &visible, &s.x, &s.y, &s.w, &s.h) != 6 ||
        !visible)
        return {};
    return s;
}

// Allows 6 levels in each colour channel: 77 against 83 passes, 84 does not. Alpha is not
// compared.
bool near(const engine::Color4B& shot, const FillImage::Color& c) {
    return std::abs(shot.r - c.r) <= 6 && std::abs(shot.g - c.g) <= 6 &&
           std::abs(shot.b - c.b) <= 6;
}

}  // namespace

TEST_F(ReplayE2eTest, TheViewerReplaysExactlyTheLoggedFillsFrameByFrame) {
    launch();
    run("wait 2.5\n");
    sellPainting(24);
    // Read before the viewer opens, so the comparison at the end would show any write made by the
    // replay.
    const std::string storedImage = readText(storageImagePath(runId));
    const std::string storedLog = readText(galleryFillLogPath(runId));
    const std::string out = shotFolder("replay");
    openViewer();
    std::string script = "tree " + out + "/viewer.txt\ntapnode button_play\n";
    const int steps = 64;
    // No frames run between the shot and the tree, so the tag in the tree belongs to the picture
    // in the shot. 64 steps of 9 frames cover 576 frames.
    for (int i = 0; i < steps; ++i)
        script += "frames 9\nshot " + out + "/" + std::to_string(i) + ".png\ntree " + out + "/" +
                  std::to_string(i) + ".txt\n";
    run(script);
    EXPECT_NE(readText(out + "/viewer.txt").find("name=\"button_play\""), std::string::npos);

    // Counts the repeated fill too, so it is built from the log's size and not from the 24 asked
    // for.
    const replay::ReplaySchedule schedule(int(fills.size()));
    int checked = 0, between = 0;
    for (int i = 0; i < steps; ++i) {
        SCOPED_TRACE("shot " + std::to_string(i));
        const Shown shown = findReplay(readText(out + "/" + std::to_string(i) + ".txt"));
        if (shown.frame < 0) {
            // Shot i comes after (i + 1) * 9 frames, so this asks that the whole schedule had time
            // to run. With 500 frames, the replay may first be missing at i = 55, after 504
            // frames; at i = 54 only 495 have run.
            EXPECT_GE(i * 9, schedule.frameCount() - 9) << "the replay ended early";
            break;
        }
        const auto shot = engine::Image::load(out + "/" + std::to_string(i) + ".png");
        ASSERT_TRUE(shot);
        // The two counts differ while a fill is being revealed: `done` fills are complete and
        // `started` also includes those still spreading.
        const int done = schedule.fillsShown(shown.frame);
        const int started = schedule.fillsStarted(shown.frame);
        between += done != started;
        for (std::size_t f = 0; f < fills.size(); ++f) {
            // Maps the middle of the image pixel onto the screen. Pixel 99 of a picture 1000 wide,
            // shown 500 wide from x = 110, lands at 110 + 49 = 159.
            const int sx = shown.x + int((fills[f].x + 0.5) * shown.w / width);
            const int sy = shown.y + int((fills[f].y + 0.5) * shown.h / height);
            const auto colour = shot->getPixel(sx, sy);
            bool real = false;
            // A point may show its colour after any number of fills from `done` to `started`,
            // since the spreading fill may not have reached it. When the two are equal, only one
            // colour is accepted.
            for (int k = done; k <= started && !real; ++k) real = near(colour, tapColours[k][f]);
            EXPECT_TRUE(real) << "frame " << shown.frame << ", tap point of fill " << f + 1
                              << " after " << done << " to " << started << " fills shows "
                              << int(colour.r) << "," << int(colour.g) << "," << int(colour.b);
        }
        ++checked;
    }
    // Guards against a loop that left early and so compared little: 40 shots stand for 360 frames
    // of replay.
    EXPECT_GE(checked, 40);
    EXPECT_GT(between, 0) << "some shots caught a fill being revealed";
    EXPECT_EQ(readText(storageImagePath(runId)), storedImage) << "the painting is not changed";
    EXPECT_EQ(readText(galleryFillLogPath(runId)), storedLog);
}

TEST_F(ReplayE2eTest, ATapPausesTheReplayAndBackStopsItInTheViewer) {
    launch();
    run("wait 2.5\n");
    sellPainting(6);
    const std::string out = shotFolder("pause");
    openViewer();
    // The first tap on the veil pauses and the second resumes. The tree is dumped right after the
    // pause and again 20 frames later, so equal frame numbers prove that it stands still.
    run("tapnode button_play\nframes 30\n"
        "tapnode replay_veil\ntree " +
        out + "/paused.txt\nframes 20\ntree " + out +
        "/still.txt\ntapnode replay_veil\nframes 20\ntree " + out +
        "/again.txt\n"
        "key press back\nframes 2\ntree " +
        out + "/stopped.txt\n");
    const int paused = findReplay(readText(out + "/paused.txt")).frame;
    EXPECT_GT(paused, 20);
    EXPECT_EQ(findReplay(readText(out + "/still.txt")).frame, paused);
    // 20 frames ran after the resume; asking for more than 15 leaves room for a few lost to the
    // taps.
    EXPECT_GT(findReplay(readText(out + "/again.txt")).frame, paused + 15);
    const std::string stopped = readText(out + "/stopped.txt");
    EXPECT_EQ(stopped.find("replay_view"), std::string::npos);
    EXPECT_NE(stopped.find("StorageViewScene"), std::string::npos) << "back stops, not leaves";
    EXPECT_GE(count("music res/music/draw.mp3 loop"), 1);
    // One tap paused and one resumed, so stopping with the back key must add neither.
    EXPECT_EQ(count("pause"), 1);
    EXPECT_EQ(count("resume"), 1);
}

TEST_F(ReplayE2eTest, TheFilmIsSavedToThePicturesFolderAndDecodesToThePainting) {
    launch();
    run("wait 2.5\n");
    sellPainting(24);
    const std::string pictures = dir.file("Pictures");
    // Set before the film is asked for, so that it lands in the scratch folder.
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    const std::string out = shotFolder("film");
    openViewer();
    run("tapnode button_film\nframes 1\nshot " + out + "/progress.png\ntree " + out +
        "/progress.txt\n");
    // An EXPECT, so that a timeout still reaches the unsetenv below and the variable does not leak
    // into later tests.
    EXPECT_TRUE(runUntilShown("动画已保存到"));
    run("tree " + out + "/done.txt\nshot " + out + "/done.png\n");
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_NE(readText(out + "/progress.txt").find("name=\"film_bar\""), std::string::npos);
    const std::string path = pictures + "/tintmoor_" + std::to_string(runId) + ".gif";
    // The tree writes a line break in a label as a backslash and an n, hence the escaped
    // backslash.
    EXPECT_NE(readText(out + "/done.txt").find("动画已保存到：\\n" + path), std::string::npos)
        << "the player is told where the film is";
    const std::string bytes = readText(path);
    EXPECT_LE(bytes.size(), 2'500'000u);
    const auto gif = testsupport::decodeGif(bytes);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, 720);
    EXPECT_EQ(gif.height, 720);
    const replay::ReplaySchedule schedule(int(fills.size()));
    EXPECT_GE(int(gif.frames.size()), int(fills.size())) << "at least a frame for each fill";
    // The film takes at most about one frame for every three of the replay, with two to spare.
    EXPECT_LE(int(gif.frames.size()), schedule.frameCount() / 3 + 2);
    int total = 0;
    for (const int d : gif.delays) total += d;
    // GIF delays are in hundredths of a second and the replay runs at 60 frames a second: 600
    // frames should total 1000.
    EXPECT_NEAR(total, schedule.frameCount() * 100 / 60, 1);

    // The last frame is the sold painting reduced into the film, in the film's colours,
    // except under the mark.
    const auto painting = engine::Image::load(storageImagePath(runId));
    ASSERT_TRUE(painting);
    const auto reduced =
        film::reduceIntoFilm(painting->data(), painting->getWidth(), painting->getHeight(),
                             std::size_t(painting->getPitch()), 720);
    const auto mark = engine::Image::load(std::string(TINTMOOR_SOURCE_DIR) + "res/code_2.png");
    ASSERT_TRUE(mark);
    // The mark is drawn at half its size, a margin away from the right and bottom edges: 200
    // pixels wide with a margin of 10 would start at 610.
    const int markX = 720 - mark->getWidth() / 2 - film::FilmPicture::markMargin;
    const int markY = 720 - mark->getHeight() / 2 - film::FilmPicture::markMargin;
    const auto& last = gif.frames.back();
    int differing = 0;
    std::map<std::uint32_t, std::array<std::uint8_t, 3>> nearestOf;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 720; ++x) {
            // Skips everything from the mark's top left corner to the frame's corner, margins
            // included.
            if (x >= markX && y >= markY) continue;
            const std::uint8_t* want = &reduced[(std::size_t(y) * 720 + x) * 4];
            const std::uint32_t key = (std::uint32_t(want[0]) << 16) | (want[1] << 8) | want[2];
            // Remembers the nearest palette colour for each distinct colour, so the palette is
            // searched once per colour and not for each of the 518,400 pixels.
            auto [found, isNew] = nearestOf.try_emplace(key);
            if (isNew) {
                int best = 1 << 30;
                // The last palette entry is left out of the search, so it is never the expected
                // colour.
                for (std::size_t i = 0; i + 1 < gif.colours.size(); ++i) {
                    int d = 0;
                    for (int c = 0; c < 3; ++c)
                        d +=
                            (int(gif.colours[i][c]) - want[c]) * (int(gif.colours[i][c]) - want[c]);
                    // Smallest squared distance wins, and on a tie the earlier entry stays. The
                    // comparison below is exact, so a film that broke ties differently would fail.
                    if (d < best) best = d, found->second = gif.colours[i];
                }
            }
            const auto& nearest = found->second;
            differing += std::memcmp(nearest.data(), &last[(std::size_t(y) * 720 + x) * 3], 3) != 0;
        }
    EXPECT_EQ(differing, 0);
    int marked = 0;
    // Only the mark's own rectangle is counted, against the painting before it was rounded to the
    // palette. Rounding can change pixels here too, so the test asks for far more than one.
    for (int y = markY; y < 720 - film::FilmPicture::markMargin; ++y)
        for (int x = markX; x < 720 - film::FilmPicture::markMargin; ++x)
            marked += std::memcmp(&reduced[(std::size_t(y) * 720 + x) * 4],
                                  &last[(std::size_t(y) * 720 + x) * 3], 3) != 0;
    EXPECT_GT(marked, 500) << "the mark is in the corner";
}

TEST_F(ReplayE2eTest, ACancelledFilmLeavesNoFileAndNoMessage) {
    launch();
    run("wait 2.5\n");
    sellPainting(24);
    const std::string pictures = dir.file("Pictures");
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    openViewer();
    // A single frame passes before the cancel, so the film is stopped near its start.
    run("tapnode button_film\nframes 1\ntapnode button_cancel\n");
    const auto start = std::chrono::steady_clock::now();
    // The cancel may take a while to reach the worker. A timeout just ends the loop, and the check
    // for film_progress below then fails.
    while (driver->dumpTree().find("film_progress") != std::string::npos &&
           std::chrono::steady_clock::now() - start < std::chrono::minutes(2))
        run("frames 6\n");
    // Gives a message raised as the progress closes time to enter the tree before it is searched.
    run("frames 2\n");
    unsetenv("XDG_PICTURES_DIR");
    const std::string tree = driver->dumpTree();
    EXPECT_EQ(tree.find("film_progress"), std::string::npos);
    EXPECT_EQ(tree.find("name=\"alert\""), std::string::npos) << "a cancel is not a failure";
    EXPECT_FALSE(std::filesystem::exists(pictures + "/tintmoor_" + std::to_string(runId) + ".gif"));
    EXPECT_TRUE(testsupport::hiddenFiles(pictures).empty()) << "no temporary left";
}
