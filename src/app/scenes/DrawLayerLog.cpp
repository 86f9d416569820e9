// The canvas's fill log on disk between saves, and telling the player when a save failed.
// Each fill reaches the log within FILL_LOG_DELAY as an appended line, so a game killed
// without warning loses at most that moment; reopening replays the log and remakes an
// artwork that is older than it (CanvasPicture).
#include <algorithm>

#include "app/scenes/Alert.h"
#include "app/scenes/DrawLayer.h"
#include "app/scenes/WindowManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

bool DrawLayer::writeWholeFillLog() {
    if (!m_image) return false;
    const auto& log = m_image->fillLog();
    if (!engine::FileUtils::instance().writeFileAtomically(fillLogPath(), fill::formatFillLog(log)))
        return false;
    m_logOnDisk = log;
    return true;
}

bool DrawLayer::flushFillLog() {
    if (!m_image) return false;
    const auto& log = m_image->fillLog();
    const bool continues = m_logOnDisk && m_logOnDisk->size() <= log.size() &&
                           std::equal(m_logOnDisk->begin(), m_logOnDisk->end(), log.begin());
    if (!continues) return writeWholeFillLog();
    if (m_logOnDisk->size() == log.size()) return true;
    const std::vector<fill::FillRecord> added(log.begin() + std::ptrdiff_t(m_logOnDisk->size()),
                                              log.end());
    if (!engine::FileUtils::instance().appendToFile(fillLogPath(), fill::formatFillLog(added))) {
        m_logOnDisk.reset();  // the next flush writes the log whole rather than append again
        return false;
    }
    m_logOnDisk = log;
    return true;
}

void DrawLayer::scheduleFillLogFlush() {
    if (m_flushScheduled) return;
    m_flushScheduled = true;
    const auto flush = [this] {
        m_flushScheduled = false;
        // A sale owns the work files from its start. Leaving still flushes: the log on
        // disk must never fall behind the fills that stand.
        if (m_saleUnderWay) return;
        if (flushFillLog()) {
            m_toldSaveFailure = false;
            return;
        }
        engine::log("DrawLayer: cannot write " + fillLogPath());
        tellSaveFailed(false);
    };
    if constexpr (FILL_LOG_DELAY == 0)
        flush();  // in the fill's own task (a browser page may end before the next)
    else
        scheduleOnce(flush, FILL_LOG_DELAY, "fill_log");
}

void DrawLayer::onSaveFromKey() {
    if (save())
        tellWhenSaveFails();
    else
        tellSaveFailed(false);
}

void DrawLayer::tellSaveFailed(bool playerAsked) {
    if (m_saveFailedAlert.lock()) return;
    if (!playerAsked && m_toldSaveFailure) return;
    m_toldSaveFailure = true;
    // Over the drawing screen's controls when it is up, as the sale's refusals are.
    const auto screen = get_win(WIN_DRAW);
    m_saveFailedAlert = showAlert(screen ? static_cast<engine::Node*>(screen.get()) : this,
                                  &AlertItem::saveFailedFor(engine::FileUtils::lastWriteProblem()));
}
