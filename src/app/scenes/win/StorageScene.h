#pragma once
// The gallery (WIN_STORAGE, "ccs/Scene_gallery.csb"): every slot of the gallery store in
// pages of nine, three by three, in a page view with indicator dots. A slot holds a sold
// painting (its gallery image) or is empty. Selecting a painting shows the view and delete
// buttons; a second tap on the selected painting, or the view button, opens the viewer;
// delete asks first and then removes the painting for good. Items are made only for the
// page being looked at, one per frame.
//
// Open parameter: the run id of a painting to preselect (to-number-or-0; 0 none). The
// gallery works on the list of entries it fetched on entry for the whole visit, so a
// deleted painting leaves an empty slot and every slot keeps its number until the gallery
// is opened again. The window owns the page view, the items and the dots.
#include <map>
#include <memory>
#include <vector>

#include "app/scenes/BaseWindow.h"
#include "app/scenes/win/storage/StorageDots.h"
#include "app/scenes/win/storage/StorageSlot.h"

namespace engine::ui {
class Button;
class PageView;
}  // namespace engine::ui

class StorageScene : public BaseWindow {
public:
    // Nine items a page.
    static constexpr int slotsPerPage = 9;
    // Points a drag must move a page to turn it.
    static constexpr float scrollThreshold = 20;
    // A touch that moves more than this along either axis between press and release selects
    // nothing.
    static constexpr float tapSlop = 2;

    void init(const engine::Value& parameter) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    const char* getTypeName() const override { return "StorageScene"; }

    // --- the state as the screen shows it (tests, diagnostics) -----------------------------
    const std::shared_ptr<engine::ui::PageView>& getPageView() const { return m_pageView; }
    const StorageDots& getDots() const { return m_dots; }
    // The item of `slot` (1-based over the whole gallery), or null while it is not made.
    const StorageSlot* getSlot(int slot) const;
    // The selected slot, 0 for none.
    int getSelectedSlot() const { return m_selected; }
    // Whether `slot` holds a painting in this visit.
    bool holdsPainting(int slot) const;

private:
    StorageSlot* item(int slot);
    void buildPages();
    void onTurn();
    void createItem(int page, int position);
    void autoSelect();
    // A tap on an item, or an automatic selection (`automatic`): an automatic one that falls
    // on the selected item changes nothing, a tap on it views it.
    void selectSlot(int slot, bool automatic);
    void viewSelected();
    void deleteSelected();
    void removeSlotPainting(int slot);
    void returnToMenu();
    long long runIdOf(int slot) const;
    int pageCount() const;
    int currentPage() const { return m_handledPage; }

    long long m_preselectRunId = 0;
    std::shared_ptr<engine::ui::PageView> m_pageView;
    std::shared_ptr<engine::ui::Button> m_viewButton;
    std::shared_ptr<engine::ui::Button> m_deleteButton;
    float m_itemScale = 1;
    StorageDots m_dots;

    std::vector<long long> m_runIds;  // entry n - 1 of slot n as fetched on entry; 0 when deleted
    int m_capacity = 0;
    std::map<int, std::unique_ptr<StorageSlot>> m_items;
    int m_selected = 0;
    int m_handledPage = 0;
    int m_fillPage = 0;  // the page being filled, 0 when no creation runs
    int m_fillNext = 0;
    int m_preselectSlot = 0;
    bool m_autoChooseSuspended = false;
};
