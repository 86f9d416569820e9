#pragma once
// The program-wide constants and fixed tables that no single screen owns: gallery and share
// limits, the colours of the desktop letter keys, the alert-dialog templates with their
// button images, and the music and effect files.
#include <array>
#include <optional>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"

inline constexpr int MAX_STORAGE = 54;        // gallery capacity in paintings
inline constexpr int SCROLL_CIRCLE_DEL = 30;  // points between indicator dots of a page view
inline constexpr int SHARE_TICK_LIMIT = 2;    // seconds between two accepted share presses
inline constexpr int SHARE_NUM_MAX = 5;       // rewarded shares per share day
inline constexpr int SHARE_REWARD = 100;      // coins for a rewarded share

// The 20 colours of the desktop letter keys; entry n is Color[n - 1], and ColorKeys[n - 1]
// is its key (Q for entry 1 … Z for entry 20).
inline constexpr std::array<engine::Color4B, 20> Color{{
    {255, 255, 255}, {242, 135, 183}, {239, 89, 161}, {185, 93, 164}, {239, 65, 80},
    {255, 243, 74},  {248, 158, 76},  {242, 107, 66}, {237, 32, 46},  {213, 25, 61},
    {161, 206, 88},  {65, 183, 88},   {10, 184, 155}, {169, 168, 80}, {40, 129, 73},
    {216, 226, 241}, {0, 186, 242},   {0, 162, 195},  {40, 108, 181}, {5, 31, 95},
}};
inline constexpr std::string_view ColorKeys = "QWERTYUIOPASDFGHJKLZ";

// A button's two atlas frames: normal, and pressed (also used when disabled).
struct ButtonPicPair {
    std::string_view normal;
    std::string_view pressed;
};

namespace ButtonPic {
inline constexpr ButtonPicPair b_OK{"ok_on.png", "ok_down.png"};
inline constexpr ButtonPicPair b_Cancel{"button_canelon.png", "button_caneldown.png"};
inline constexpr ButtonPicPair b_ok_and_share{"button_share.png", "button_share_down.png"};
inline constexpr ButtonPicPair b_sell_storage{"button_sell_save.png", "button_sell_save_down.png"};
}  // namespace ButtonPic

// An alert-dialog template: whether the close button shows, the image pairs of Button_1 to
// Button_3 (a button shows only when it has a pair) and the default text. Every template has
// at least one button.
struct AlertTemplate {
    bool close = false;
    std::optional<ButtonPicPair> btn1;
    std::optional<ButtonPicPair> btn2;
    std::optional<ButtonPicPair> btn3;
    std::string_view txtStr;
};

namespace AlertItem {
inline constexpr AlertTemplate common{false, ButtonPic::b_OK, ButtonPic::b_Cancel, std::nullopt,
                                      "确定要这样做吗？"};
inline constexpr AlertTemplate reset{false, ButtonPic::b_OK, ButtonPic::b_Cancel, std::nullopt,
                                     "确定要重置图片吗？"};
inline constexpr AlertTemplate sell{true, std::nullopt, std::nullopt, ButtonPic::b_sell_storage,
                                    "出售后将获得金币\n画作将被保存到画廊中\n画册中将被清空"};
inline constexpr AlertTemplate sell_ok{false, std::nullopt, std::nullopt, ButtonPic::b_ok_and_share,
                                       "成功！"};
inline constexpr AlertTemplate sell_limit_storage{
    false, std::nullopt, std::nullopt, ButtonPic::b_OK, "画廊已满！\n\n请清理画廊后重试"};
inline constexpr AlertTemplate sell_limit_white{
    false, std::nullopt, std::nullopt, ButtonPic::b_OK,
    "画作完成度太低！\n\n请将图片的白色区域用更加丰富的颜色填充起来再试试吧"};
inline constexpr AlertTemplate sell_limit_color{
    false, std::nullopt, std::nullopt, ButtonPic::b_OK,
    "颜色太少了！\n\n请将图片的颜色丰富起来以后再试试吧"};
// A change the player made that could not be written: nothing of it was lost or replaced.
inline constexpr AlertTemplate save_failed{false, std::nullopt, std::nullopt, ButtonPic::b_OK,
                                           "存储空间不足，保存失败"};
// The same when the folder or the file refuses to be written (read-only): more room would
// not help.
inline constexpr AlertTemplate save_not_writable{false, std::nullopt, std::nullopt, ButtonPic::b_OK,
                                                 "存储位置不可写入，保存失败"};
// What a failed save tells the player, by why the last write failed.
constexpr const AlertTemplate& saveFailedFor(engine::FileUtils::WriteProblem problem) {
    return problem == engine::FileUtils::WriteProblem::NotWritable ? save_not_writable
                                                                   : save_failed;
}
inline constexpr AlertTemplate error_unknown{false, std::nullopt, std::nullopt, ButtonPic::b_OK,
                                             "未知错误！"};
// A refused import, a full "我的图画" or disk: the text is given where it is shown.
inline constexpr AlertTemplate import_message{false, std::nullopt, std::nullopt, ButtonPic::b_OK,
                                              ""};
inline constexpr AlertTemplate delete_picture{false, ButtonPic::b_OK, ButtonPic::b_Cancel,
                                              std::nullopt, "确定要删除这张图画吗？"};
}  // namespace AlertItem

// The music tracks and sound effects (files found through the search order).
namespace AllMusic {
inline constexpr std::string_view main = "res/music/main.mp3";  // outside the drawing screen
inline constexpr std::string_view draw = "res/music/draw.mp3";  // while a picture is painted
}  // namespace AllMusic

namespace AllEffect {
inline constexpr std::string_view btn = "res/music/btn.mp3";    // button presses; the default
inline constexpr std::string_view page = "res/music/page.mp3";  // a page turn of the book chooser
}  // namespace AllEffect
