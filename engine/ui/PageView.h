#pragma once
// PageView: horizontal pages, one view wide each, side by side in the inner container.
// A finger drags the pages; on release a drag that has moved the page by at least the
// scroll threshold (points) turns to the neighbouring page, a shorter one settles back.
// Every settle — after a drag, a tap or a programmatic scroll, also on the page that was
// already current — reports one turn event, from the frame update in which it settles,
// so a listener may close the view's window. The view owns its pages.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/ScrollableWidget.h"

namespace engine::ui {

class PageView : public ScrollableWidget {
public:
    using TurnListener = std::function<void(PageView* sender)>;

    static std::shared_ptr<PageView> create();
    PageView();

    // Appends a page; it takes the view's size.
    void addPage(std::shared_ptr<Widget> page);
    void removeAllPages();
    const std::vector<std::shared_ptr<Widget>>& getPages() const { return m_pages; }
    size_t getPageCount() const { return m_pages.size(); }
    // The page at `index`, or null.
    std::shared_ptr<Widget> getItem(size_t index) const;

    // Points a drag must move the page to turn it; 0 (the default) means half a page.
    void setCustomScrollThreshold(float points) { m_threshold = points; }
    float getCustomScrollThreshold() const;

    // Scrolls to page `index` (clamped into the pages) and reports a turn when it
    // settles there. The current page index is the target from the start of the scroll.
    void scrollToPage(size_t index);
    // Shows page `index` at once, without a turn event.
    void setCurrentPageIndex(size_t index);
    size_t getCurrentPageIndex() const { return m_current; }
    // How far the finger whose release started the current (or last) settle had travelled
    // (getTouchTravel); none when the settle was started by scrollToPage. A listener tells a
    // tap from a swipe by it.
    std::optional<float> getSettleTouchTravel() const { return m_settleTravel; }

    // The one turn listener (replaces an earlier one). It must hold its window weakly.
    void setTurnListener(TurnListener listener) { m_turnListener = std::move(listener); }

    void setContentSize(const Size& size) override;
    void update(float dt) override;
    const char* getTypeName() const override { return "PageView"; }

    // A settle takes this long (a scroll of no distance settles in the next frame).
    static constexpr float settleSeconds = 0.3f;

protected:
    void handlePress(Vec2 location) override;
    void handleMove(Vec2 location, Vec2 previous) override;
    void handleRelease(Vec2 location) override;

private:
    float pageX(size_t index) const;  // the container x that shows page `index`
    void layoutPages();
    void startSettle(size_t index);

    std::vector<std::shared_ptr<Widget>> m_pages;
    TurnListener m_turnListener;
    size_t m_current = 0;
    float m_threshold = 0;
    bool m_settling = false;
    std::optional<float> m_settleTravel;
    float m_settleFrom = 0, m_settleElapsed = 0, m_settleSeconds = 0;
};

}  // namespace engine::ui
