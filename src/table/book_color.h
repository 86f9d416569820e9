#pragma once
// The colour table: 30 pencils of ID, r, g, b (0-255), group (1-5), price (coins to open the
// group, 0 = always open) and rank (value in the sale price); every value is text.
#include "engine/base/Value.h"

const engine::Value& book_color();
