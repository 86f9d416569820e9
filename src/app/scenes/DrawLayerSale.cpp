// The canvas's sale: the painting is saved and scored, refused when it is too white or has no
// colour or the gallery is full, else stored in the gallery, paid, and the picture's work
// deleted once the player has seen the result.
#include "app/scenes/Alert.h"
#include "app/scenes/ArtworkSaves.h"
#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/PaintingFiles.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// The sell type that keeps the painting in the gallery; the only one offered.
constexpr long long sellAndStore = 3;

}  // namespace

ScoreRecord DrawLayer::calcScore() const {
    return ::calcScore(m_image ? m_image->getWhitePercent() : 100, fillLogPath(), m_picRow);
}

void DrawLayer::sale(const engine::Value& sellType) {
    if (m_isOver || !m_image) return;
    save();
    ScoreRecord record = calcScore();
    if (const AlertTemplate* refusal = saleRefusal(record)) {
        // The drawing screen lies above the canvas: a dialog on the canvas would sit beneath
        // its controls, which would still take presses. It goes over the screen when one is up.
        const auto screen = get_win(WIN_DRAW);
        showAlert(screen ? static_cast<engine::Node*>(screen.get()) : this, refusal);
        return;
    }
    const long long type = engine::toInteger(sellType);
    if (type == sellAndStore && USER_DATA.checkStorageFull()) {
        dispatcherEvent(Event::STORAGE_LIMIT);
        return;
    }
    m_isOver = true;
    m_saleUnderWay = true;
    m_sold = std::move(record);
    scheduleOnce([this, type] { completeSale(type); }, 0.01f, "sale");
}

void DrawLayer::completeSale(long long type) {
    if (type == sellAndStore) {
        const long long runId = USER_DATA.storage(m_sold.toValue());
        if (runId > 0) {
            const std::string storageFile = PaintingFiles::storageImage(runId);
            ArtworkSaves::waitFor(artworkPath());  // the sale's save may still be writing
            if (!engine::FileUtils::instance().renameFile(artworkPath(), storageFile))
                engine::log("DrawLayer: cannot move the painting to " + storageFile);
        }
        m_sellRunId = runId;
    }
    USER_DATA.addCoin(m_sold.price, CoinAddType::sell);
    m_sellType = type;
    dispatcherEvent(Event::SELL_OK, "评分：" + std::to_string(m_sold.score) + "\n" + "售价：" +
                                        std::to_string(m_sold.price) + "\n\n" + "出售成功！");
}

void DrawLayer::onSaleOverCallBack() {
    auto& files = engine::FileUtils::instance();
    ArtworkSaves::waitFor(artworkPath());
    files.removeFile(artworkPath());
    files.removeFile(fillLogPath());
    PaintingFiles::removeThumbnailsOf(artworkPath());
    open_win(WIN_MASK);
    scheduleOnce([this] { dispatcherEvent(Event::DRAW_RETURN, m_sellRunId); }, 0.02f,
                 "sale_return");
}
