#pragma once
// The game's recurring shapes built from the drawing toolkit: candy buttons with an icon
// and a label, round icon buttons, cards, ribbons and title banners.
#include "Art.h"
#include "Draw.h"

namespace uigen {

// A pill button; the pressed look sinks onto its lip and darkens a little.
Art pillButton(const std::string& name, int w, int h, Rgb base, Icon ic, const std::string& label,
               bool pressed, double fontSize = 0);
// A round button holding one icon.
Art roundButton(const std::string& name, int d, Rgb base, Icon ic, bool pressed);
// A rounded square tool button: icon above a small label. The icon is 0.42 of the width
// unless `iconSize` is given.
Art toolButton(const std::string& name, int w, int h, Rgb base, Icon ic, const std::string& label,
               bool pressed, double iconSize = 0);
// A white card with a soft shadow and a border of colour `edge`.
void card(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill, Rgb edge,
          double edgeWidth = 4);
// A ribbon banner with notched tails carrying a title.
Art titleBanner(const std::string& name, Rgb base, const std::string& label);

}  // namespace uigen
