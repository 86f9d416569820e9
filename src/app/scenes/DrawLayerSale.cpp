// The canvas's sale: the painting is saved and scored on its standing fills, refused when it
// is too white or has no colour or the gallery is full, else stored in the gallery and paid
// in one record write, and the picture's work deleted.
#include "app/dialogs/Alert.h"
#include "app/gallery/GalleryFillLogFile.h"
#include "app/gallery/SoldWork.h"
#include "app/painting/PaintingFiles.h"
#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// The sell type that keeps the painting in the gallery; the only one offered.
constexpr long long sellAndStore = 3;

}  // namespace

void DrawLayer::sale(const engine::Value& sellType) {
    if (m_isOver || !m_painting) return;
    if (!save()) {
        tellSaveFailed();
        return;
    }
    // Scored on the fills that stand: a refusal needs nothing from the disk.
    ScoreRecord record = m_painting->score(m_picRow);
    if (const AlertTemplate* refusal = saleRefusal(record)) {
        tellWhenSaveFails();
        // The drawing screen lies above the canvas: a dialog on the canvas would sit beneath
        // its controls, which would still take presses. It goes over the screen when one is up.
        const auto screen = get_win(WIN_DRAW);
        showAlert(screen ? static_cast<engine::Node*>(screen.get()) : this, refusal);
        return;
    }
    const long long type = engine::toInteger(sellType);
    if (type == sellAndStore && USER_DATA.checkStorageFull()) {
        tellWhenSaveFails();
        dispatcherEvent(Event::STORAGE_LIMIT);
        return;
    }
    // The sale takes the work files away once the artwork write under way is over, the
    // canvas taking nothing meanwhile.
    m_isOver = true;
    m_saleUnderWay = true;
    m_sold = std::move(record);
    whenSaved([this, type](bool saved) {
        if (!saved) return abandonSale();
        scheduleOnce([this, type] { completeSale(type); }, 0.01f, "sale");
    });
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
    // The artwork's last write ends first, or it would put the file back. What stays (a file
    // that cannot be removed) goes at the next start, by the sale's marker.
    m_painting->waitForArtwork();
    removeWorkOfSale(m_picName);
    dispatcherEvent(Event::SELL_OK, "评分：" + std::to_string(m_sold.score) + "\n" + "售价：" +
                                        std::to_string(m_sold.price) + "\n\n" + "出售成功！");
}

long long DrawLayer::storeInGallery() {
    const long long runId = USER_DATA.nextRunId();
    if (runId <= 0) return 0;
    const std::string storageFile = PaintingFiles::storageImage(runId);
    // Until the record names the painting, the canvas keeps its artwork and log.
    if (!m_painting->writeGalleryImage(storageFile) ||
        !writeGalleryFillLog(runId, m_picName, m_painting->image())) {
        engine::log("DrawLayer: cannot write the gallery image " + storageFile);
        removeGalleryFiles(runId);
        return 0;
    }
    const long long stored = recordSale(m_picName, runId, m_sold.toValue());
    if (stored <= 0) removeGalleryFiles(runId);
    return stored;
}

void DrawLayer::abandonSale() {
    engine::log("DrawLayer: the sale of " + m_picName + " could not be saved");
    m_isOver = false;
    m_saleUnderWay = false;
    m_sellRunId = 0;
    tellSaveFailed();
}

void DrawLayer::onSaleOverCallBack() {
    // The work files went with the sale's record write.
    open_win(WIN_MASK);
    scheduleOnce([this] { dispatcherEvent(Event::DRAW_RETURN, m_sellRunId); }, 0.02f,
                 "sale_return");
}
