#pragma once
// The book chooser (WIN_BOOK, "ccs/Scene_selectcanvas.csb"): the books one page at a time in a
// horizontal page view, a row of dots beneath and a closing coming-soon page. Swiping to a page
// lights its dot, sounds and stores its book as the record's last book; a swipe that settles
// back does nothing. The OK button, or a tap (a finger that moved less than tapSlop) on the
// page of the stored book, opens that book: its page is rendered once into the cover
// "book_face_<id>.png" and the picture chooser opens with the book-opening animation. Opened with a
// book id (0 or less: none), it scrolls to that book's page.
//
// Entry: the layout and the current book fade in over 0.3 s; from 0.1 s the return button,
// the line and the title slide in; from 0.65 s OK, return and the back key work.
#include <memory>

#include "app/scenes/BaseWindow.h"
#include "app/scenes/win/book/PageDots.h"

namespace engine {
class Texture;
}
namespace engine::ui {
class Button;
class PageView;
}  // namespace engine::ui

class BookScene : public BaseWindow {
public:
    static constexpr float fadeTime = 0.3f;
    static constexpr float slideDelay = 0.1f;
    static constexpr float slideTime = 0.5f;
    static constexpr float slideDistance = 200;
    static constexpr float readyDelay = 0.55f;  // after the slide starts
    static constexpr float scrollThreshold = 20;
    static constexpr float openDelay = 0.01f;  // after a cover was rendered
    static constexpr float dotRowGap = 40;     // below the page view
    static constexpr float tapSlop = 8;        // points a tap may move and still open a book

    void init(const engine::Value& parameter) override;
    void onEnter() override;
    void onExit() override;
    const char* getTypeName() const override { return "BookScene"; }

    const std::shared_ptr<engine::ui::PageView>& getPageView() const { return m_pageView; }
    const PageDots& getDots() const { return m_dots; }
    engine::Size getFrameSize() const { return m_frameSize; }

private:
    void buildPages();
    void requestCovers();
    void onTurn();
    // The tag of the current page: its book id, 0 on the coming-soon page.
    long long currentBook() const;
    void openBook(long long bookId);
    void loadOpeningImage();
    void runEntryAnimation();
    void returnToMenu();

    long long m_preselected = 0;
    engine::Size m_frameSize{632, 632};
    std::shared_ptr<engine::ui::PageView> m_pageView;
    std::shared_ptr<engine::ui::Button> m_okButton;
    std::shared_ptr<engine::ui::Button> m_returnButton;
    std::shared_ptr<engine::Node> m_lineDown;
    std::shared_ptr<engine::Node> m_title;
    PageDots m_dots;
    // What the picture chooser's opening shows, loaded ahead and held while this window lives.
    std::shared_ptr<engine::Texture> m_openingImage;
    std::shared_ptr<engine::Texture> m_openingCover;
    bool m_openingBook = false;  // a book's opening waits for its cover to load
};
