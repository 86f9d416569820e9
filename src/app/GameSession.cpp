/*
 * Turns a command line into one run of the game and its exit status. runTintmoor first settles
 * what needs no session (bad options, help, the region map), then builds a GameSession, starts it
 * under a guard and hands control to the director's loop or the headless script. The constructor
 * makes the engine objects; start ties them to program-wide modules such as the event bus, the
 * audio engine and the host bridge, and the destructor undoes those ties. The process shares these
 * modules, so sessions have to follow one another, not overlap.
 */
#include "app/GameSession.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include "app/ErrorTrace.h"
#include "app/MyApp.h"
#include "app/RegionLabelTool.h"
#include "app/TintmoorApp.h"
#include "app/host/PlatformHost.h"
#include "app/mine/ImportFlow.h"
#include "app/mine/ImportWork.h"
#include "app/painting/ArtworkSaves.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/SDKData.h"
#include "app/scenes/WindowManager.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/driver/HeadlessDriver.h"
#include "engine/driver/HeadlessScript.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformFactory.h"
#include "engine/platform/QuitSignal.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Director.h"

const char* const LAUNCH_USAGE =
    "usage: tintmoor [--writable DIR] [--import FILE]      play in a window\n"
    "       tintmoor --headless [--screen WxH] [--script FILE] [--writable DIR] [--import FILE]\n"
    "       tintmoor --regions IN OUT.png                   the region label map of a picture\n"
    "       --import FILE: a PNG or JPEG picture to colour, opened in the clean-up screen";

// Reads the words once, left to right; a repeated option keeps its last value. `error` is written
// only when nullopt is returned.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    LaunchOptions options;
    bool screenGiven = false, scriptGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next word, whatever it looks like, and moves `i` onto it so that the loop does
        // not read it as an option. A missing or empty word is an error.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--script") {
            if (!value(options.script)) return std::nullopt;
            scriptGiven = true;
        } else if (arg == "--regions") {
            if (!value(options.regionsIn) || !value(options.regionsOut)) return std::nullopt;
        } else if (arg == "--writable") {
            if (!value(options.writable)) return std::nullopt;
        } else if (arg == "--import") {
            if (!value(options.importFile)) return std::nullopt;
        } else if (arg == "--screen") {
            if (!value(text)) return std::nullopt;
            const auto size = engine::HeadlessPlatform::parseScreenSize(text);
            if (!size) {
                error = "--screen takes WIDTHxHEIGHT in pixels, such as 720x1280, not " + text;
                return std::nullopt;
            }
            options.screenWidth = size->first;
            options.screenHeight = size->second;
            screenGiven = true;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // Checked after the loop, so --screen may come before --headless. The flags are needed because
    // a given 720x1280 looks just like the default.
    if ((screenGiven || scriptGiven) && !options.headless) {
        error = "--screen and --script need --headless";
        return std::nullopt;
    }
    return options;
}

namespace {

// The game as the engine is told about it; FileUtils learns the game's folder and environment
// prefix before anything asks for the writable directory or the package root.
engine::AppDescription describeTheGame() {
    engine::AppDescription app = tintmoorApp();
    engine::FileUtils::instance().describeApp(app.folderName, app.environmentPrefix);
    return app;
}

}  // namespace

GameSession::GameSession(Setup setup)
    : m_audio(std::move(setup.audio)),
      m_host(std::move(setup.host)),
      m_platformName(std::move(setup.platformName)) {
    // The platform comes first: the director is built on a reference to it, and an empty platform
    // name is filled from it.
    m_platform = engine::createPlatform(
        {describeTheGame(), setup.headless, setup.screenWidth, setup.screenHeight});
    m_headless = dynamic_cast<engine::HeadlessPlatform*>(m_platform.get());
    m_director = std::make_unique<engine::Director>(*m_platform);
    if (!m_audio) m_audio = std::make_unique<engine::SdlAudioEngine>();
    if (m_platformName.empty()) m_platformName = m_platform->getPlatformName();
}

GameSession::~GameSession() {
    // A painting saved on the way out is on the disk before the program ends.
    ArtworkSaves::waitAll();
    // The windows and the scene let go of their textures before the renderer goes.
    close_win_all();
    if (win_root()->getParent()) win_root()->removeFromParent(true);
    m_director.reset();
    removeAllEvent();
    // Cleared only while it is still this session's engine: m_audio is freed after this body, and
    // the program-wide pointer must not outlive it.
    if (getAudioEngine() == m_audio.get()) setAudioEngine(nullptr);
    SDKData::installHost(nullptr, "");
}

// The modules are reset first, since that step empties the event bus and resets the import flow
// and the host bridge. The audio engine and the host go in afterwards, and MyApp::run, which
// enters the first scene, comes last.
void GameSession::start() {
    MyApp::setUpModules();
    setAudioEngine(m_audio.get());
    SDKData::installHost(m_host, m_platformName);
    // Closing the game while a picture is open saves it as leaving it would.
    m_director->setQuitHandler([] { dispatcherEvent(Event::PIC_SAVE); });
    m_director->setFileDropHandler(
        [](const std::string& file) { ImportFlow::beginWhenReady(file); });
    engine::registerScriptCommand("import",
                                  [](const std::string& file) -> std::optional<std::string> {
                                      if (file.empty()) return "usage: import FILE";
                                      ImportFlow::beginWhenReady(file);
                                      return std::nullopt;
                                  });
    // A script's `settle` also waits for the painting's files being written, and for an
    // import's reading and clean-up.
    engine::registerBackgroundWork("artwork saves", [] { return ArtworkSaves::anyPending(); });
    engine::registerBackgroundWork("import", ImportWork::anyRunning);
    MyApp app(*m_director);
    app.run();
}

namespace {

// The engine's dispatch boundaries report through the game's error trace: the traceback is
// taken where the fault was caught, with the boundary's own name first.
void installErrorTrace() {
    engine::setErrorHandler([](const std::string& message, const std::string& where) {
        if (where.empty()) {
            reportError(message);
            return;
        }
        // reportError takes only a message, so the traceback is built here to put the boundary's
        // name above the stack.
        printErrorTrace(message, "\t" + where + "\n" + currentTraceback());
    });
}

}  // namespace

// Answers 2 for a bad command line, 1 for a failed set-up or start, and 128 plus the number after
// a quit signal, so 143 for SIGTERM (15). Otherwise a window run gives 0 and a script its own
// status.
int runTintmoor(const std::vector<std::string>& args) {
    installErrorTrace();
    // Has to come before setWritablePath below; the constructor repeats it for sessions made
    // without this function.
    describeTheGame();
    std::string error;
    const auto options = parseLaunchOptions(args, error);
    if (!options) {
        engine::log("tintmoor: " + error);
        engine::log(LAUNCH_USAGE);
        return 2;
    }
    if (options->help) {
        engine::log(LAUNCH_USAGE);
        return 0;
    }
    if (!options->regionsIn.empty())
        return runRegionLabelTool(options->regionsIn, options->regionsOut);
    if (!options->writable.empty() &&
        !engine::FileUtils::instance().setWritablePath(options->writable)) {
        engine::log("tintmoor: cannot use " + options->writable + " as the writable directory");
        return 1;
    }
    engine::installQuitSignalHandlers();
    try {
        GameSession::Setup setup;
        setup.host = createPlatformHost();
        setup.headless = options->headless;
        setup.screenWidth = options->screenWidth;
        setup.screenHeight = options->screenHeight;
        GameSession session(std::move(setup));
        // An exception from start is reported here and ends the run with 1, so it does not reach
        // the catch below and its advice about a missing window.
        bool started = runGuarded([&] { session.start(); });
        if (!started) return 1;
        // Comes after start, whose module set-up resets ImportFlow.
        if (!options->importFile.empty()) ImportFlow::beginWhenReady(options->importFile);
        // A quit signal ends the game as a close does; the status still tells of the signal.
        const auto status = [](int code) {
            const int signal = engine::receivedQuitSignal();
            return signal ? 128 + signal : code;
        };
        if (!options->headless) {
            session.getDirector().run();
            return status(0);
        }
        // Without a script a headless run only starts the game and shuts it down again.
        if (options->script.empty()) return 0;
        return status(engine::runHeadlessScript(session.getDirector(), *session.getHeadless(),
                                                options->script));
    } catch (const std::exception& e) {
        engine::log(std::string("tintmoor: ") + e.what());
        if (!options->headless)
            engine::log(
                "No window could be opened. Run the game headless instead, screenshots in "
                "build/tour/: tintmoor --headless --writable build/tour/files --script "
                "tests/e2e/scripts/tour.txt");
        return 1;
    }
}
