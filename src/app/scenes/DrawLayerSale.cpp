// The canvas's sale: the painting is saved and scored, refused when it is too white or has no
// colour or the gallery is full, else stored in the gallery and paid in one record write, and
// the picture's work deleted.
#include "app/scenes/Alert.h"
#include "app/scenes/CommonFunc.h"
#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/PaintingFiles.h"
#include "app/scenes/SoldWork.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// The sell type that keeps the painting in the gallery; the only one offered.
constexpr long long sellAndStore = 3;

}  // namespace

// The fills that stand on the canvas are scored, not the log on disk, which may still hold
// fills the player has taken back since.
ScoreRecord DrawLayer::calcScore() const {
    if (!m_image) return calcScoreOfLines(100, {}, m_picRow);
    return calcScoreOfLines(m_image->getWhitePercent(),
                            Split(fill::formatFillLog(m_image->fillLog()), "\n"), m_picRow);
}

void DrawLayer::sale(const engine::Value& sellType) {
    if (m_isOver || !m_image) return;
    if (!save()) {
        tellSaveFailed(true);
        return;
    }
    // The sale copies the artwork into the gallery: it goes on once the write is on the disk,
    // the canvas taking nothing meanwhile.
    m_isOver = true;
    const long long type = engine::toInteger(sellType);
    whenSaved([this, type](bool saved) { continueSale(type, saved); });
}

void DrawLayer::continueSale(long long type, bool saved) {
    m_isOver = false;
    if (!saved) {
        tellSaveFailed(true);
        return;
    }
    ScoreRecord record = calcScore();
    if (const AlertTemplate* refusal = saleRefusal(record)) {
        // The drawing screen lies above the canvas: a dialog on the canvas would sit beneath
        // its controls, which would still take presses. It goes over the screen when one is up.
        const auto screen = get_win(WIN_DRAW);
        showAlert(screen ? static_cast<engine::Node*>(screen.get()) : this, refusal);
        return;
    }
    if (type == sellAndStore && USER_DATA.checkStorageFull()) {
        dispatcherEvent(Event::STORAGE_LIMIT);
        return;
    }
    m_isOver = true;
    m_saleUnderWay = true;
    m_sold = std::move(record);
    scheduleOnce([this, type] { completeSale(type); }, 0.01f, "sale");
}

// Every file step is ordered so that a process ending between any two leaves the painting
// either unsold (work intact, no entry, no coins) or sold (entry with its image, price paid,
// work files gone or marked sold for start-up to remove).
void DrawLayer::completeSale(long long type) {
    if (type == sellAndStore) {
        m_sellRunId = storeInGallery();
        if (m_sellRunId <= 0) return abandonSale();
    } else if (!USER_DATA.addCoin(m_sold.price, CoinAddType::sell)) {
        return abandonSale();
    }
    // What stays (a file that cannot be removed) goes at the next start, by the sale's marker.
    removeWorkOfSale(m_picName);
    m_sellType = type;
    dispatcherEvent(Event::SELL_OK, "评分：" + std::to_string(m_sold.score) + "\n" + "售价：" +
                                        std::to_string(m_sold.price) + "\n\n" + "出售成功！");
}

long long DrawLayer::storeInGallery() {
    auto& files = engine::FileUtils::instance();
    const long long runId = USER_DATA.nextRunId();
    if (runId <= 0) return 0;
    const std::string storageFile = PaintingFiles::storageImage(runId);
    // A copy, not a move: until the record names the painting, the canvas keeps its artwork.
    const auto artwork = files.getContents(artworkPath());
    if (!artwork || !files.writeFileAtomically(storageFile, *artwork)) {
        engine::log("DrawLayer: cannot write the gallery image " + storageFile);
        return 0;
    }
    const long long stored = recordSale(m_picName, runId, m_sold.toValue());
    if (stored <= 0) files.removeFile(storageFile);
    return stored;
}

void DrawLayer::abandonSale() {
    engine::log("DrawLayer: the sale of " + m_picName + " could not be saved");
    m_isOver = false;
    m_saleUnderWay = false;
    m_sellRunId = 0;
    tellSaveFailed(true);
}

void DrawLayer::onSaleOverCallBack() {
    // The work files went with the sale's record write.
    open_win(WIN_MASK);
    scheduleOnce([this] { dispatcherEvent(Event::DRAW_RETURN, m_sellRunId); }, 0.02f,
                 "sale_return");
}
