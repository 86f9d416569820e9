/*
 * Encodes a replay as a GIF on a worker while a modal layer shows the progress and offers a
 * cancel. start() puts up the layer and submits the job; update(), called on each frame, polls the
 * job's future and passes its result to finish(), which takes the layer down and tells the player.
 * The two threads meet in the atomics m_progress and m_cancel and in that future. The future is
 * also the running flag: it is valid from the submit until update() takes the result, so without
 * further updates an export never ends.
 */
#include "app/scenes/win/viewer/FilmExport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/ScreenMetrics.h"
#include "app/dialogs/Alert.h"
#include "app/dialogs/ModalLayer.h"
#include "app/scenes/SDKData.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "app/scenes/win/viewer/TextButton.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/ImageScale.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "film/GifFilm.h"

namespace {

// The game's mark for the film's corner: "code_2.png" at half its size.
film::Mark loadMark() {
    const std::string path = engine::FileUtils::instance().fullPathForFilename("code_2.png");
    auto image = path.empty() ? std::nullopt : engine::Image::load(path);
    // A mark that is not found or does not load gives an empty Mark, so the film is still made.
    if (!image) return {};
    // The halves are whole-number divisions: a mark 101 pixels wide comes out 50 wide.
    const engine::Image small =
        engine::downscaleByArea(*image, image->getWidth() / 2, image->getHeight() / 2);
    const auto* p = small.data();
    return {{p, p + std::size_t(small.getPitch()) * small.getHeight()},
            small.getWidth(),
            small.getHeight()};
}

// The bar is handed out through `bar` so that update() can move it. Both callbacks hold `owner` by
// reference, so the export must outlive the layer's button and back action.
std::shared_ptr<engine::Node> makeProgressLayer(FilmExport& owner,
                                                std::shared_ptr<engine::ui::LoadingBar>& bar) {
    const float W = float(MY_SCREEN_WIDTH), H = float(MY_SCREEN_HEIGHT);
    auto layer = ModalLayer::create();
    layer->setName("film_progress");
    layer->addChild(makeScreenVeil({0, 0, 0}, 120), 0);
    auto text = engine::ui::Text::create("正在制作动画……", 40);
    text->setPosition(W / 2, H / 2 + 80);
    layer->addChild(text, 1);
    auto track = engine::ui::ImageView::create("point_solid.png");
    track->setScale(222, 22);
    track->setPosition(W / 2, H / 2);
    track->setColor({90, 90, 90});
    layer->addChild(track, 1);
    bar = engine::ui::LoadingBar::create("loading_bar.png");
    bar->setName("film_bar");
    bar->setPosition(W / 2, H / 2);
    layer->addChild(bar, 2);
    auto cancel = makeTextButton("button_cancel", "取消", {160, 72}, {214, 96, 80});
    cancel->setPosition(W / 2, H / 2 - 120);
    layer->addChild(cancel, 1);
    // Cancelling only raises a flag. The layer stays up until the worker has returned and update()
    // has run finish().
    registerButton(layer, "button_cancel", [&owner](auto*, auto) { owner.cancel(); });
    layer->setBackAction([&owner] { owner.cancel(); });
    return layer;
}

}  // namespace

FilmExport::FilmExport() = default;

FilmExport::~FilmExport() {
    // Only the flag is raised here; the wait comes from m_workers, which is destroyed before the
    // fields its job still uses.
    m_cancel = true;
}

// A variable that is set but empty counts as unset. The result ends in a slash, so filmPath() can
// append the name directly: HOME=/home/player gives /home/player/Pictures/.
std::string FilmExport::picturesFolder() {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
        return std::string(pictures) + "/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/Pictures/";
    return "";
}

// An empty result means there is no folder to write to; the job in start() turns it into a failed
// outcome instead of writing to a bare file name.
std::string FilmExport::filmPath(const std::string& stem) {
    const std::string name = stem + ".gif";
    // A phone's film goes to its share sheet: it is written where the game writes.
    if (SDKData::isAndroid() || SDKData::isWebHost())
        return engine::FileUtils::instance().getWritablePath() + name;
    const std::string folder = picturesFolder();
    return folder.empty() ? std::string() : folder + name;
}

void FilmExport::start(const std::shared_ptr<engine::Node>& window,
                       std::shared_ptr<replay::Replay> replay, const std::string& name) {
    if (isRunning() || !window || !replay) return;
    m_window = window;
    // Both are reset before the submit, since the worker may read them at once: a flag left from a
    // cancelled film would stop the new one.
    m_cancel = false;
    m_progress = 0;
    std::shared_ptr<engine::ui::LoadingBar> bar;
    auto layer = makeProgressLayer(*this, bar);
    window->addChild(layer, ALERT_Z_ORDER - 1);
    // Kept weakly: if the viewer goes first, update() and finish() find nothing to lock and leave
    // the interface alone.
    m_layer = layer;
    m_bar = bar;
    film::FilmOptions options;
    options.mark = loadMark();
    const std::string path = filmPath(name);
    // The job shares ownership of the replay and has its own options and path; `this` serves only
    // to reach m_progress and m_cancel.
    m_result = m_workers.submit([this, replay, options = std::move(options), path]() {
        // The outcome starts as a failure, so each early return below reports one; only a finished
        // write turns `written` to true.
        Outcome outcome{false, path, {}, 0};
        if (path.empty()) {
            outcome.why = "there is no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)";
            return outcome;
        }
        const auto start = std::chrono::steady_clock::now();
        const auto made = film::makeGifFilm(*replay, options, &m_progress, &m_cancel, &outcome.why);
        // Stands before the test of `made`, so the pixels are released after a failed film too.
        replay->release();  // nothing plays it meanwhile; the shown pixels are not needed now
        if (!made) return outcome;
        outcome.frames = made->frames;
        // Covers the encoding and the release, not the writing of the file.
        outcome.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count();
        std::error_code error;
        // The error is not looked at here: a folder that cannot be made shows up as a failed write
        // just below.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        outcome.written = engine::FileUtils::instance().writeFileAtomically(path, made->bytes);
        outcome.bytes = made->bytes.size();
        if (!outcome.written) outcome.why = "the file could not be written";
        return outcome;
    });
}

void FilmExport::update() {
    // Waiting on a future without a job is undefined, so this test must come first.
    if (!m_result.valid()) return;
    if (auto bar = m_bar.lock()) bar->setPercent(m_progress.load() * 100);
    // A zero timeout only asks whether the job is done, so the frame does not block.
    if (m_result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() empties the future before finish() runs, so isRunning() is already false when the
    // outcome is told.
    finish(m_result.get());
}

void FilmExport::finish(Outcome outcome) {
    if (auto layer = m_layer.lock()) layer->removeFromParent(true);
    const auto window = m_window.lock();
    // Tested before m_cancel: a cancel that comes too late to stop the write still ends with the
    // film reported or shared.
    if (outcome.written) {
        engine::log("film written: " + outcome.path + " (" + std::to_string(outcome.bytes) +
                    " bytes, " + std::to_string(outcome.frames) + " frames, made in " +
                    std::to_string(outcome.milliseconds) + " ms)");
        // The file stays in the writable directory here, while the web branch below removes its
        // own.
        if (SDKData::isAndroid()) return SDKData::share(outcome.path);
        if (SDKData::isWebHost()) {
            // The page has read the file into the share sheet's (or the download's) copy by
            // the time the call returns: it need not stay in the browser's storage.
            SDKData::share(outcome.path);
            std::remove(outcome.path.c_str());
            return;
        }
        // Without a window the film is still saved, and the log line above is the only notice.
        if (window)
            showAlert(window.get(), &AlertItem::error_unknown, {},
                      "动画已保存到：\n" + outcome.path);
        return;
    }
    engine::log("film not written: " + outcome.why);
    // A player who cancelled expects no film and gets no alert; the log line above is written all
    // the same. The flag still holds here because only start() clears it.
    if (m_cancel || !window) return;
    showAlert(window.get(), &AlertItem::error_unknown, {}, "动画未能保存");
}
