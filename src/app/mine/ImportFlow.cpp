#include "app/mine/ImportFlow.h"

#include <utility>
#include <variant>

#include "app/dialogs/Alert.h"
#include "app/scenes/WindowManager.h"
#include "engine/base/Log.h"
#include "import/Cleanup.h"
#include "import/PhotoFile.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ImportFlow {
namespace {

std::shared_ptr<importing::ImportPhoto>& pending() {
    static std::shared_ptr<importing::ImportPhoto> photo;
    return photo;
}

std::string& waiting() {
    static std::string path;
    return path;
}

bool& ready() {
    static bool up = false;
    return up;
}

void tell(const std::string& message) {
    showAlert(win_root().get(), &AlertItem::import_message, {}, message);
}

}  // namespace

bool begin(const std::string& path) {
    if (check_win(WIN_DRAW)) {
        engine::log("import: refused while a picture is painted: " + path);
        return false;
    }
    auto read = importing::readPhoto(path);
    if (auto* why = std::get_if<std::string>(&read)) {
        engine::log("import: refused " + path + ": " + *why);
        tell(*why);
        return false;
    }
    pending() =
        std::make_shared<importing::ImportPhoto>(std::move(std::get<importing::Photo>(read)));
    engine::log("import: " + path + (pending()->cornersFound ? ", page corners found" : ""));
    close_win_all();
    open_win(WIN_IMPORT);
    return true;
}

void beginWhenReady(const std::string& path) {
    if (ready())
        begin(path);
    else
        waiting() = path;
}

void startWaiting() {
    ready() = true;
    if (const std::string path = std::exchange(waiting(), ""); !path.empty()) begin(path);
}

void reset() {
    ready() = false;
    waiting().clear();
    pending().reset();
}

std::shared_ptr<importing::ImportPhoto> takePhoto() {
    return std::exchange(pending(), nullptr);
}

void pickFile() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.pickImportFile) Module.pickImportFile();
    });
#else
    tell("把 PNG 或 JPEG 图片拖到窗口里\n即可导入");
#endif
}

}  // namespace ImportFlow
