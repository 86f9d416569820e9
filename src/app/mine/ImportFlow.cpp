/*
 * Takes a picture file from its path to the import window without stopping the frames. begin
 * starts a worker job and puts up the mask, pollReading looks for the result once a frame, and
 * landReading either shows the refusal or stores the photo, opens the window and leaves the photo
 * for takePhoto. The worker gets copies of the path and the file rule and does not touch the
 * shared state. A file that comes before startWaiting is held until then.
 */
#include "app/mine/ImportFlow.h"

#include <cstdio>
#include <new>
#include <utility>
#include <variant>

#include "app/dialogs/Alert.h"
#include "app/mine/ImportWork.h"
#include "app/scenes/WindowManager.h"
#include "engine/base/Log.h"
#include "engine/input/KeyListener.h"
#include "import/Cleanup.h"
#include "import/PhotoFile.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ImportFlow {
namespace {

using Reading = std::variant<std::shared_ptr<importing::ImportPhoto>, std::string>;

// An empty path means that nothing waits; the default Keep then makes dropFile do nothing.
struct Waiting {
    std::string path;
    FileAfterReading after = FileAfterReading::Keep;
};

struct State {
    bool ready = false;
    Waiting waiting;
    std::string readingPath;
    ImportWork::Job<Reading> reading;
    std::shared_ptr<importing::ImportPhoto> photo;
};

State& state() {
    static State s;
    return s;
}

// Scheduling and unscheduling must use the same key, or giving up would leave a poll pending.
constexpr const char* pollKey = "import-reading";

void tell(const std::string& message) {
    showAlert(win_root().get(), &AlertItem::import_message, {}, message);
}

void dropFile(const std::string& path, FileAfterReading after) {
    if (after == FileAfterReading::Remove) std::remove(path.c_str());
}

// On the worker: the file read, checked, decoded and analysed, unless given up meanwhile.
Reading readAndAnalyse(const std::string& path, FileAfterReading after,
                       const ImportWork::Cancelled& cancelled) {
    // The string side of the result is the reason for a refusal, shown to the player as it stands.
    try {
        auto read = importing::readPhoto(path);
        // The file goes as soon as it has been read, before the result is examined, so refused and
        // cancelled imports remove it too.
        dropFile(path, after);
        if (auto* why = std::get_if<std::string>(&read)) return *why;
        // Checked between the two long steps, so that giving up during the read saves the
        // analysis. The empty reason is not meant for display: giving up also stops the polling
        // that would land it.
        if (cancelled) return std::string();
        return std::make_shared<importing::ImportPhoto>(
            std::move(std::get<importing::Photo>(read)));
    } catch (const std::bad_alloc&) {
        // Memory may run out before or after the first removal; removing a file that is already
        // gone merely fails.
        dropFile(path, after);
        return std::string("内存不足，无法读取这张图片");
    }
}

void landReading(Reading result) {
    close_win(WIN_MASK);
    // Emptied on every outcome, with the old value kept for the log lines below.
    const std::string path = std::exchange(state().readingPath, "");
    if (auto* why = std::get_if<std::string>(&result)) {
        engine::log("import: refused " + path + ": " + *why);
        tell(*why);
        return;
    }
    // begin made the same check, but the frames went on during the read and a painting may have
    // been opened since. The photo is then released with the result.
    if (check_win(WIN_DRAW)) {
        engine::log("import: dropped, a picture is painted: " + path);
        return;
    }
    // Stored before the window opens, so that takePhoto can already supply it while the window is
    // being set up.
    state().photo = std::get<std::shared_ptr<importing::ImportPhoto>>(std::move(result));
    engine::log("import: " + path + (state().photo->cornersFound ? ", page corners found" : ""));
    close_win_all();
    open_win(WIN_IMPORT);
}

// The back key while the file is read: the player leaves (the screen under the mask takes the
// key too), and the import is given up.
void giveUpOnBack(const engine::KeyEvent& key) {
    // A key released when no read is running must not close a mask or drop a path that belongs to
    // something else.
    if (key.key != engine::KeyCode::Back || !state().reading.isRunning()) return;
    engine::log("import: given up while reading " + state().readingPath);
    state().reading.cancel();
    state().readingPath.clear();
    // Without this the next poll could still land a result the player has given up.
    win_root()->unschedule(pollKey);
    close_win(WIN_MASK);
}

// Once a frame while the file is read: the frames go on meanwhile.
void pollReading() {
    if (auto result = state().reading.poll()) {
        landReading(std::move(*result));
        return;
    }
    // Each poll is scheduled for one run only, so a job still running has to ask for the next
    // frame itself.
    if (state().reading.isRunning()) win_root()->scheduleOnce(pollReading, 0, pollKey);
}

}  // namespace

bool begin(const std::string& path, FileAfterReading after) {
    if (check_win(WIN_DRAW) || isReading()) {
        engine::log("import: refused while " +
                    std::string(isReading() ? "another file is read: " : "a picture is painted: ") +
                    path);
        // A refused file follows the same rule as one that was read, so a temporary copy does not
        // stay behind.
        dropFile(path, after);
        return false;
    }
    state().readingPath = path;
    // The path and the rule are captured by value because the worker outlives this call and its
    // references.
    state().reading =
        ImportWork::Job<Reading>::start([path, after](const ImportWork::Cancelled& cancelled) {
            return readAndAnalyse(path, after, cancelled);
        });
    // Kept open until the photo is read (a large one takes a while).
    open_win(WIN_MASK, engine::Value(true));
    if (auto mask = get_win(WIN_MASK)) {
        auto back = engine::KeyListener::create();
        back->onKeyReleased = giveUpOnBack;
        mask->addKeyListener(back);
    }
    win_root()->scheduleOnce(pollReading, 0, pollKey);
    // True says that reading has begun; a refusal of the picture itself comes later, as an alert.
    return true;
}

void beginWhenReady(const std::string& path, FileAfterReading after) {
    if (state().ready)
        begin(path, after);
    else
        state().waiting = {path, after};
}

void startWaiting() {
    // Set before the held file is taken, so that later calls of beginWhenReady start at once. The
    // exchange empties the slot, and a second startWaiting finds nothing to repeat.
    state().ready = true;
    if (Waiting w = std::exchange(state().waiting, {}); !w.path.empty()) begin(w.path, w.after);
}

bool isReading() {
    return state().reading.isRunning();
}

void reset() {
    // The held file is dealt with first, since its path is lost once the state is replaced.
    dropFile(state().waiting.path, state().waiting.after);
    state() = State{};
}

std::shared_ptr<importing::ImportPhoto> takePhoto() {
    // Ownership passes to the caller; a second call answers null until another photo lands.
    return std::exchange(state().photo, nullptr);
}

void pickFile() {
#ifdef __EMSCRIPTEN__
    // The page may not provide a picker, and the request then does nothing.
    EM_ASM({
        if (Module.pickImportFile) Module.pickImportFile();
    });
#else
    tell("把 PNG 或 JPEG 图片拖到窗口里\n即可导入");
#endif
}

}  // namespace ImportFlow
