#pragma once
// The picture chooser (WIN_PIC, "ccs/Scene_selectpic.csb"): the pictures of one book in a fixed
// three-column grid, in ascending id, one item created per frame. Each shows the player's work
// in progress if any, else the line art; a picture with neither is marked for download. A tap
// selects a picture (and stores it as the record's last picture); the OK button or a second
// tap draws it (DRAW_START with {pic: id}) or, when it is missing, downloads it through the
// host. Opened with {bookId, act}; act above 0 plays the book-opening animation.
//
// Entry: plain, the return button, line and title slide in once the last item exists, and
// 0.55 s later the last-chosen picture (else the first) is selected and return and the back
// key work. With the book-opening animation the slide starts at 1 s and the selection is made
// at 1.55 s.
#include <map>
#include <memory>
#include <vector>

#include "app/scenes/BaseWindow.h"
#include "app/scenes/win/pic/PicGrid.h"

namespace engine::ui {
class Button;
}
namespace engine::skeleton {
class SkeletonAnimation;
}

class PicScene : public BaseWindow {
public:
    static constexpr float slideTime = 0.5f;
    static constexpr float slideDistance = 200;
    static constexpr float selectDelay = 0.55f;  // after the slide starts
    static constexpr float openingTime = 1.0f;   // book opening: fade, then the slide
    static constexpr float refillDelay = 0.01f;  // after a downloaded image has loaded

    void init(const engine::Value& parameter) override;
    void onEnter() override;
    void update(float dt) override;
    void onExit() override;
    const char* getTypeName() const override { return "PicScene"; }

    long long getBookId() const { return m_bookId; }
    const PicGrid& getGrid() const { return m_grid; }
    // The item of picture `picId`, or null while it does not exist.
    std::shared_ptr<engine::Node> getItem(long long picId) const;
    std::shared_ptr<engine::Node> getSelectedItem() const { return m_selected; }
    bool isAvailable(long long picId) const;

private:
    void createNextItem();
    void fillItem(const std::shared_ptr<engine::Node>& item, const engine::Value& row);
    void selectItem(const std::shared_ptr<engine::Node>& item);
    void selectAfresh(const std::shared_ptr<engine::Node>& item);
    void okAction();
    void startDraw(long long picId);
    void download(const std::shared_ptr<engine::Node>& item);
    void onDownloadProgress(const std::shared_ptr<engine::Node>& item, const engine::Value& row,
                            double progress);
    void startBookOpening();
    void startSlideIn();
    void endEntry();
    void returnToBooks();
    // The player's own book: a delete button for the selected picture, asking first.
    void addDeleteButton();
    void askToDelete(long long picId);

    long long m_bookId = 0;
    double m_act = 0;
    std::vector<engine::Value> m_rows;  // the book's pictures in ascending id
    PicGrid m_grid;
    size_t m_created = 0;
    std::vector<std::shared_ptr<engine::Node>> m_items;
    std::map<long long, bool> m_available;
    std::shared_ptr<engine::Node> m_firstItem;
    std::shared_ptr<engine::Node> m_lastChosenItem;
    std::shared_ptr<engine::Node> m_selected;
    std::shared_ptr<engine::ui::Button> m_okButton;
    std::shared_ptr<engine::ui::Button> m_returnButton;
    std::shared_ptr<engine::ui::Button> m_deleteButton;
    std::shared_ptr<engine::Node> m_lineDown;
    std::shared_ptr<engine::Node> m_title;
    std::vector<std::shared_ptr<engine::Node>> m_leavingCopies;
    std::shared_ptr<engine::skeleton::SkeletonAnimation> m_opening;
};
