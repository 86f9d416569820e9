/*
 * Lays pages out side by side in the inner container and moves that container so that the current
 * page fills the view. A release or scrollToPage picks a target page and starts a settle, which
 * update then eases to its end before calling the turn listener. The current index is already the
 * target while the container is still moving. Layout leaves the container's position alone during
 * a drag or a settle, since those set it themselves.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Touch points arrive as floats converted from pixels; a drag of exactly the threshold
// must turn.
constexpr float thresholdSlack = 1e-3f;

}  // namespace

std::shared_ptr<PageView> PageView::create() {
    return std::make_shared<PageView>();
}

PageView::PageView() = default;

void PageView::addPage(std::shared_ptr<Widget> page) {
    if (!page) return;
    getInnerContainer()->addChild(page);
    m_pages.push_back(std::move(page));
    layoutPages();
}

void PageView::removeAllPages() {
    for (auto& p : m_pages) getInnerContainer()->removeChild(p);
    m_pages.clear();
    m_current = 0;
    // Cleared before layoutPages, which returns the container to page 0 only when no settle is
    // running and no finger is dragging.
    m_settling = false;
    layoutPages();
}

std::shared_ptr<Widget> PageView::getItem(size_t index) const {
    return index < m_pages.size() ? m_pages[index] : nullptr;
}

float PageView::getCustomScrollThreshold() const {
    return m_threshold > 0 ? m_threshold : getContentSize().width / 2;
}

void PageView::scrollToPage(size_t index) {
    if (m_pages.empty()) return;
    startSettle(std::min(index, m_pages.size() - 1));
    // Drops the travel of an earlier drag, so the listener does not take this scroll for a
    // finger's.
    m_settleTravel.reset();
}

void PageView::setCurrentPageIndex(size_t index) {
    if (m_pages.empty()) return;
    m_current = std::min(index, m_pages.size() - 1);
    m_settling = false;
    getInnerContainer()->setPositionX(pageX(m_current));
}

void PageView::setContentSize(const Size& size) {
    ScrollableWidget::setContentSize(size);
    layoutPages();
}

void PageView::update(float dt) {
    advanceClock(dt);
    if (!m_settling) return;
    m_settleElapsed += dt;
    float t = m_settleSeconds > 0 ? std::min(1.0f, m_settleElapsed / m_settleSeconds) : 1;
    // Cubic ease-out: halfway through the time, t = 0.5 gives e = 0.875.
    float e = 1 - (1 - t) * (1 - t) * (1 - t);
    // Worked out anew each frame, so a resize during the settle still ends exactly on the page.
    float target = pageX(m_current);
    getInnerContainer()->setPositionX(m_settleFrom + (target - m_settleFrom) * e);
    if (t < 1) return;
    // Cleared before the listener runs, so a scrollToPage made inside it starts a new settle that
    // stays in force.
    m_settling = false;
    TurnListener listener = m_turnListener;  // the listener may replace itself
    if (listener) listener(this);
}

void PageView::handlePress(Vec2) {
    // A finger that catches a settling scroll keeps its target as the current page.
    m_settling = false;
}

void PageView::handleMove(Vec2 location, Vec2 previous) {
    float dx = convertToNodeSpace(location).x - convertToNodeSpace(previous).x;
    float x = getInnerContainer()->getPositionX() + dx;
    // Past the first or last page the drag may go at most half a page.
    float w = getContentSize().width;
    // With three pages 300 wide the container may range from -750 to 150.
    float lowest = pageX(m_pages.empty() ? 0 : m_pages.size() - 1) - w / 2;
    getInnerContainer()->setPositionX(std::clamp(x, lowest, w / 2));
}

void PageView::handleRelease(Vec2) {
    if (m_pages.empty()) return;
    // Negative when the content has moved left, towards the next page. With a width of 300 and the
    // default threshold, -150 turns forward and -100 settles back.
    float moved = getInnerContainer()->getPositionX() - pageX(m_current);
    float threshold = getCustomScrollThreshold() - thresholdSlack;
    size_t target = m_current;
    if (moved <= -threshold && m_current + 1 < m_pages.size())
        ++target;
    else if (moved >= threshold && m_current > 0)
        --target;
    startSettle(target);
    m_settleTravel = getTouchTravel();
}

float PageView::pageX(size_t index) const {
    // Index 0 is handled apart so that the result is 0 and not negative zero.
    return index == 0 ? 0 : -float(index) * getContentSize().width;
}

void PageView::layoutPages() {
    const Size& view = getContentSize();
    getInnerContainer()->setContentSize(
        {view.width * float(std::max<size_t>(1, m_pages.size())), view.height});
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->setContentSize(view);
        m_pages[i]->setAnchorPoint({0, 0});
        m_pages[i]->setPosition(float(i) * view.width, 0);
    }
    if (!m_settling && !isDragging()) getInnerContainer()->setPositionX(pageX(m_current));
}

void PageView::startSettle(size_t index) {
    m_current = index;
    m_settling = true;
    m_settleFrom = getInnerContainer()->getPositionX();
    m_settleElapsed = 0;
    // Under half a point there is nothing to animate; zero seconds makes the next update finish
    // the settle and report it.
    m_settleSeconds = std::fabs(pageX(index) - m_settleFrom) < 0.5f ? 0 : settleSeconds;
}

}  // namespace engine::ui
