// Sheet "ui": the buttons, panels, banners, dots and lines every screen shares.
#include <cmath>

#include "Widgets.h"

namespace uigen {

namespace {

// Appends the normal and the pressed frame of one button. They differ in the pressed flag alone,
// so swapping them keeps size, icon and text. Both names are passed in full because they follow no
// common suffix rule; compare button_canelon.png with button_caneldown.png.
void pair(std::vector<Art>& out, const std::string& normal, const std::string& down, int w, int h,
          Rgb base, Icon ic, const std::string& label, double fontSize = 0) {
  out.push_back(pillButton(normal, w, h, base, ic, label, false, fontSize));
  out.push_back(pillButton(down, w, h, base, ic, label, true, fontSize));
}

// Builds both names from the stem, which must come without an extension: btn_back gives
// btn_back.png and btn_back_down.png.
void roundPair(std::vector<Art>& out, const std::string& stem, int d, Rgb base, Icon ic) {
  out.push_back(roundButton(stem + ".png", d, base, ic, false));
  out.push_back(roundButton(stem + "_down.png", d, base, ic, true));
}

Art dialogPanel() {
  return {"dialog_panel.png", 620, 560, [](cairo_t* cr, double W, double H) {
            card(cr, 14, 14, W - 28, H - 34, 44, pal::paper, lighter(pal::coral, 0.35), 6);
            roundRect(cr, 34, 34, W - 68, H - 74, 30);
            setColor(cr, lighter(pal::sun, 0.55), 0.9);
            cairo_set_line_width(cr, 3);
            double dash[] = {10, 9};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_stroke(cr);
            // The dash pattern stays set on the context, so it is cleared to keep later strokes
            // solid.
            cairo_set_dash(cr, nullptr, 0, 0);
            // three paint dots as a friendly header
            const Rgb dots[] = {pal::coral, pal::sun, pal::mint};
            for (int i = 0; i < 3; ++i) {
              // The middle dot falls on W / 2: at width 620 the centres are 274, 310 and 346.
              cairo_arc(cr, W / 2 - 36 + i * 36, 62, 10, 0, 2 * M_PI);
              setColor(cr, dots[i]);
              cairo_fill(cr);
            }
          }};
}

Art coinBar() {
  return {"coin_bar.png", 250, 76, [](cairo_t* cr, double W, double H) {
            softShadow(cr, 10, 12, W - 20, H - 22, (H - 22) / 2, 5, 0.18);
            // A radius of half the height turns the ends into half circles: 76 - 18 = 58 high,
            // radius 29.
            roundRect(cr, 6, 8, W - 12, H - 18, (H - 18) / 2);
            setColor(cr, pal::paper);
            cairo_fill_preserve(cr);
            setColor(cr, lighter(pal::sun, 0.2));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            // The coin is part of the picture, but no amount is drawn here.
            coin(cr, 38, H / 2 - 5, 52);
          }};
}

// A plain disc or, with ring set, a white disc with a smaller coloured one on top. At d = 24 the
// radii are 11 and 8, which leaves a white rim of 3 pixels. Both come from W, so the frame has to
// be square.
Art dot(const std::string& name, int d, Rgb c, bool ring) {
  return {name, d, d, [=](cairo_t* cr, double W, double) {
            cairo_arc(cr, W / 2, W / 2, W / 2 - 1, 0, 2 * M_PI);
            setColor(cr, ring ? Rgb{1, 1, 1} : c);
            cairo_fill(cr);
            if (ring) {
              cairo_arc(cr, W / 2, W / 2, W / 2 - 4, 0, 2 * M_PI);
              setColor(cr, c);
              cairo_fill(cr);
            }
          }};
}

Art softLine() {
  return {"line.png", 300, 8, [](cairo_t* cr, double W, double H) {
            roundRect(cr, 1, 1, W - 2, H - 2, (H - 2) / 2);
            setColor(cr, lighter(pal::inkSoft, 0.45));
            cairo_fill(cr);
          }};
}

// Bunting across the top of the menu.
Art bunting() {
  return {"line_up.png", 720, 70, [](cairo_t* cr, double W, double) {
            cairo_move_to(cr, 0, 8);
            cairo_curve_to(cr, W * 0.3, 30, W * 0.7, 30, W, 8);
            setColor(cr, pal::inkSoft, 0.7);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            const Rgb flags[] = {pal::coral, pal::sun, pal::mint, pal::sky, pal::lavender, pal::pink};
            for (int i = 0; i < 12; ++i) {
              // Twelve flags, centred from 30 to 690, spread evenly over the 720. Each is 44 wide,
              // which leaves gaps of 16, and the six colours go round twice.
              double x = 30 + i * 60;
              double t = x / W;
              // A parabola, 0 at both ends and deepest in the middle: the outermost flags hang
              // from about y 11, the two beside the middle from about 29.
              double y = 8 + 4 * 22 * t * (1 - t) * 0.95;  // follows the string
              cairo_move_to(cr, x - 22, y);
              cairo_line_to(cr, x + 22, y);
              cairo_line_to(cr, x, y + 46);
              cairo_close_path(cr);
              setColor(cr, flags[i % 6]);
              cairo_fill(cr);
            }
          }};
}

// Rolling hills along the bottom of the browsing screens.
Art hills() {
  return {"line_down.png", 720, 110, [](cairo_t* cr, double W, double H) {
            // The paler hill goes first so that the darker one covers its lower part. Both
            // outlines run through the bottom corners, so the fill reaches the frame's edge.
            cairo_move_to(cr, 0, H);
            cairo_line_to(cr, 0, 40);
            cairo_curve_to(cr, W * 0.2, 10, W * 0.35, 20, W * 0.5, 45);
            // The control points around the joint at y 45 mirror each other, one 25 pixels above
            // and one 25 below, so the ridge runs through it without a kink.
            cairo_curve_to(cr, W * 0.65, 70, W * 0.8, 10, W, 30);
            cairo_line_to(cr, W, H);
            cairo_close_path(cr);
            setColor(cr, lighter(pal::leaf, 0.45));
            cairo_fill(cr);
            cairo_move_to(cr, 0, H);
            cairo_line_to(cr, 0, 70);
            cairo_curve_to(cr, W * 0.25, 50, W * 0.45, 85, W * 0.7, 62);
            cairo_curve_to(cr, W * 0.85, 50, W * 0.95, 55, W, 60);
            cairo_line_to(cr, W, H);
            cairo_close_path(cr);
            setColor(cr, lighter(pal::leaf, 0.2));
            cairo_fill(cr);
          }};
}

Art cloud() {
  return {"cloud.png", 200, 90, [](cairo_t* cr, double W, double H) {
            cairo_new_path(cr);
            cairo_arc(cr, 60, 55, 30, 0, 2 * M_PI);
            // Starts the next puff apart; otherwise cairo would link the circles with a line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 105, 42, 36, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 145, 58, 26, 0, 2 * M_PI);
            roundRect(cr, 30, 52, 145, 32, 16);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
            // One fill for the whole shape. Filling the puffs one by one at 0.92 opacity would
            // show denser patches where they overlap.
            cairo_fill(cr);
            (void)W;
            (void)H;
          }};
}

Art star() {
  return {"star.png", 44, 44, [](cairo_t* cr, double W, double) {
            // A larger, darker star lies 1 pixel lower underneath and shows as a rim that is
            // heavier at the bottom.
            icon(cr, Icon::star, W / 2, W / 2 + 1, W - 4, darker(pal::sun, 0.15));
            icon(cr, Icon::star, W / 2, W / 2, W - 8, pal::sun);
          }};
}

Art pictureCard() {
  return {"pic_card.png", 220, 220, [](cairo_t* cr, double W, double H) {
            card(cr, 6, 6, W - 12, H - 14, 22, {1, 1, 1}, lighter(pal::sun, 0.45), 4);
          }};
}

// 16 pixels larger than pic_card.png, so it stands out by 8 on each side when centred over it. The
// middle is left unfilled, which lets the picture show through.
Art selectRing() {
  return {"select_ring.png", 236, 236, [](cairo_t* cr, double W, double H) {
            roundRect(cr, 5, 5, W - 10, H - 10, 28);
            // A faint halo under the ring: 10 wide at an inset of 5, it covers 0 to 10 pixels from
            // the edge, and the solid ring, 6 wide at an inset of 6, covers 3 to 9.
            setColor(cr, pal::coral, 0.25);
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
            roundRect(cr, 6, 6, W - 12, H - 12, 27);
            setColor(cr, pal::coral);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            // a little check badge in the corner
            cairo_arc(cr, W - 30, 30, 20, 0, 2 * M_PI);
            setColor(cr, pal::coral);
            cairo_fill(cr);
            icon(cr, Icon::check, W - 30, 30, 26, {1, 1, 1});
          }};
}

Art downloadMark() {
  return {"download_mark.png", 84, 84, [](cairo_t* cr, double W, double) {
            softShadow(cr, 10, 12, W - 20, W - 20, (W - 20) / 2, 5, 0.2);
            cairo_arc(cr, W / 2, W / 2 - 2, W / 2 - 8, 0, 2 * M_PI);
            // The gradient spans exactly the disc: centre 40 and radius 34 give 6 at the top and
            // 74 at the bottom.
            fillVertical(cr, 6, W - 10, lighter(pal::sky, 0.2), pal::sky);
            cairo_arc(cr, W / 2, W / 2 - 2, W / 2 - 8, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            icon(cr, Icon::download, W / 2, W / 2 - 2, 38, {1, 1, 1});
          }};
}

// The outline is 2 wide on a path inset by 1, so it stays wholly inside the frame.
Art barTrack(const std::string& name, int w, int h, Rgb c) {
  return {name, w, h, [=](cairo_t* cr, double W, double H) {
            roundRect(cr, 1, 1, W - 2, H - 2, (H - 2) / 2);
            setColor(cr, c);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 0.55, 0.5, 0.48, 0.35);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
          }};
}

// Unlike barTrack(), this has no border or inset and touches all four edges of its frame. The
// margin between the two comes purely from the sizes chosen in uiFrames().
Art barFill(const std::string& name, int w, int h, Rgb c) {
  return {name, w, h, [=](cairo_t* cr, double W, double H) {
            roundRect(cr, 0, 0, W, H, H / 2);
            fillVertical(cr, 0, H, lighter(c, 0.25), c);
            // The gloss scales with the height: on a bar of 168 by 16 it starts 6.4 in and
            // measures 155.2 by 4.8.
            roundRect(cr, H * 0.4, H * 0.15, W - H * 0.8, H * 0.3, H * 0.15);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
            cairo_fill(cr);
          }};
}

// Text on a pale pill; the fill, the border and the dark lettering are all derived from the one
// base colour.
Art label(const std::string& name, int w, int h, Rgb base, const std::string& s, bool withCoin) {
  return {name, w, h, [=](cairo_t* cr, double W, double H) {
            roundRect(cr, 3, 3, W - 6, H - 6, (H - 6) / 2);
            setColor(cr, lighter(base, 0.72));
            cairo_fill_preserve(cr);
            setColor(cr, lighter(base, 0.2));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            double x = W / 2;
            if (withCoin) {
              coin(cr, 34, H / 2, 40);
              // Centres the text in the space the coin leaves. The coin ends at 34 + 20 = 54, so
              // at width 150 the text moves from 75 to 54 + 48 = 102.
              x = 34 + 20 + (W - 54) / 2;
            }
            text(cr, s, H * 0.46, x, H / 2, darker(base, 0.5));
          }};
}

Art gameLogo() {
  return {"game_logo.png", 600, 300, [](cairo_t* cr, double W, double) {
            // a splash of paint behind the letters
            const Rgb blobs[] = {pal::sun, pal::mint, pal::sky, pal::pink};
            const double bx[] = {150, 250, 350, 450};
            for (int i = 0; i < 4; ++i) {
              // Discs of radius 70 set 100 apart overlap by 40 across, and at 0.8 opacity their
              // colours mix there.
              cairo_arc(cr, bx[i], 110 + (i % 2) * 16, 70, 0, 2 * M_PI);
              setColor(cr, lighter(blobs[i], 0.35), 0.8);
              cairo_fill(cr);
            }
            const char* letters[] = {"T", "i", "n", "t", "m", "o", "o", "r"};
            const Rgb colors[] = {pal::coral, pal::orange, pal::sun, pal::leaf,
                                  pal::mint,  pal::sky,    pal::lavender, pal::pink};
            // Left edge of the next letter. letters and colors are read with the same index, so
            // the two arrays and the loop's 8 must change together.
            double x = 92;
            for (int i = 0; i < 8; ++i) {
              // text() is given the letter's centre, hence the half width added below. The width
              // has to be measured at the size drawn, 96, or the spacing drifts. Letters alternate
              // between y 118 and 106, which makes the word bounce.
              double wdt = textWidth(cr, letters[i], 96);
              text(cr, letters[i], 96, x + wdt / 2, 112 + ((i % 2) ? -6 : 6), colors[i],
                   Align::center, 7, {1, 1, 1});
              x += wdt + 4;
            }
            // The ribbon spans y 196 to 266, so its middle is 231, where the caption is placed.
            roundRect(cr, W / 2 - 150, 196, 300, 70, 35);
            setColor(cr, pal::coral);
            cairo_fill(cr);
            text(cr, "快乐涂色", 44, W / 2, 231, {1, 1, 1});
          }};
}

}  // namespace

// Collects descriptions, not pixels: an Art carries a frame name, a size and a drawing function to
// be run later. Some entries are sized to fit each other, so check the partner frame before
// changing a width or height.
std::vector<Art> uiFrames() {
  std::vector<Art> f;
  // dialog buttons
  pair(f, "ok_on.png", "ok_down.png", 220, 96, pal::mint, Icon::check, "确定");
  pair(f, "button_canelon.png", "button_caneldown.png", 220, 96, pal::coral, Icon::cross, "取消");
  pair(f, "button_share.png", "button_share_down.png", 220, 96, pal::sky, Icon::share, "分享");
  pair(f, "button_sell_save.png", "button_sell_save_down.png", 220, 96, pal::sun, Icon::coin,
       "出售");
  pair(f, "button_downloadon.png", "button_downloadon (2).png", 220, 96, pal::sky, Icon::download,
       "下载");
  pair(f, "gallery_view.png", "gallery_view_down.png", 220, 96, pal::mint, Icon::eye, "查看");
  pair(f, "gallery_delete.png", "gallery_delete_down.png", 220, 96, pal::coral, Icon::trash,
       "删除");
  // screen buttons
  pair(f, "btn_start.png", "btn_start_down.png", 340, 124, pal::coral, Icon::play, "开始涂色");
  // The large menu buttons choose their own text size; where it is left out, pillButton() receives
  // 0.
  pair(f, "menu_create.png", "menu_create_down.png", 440, 150, pal::coral, Icon::brush, "开始创作",
       52);
  pair(f, "menu_gallery.png", "menu_gallery_down.png", 440, 128, pal::sky, Icon::picture,
       "我的画廊", 44);
  pair(f, "menu_set.png", "menu_set_down.png", 440, 128, pal::lavender, Icon::gear, "设置", 44);
  // Each switch takes four frames: on and off, normal and pressed. All are 400 by 124, so changing
  // state does not shift the layout, and the off frames are grey.
  pair(f, "button_music_on.png", "button_music_on_down.png", 400, 124, pal::lavender, Icon::music,
       "音乐：开");
  pair(f, "button_music_off.png", "button_music_off_down.png", 400, 124, pal::grey, Icon::music,
       "音乐：关");
  pair(f, "button_sound_on.png", "button_sound_on_down.png", 400, 124, pal::mint, Icon::speaker,
       "音效：开");
  pair(f, "button_sound_off.png", "button_sound_off_down.png", 400, 124, pal::grey, Icon::mute,
       "音效：关");
  roundPair(f, "btn_back", 108, pal::sun, Icon::arrowLeft);
  roundPair(f, "btn_close", 84, pal::coral, Icon::cross);
  roundPair(f, "btn_about", 92, pal::sky, Icon::info);
  roundPair(f, "btn_service", 108, pal::mint, Icon::chat);
  // panels, banners and decoration
  f.push_back(dialogPanel());
  f.push_back(coinBar());
  f.push_back(gameLogo());
  f.push_back(titleBanner("title_selectbook.png", pal::sky, "选择画册"));
  f.push_back(titleBanner("title_selectpic.png", pal::mint, "选择图画"));
  f.push_back(titleBanner("title_gallery.png", pal::lavender, "我的画廊"));
  f.push_back(titleBanner("title_set.png", pal::orange, "设置"));
  f.push_back(titleBanner("title_view.png", pal::pink, "画作欣赏"));
  f.push_back(titleBanner("title_service.png", pal::mint, "联系我们"));
  f.push_back(titleBanner("title_about.png", pal::sky, "关于我们"));
  f.push_back(bunting());
  f.push_back(hills());
  f.push_back(cloud());
  f.push_back(star());
  f.push_back(softLine());
  f.push_back(dot("point_on.png", 24, pal::coral, true));
  f.push_back(dot("point_off.png", 16, lighter(pal::inkSoft, 0.5), false));
  // picture and gallery items
  f.push_back(pictureCard());
  f.push_back(selectRing());
  f.push_back(downloadMark());
  f.push_back(barTrack("bar_bg.png", 176, 24, {1, 1, 1}));
  // 8 less than bar_bg.png both ways, which leaves a 4-pixel groove all round when centred.
  f.push_back(barFill("bar_fill.png", 168, 16, pal::mint));
  f.push_back(barTrack("loading.png", 440, 40, {1, 1, 1}));
  // 12 less than loading.png both ways, for a groove of 6 pixels.
  f.push_back(barFill("loading_bar.png", 428, 28, pal::coral));
  f.push_back(label("word_price.png", 200, 64, pal::sun, "收藏价值", false));
  f.push_back(label("tip_gallery.png", 150, 64, pal::sun, "金币", true));
  return f;
}

}  // namespace uigen
